// Finger ids are handed out lowest-free-first, so the first finger on the
// screen is touch 0 whether it is the mouse or a real finger; SDL's copies
// of one as the other (touch-made mouse events, mouse-made touches) are
// dropped so a press never counts twice.
#include "platform/backend/sdl/SdlInputSource.h"

#include <algorithm>

namespace tanglo {

// Each size is held to at least 1, so a window reporting a size of 0 can't make ToPixels divide by
// zero.
void SdlInputSource::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth,
                                   int pixelHeight) {
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _pixelWidth = std::max(pixelWidth, 1);
    _pixelHeight = std::max(pixelHeight, 1);
}

// Scales each axis by drawable over window size, then flips y. With an 800x600 window drawn at
// 1600x1200, window point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 SdlInputSource::ToPixels(float x, float y) const {
    float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
    float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    return {x * sx, static_cast<float>(_pixelHeight) - y * sy};
}

// Returns the finger id a source holds. For an unknown source it gives -1, or with `allocate`
// claims the lowest id that is not busy.
int SdlInputSource::SlotFor(const SourceKey& key, bool allocate) {
    auto it = _slots.find(key);
    if (it != _slots.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    // An id stays busy after its source lets go, until Poll has handed out its queued steps. A
    // click pressed and released within one frame still owes steps on id 0, so another press in
    // that frame gets id 1.
    auto busy = [&](int f) {
        for (auto& [k, v] : _slots)
            if (v == f) return true;
        auto fit = _fingers.find(f);
        return fit != _fingers.end() && (fit->second.down || !fit->second.pending.empty());
    };
    while (busy(id)) ++id;
    _slots[key] = id;
    return id;
}

void SdlInputSource::Press(const SourceKey& key, Vector2 p) {
    if (_slots.count(key)) return;  // already down: a repeated press is not a new touch
    int id = SlotFor(key, true);
    Finger& f = _fingers[id];
    f.pending.push_back({TouchPhase::Began, p});
    f.down = true;
    f.latest = p;
}

void SdlInputSource::Move(const SourceKey& key, Vector2 p) {
    int id = SlotFor(key, false);
    // Motion without a press has no slot, so a mouse hovering with its button up makes no touch.
    if (id < 0) return;
    // Only a trailing Moved is overwritten. A queued Began keeps the place where the press landed,
    // and the motion follows it as its own step.
    Finger& f = _fingers[id];
    // Several motions within one frame are one move to the last place.
    if (!f.pending.empty() && f.pending.back().phase == TouchPhase::Moved)
        f.pending.back().position = p;
    else
        f.pending.push_back({TouchPhase::Moved, p});
    f.latest = p;
}

void SdlInputSource::Release(const SourceKey& key, Vector2 p, TouchPhase phase) {
    int id = SlotFor(key, false);
    // After CancelAll the real button-up still arrives; with its slot gone it is dropped here, so
    // the touch ends only once.
    if (id < 0) return;
    Finger& f = _fingers[id];
    f.pending.push_back({phase, p});
    f.down = false;
    f.latest = p;
    // The source is forgotten at once, but its Finger stays in the map so that Poll can still
    // deliver the queued end.
    _slots.erase(key);
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Press(std::nullopt,
                  ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Move(std::nullopt,
                 ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Release(std::nullopt,
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // SDL gives finger positions as fractions of the window, not window coordinates, so
            // they scale straight to pixels without ToPixels. At 1200 pixels high, y 0.25 becomes
            // 0.75 * 1200 = 900.
            Vector2 p{e.tfinger.x * static_cast<float>(_pixelWidth),
                      (1.f - e.tfinger.y) * static_cast<float>(_pixelHeight)};
            SourceKey key = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN)
                Press(key, p);
            else if (e.type == SDL_FINGERMOTION)
                Move(key, p);
            else
                Release(key, p);
            return;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                _backPending = true;
            // While the IME composes, these keys are its own (deleting a
            // letter of the word, committing it), not the field's.
            if (_textInputActive && _composition.empty()) {
                // Key repeats count for backspace, so holding it keeps deleting, but not for
                // enter, so a held key submits once.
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
                // Committed text ends the composition. Left set, it would keep later backspace and
                // enter keys from reaching the field.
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
    // Release erases from `_slots`, which would invalidate the iterator of a loop over the map
    // itself, so the loop walks a copy.
    auto slots = _slots;
    for (auto& [key, id] : slots) Release(key, _fingers[id].latest, TouchPhase::Canceled);
}

bool SdlInputSource::Idle() const {
    for (auto& [id, f] : _fingers)
        if (f.down || !f.pending.empty()) return false;
    return true;
}

void SdlInputSource::SetTextInputActive(bool active) {
    // The flag and the text state change before the video check, so they also hold when SDL's
    // video is not up. Turning input off drops edits not yet polled, so they can't land in the
    // next field.
    _textInputActive = active;
    _composition.clear();
    if (!active) _edits.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Takes at most one queued step from each finger. A click that goes down and up before the first
// call gives Began on that call, Ended on the second, and is erased on the third.
InputFrame SdlInputSource::Poll() {
    InputFrame frame;
    frame.backKeyDown = _backPending;
    _backPending = false;
    frame.textEdits = std::move(_edits);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before new edits
    // are added.
    _edits.clear();
    frame.composition = _composition;
    for (auto it = _fingers.begin(); it != _fingers.end();) {
        Finger& f = it->second;
        if (f.pending.empty()) {
            if (!f.down) {
                it = _fingers.erase(it);
                continue;
            }
            frame.touches.push_back({it->first, f.position, Vector2(0.f), TouchPhase::Stationary});
            ++it;
            continue;
        }
        Step s = f.pending.front();
        f.pending.pop_front();
        // The delta runs from the last reported position, not from `latest`, which may already be
        // ahead. Began at x 10 and then Moved to x 15 reports 0, then 5.
        Vector2 delta = s.phase == TouchPhase::Began ? Vector2(0.f) : s.position - f.position;
        f.position = s.position;
        frame.touches.push_back({it->first, s.position, delta, s.phase});
        ++it;
    }
    return frame;
}

}  // namespace tanglo
