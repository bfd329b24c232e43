// Two-state buttons, press feedback and greyed-out looks.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/SetLocalizedText.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/ButtonTween.h"
#include "game/ui/GreyscaleElement.h"
#include "game/ui/GreyscaleGroup.h"

namespace sk {
namespace {

// Exercises toggles, press feedback and greyed-out looks on small hand-built hierarchies, with an
// engine stepped only where a behaviour needs frames. Named supplies a fresh sprite with just a
// name, and tests check that an image holds that very sprite rather than comparing names. Widgets
// are set up through their public fields first, then triggered by a call, a click or a first
// frame, and the result is read from the label, image or transform they act on.
std::shared_ptr<Sprite> Named(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

struct ButtonWidgetsTest : ::testing::Test {
    Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
};

TEST_F(ButtonWidgetsTest, ToggleSwapsObjectsTextAndSprite) {
    GameObject& root = engine.CreateObject("toggle");
    GameObject& off = engine.CreateObject("off", &root);
    GameObject& on = engine.CreateObject("on", &root);
    GameObject& caption = engine.CreateObject("caption", &root);
    caption.AddComponent<Label>();
    Image& image = root.AddComponent<Image>();
    Button& button = root.AddComponent<Button>();
    auto& t = root.AddComponent<ButtonToggle>();
    t.changeObject = true;
    t.go0 = &off;
    t.go1 = &on;
    t.changeText = true;
    // Without localization the text goes straight into the child label; the localized test leaves
    // this at its default and finds the text in StringID instead.
    t.isLocalized = false;
    t.text0 = "OFF";
    t.text1 = "ON";
    t.changeSprite = true;
    t.sprite0 = Named("sprites/off");
    t.sprite1 = Named("sprites/on");

    // The true state selects the members ending in 1 and the false state those ending in 0, for
    // objects, text and sprites alike.
    t.SetStatus(true);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(caption.GetComponent<Label>()->text(), "ON");
    EXPECT_EQ(image.sprite, t.sprite1);

    button.Click();  // a tap toggles
    EXPECT_FALSE(t.status);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    EXPECT_EQ(caption.GetComponent<Label>()->text(), "OFF");
    EXPECT_EQ(image.sprite, t.sprite0);
}

TEST_F(ButtonWidgetsTest, LocalizedToggleSetsTheKeyOfItsLocalizer) {
    GameObject& root = engine.CreateObject("toggle");
    GameObject& caption = engine.CreateObject("caption", &root);
    caption.AddComponent<Label>();
    auto& localizer = caption.AddComponent<SetLocalizedText>();
    auto& t = root.AddComponent<ButtonToggle>();
    t.changeText = true;
    t.text0 = "OFF";
    t.text1 = "ON";
    // The first toggle lands on text0, the false state, so a new ButtonToggle starts out as true.
    t.Toggle();
    EXPECT_EQ(localizer.StringID, "OFF");
    t.Toggle();
    EXPECT_EQ(localizer.StringID, "ON");
}

TEST_F(ButtonWidgetsTest, TweenShrinksWhileHeldAndSpringsBack) {
    GameObject& g = engine.CreateObject("button");
    g.AddComponent<Button>();
    auto& tween = g.AddComponent<ButtonTween>();
    engine.time.timeScale = 0.0f;  // feedback works in a paused match too
    tween.OnPointerDown();
    Frames(30);
    // needToScale drops once the target scale is reached, so it tells a finished tween from a
    // running one.
    EXPECT_FALSE(tween.needToScale);
    EXPECT_EQ(g.transform().localScale, glm::vec3(0.9f));
    tween.OnPointerUp();
    // Releasing only sets the new target; the scale itself first changes in the next frame.
    EXPECT_EQ(g.transform().localScale, glm::vec3(0.9f));
    Frames(1);
    EXPECT_GT(g.transform().localScale.x, 0.9f);
    Frames(30);
    EXPECT_EQ(g.transform().localScale, glm::vec3(1.0f));
    EXPECT_FALSE(tween.needToScale);
}

TEST_F(ButtonWidgetsTest, GreyscaleGroupGreysItsElementsAndRestoresThem) {
    GameObject& card = engine.CreateObject("card");
    auto normal = Named("sprites/cup");
    auto grey = Named("sprites/cup_grey");
    GameObject& pic = engine.CreateObject("pic", &card);
    pic.AddComponent<Image>().sprite = normal;
    GameObject& frame = engine.CreateObject("frame", &card);
    frame.AddComponent<Image>().color = {1.0f, 0.8f, 0.0f, 1.0f};
    auto& e1 = pic.AddComponent<GreyscaleElement>();
    // The type is left at its default here, which swaps the sprite, while e2 is switched to
    // tinting with its own colour.
    e1.sprite = grey;
    auto& e2 = frame.AddComponent<GreyscaleElement>();
    e2.type = GreyscaleType::Color;
    auto& group = card.AddComponent<GreyscaleGroup>();
    group.elements = {&e1, &e2};
    // Writing the field changes no look by itself; the group applies it when it starts, hence the
    // single frame below.
    group.isGreyscale = true;
    Frames(1);  // turns grey when it starts
    EXPECT_EQ(pic.GetComponent<Image>()->sprite, grey);
    EXPECT_EQ(frame.GetComponent<Image>()->color, e2.color);
    // The elements must have kept their original sprite and colour, since nothing here hands those
    // back to them.
    group.SetGreyscale(false);
    EXPECT_EQ(pic.GetComponent<Image>()->sprite, normal);
    EXPECT_EQ(frame.GetComponent<Image>()->color, glm::vec4(1.0f, 0.8f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace sk
