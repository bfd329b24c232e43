// SDL's events as the game hears them: pixels from the bottom-left of the drawable,
// fingers as touches, the back keys, typed text and the app leaving the foreground.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopInput.h"

namespace sk {
namespace {

// The event starts zeroed, and type picks which member of the SDL_Event union is filled: motion
// for SDL_MOUSEMOTION, button for presses and releases. Coordinates are window points from the top
// left, and which tells a real mouse from one SDL makes out of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// x and y are fractions of the window from 0 to 1, with y growing downwards, not points as in
// Mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is set and the key symbol stays zero, so these tests hold only while keys are
// matched by scancode.
SDL_Event KeyDown(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class DesktopInputTest : public ::testing::Test {
protected:
    // A 640x360 window on a screen with two pixels to the point.
    void SetUp() override { desktop.SetSizes(640, 360, 1280, 720); }
    // One game frame: what Handle has queued reaches input only at Flush, after BeginFrame has
    // opened the frame. Checks on input therefore come after a call to this.
    void Frame() {
        input.BeginFrame();
        desktop.Flush(input);
    }
    DesktopInput desktop;
    Input input;
};

TEST_F(DesktopInputTest, MouseIsThePrimaryPointerInDrawablePixelsFromTheBottom) {
    EXPECT_TRUE(desktop.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // A point maps to the middle of its two-pixel square: x = 0.5 * 2 = 1, y = 720 - 0.5 * 2 =
    // 719.
    EXPECT_EQ(input.mousePosition(), glm::vec2(1.0f, 719.0f));

    desktop.Handle(Mouse(SDL_MOUSEMOTION, 320, 180));
    desktop.Handle(Mouse(SDL_MOUSEBUTTONUP, 320, 180));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(641.0f, 359.0f));

    // Other buttons and mouse events made from touches are not the pointer.
    EXPECT_FALSE(desktop.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(
        desktop.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    // Refused events leave nothing queued, and the last Frame drained what came before.
    EXPECT_TRUE(desktop.empty());
}

TEST_F(DesktopInputTest, FingersBecomeTouchesWithTheirIds) {
    desktop.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    desktop.Handle(Finger(SDL_FINGERDOWN, 9, 0.5f, 1.0f));
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    // Fractions scale straight to pixels with y flipped and no half-point shift: 0.25 * 1280 =
    // 320, (1 - 0.25) * 720 = 540.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(320.0f, 540.0f));
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(640.0f, 0.0f));
    EXPECT_FALSE(input.GetMouseButton(0));

    desktop.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    desktop.Handle(Finger(SDL_FINGERUP, 9, 0.5f, 1.0f));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(320.0f, 0.0f));
    // A lifted finger keeps its place in the list for the frame that reports its end.
    EXPECT_EQ(input.GetTouch(1).phase, Touch::Ended);
}

TEST_F(DesktopInputTest, KeysTextAndBackground) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // No key-up is sent between cases, so the second Back must count as a new press without a
    // release.
    for (Case c :
         {Case{SDL_SCANCODE_ESCAPE, Key::Back}, Case{SDL_SCANCODE_AC_BACK, Key::Back},
          Case{SDL_SCANCODE_RETURN, Key::Enter}, Case{SDL_SCANCODE_BACKSPACE, Key::Backspace},
          Case{SDL_SCANCODE_F11, Key::F11}, Case{SDL_SCANCODE_F12, Key::F12}}) {
        desktop.Handle(KeyDown(c.code));
        Frame();
        EXPECT_TRUE(input.GetKeyDown(c.key)) << SDL_GetScancodeName(c.code);
    }
    // A held back key counts once, while a held Backspace goes on deleting.
    EXPECT_FALSE(desktop.Handle(KeyDown(SDL_SCANCODE_ESCAPE, /*repeat=*/true)));
    EXPECT_TRUE(desktop.Handle(KeyDown(SDL_SCANCODE_BACKSPACE, /*repeat=*/true)));
    EXPECT_FALSE(desktop.Handle(KeyDown(SDL_SCANCODE_Q)));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Ž");
    desktop.Handle(text);
    // Queued in the same frame as the text, which must still arrive although focus is lost.
    desktop.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    EXPECT_EQ(input.typedText(), "Ž");
    EXPECT_TRUE(input.wentToBackground());

    desktop.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));  // already away: no second report
    Frame();
    EXPECT_FALSE(input.wentToBackground());
    desktop.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    Frame();
    EXPECT_TRUE(input.cameToForeground());
    EXPECT_FALSE(input.inBackground());
}

}  // namespace
}  // namespace sk
