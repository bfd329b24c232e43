// The match's screens as the player sees them: the real game played by a script in an
// offscreen window, the last frame read back, and the facts that show each part drew: the
// 3D coin over its slot and the call buttons at the toss; the court's colour just short of
// the net, a filled scoreboard and the ball where the camera puts it during a rally; the
// result window with its title, its trophy and its buttons. Set SKORVELL_MATCH_SHOTS to a
// folder to keep the pictures (one PNG per test).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot.h"
#include "game/actors/Ball.h"
#include "game/match/GameController.h"
#include "game/state/CommonScript.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::LoadPng;
using test::Picture;

constexpr int kW = 1280, kH = 720;

// Pixels of a screen rectangle (origin bottom-left) that pass a test.
int Count(const Picture& p, const Rect& r, const std::function<bool(glm::ivec3)>& pass) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(p.height, static_cast<int>(r.y + r.height)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(p.width, static_cast<int>(r.x + r.width)); ++x)
            if (pass(p.At(x, y))) ++n;
    return n;
}

float Area(const Rect& r) {
    return r.width * r.height;
}

bool Gold(glm::ivec3 c) {
    return c.x > 170 && c.y > 110 && c.z < 120 && c.x > c.z + 80;
}
bool White(glm::ivec3 c) {
    return c.x > 215 && c.y > 215 && c.z > 215;
}
// The ball's felt and its trail: bright, yellow-green, little blue.
bool YellowIsh(glm::ivec3 c) {
    return c.x > 130 && c.y > 140 && c.z < c.y - 40;
}

class MatchScreensTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseHeadlessDrivers(); }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }

    // Boots the game, plays the script to its end in an offscreen window and reads back the
    // last frame; the engine stays as that frame left it.
    Picture Play(const std::string& script) {
        EngineConfig config;
        config.headless = false;
        config.seed = 3;
        config.screenWidth = kW;
        config.screenHeight = kH;
        engine = std::make_unique<Engine>(std::move(config));
        // The ball is well on the human's side, where it is a few pixels wide.
        engine->automation.RegisterValue(
            "test.ballNear", [](Engine&) -> std::optional<std::string> {
                CommonScript* cmn = CommonScript::i();
                GameController* gc = cmn ? cmn->gameController() : nullptr;
                Ball* b = gc ? gc->ball.get() : nullptr;
                const bool near = b && b->simulateBall && !gc->gameInterrupted &&
                                  b->transform().position().z < -4.0f &&
                                  b->transform().position().y > 0.2f;
                return std::string(near ? "1" : "0");
            });
        runner.LoadText("screens.skv", script);
        runner.Attach(*engine);
        EventSystem::Install(*engine);
        PrepareDesktopDevice(*engine);
        RunOptions options;
        options.memoryStore = true;
        options.seed = 3;
        options.screenshot = (dir / "shot.png").string();
        options.dataDir = dir.string();
        BootGame(*engine, options);
        EXPECT_EQ(RunDesktop(*engine, options, &runner), 0) << runner.failure();
        if (const char* keep = std::getenv("SKORVELL_MATCH_SHOTS")) {
            const std::string name =
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
            fs::copy_file(options.screenshot, fs::path(keep) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
        }
        return LoadPng(options.screenshot);
    }

    GameController* Match() {
        CommonScript* cmn = CommonScript::i();
        return cmn ? cmn->gameController() : nullptr;
    }
    Rect ScreenRectOf(const std::string& path) {
        GameObject* g = engine->Find(path);
        EXPECT_NE(g, nullptr) << path;
        RectTransform* rt = g ? g->GetComponent<RectTransform>() : nullptr;
        return rt ? rt->ScreenRect() : Rect{};
    }

    fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("skorvell_match_screens_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    std::unique_ptr<Engine> engine;
    ScriptRunner runner;
};

TEST_F(MatchScreensTest, CoinTossShowsTheCoinOverItsSlotAndBothCalls) {
    Picture pic = Play(R"(wait-for state root == match within 5
match quick difficulty=1 games=3 sets=1 court=1 enemy=4 tutorial=done
wait-for state match.state == toss within 30
wait 1
)");
    ASSERT_EQ(pic.width, kW);
    // The coin is 3D: gold fills most of its slot, though the interface draws nothing there.
    const Rect slot = ScreenRectOf("GameController/Canvas/coinToss/coinSlot");
    ASSERT_GT(Area(slot), 100.0f);
    const Rect core{slot.x + slot.width * 0.3f, slot.y + slot.height * 0.3f, slot.width * 0.4f,
                    slot.height * 0.4f};
    EXPECT_GT(Count(pic, core, Gold), Area(core) * 0.5f);
    // Both call buttons: gold faces with dark words.
    for (const char* b :
         {"GameController/Canvas/coinToss/card/btn1", "GameController/Canvas/coinToss/card/btn2"}) {
        const Rect r = ScreenRectOf(b);
        EXPECT_GT(Count(pic, r, Gold), Area(r) * 0.4f) << b;
        EXPECT_GT(Count(pic, r, [](glm::ivec3 c) { return c.x + c.y + c.z < 150; }), 40) << b;
    }
}

TEST_F(MatchScreensTest, RallyShowsTheCourtTheScoreboardAndTheBall) {
    Picture pic = Play(R"(wait-for state root == match within 5
match quick difficulty=1 games=3 sets=1 court=0 enemy=4 tutorial=done
autoplay on 0.8
wait-for state match.state == serve within 30
wait 2
wait-for state test.ballNear == 1 within 120
)");
    ASSERT_EQ(pic.width, kW);
    GameController* gc = Match();
    ASSERT_NE(gc, nullptr);
    Camera* cam = Camera::main(*engine);
    ASSERT_NE(cam, nullptr);

    // Just short of the net on the human's side, between the lines: the hard court's blue.
    const glm::vec3 court = cam->WorldToScreenPoint({2.0f, 0.0f, -0.9f});
    const glm::ivec3 surface = pic.At(static_cast<int>(court.x), static_cast<int>(court.y));
    EXPECT_GT(surface.z, surface.x + 50) << surface;
    EXPECT_GT(surface.z, surface.y + 15) << surface;

    // The scoreboard has slid in and is filled: names in white on their plates, the points
    // cells in the court's game colour.
    const Rect board = ScreenRectOf("GameController/Canvas/scoreTable");
    EXPECT_GE(board.x, 0.0f);
    EXPECT_LT(board.x, kW * 0.1f);
    for (const char* n : {"name_1", "name_2"}) {
        const Rect name = ScreenRectOf(std::string("GameController/Canvas/scoreTable/") + n);
        EXPECT_GT(Count(pic, name, White), 60) << n;
        EXPECT_LT(Count(pic, name, White), Area(name) * 0.5f) << n;
    }
    const glm::ivec3 game = test::Bytes(glm::vec3(gc->colGameBg[0]));
    const Rect points = ScreenRectOf("GameController/Canvas/scoreTable/score_1_2");
    EXPECT_GT(Count(pic, points, [&](glm::ivec3 c) { return test::Near(c, game, 40); }),
              Area(points) * 0.4f);

    // The ball where the camera sees it.
    const glm::vec3 at = cam->WorldToScreenPoint(gc->ball->transform().position());
    ASSERT_GT(at.z, 0.0f);
    const Rect around{at.x - 6.0f, at.y - 6.0f, 12.0f, 12.0f};
    EXPECT_GT(Count(pic, around, YellowIsh), 2) << "ball at " << at.x << ", " << at.y;
}

TEST_F(MatchScreensTest, ResultShowsTitleTrophyAndButtons) {
    Picture pic = Play(R"(wait-for state root == match within 5
match quick difficulty=1 games=3 sets=1 court=1 enemy=4 tutorial=done
autoplay on 0.8
wait-for state match.state == rally within 60
match win
wait-for state result.counted == 1 within 30
wait 1
)");
    ASSERT_EQ(pic.width, kW);
    // The window itself: mostly its deep navy, drawn over the court.
    const Rect window = ScreenRectOf("GameController/Canvas/result/window");
    ASSERT_GT(Area(window), kW * kH * 0.2f);
    EXPECT_GT(Count(pic, window, [](glm::ivec3 c) { return c.z > c.x && c.x < 60 && c.y < 70; }),
              Area(window) * 0.35f);
    // The gold title, the trophy and the gold next button.
    const Rect title = ScreenRectOf("GameController/Canvas/result/window/title");
    EXPECT_GT(Count(pic, title, Gold), 300);
    const Rect icon = ScreenRectOf("GameController/Canvas/result/window/icon");
    EXPECT_GT(Count(pic, icon, Gold), Area(icon) * 0.08f);
    const Rect next = ScreenRectOf("GameController/Canvas/result/window/buttons/btnNext");
    EXPECT_GT(Count(pic, next, Gold), Area(next) * 0.4f);
}

}  // namespace
}  // namespace sk
