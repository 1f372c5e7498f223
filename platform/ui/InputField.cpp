// The caret sits at the end of the text: players of a casual game type a
// short line and fix it with backspace, so there is no caret to move. Its
// place comes from laying the shown text out exactly as the renderer will.
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"
#include "platform/render/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tanglo {

namespace {

// What a field keeps of typed text: valid UTF-8, no control characters
// (a line break only in a multi-line field; "\r\n" and "\r" become "\n").
std::u32string Clean(std::string_view utf8, bool multiLine) {
    std::u32string in = Utf8::Decode(utf8), out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c == U'\r') {
            // Skipping only the "\r" leaves its "\n" to the next round: "a\r\nb" becomes "a\nb" in
            // a multi-line field and "ab" in a single-line one.
            if (i + 1 < in.size() && in[i + 1] == U'\n') continue;
            c = U'\n';
        }
        if (c == U'\n') {
            if (multiLine) out.push_back(c);
            continue;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

// Sole writer of _text, so typing, backspace and a tighter limit all get the same cleaning, limit
// and event. Text that comes out unchanged stops early without an event; otherwise the event comes
// last, once the label has been refreshed.
void InputField::SetText(std::string_view utf8) {
    std::u32string cps = Clean(utf8, _multiLine);
    // Cuts by code points, not bytes: a limit of 5 turns "héllo!" into "héllo", which takes 6
    // bytes.
    if (_characterLimit > 0 && cps.size() > static_cast<size_t>(_characterLimit))
        cps.resize(static_cast<size_t>(_characterLimit));
    std::string next = Utf8::Encode(cps);
    if (next == _text) return;
    _text = std::move(next);
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::SetPlaceholder(std::string utf8) {
    _placeholder = std::move(utf8);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    if (_characterLimit > 0 && Length() > _characterLimit) SetText(_text);
}

int InputField::Length() const {
    return static_cast<int>(Utf8::Decode(_text).size());
}

void InputField::Focus() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The others go first because Blur turns text input off; run after the switch below, it would
    // undo it.
    for (InputField* other : world().FindObjectsOfType<InputField>())
        if (other != this) other->Blur();
    if (!_focused) {
        _focused = true;
        _focusTime = world().time().unscaledTime;
        world().Service<InputService>().SetTextInputActive(true);
    }
    Refresh();
}

// A second call does nothing, as when OnDisable and OnDestroy both run. An unfinished composition
// is thrown away, not added to the text.
void InputField::Blur() {
    if (!_focused) return;
    _focused = false;
    _composition.clear();
    if (auto* input = world().FindService<InputService>()) input->SetTextInputActive(false);
    Refresh();
}

void InputField::Type(std::string_view utf8) {
    SetText(_text + std::string(utf8));
}

// Takes one code point; a letter followed by a separate combining mark needs two presses.
void InputField::Backspace() {
    std::u32string cps = Utf8::Decode(_text);
    if (cps.empty()) return;
    cps.pop_back();
    SetText(Utf8::Encode(cps));
}

void InputField::Submit() {
    if (_multiLine) {
        Type("\n");
        return;
    }
    // Copying the text and blurring before the event let a listener clear the field or focus it
    // again without that being undone here.
    std::string submitted = _text;
    Blur();
    onSubmit.Invoke(submitted);
}

void InputField::SetTextComponent(Text* label) {
    _label = label;
    Refresh();
}

void InputField::SetCaret(Image* caret) {
    _caret = caret;
    Refresh();
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Focus();
}

void InputField::Update() {
    if (!_focused) return;
    if (!IsInteractable()) {
        Blur();
        return;
    }
    if (auto* input = world().FindService<InputService>()) {
        // Held apart from _text: Refresh shows it behind the text, while text() and Length() leave
        // it out.
        _composition = input->composition();
        // A copy: a submit listener may change the field or its world.
        auto edits = input->textEdits();
        for (const TextEdit& edit : edits) {
            // Submit blurs a single-line field, so the edits "hi", enter, "x" submit "hi" and drop
            // the "x", unless a listener focuses the field again.
            if (!_focused) break;
            switch (edit.kind) {
                case TextEdit::Kind::Text:
                    Type(edit.text);
                    break;
                case TextEdit::Kind::Backspace:
                    Backspace();
                    break;
                case TextEdit::Kind::Submit:
                    Submit();
                    break;
            }
        }
    }
    // Needed on focused frames without edits too, since the caret's blink is worked out here.
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Blur();
}

void InputField::OnDestroy() {
    Blur();
}

void InputField::Refresh() {
    Text* label = _label.Get();
    if (!label) return;
    bool showPlaceholder = _text.empty() && _composition.empty() && !_focused;
    std::string shown = showPlaceholder ? _placeholder : _text + _composition;
    label->SetText(shown);
    label->SetColor(showPlaceholder ? placeholderColor : textColor);
    PlaceCaret(shown);
}

void InputField::PlaceCaret(const std::string& shown) {
    Image* caret = _caret.Get();
    if (!caret) return;
    Text* label = _label.Get();
    double sinceFocus = world().time().unscaledTime - _focusTime;
    // Lit for the first half of each second since focus: off at 0.7 s, on again at 1.2 s.
    bool on =
        _focused && label && std::fmod(sinceFocus, 2.0 * CaretBlinkSeconds) < CaretBlinkSeconds;
    caret->SetEnabled(on);
    if (!on) return;
    GlyphAtlas* atlas = GlyphAtlas::Default();
    if (!atlas) return;
    // The bar goes where a "|" typed after the text would be drawn.
    Rect r = label->rectTransform().rect();
    float size = static_cast<float>(label->fontSize());
    TextLayoutResult laid =
        TextLayout::Layout(*atlas, shown + "|", false, size, r, label->alignment(), textColor);
    if (laid.glyphs.empty()) return;
    const LaidGlyph& bar = laid.glyphs.back();
    RectTransform& rt = caret->rectTransform();
    Vector2 pivot = label->rectTransform().pivot();
    // Anchoring at the label's pivot makes the anchored position count from the label's origin,
    // the space its rect is given in, so the middle of the laid bar can be used as it is.
    rt.SetAnchors(pivot, pivot);
    rt.SetPivot({0.5f, 0.5f});
    // A font size of 50 gives a bar 4 wide and 55 high; below 37.5 the minimum width of 3 takes
    // over.
    rt.SetSizeDelta({std::max(3.f, size * 0.08f), size * 1.1f});
    rt.SetAnchoredPosition((bar.min + bar.max) * 0.5f);
}

}  // namespace tanglo
