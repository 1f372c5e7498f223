// A UI label: its text, font, size and alignment inside its rectangle. A
// rich label reads inline markup (colour, size tags); a plain one shows the
// text as written.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace tanglo {

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    // "" = the game's default font.
    const std::string& font() const { return _font; }
    void SetFont(std::string f) { _font = std::move(f); }
    // Reference units; values below 1 are raised to 1.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool richText() const { return _richText; }
    void SetRichText(bool v) { _richText = v; }

private:
    std::string _text;
    std::string _font;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _richText = false;
};

}  // namespace tanglo
