/*
 * Translates SDL events into calls on Input in two stages. Handle decides at once whether an event
 * matters, converts its position and appends it to pending_; Flush replays that queue in arrival
 * order and empties it. A press and a release that arrive within one frame therefore both reach
 * Input, in order. SetSizes has to run before the first pointer event, because positions are
 * converted on arrival with the sizes last given.
 */
#include "engine/platform/desktop/DesktopInput.h"

#include <optional>

namespace sk {

void DesktopInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
    // A size of 0 or less is raised to 1, because MouseToPixels divides by the window size.
    windowW_ = std::max(1, windowW);
    windowH_ = std::max(1, windowH);
    drawableW_ = std::max(1, drawableW);
    drawableH_ = std::max(1, drawableH);
}

glm::vec2 DesktopInput::MouseToPixels(int x, int y) const {
    // SDL counts from the top-left in window units; the game from the bottom-left in pixels.
    float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
    float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
    // The half aims at the middle of the window unit instead of its corner. With a 100x50 window
    // and a 200x100 drawable, the mouse at (0, 0) becomes (1, 99).
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(drawableH_) - (static_cast<float>(y) + 0.5f) * sy};
}

glm::vec2 DesktopInput::FingerToPixels(float x, float y) const {
    // SDL gives finger positions as fractions of the window, so the window size is not needed:
    // (0.25, 0.25) on a 200x100 drawable becomes (50, 75).
    return {x * static_cast<float>(drawableW_), (1.0f - y) * static_cast<float>(drawableH_)};
}

namespace {
std::optional<Key> KeyOf(const SDL_KeyboardEvent& k) {
    // Scancodes name the physical key, so the keyboard layout has no effect here. Letters and
    // digits end in the default case; typed characters come in through SDL_TEXTINPUT instead.
    switch (k.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}
}  // namespace

bool DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button is the pointer; touches arrive on their own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            pending_.push_back(
                {e.type == SDL_MOUSEBUTTONDOWN ? Pending::PointerDown : Pending::PointerUp,
                 MouseToPixels(e.button.x, e.button.y)});
            return true;
        case SDL_MOUSEMOTION:
            // There is no button test, so moves are queued while no button is down too. Mouse
            // events that SDL makes up from a touch are dropped, or one finger would count as
            // pointer and touch at once.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            pending_.push_back({Pending::PointerMove, MouseToPixels(e.motion.x, e.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Pending p{e.type == SDL_FINGERDOWN ? Pending::TouchDown
                      : e.type == SDL_FINGERUP ? Pending::TouchUp
                                               : Pending::TouchMove,
                      FingerToPixels(e.tfinger.x, e.tfinger.y)};
            p.finger = static_cast<int>(e.tfinger.fingerId);
            pending_.push_back(p);
            return true;
        }
        case SDL_KEYDOWN: {
            // Key releases have no case in this switch: a key reaches the game as a single press,
            // without a held state.
            auto key = KeyOf(e.key);
            if (!key) return false;
            // Held keys repeat only for deleting text.
            if (e.key.repeat && *key != Key::Backspace) return false;
            Pending p{Pending::KeyPress};
            p.key = *key;
            pending_.push_back(p);
            return true;
        }
        case SDL_TEXTINPUT: {
            Pending p{Pending::Text};
            // Copied into the queue entry, since the event's own buffer may be reused before Flush
            // runs.
            p.text = e.text.text;
            pending_.push_back(p);
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Losing the focus counts as going to the background even if the window can
                    // still be seen. Minimising may bring several of these events, and each one is
                    // queued and passed on.
                    pending_.push_back({Pending::Background});
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    pending_.push_back({Pending::Foreground});
                    return true;
                default:
                    return false;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            // The application events queue the same kinds as the window events, so Flush treats
            // both sources alike.
            pending_.push_back({Pending::Background});
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            pending_.push_back({Pending::Foreground});
            return true;
        default:
            return false;
    }
}

void DesktopInput::Flush(Input& input) {
    // Each kind reads only the fields Handle filled for it: finger belongs to touches, key to
    // KeyPress and text to Text. In other entries these hold their defaults and mean nothing.
    for (const Pending& p : pending_) {
        switch (p.kind) {
            case Pending::PointerDown:
                input.PointerDown(p.position);
                break;
            case Pending::PointerMove:
                input.PointerMove(p.position);
                break;
            case Pending::PointerUp:
                input.PointerUp(p.position);
                break;
            case Pending::TouchDown:
                input.TouchDown(p.finger, p.position);
                break;
            case Pending::TouchMove:
                input.TouchMove(p.finger, p.position);
                break;
            case Pending::TouchUp:
                input.TouchUp(p.finger, p.position);
                break;
            case Pending::KeyPress:
                input.PressKey(p.key);
                break;
            case Pending::Text:
                input.TypeText(p.text);
                break;
            case Pending::Background:
                input.SendToBackground();
                break;
            case Pending::Foreground:
                input.BringToForeground();
                break;
        }
    }
    // Without this the next Flush would deliver the same presses again.
    pending_.clear();
}

}  // namespace sk
