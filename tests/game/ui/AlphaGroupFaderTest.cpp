// Opacity of world-space sprite and text hierarchies.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui2d/Sprite2D.h"
#include "engine/ui2d/Text2D.h"
#include "game/ui/AlphaGroupFader.h"

namespace sk {
namespace {

struct AlphaGroupFaderTest : ::testing::Test {
    Engine engine;
    GameObject* root = nullptr;
    Sprite2D* board = nullptr;
    Text2D* speed = nullptr;
    Sprite2D* nested = nullptr;
    Text2D* nestedText = nullptr;
    Sprite2D* deep = nullptr;
    AlphaGroupFader* fader = nullptr;
    AlphaGroupFader* innerFader = nullptr;

    // board (sprite, fader) > speed (gradient text) > unit (sprite)
    //                       > inner (sprite, own fader) > label (text)
    AlphaGroupFaderTest() {
        engine.Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& r = e.CreateObject("board");
            board = &r.AddComponent<Sprite2D>();
            board->color.a = 0.8f;
            GameObject& s = e.CreateObject("speed", &r);
            speed = &s.AddComponent<Text2D>();
            speed->useGradient = true;
            speed->color.a = 0.5f;
            GameObject& unit = e.CreateObject("unit", &s);
            deep = &unit.AddComponent<Sprite2D>();
            GameObject& inner = e.CreateObject("inner", &r);
            nested = &inner.AddComponent<Sprite2D>();
            innerFader = &inner.AddComponent<AlphaGroupFader>();
            GameObject& label = e.CreateObject("label", &inner);
            nestedText = &label.AddComponent<Text2D>();
            fader = &r.AddComponent<AlphaGroupFader>();
            root = &r;
            return r;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
};

TEST_F(AlphaGroupFaderTest, ScalesRememberedAlphasAndSkipsChildrenWithTheirOwnFader) {
    EXPECT_EQ(fader->baseSpriteList.size(), 2u);  // board, unit
    EXPECT_EQ(fader->textMeshList.size(), 1u);    // speed
    fader->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(board->color.a, 0.4f);
    EXPECT_FLOAT_EQ(speed->color.a, 0.25f);
    EXPECT_FLOAT_EQ(speed->color2.a, 0.25f);
    EXPECT_FLOAT_EQ(deep->color.a, 0.5f);
    EXPECT_EQ(nested->color.a, 1.0f);  // the inner fader's subtree is left alone
    EXPECT_EQ(nestedText->color.a, 1.0f);
    fader->setAlpha(1.0f);
    EXPECT_FLOAT_EQ(board->color.a, 0.8f);  // back to the alpha it was set up with
    // The inner fader controls its own subtree.
    innerFader->setAlpha(0.0f);
    EXPECT_EQ(nested->color.a, 0.0f);
    EXPECT_EQ(nestedText->color.a, 0.0f);
}

TEST_F(AlphaGroupFaderTest, FadeRunsInGameTimeDelayInRealTime) {
    fader->DelayedFade(1.0f, 0.0f, 0.5f, 0.25f);
    EXPECT_TRUE(fader->IsAnimated());
    engine.time.timeScale = 0.0f;
    Frames(30);  // the real-time delay is over, the game-time fade holds
    EXPECT_TRUE(fader->IsAnimated());
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 1.0f);
    engine.time.timeScale = 1.0f;
    Frames(15);
    EXPECT_GT(fader->GetAlpha(), 0.0f);
    EXPECT_LT(fader->GetAlpha(), 1.0f);
    Frames(20);
    EXPECT_EQ(fader->GetAlpha(), 0.0f);
    EXPECT_EQ(board->color.a, 0.0f);
    EXPECT_FALSE(fader->IsAnimated());
}

}  // namespace
}  // namespace sk
