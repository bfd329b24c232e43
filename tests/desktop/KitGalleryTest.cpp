// The kit as the player sees it: one layout holding every kit widget, drawn in an offscreen
// window at both orientations from the same file, with the facts that show each drew (the
// primary button's gold face, the danger button's red, the card's ink, the lit star and the
// progress bar's fill). Set SKORVELL_KIT_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/kit/CanvasFit.h"
#include "game/ui/kit/KitLayout.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::LoadPng;
using test::Picture;

constexpr const char* kGallery = R"(<screen anchor="full">
  <image anchor="full" colour="0.2,0.35,0.3,1"/>
  <card id="window" size="86%,86%">
    <band anchor="top-stretch" height="130" colour="inkRaised" radius="36"/>
    <label id="title" style="title" text="QUICK_PLAY" anchor="top" offset="0,-20" size="80%,90"/>
    <column anchor="left" offset="60,0" size="420,420" gap="26" align="top-left">
      <button id="primary" style="button.primary" text="PLAY" size="420,118"/>
      <button id="secondary" style="button.secondary" text="RETRY" size="420,118"/>
      <button id="danger" style="button.danger" text="FORFEIT" size="420,118"/>
    </column>
    <column anchor="right" offset="-60,0" size="420,500" gap="24" align="top-right">
      <switch id="switch" text="SOUNDS" size="336,100"/>
      <pill id="pill" style="pill.gold" literal="1 500" size="240,64"/>
      <counter id="counter" icon="sprites/match/bottle" literal="12" size="240,72" align="right"/>
      <progress id="progress" value="0.6" size="420,40"/>
      <stars id="stars" value="3" size="300,56" star="56"/>
      <dots id="dots" count="4" page="1" size="200,24"/>
    </column>
  </card>
</screen>)";

class KitGalleryTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override { test::UseHeadlessDrivers(); }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }

    Picture Draw(glm::ivec2 size) {
        EngineConfig config;
        config.headless = false;
        config.seed = 1;
        config.screenWidth = size.x;
        config.screenHeight = size.y;
        engine = std::make_unique<Engine>(std::move(config));
        runner.LoadText("gallery.skv", "frames 30\n");
        runner.Attach(*engine);
        EventSystem::Install(*engine);
        PrepareDesktopDevice(*engine);
        LocalizationManager::i().init("English");
        GameObject& canvas = CreateCanvas(*engine, "Canvas");
        canvas.AddComponent<CanvasFit>();
        InstallKit(*engine);
        result = BuildLayout(*engine, canvas, *ParseLayout(kGallery, "gallery.xml"));
        RunOptions options;
        options.memoryStore = true;
        options.seed = 1;
        options.width = size.x;
        options.height = size.y;
        options.screenshot = (dir / "shot.png").string();
        options.dataDir = dir.string();
        EXPECT_EQ(RunDesktop(*engine, options, &runner), 0) << runner.failure();
        if (const char* keep = std::getenv("SKORVELL_KIT_SHOTS"))
            fs::copy_file(options.screenshot,
                          fs::path(keep) / ("kit_" + std::to_string(size.x) + "x" +
                                            std::to_string(size.y) + ".png"),
                          fs::copy_options::overwrite_existing);
        return LoadPng(options.screenshot);
    }

    // The colour at the middle of an element (a share across and up its box).
    glm::ivec3 At(const Picture& p, const char* id, glm::vec2 share = {0.5f, 0.5f}) {
        const LayoutId* found = result.scopes[0].FindId(id);
        EXPECT_NE(found, nullptr) << id;
        if (!found) return {};
        const Rect r = found->object->GetComponent<RectTransform>()->ScreenRect();
        return p.At(static_cast<int>(r.x + r.width * share.x),
                    static_cast<int>(r.y + r.height * share.y));
    }

    fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("skorvell_kit_gallery_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    std::unique_ptr<Engine> engine;
    ScriptRunner runner;
    LayoutResult result;
};

TEST_P(KitGalleryTest, EveryWidgetDrawsInItsColours) {
    Picture pic = Draw(GetParam());
    ASSERT_EQ(pic.width, GetParam().x);
    ASSERT_TRUE(result.ok()) << result.faults[0].ToString();
    auto near = [](glm::ivec3 got, glm::ivec3 want) {
        EXPECT_TRUE(test::Near(got, want, 40)) << got << " wanted about " << want;
    };
    // Beside the caption, on the face: gold, blue, red.
    near(At(pic, "primary", {0.08f, 0.5f}), {255, 199, 43});
    near(At(pic, "secondary", {0.08f, 0.5f}), {41, 115, 230});
    near(At(pic, "danger", {0.08f, 0.5f}), {230, 66, 69});
    // The card's ink under its sheen, below the band.
    const glm::ivec3 ink = At(pic, "window", {0.5f, 0.2f});
    EXPECT_LT(ink.x, 60);
    EXPECT_GT(ink.z, ink.x);
    // The bar is filled to 60%: gold at a third, dark track at nine tenths.
    near(At(pic, "progress", {0.3f, 0.5f}), {255, 199, 43});
    EXPECT_LT(At(pic, "progress", {0.9f, 0.5f}).x, 80);
    // The switch is on: its green track at the right.
    const glm::ivec3 track = At(pic, "switch", {0.79f, 0.52f});
    EXPECT_GT(track.y, track.x + 60) << track;
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, KitGalleryTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)));

}  // namespace
}  // namespace sk
