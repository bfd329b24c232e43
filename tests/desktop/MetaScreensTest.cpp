// The wheel, the reward calendar and the deals cards as the player sees them: the real game
// in an offscreen window, each screen opened over the menu and the last frame read back.
// Set SKORVELL_MENU_SHOTS to a folder to keep the pictures (one PNG per test and size).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/Boot.h"
#include "game/menu/BtnDeal.h"
#include "game/menu/DailyReward.h"
#include "game/menu/Deals.h"
#include "game/menu/LuckyWheel.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/CanvasFit.h"
#include "game/ui/kit/Screens.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::LoadPng;
using test::Picture;

// Each test hands Play a script and gets back the final screenshot of a freshly booted game, in
// the window size given by the test parameter. Preview.Open stores the screen it loaded in wheel
// or deals, and Preview.Spin and Preview.Flip act through those pointers, so a script has to open
// a screen before it acts on it.
class MetaScreensTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override { test::UseHeadlessDrivers(); }
    void TearDown() override {
        // The engine goes first, while the runner attached to it and the members its registered
        // calls reach through this still exist; left to the destructor, runner would go before it.
        engine.reset();
        fs::remove_all(dir);
    }

    // Boots the game to the menu, then runs the script; "call Preview.Open SCREEN" lays the
    // screen's layout over the menu on a canvas of its own.
    Picture Play(const std::string& name, const std::string& script) {
        const glm::ivec2 size = GetParam();
        EngineConfig config;
        config.headless = false;
        config.seed = 3;
        config.screenWidth = size.x;
        config.screenHeight = size.y;
        engine = std::make_unique<Engine>(std::move(config));
        // The calls are registered before the game boots and runs, so the script finds them by
        // name.
        engine->automation.RegisterCall(
            "Preview.Open", [this](Engine& e, const Automation::Args& a) {
                GameObject& canvas = CreateCanvas(e, "PreviewCanvas", 5);
                canvas.AddComponent<CanvasFit>();
                const std::string screen = a.empty() ? "" : a[0];
                if (screen == "LuckyWheel") {
                    wheel = &LoadScreen<LuckyWheel>(e, canvas, "ui/menu/LuckyWheel.xml");
                    LoadKitLayout(e, canvas, "ui/menu/LuckyWheelTitle.xml");
                } else if (screen == "DailyReward") {
                    LoadScreen<DailyReward>(e, canvas, "ui/menu/DailyReward.xml");
                } else if (screen == "Deals") {
                    deals = &LoadScreen<Deals>(e, canvas, "ui/menu/Deals.xml");
                } else {
                    // An unknown or missing name is answered with text, such as "no screen Shop",
                    // and the canvas made above stays; success returns an empty string.
                    return std::string("no screen ") + screen;
                }
                return std::string();
            });
        engine->automation.RegisterCall("Preview.Spin", [this](Engine&, const Automation::Args&) {
            if (wheel) wheel->Spin();
            return std::string();
        });
        engine->automation.RegisterCall("Preview.Flip", [this](Engine&, const Automation::Args& a) {
            // Cards count from 0 and no argument means the first. An index past the end is
            // ignored, but text that isn't a number makes std::stoul throw.
            const std::size_t k = a.empty() ? 0 : std::stoul(a[0]);
            if (deals && k < deals->btnDeal.size()) deals->btnDeal[k]->ToggleInfo();
            return std::string();
        });
        runner.LoadText(name + ".skv", script);
        runner.Attach(*engine);
        EventSystem::Install(*engine);
        PrepareDesktopDevice(*engine);
        RunOptions options;
        options.memoryStore = true;
        // Seed and size repeat those in EngineConfig; change both together.
        options.seed = 3;
        options.width = size.x;
        options.height = size.y;
        options.screenshot = (dir / "shot.png").string();
        options.dataDir = dir.string();
        BootGame(*engine, options);
        // EXPECT, not ASSERT: a fatal assertion can't be used in a function that returns a value.
        EXPECT_EQ(RunDesktop(*engine, options, &runner), 0) << runner.failure();
        // The copy has to happen here because TearDown deletes dir. The folder must already exist;
        // "deals" at 1280 by 720 becomes deals_1280x720.png, replacing an earlier one.
        if (const char* keep = std::getenv("SKORVELL_MENU_SHOTS")) {
            const std::string file =
                name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
            fs::copy_file(options.screenshot, fs::path(keep) / (file + ".png"),
                          fs::copy_options::overwrite_existing);
        }
        return LoadPng(options.screenshot);
    }

    // The process id keeps test processes running side by side out of each other's files.
    fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("skorvell_meta_screens_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    std::unique_ptr<Engine> engine;
    ScriptRunner runner;
    // Borrowed from the engine's objects, so neither pointer may be used after engine.reset().
    LuckyWheel* wheel = nullptr;
    Deals* deals = nullptr;
};

// The stored values are set before relaunch so that the restarted game begins with them. The
// closing newline matters, as tests append their own lines directly.
constexpr const char* kToMenu = R"(set-store tutorial_1 1
set-store CharacterCreated 1
set-store lastSpin.Year 2026
set-store lastSpin.Month 2
set-store lastSpin.Day 27
relaunch
wait-for state root == menu within 10
wait 1.5
)";

// Only the width is checked, which shows that a picture of the right size was written and read;
// its look is left to the eye.
TEST_P(MetaScreensTest, WheelReady) {
    Picture pic =
        Play("wheel_ready", std::string(kToMenu) + "call Preview.Open LuckyWheel\nwait 0.5\n");
    EXPECT_EQ(pic.width, GetParam().x);
}

TEST_P(MetaScreensTest, WheelSpinning) {
    Picture pic = Play("wheel_spinning",
                       std::string(kToMenu) +
                           "call Preview.Open LuckyWheel\nwait 0.3\ncall Preview.Spin\nwait 1.2\n");
    EXPECT_EQ(pic.width, GetParam().x);
}

// Differs from WheelSpinning only in waiting 5.5 instead of 1.2 after the spin.
TEST_P(MetaScreensTest, WheelWaiting) {
    Picture pic = Play("wheel_waiting",
                       std::string(kToMenu) +
                           "call Preview.Open LuckyWheel\nwait 0.3\ncall Preview.Spin\nwait 5.5\n");
    EXPECT_EQ(pic.width, GetParam().x);
}

// The reward value is stored before the screen opens, so it is in place when the layout loads.
TEST_P(MetaScreensTest, DailyReward) {
    Picture pic =
        Play("daily_reward",
             std::string(kToMenu) + "set-store reward 4\ncall Preview.Open DailyReward\nwait 1\n");
    EXPECT_EQ(pic.width, GetParam().x);
}

TEST_P(MetaScreensTest, Deals) {
    Picture pic = Play("deals", std::string(kToMenu) + "call Preview.Open Deals\nwait 0.5\n");
    EXPECT_EQ(pic.width, GetParam().x);
}

// Flip 1 turns the second card.
TEST_P(MetaScreensTest, DealsFlipped) {
    Picture pic = Play("deals_flipped",
                       std::string(kToMenu) +
                           "call Preview.Open Deals\nwait 0.3\ncall Preview.Flip 1\nwait 0.6\n");
    EXPECT_EQ(pic.width, GetParam().x);
}

// One landscape and one portrait size, so the six tests make twelve runs.
INSTANTIATE_TEST_SUITE_P(Sizes, MetaScreensTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                             // Test names allow only letters, digits and underscores, hence the
                             // "x" in 720x1280.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace sk
