/*
 * Builds an SVG document as text. Each drawing call appends its markup to one shared body in call
 * order, so later shapes paint over earlier ones, and str() wraps what has gathered so far in the
 * root element. Coordinates pass through Num and visible text through Escape, while style strings
 * go in exactly as given.
 */
#include "tools/levelcheck/SvgWriter.h"

#include <cmath>

#include "platform/core/NumberText.h"

namespace tanglo {

SvgWriter::SvgWriter(float width, float height) : _width(width), _height(height) {}

std::string SvgWriter::Num(float v) {
    // Two decimals are finer than any screen shows.
    float r = std::round(v * 100.f) / 100.f;
    // Minus zero equals 0, so it is replaced here: -0.004 rounds to -0 and is written as plain 0.
    return NumberText::Shortest(r == 0 ? 0.f : r);
}

// Works on raw text in one pass, so the ampersands it writes are not escaped again; text that is
// already escaped would be.
std::string SvgWriter::Escape(const std::string& text) {
    std::string s;
    for (char c : text) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

void SvgWriter::Rect(float x, float y, float w, float h, const std::string& style) {
    _body << "<rect x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" width=\"" << Num(w)
          << "\" height=\"" << Num(h) << "\" " << style << "/>\n";
}

void SvgWriter::Line(float x1, float y1, float x2, float y2, const std::string& style) {
    _body << "<line x1=\"" << Num(x1) << "\" y1=\"" << Num(y1) << "\" x2=\"" << Num(x2)
          << "\" y2=\"" << Num(y2) << "\" " << style << "/>\n";
}

void SvgWriter::Polyline(const std::vector<Point>& points, const std::string& style) {
    _body << "<polyline points=\"";
    // The space goes before every point but the first, and an empty list gives an empty points
    // attribute.
    for (size_t i = 0; i < points.size(); ++i)
        _body << (i ? " " : "") << Num(points[i].x) << "," << Num(points[i].y);
    _body << "\" " << style << "/>\n";
}

void SvgWriter::Circle(float cx, float cy, float r, const std::string& style) {
    _body << "<circle cx=\"" << Num(cx) << "\" cy=\"" << Num(cy) << "\" r=\"" << Num(r) << "\" "
          << style << "/>\n";
}

void SvgWriter::Text(float x, float y, const std::string& text, const std::string& style,
                     const char* anchor) {
    _body << "<text x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" text-anchor=\"" << anchor << "\" "
          << style << ">" << Escape(text) << "</text>\n";
}

// str() does not close open groups, so each call needs its EndGroup first.
void SvgWriter::BeginGroup(const std::string& title) {
    _body << "<g><title>" << Escape(title) << "</title>\n";
}

void SvgWriter::EndGroup() {
    _body << "</g>\n";
}

std::string SvgWriter::str() const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(_width) + "\" height=\"" +
           Num(_height) + "\" viewBox=\"0 0 " + Num(_width) + " " + Num(_height) +
           "\" font-family=\"sans-serif\">\n" + _body.str() + "</svg>\n";
}

}  // namespace tanglo
