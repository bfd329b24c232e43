// The demo scene drawn by the real desktop loop into a PNG, then checked for the facts a
// player would see: court under the middle of the picture, text inside the labels' boxes,
// the fading swatch at the group's opacity; and the game binary's --screenshot path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/demo/DemoScene.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::LoadPng;
using test::Picture;

fs::path TempDir(const char* name) {
    fs::path dir = fs::temp_directory_path() /
                   (std::string("skorvell_") + name + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Pixels in a screen rectangle (origin bottom-left) close to a colour.
int CountNear(const Picture& p, const Rect& r, glm::ivec3 colour, int tolerance) {
    int n = 0;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
        for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height &&
                test::Near(p.At(x, y), colour, tolerance))
                ++n;
    return n;
}

class DemoRenderTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseHeadlessDrivers(); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir = TempDir("demo_render");
};

TEST_F(DemoRenderTest, ShowsCourtTextAndAFadedGroup) {
    EngineConfig config;
    config.headless = false;
    Engine engine(std::move(config));
    RegisterDemoScene(engine);
    engine.LoadScene(kDemoScene);

    RunOptions options;
    options.screenshot = (dir / "demo.png").string();
    options.seconds = 2.0;  // the swatch is part way through its fade then
    options.dataDir = dir.string();
    ASSERT_EQ(RunDesktop(engine, options, nullptr), 0);
    Picture pic = LoadPng(options.screenshot);
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    EXPECT_EQ(engine.device.screenWidth, 1280);

    // The wide camera looks at a spot of open court: blue, lit, not a line.
    glm::ivec3 centre = pic.At(640, 360);
    EXPECT_GT(centre.z, centre.x + 60) << centre;
    EXPECT_GT(centre.z, centre.y + 30) << centre;
    EXPECT_LT(centre.z, 240) << centre;  // not a white line

    // White glyphs on the dark panel, inside the English and the Russian label.
    for (const char* path : {"Demo/UI/Panel/English", "Demo/UI/Panel/Russian"}) {
        GameObject* label = engine.Find(path);
        ASSERT_NE(label, nullptr) << path;
        Rect box = label->GetComponent<RectTransform>()->ScreenRect();
        int white = CountNear(pic, box, {255, 255, 255}, 40);
        EXPECT_GT(white, 150) << path;
        EXPECT_LT(white, static_cast<int>(box.width * box.height) / 3) << path;
    }

    // The swatch over its white card, away from its own label: white blended with orange
    // at the group's alpha.
    GameObject* swatch = engine.Find("Demo/UI/FadeCard/Swatch");
    ASSERT_NE(swatch, nullptr);
    float alpha = CanvasGroup::EffectiveAlpha(*swatch);
    EXPECT_NEAR(alpha, DemoPulseAlpha(2.0), 0.02f);
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);
    Rect s = swatch->GetComponent<RectTransform>()->ScreenRect();
    glm::vec3 expected = glm::mix(glm::vec3(1.0f), glm::vec3(kDemoSwatchColor), alpha);
    glm::ivec3 got = pic.At(static_cast<int>(s.x + 8), static_cast<int>(s.y + 8));
    EXPECT_TRUE(test::Near(got, test::Bytes(expected), 4))
        << got << " expected " << test::Bytes(expected);
}

#ifdef SKORVELL_GAME_BINARY
// The command line: any window size from 4:3 to 21:9 comes out at that size.
TEST_F(DemoRenderTest, GameBinaryWritesTheScreenshotAtTheWindowSize) {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1260, 540}}) {
        fs::path file = dir / ("shot_" + std::to_string(w) + ".png");
        std::string cmd = std::string(SKORVELL_GAME_BINARY) +
                          " --demo --memory-store --quiet --seconds 0.5 --size " +
                          std::to_string(w) + "x" + std::to_string(h) + " --screenshot " +
                          file.string() + " --data-dir " + dir.string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Picture pic = LoadPng(file);
        EXPECT_EQ(pic.width, w);
        EXPECT_EQ(pic.height, h);
    }
}
#endif

}  // namespace
}  // namespace sk
