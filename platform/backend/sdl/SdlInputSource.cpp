// Finger ids are handed out lowest-free-first, so the first finger on the
// screen is touch 0 whether it is the mouse or a real finger; SDL's copies
// of one as the other (touch-made mouse events, mouse-made touches) are
// dropped so a press never counts twice.
#include "platform/backend/sdl/SdlInputSource.h"

#include <algorithm>

namespace tanglo {

void SdlInputSource::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth,
                                   int pixelHeight) {
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _pixelWidth = std::max(pixelWidth, 1);
    _pixelHeight = std::max(pixelHeight, 1);
}

Vector2 SdlInputSource::ToPixels(float x, float y) const {
    float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
    float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    return {x * sx, static_cast<float>(_pixelHeight) - y * sy};
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            _queue.Press(kMouse,
                         ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            _queue.Move(kMouse,
                        ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            _queue.Release(
                kMouse, ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Vector2 p{e.tfinger.x * static_cast<float>(_pixelWidth),
                      (1.f - e.tfinger.y) * static_cast<float>(_pixelHeight)};
            FingerQueue::SourceKey key = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN)
                _queue.Press(key, p);
            else if (e.type == SDL_FINGERMOTION)
                _queue.Move(key, p);
            else
                _queue.Release(key, p);
            return;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                _queue.PressBack();
            // While the IME composes, these keys are its own (deleting a
            // letter of the word, committing it), not the field's.
            if (_textInputActive && _composition.empty()) {
                if (e.key.keysym.sym == SDLK_BACKSPACE)
                    _edits.push_back({TextEdit::Kind::Backspace, {}});
                else if (!e.key.repeat &&
                         (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                    _edits.push_back({TextEdit::Kind::Submit, {}});
            }
            return;
        case SDL_TEXTINPUT:
            if (_textInputActive) {
                _edits.push_back({TextEdit::Kind::Text, e.text.text});
                _composition.clear();
            }
            return;
        case SDL_TEXTEDITING:
            if (_textInputActive) _composition = e.edit.text;
            return;
        default:
            return;
    }
}

void SdlInputSource::CancelAll() {
    _queue.CancelAll();
}

bool SdlInputSource::Idle() const {
    return _queue.Idle();
}

void SdlInputSource::SetTextInputActive(bool active) {
    _textInputActive = active;
    _composition.clear();
    if (!active) _edits.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

InputFrame SdlInputSource::Poll() {
    InputFrame frame = _queue.Poll();
    frame.textEdits = std::move(_edits);
    _edits.clear();
    frame.composition = _composition;
    return frame;
}

}  // namespace tanglo
