// Turns SDL's events into the engine's input. Events are gathered as they arrive and
// handed to Input at the start of the next frame (after Input has aged the last one),
// with the mouse as the primary pointer and fingers as touches, in drawable pixels from
// the bottom-left corner.
#pragma once

#include <SDL2/SDL.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace sk {

class DesktopInput {
public:
    // Window size in SDL's units and the drawable size in pixels (they differ on high-DPI
    // screens).
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);
    // Keeps what the event means for the game; returns true when it was an input event.
    bool Handle(const SDL_Event& e);
    // Feeds everything gathered since the last call into input.
    void Flush(Input& input);
    bool empty() const { return pending_.empty(); }

    glm::vec2 MouseToPixels(int x, int y) const;
    glm::vec2 FingerToPixels(float x, float y) const;

private:
    struct Pending {
        enum Kind {
            PointerDown,
            PointerMove,
            PointerUp,
            TouchDown,
            TouchMove,
            TouchUp,
            KeyPress,
            Text,
            Background,
            Foreground
        };
        Pending(Kind k, glm::vec2 p = glm::vec2(0.0f)) : kind(k), position(p) {}
        Kind kind;
        glm::vec2 position{0.0f};
        int finger = 0;
        Key key = Key::Back;
        std::string text;
    };
    std::vector<Pending> pending_;
    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
};

}  // namespace sk
