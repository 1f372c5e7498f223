// A text field: a tap focuses it (the keyboard or IME comes up) and a press
// anywhere else blurs it; typing from the input frame goes in at the caret
// at the end, backspace takes the last character, enter submits. Shows its
// placeholder while empty and unfocused.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace tanglo {

class Image;
class Text;

class InputField : public Selectable {
public:
    // Every change of the text, from typing or from SetText.
    UIEvent<const std::string&> onValueChanged;
    // Enter pressed while focused (a single-line field also loses focus).
    UIEvent<const std::string&> onSubmit;

    const std::string& text() const { return _text; }
    // Invalid UTF-8 is replaced and the limit applied, as for typing.
    void SetText(std::string_view utf8);
    const std::string& placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string utf8);
    // Most characters (code points) the field holds; 0 = no limit.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    // A multi-line field keeps line breaks typed into it and stays focused
    // on enter.
    bool multiLine() const { return _multiLine; }
    void SetMultiLine(bool v) { _multiLine = v; }
    // Characters in the text (code points).
    int Length() const;

    bool isFocused() const { return _focused; }
    // Focus takes text input for the world; focusing one field blurs the
    // others.
    void Focus();
    void Blur();

    // What the typing of a frame does, also callable directly.
    void Type(std::string_view utf8);
    void Backspace();
    void Submit();

    // The label the text (or placeholder) is shown in, and the caret bar (a
    // child of the label), drawn after the text while focused, blinking.
    Text* textComponent() const { return _label.Get(); }
    void SetTextComponent(Text* label);
    Image* caret() const { return _caret.Get(); }
    void SetCaret(Image* caret);
    Color textColor{0.15f, 0.15f, 0.2f, 1.f};
    Color placeholderColor{0.55f, 0.57f, 0.62f, 1.f};

    void OnPointerClick(const PointerEventData&) override;

    static constexpr float CaretBlinkSeconds = 0.5f;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void PlaceCaret(const std::string& shown);

    std::string _text;
    std::string _placeholder;
    std::string _composition;
    int _characterLimit = 0;
    bool _multiLine = false;
    bool _focused = false;
    double _focusTime = 0;
    Ref<Text> _label;
    Ref<Image> _caret;
};

}  // namespace tanglo
