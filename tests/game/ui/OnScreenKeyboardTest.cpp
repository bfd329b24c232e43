// The name keyboard: physical typing through Input, its own keys, and what it lets in.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/kit/OnScreenKeyboard.h"

namespace sk {
namespace {

// Drives an OnScreenKeyboard inside a real Engine by two routes: platform input that a test queues
// for one frame with Step, and clicks on the keyboard's own key buttons through Press. Both end in
// the same text and status, which the tests read back. Open comes first in each test, since it
// sets the starting text and turns on the engine's text input. Queued input needs a Step to
// arrive, while a pressed key shows in the text at once.
struct OnScreenKeyboardTest : ::testing::Test {
    Engine engine;
    OnScreenKeyboard* keyboard = nullptr;

    OnScreenKeyboardTest() {
        engine.Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& canvas = CreateCanvas(e, "Canvas");
            RectTransform& box =
                CreateRect(e, canvas, "keyboard", {0, 0}, {1, 0.4f}, {0, 0}, {0, 0});
            keyboard = &box.gameObject().AddComponent<OnScreenKeyboard>();
            return canvas;
        });
        // Runs within engine.Step. Emptying pending after the call makes queued input last a
        // single frame, so a Step without an argument delivers nothing.
        engine.AddInputHook([this](Engine& e) {
            if (pending) pending(e.input);
            pending = nullptr;
        });
    }
    // What the platform delivers in the next frame.
    std::function<void(Input&)> pending;
    void Step(std::function<void(Input&)> input = nullptr) {
        pending = std::move(input);
        engine.Step(1.0f / 60.0f);
    }
    // Depth-first search below from, which is not itself tested. An inactive child is skipped with
    // its whole subtree, so a key of a hidden layout is not returned even if its name matches.
    static GameObject* FindShown(GameObject& from, const std::string& name) {
        for (const auto& c : from.children()) {
            if (!c->activeInHierarchy()) continue;
            if (c->name == name) return c.get();
            if (GameObject* found = FindShown(*c, name)) return found;
        }
        return nullptr;
    }
    // Taps a key of the layout on show.
    void Press(const std::string& keyName) {
        GameObject* key = FindShown(keyboard->gameObject(), keyName);
        // A fatal assertion returns from Press alone: a missing key skips the Click, but the
        // calling test carries on.
        ASSERT_NE(key, nullptr) << keyName;
        key->GetComponent<Button>()->Click();
    }
};

TEST_F(OnScreenKeyboardTest, PhysicalTypingGoesThroughThePlatformTextInput) {
    EXPECT_FALSE(engine.input.keyboardOpen());
    keyboard->Open("Ал", "NAME");
    EXPECT_TRUE(engine.input.keyboardOpen());
    Step([](Input& in) { in.TypeText("ексей"); });
    EXPECT_EQ(keyboard->text, "Алексей");
    Step([](Input& in) { in.PressKey(Key::Backspace); });
    EXPECT_EQ(keyboard->text, "Алексе");             // one letter, not one byte
    Step([](Input& in) { in.TypeText("\n\x7F"); });  // control characters stay out
    EXPECT_EQ(keyboard->text, "Алексе");
    Step([](Input& in) { in.PressKey(Key::Enter); });
    EXPECT_EQ(keyboard->status, OnScreenKeyboard::Status::Done);
    EXPECT_FALSE(engine.input.keyboardOpen());
    Step([](Input& in) { in.TypeText("x"); });  // a closed keyboard types nothing
    EXPECT_EQ(keyboard->text, "Алексе");
}

TEST_F(OnScreenKeyboardTest, KeysStartANameWithACapitalAndSwitchLayouts) {
    keyboard->Open("", "NAME");
    // Key objects are named by the capital letter whatever the shift state: key_J types "J" into
    // the empty text, then key_O types "o".
    Press("key_J");
    Press("key_O");
    EXPECT_EQ(keyboard->text, "Jo");
    keyboard->SetLayout(OnScreenKeyboard::CYRILLIC);
    Press("key_Ж");
    EXPECT_EQ(keyboard->text, "Joж");
    // Takes off ж, o and J in turn, one press each, though ж is two bytes in UTF-8.
    Press("key_backspace");
    Press("key_backspace");
    Press("key_backspace");
    EXPECT_TRUE(keyboard->shifted());  // empty again: the next letter is a capital
    Press("key_Ё");
    EXPECT_EQ(keyboard->text, "Ё");
    Press("key_done");
    EXPECT_EQ(keyboard->status, OnScreenKeyboard::Status::Done);
}

TEST_F(OnScreenKeyboardTest, ACodeIsTypedInCapitals) {
    keyboard->Open("", "CODE", true);
    Press("key_A");
    Press("key_B");
    EXPECT_EQ(keyboard->text, "AB");
    keyboard->ToggleShift();  // no small letters for a code
    Press("key_C");
    EXPECT_EQ(keyboard->text, "ABC");
}

TEST_F(OnScreenKeyboardTest, HidingTheScreenStopsTextInput) {
    keyboard->Open("", "NAME");
    // No Done or Enter here: deactivating the object alone has to release the text input.
    keyboard->gameObject().SetActive(false);
    EXPECT_FALSE(engine.input.keyboardOpen());
    EXPECT_FALSE(keyboard->active());
}

}  // namespace
}  // namespace sk
