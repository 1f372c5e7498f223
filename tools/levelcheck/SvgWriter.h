// A small SVG writer: shapes and text in user units, numbers written the
// same way on every compiler, text escaped, nothing else. Enough for the
// tools' plots.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tanglo {

class SvgWriter {
public:
    struct Point {
        float x, y;
    };

    SvgWriter(float width, float height);

    // Styles are SVG presentation attributes as written, e.g.
    // R"(fill="none" stroke="#333")".
    void Rect(float x, float y, float w, float h, const std::string& style);
    void Line(float x1, float y1, float x2, float y2, const std::string& style);
    void Polyline(const std::vector<Point>& points, const std::string& style);
    void Circle(float cx, float cy, float r, const std::string& style);
    // `anchor`: start, middle or end.
    void Text(float x, float y, const std::string& text, const std::string& style,
              const char* anchor = "start");
    // A tooltip-bearing group around what follows, closed by EndGroup.
    void BeginGroup(const std::string& title);
    void EndGroup();

    // The whole document.
    std::string str() const;

    static std::string Escape(const std::string& text);
    static std::string Num(float v);

private:
    float _width, _height;
    std::ostringstream _body;
};

}  // namespace tanglo
