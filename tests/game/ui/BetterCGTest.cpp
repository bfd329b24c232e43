// Group fades: exact end values, the optional second group, delays and switched-off groups.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/ui/AnimatedImage.h"
#include "game/ui/BetterCG.h"

namespace sk {
namespace {

struct BetterCGTest : ::testing::Test {
    Engine engine;
    BetterCG& a = engine.CreateObject("a").AddComponent<BetterCG>();
    BetterCG& b = engine.CreateObject("b").AddComponent<BetterCG>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
};

TEST_F(BetterCGTest, FadeEndsExactlyAtItsEndValue) {
    TaskHandle h = a.Fade(0, 1, 0.4f, 0, nullptr, 0);
    EXPECT_TRUE(a.IsAnimated());
    EXPECT_FLOAT_EQ(a.alpha(), 0.0f);  // set up at once, before the first frame
    float last = 0.0f;
    int frames = 0;
    while (h.running() && frames < 100) {
        Frames(1);
        ++frames;
        EXPECT_GE(a.alpha(), last);  // smooth step never goes back
        last = a.alpha();
    }
    EXPECT_NEAR(frames, 24, 1);
    EXPECT_EQ(a.alpha(), 1.0f);
    EXPECT_FALSE(a.IsAnimated());
    // Half way the smooth step is half way too.
    a.Fade(1, 0, 0.4f);
    Frames(12);
    EXPECT_NEAR(a.alpha(), 0.5f, 0.05f);
}

TEST_F(BetterCGTest, OptionalObjectFadesTooOptionalDelayLater) {
    b.SetAlpha(0);
    a.Fade(0, 1, 0.5f, 0.2f, &b, 0.3f);
    Frames(18);  // 0.3 s: a is fading, b still waits
    EXPECT_GT(a.alpha(), 0.0f);
    EXPECT_TRUE(a.IsAnimated());
    EXPECT_FALSE(b.IsAnimated());
    EXPECT_EQ(b.alpha(), 0.0f);
    Frames(18);  // 0.6 s: b has started
    EXPECT_TRUE(b.IsAnimated());
    EXPECT_GT(b.alpha(), 0.0f);
    EXPECT_LT(b.alpha(), a.alpha());
    Frames(30);  // 1.1 s: a ended at 0.7 s, b at 1.0 s
    EXPECT_EQ(a.alpha(), 1.0f);
    EXPECT_EQ(b.alpha(), 1.0f);
    EXPECT_FALSE(a.IsAnimated());
    EXPECT_FALSE(b.IsAnimated());
}

TEST_F(BetterCGTest, RealTimeZeroDurationAndSwitchedOffGroups) {
    engine.time.timeScale = 0.0f;  // a paused match does not hold UI fades
    a.Fade(1, 0, 0.0f, 0.5f);
    Frames(29);
    EXPECT_EQ(a.alpha(), 1.0f);
    Frames(2);
    EXPECT_EQ(a.alpha(), 0.0f);
    EXPECT_FALSE(a.IsAnimated());
    // A panel that hides itself mid-fade still reaches the end value.
    b.Fade(1, 0, 0.3f);
    Frames(5);
    b.gameObject().SetActive(false);
    Frames(20);
    EXPECT_EQ(b.alpha(), 0.0f);
    EXPECT_FALSE(b.IsAnimated());
    // A destroyed group ends its fade quietly.
    TaskHandle h = a.Fade(0, 1, 1.0f);
    engine.Destroy(&a.gameObject());
    Frames(3);
    EXPECT_FALSE(h.running());
}

TEST_F(BetterCGTest, AnimatedImageFillsLikeAFade) {
    Image& image = engine.CreateObject("bar").AddComponent<Image>();
    AnimatedImage& anim = image.gameObject().AddComponent<AnimatedImage>();
    anim.Fill(0.2f, 0.8f, 0.5f, 0.1f);
    Frames(3);
    EXPECT_EQ(image.fillAmount, 1.0f);  // still waiting
    Frames(10);
    EXPECT_GT(image.fillAmount, 0.2f);
    EXPECT_LT(image.fillAmount, 0.8f);
    Frames(40);
    EXPECT_EQ(image.fillAmount, 0.8f);
    anim.Fill(0.0f, 0.3f, 0.0f, 0.0f);
    EXPECT_EQ(image.fillAmount, 0.3f);
}

}  // namespace
}  // namespace sk
