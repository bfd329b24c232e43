// Line calls, change of ends and speed boards of the court officials.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/actors/Ball.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Linesman.h"
#include "game/match/SpeedMeter.h"

namespace sk {
namespace {

using LC = CourtController::LineCall;

// Each row gives a contact point and the expected call. A judge of -1 means nobody signals. The
// forehands 0.5 and 1.5 inside the left line show that a good ball gets a signal only near a side
// line. A contact exactly on the right line, x = 0, counts as out.
TEST(CourtControllerTest, WhoSignalsABounce) {
    // The last two numbers are width and depth, so the box spans x from -4 to 0 and y from 0 to
    // 6.4. That is why the contact at y = 7 is long.
    const CourtRect box{-4, 0, 4, 6.4f};  // left edge x = -4, right edge x = 0
    struct Case {
        const char* name;
        glm::vec2 contact;
        BallType type;
        int judge, state;
        bool midStands;
    } cases[] = {
        {"0.5 inside the left line", {-3.5f, 3}, BallType::FOREHAND, 0, Linesman::STATE_IN, false},
        {"1.5 inside the left line", {-2.5f, 3}, BallType::FOREHAND, -1, 0, false},
        {"0.5 inside the right line", {-0.5f, 3}, BallType::FOREHAND, 2, Linesman::STATE_IN, false},
        {"serve in the middle", {-2, 3}, BallType::SERVE, -1, 0, true},
        {"wide left", {-4.2f, 3}, BallType::FOREHAND, 0, Linesman::STATE_OUT, false},
        {"wide right", {0.3f, 3}, BallType::SERVE, 2, Linesman::STATE_OUT, false},
        {"on the right line is out", {0, 3}, BallType::FOREHAND, 2, Linesman::STATE_OUT, false},
        {"long but within the lines", {-2, 7}, BallType::FOREHAND, -1, 0, false},
    };
    for (const auto& c : cases) {
        // The trailing 0 and 2 are the left and right judge indices, which come back in
        // call.judge.
        const LC call = CourtController::JudgeContact(box, c.contact, c.type, 0, 2);
        EXPECT_EQ(call.judge, c.judge) << c.name;
        // With no judge expected, the state in the row is only a filler and is not compared.
        if (c.judge >= 0) {
            EXPECT_EQ(call.state, c.state) << c.name;
        }
        EXPECT_EQ(call.midStands, c.midStands) << c.name;
    }
}

// Hundreds come first, so 7 becomes 0, 0, 7.
TEST(SpeedMeterTest, ShowsThreeDigitsWithLeadingZeros) {
    EXPECT_EQ(SpeedMeter::Digits(7), (std::array<int, 3>{0, 0, 7}));
    EXPECT_EQ(SpeedMeter::Digits(0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(SpeedMeter::Digits(210), (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(SpeedMeter::Digits(130), (std::array<int, 3>{1, 3, 0}));
}

// Members are built in declaration order: the engine must come first because the references below
// point to objects it creates.
struct CourtScene : ::testing::Test {
    Engine engine;
    GameObject& root = engine.CreateObject("match");
    GameController& gc = root.AddComponent<GameController>();
    GameObject& court = engine.CreateObject("court", &root);
    CourtController& cc = court.AddComponent<CourtController>();
    std::vector<Linesman*> judges;
    SpeedMeter* board = nullptr;

    CourtScene() {
        for (int i = 0; i < 6; ++i) {
            // This list keeps the creation order while cc.linesman may be reordered, so a test can
            // tell which judge moved where.
            judges.push_back(
                &engine.CreateObject("judge" + std::to_string(i), &court).AddComponent<Linesman>());
            cc.linesman.emplace_back(judges.back());
        }
        // A board: three positions of ten glyphs, built before its component wakes.
        GameObject& b = engine.CreateObject("board", &court);
        for (int p = 0; p < 3; ++p) {
            GameObject& pos = engine.CreateObject("pos" + std::to_string(p), &b);
            // Each glyph is named after its digit, and Lit reports these names.
            for (int d = 0; d < 10; ++d) engine.CreateObject(std::to_string(d), &pos);
        }
        board = &b.AddComponent<SpeedMeter>();
        cc.speedMeter.emplace_back(board);
    }
    // Collects the names of active glyphs, position by position: a shown 7 gives "0", "0", "7",
    // while a board never set gives all 30.
    std::vector<std::string> Lit() const {
        std::vector<std::string> lit;
        for (auto& pos : board->digits)
            for (auto& g : pos)
                if (g->activeSelf()) lit.push_back(g->name);
        return lit;
    }
};

TEST_F(CourtScene, HumanShotsGetLineCallsOpponentShotsDoNot) {
    cc.SetLineCheckers(CourtController::LM_LEFT, CourtController::LM_RIGHT);
    const CourtRect area{-4, 0, 8, 11.9f};
    // The area ends at x = 4, so 3.6 is 0.4 inside the right line, within judge 2's reach. The two
    // calls differ only in the flag, and the signal comes with true.
    cc.HandleBallContact(area, {3.6f, 5}, false, BallType::FOREHAND);
    EXPECT_EQ(judges[2]->targetState, Linesman::STATE_FOCUS);
    cc.HandleBallContact(area, {3.6f, 5}, true, BallType::FOREHAND);
    EXPECT_EQ(judges[2]->targetState, Linesman::STATE_IN);
}

TEST_F(CourtScene, ChangeOfEndsBringsTheOtherJudgesToTheCallingEnd) {
    // The two halves trade places index by index: slot 0 then holds judge 3 and slot 3 holds judge
    // 0.
    cc.SwitchSides();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cc.linesman[static_cast<std::size_t>(i)].get(),
                  judges[static_cast<std::size_t>(i + 3)]);
        EXPECT_EQ(cc.linesman[static_cast<std::size_t>(i + 3)].get(),
                  judges[static_cast<std::size_t>(i)]);
    }
}

TEST_F(CourtScene, IndexSixOrMoreIsIgnored) {
    // Valid indices are 0 to 5. The valid call that follows shows that requests still get through.
    cc.SetLinesmanState(6, Linesman::STATE_FOCUS);
    cc.SetLinesmanState(1, Linesman::STATE_FOCUS);
    EXPECT_EQ(judges[1]->targetState, Linesman::STATE_FOCUS);
    EXPECT_EQ(judges[0]->targetState, Linesman::STATE_STAND);
}

TEST_F(CourtScene, DrillsLeaveTheOfficialsAlone) {
    // The flag has to be set before the three calls, as each is expected to do nothing during
    // training.
    gc.training = true;
    cc.SetLinesmanState(0, Linesman::STATE_FOCUS);
    cc.SwitchSides();
    cc.SetServeSpeed(123);
    EXPECT_EQ(judges[0]->targetState, Linesman::STATE_STAND);
    EXPECT_EQ(cc.linesman[0].get(), judges[0]);
    EXPECT_EQ(Lit().size(), 30u);  // untouched
}

TEST_F(CourtScene, ServeShowsItsSpeedOnTheBoards) {
    cc.SetServeSpeed(7);
    EXPECT_EQ(Lit(), (std::vector<std::string>{"0", "0", "7"}));

    // The serve reaches the board through links set by hand here: ball to game controller, then to
    // court controller.
    Ball& ball = engine.CreateObject("ball", &root).AddComponent<Ball>();
    gc.ball = &ball;
    gc.courtController = &cc;
    gc.activeCourt = GameController::COURT_US;
    ball.gameController = &gc;
    ball.SetTarget({2, 2.6f, -12}, {-1, 0, 4}, 2.6f, BallType::SERVE, {}, 1.0f);
    // The expected digits come from the ball's own figure for the same court, so this checks the
    // route to the board, not the speed formula.
    const auto d = SpeedMeter::Digits(ball.ServeSpeedDisplay(GameController::COURT_US));
    EXPECT_EQ(Lit(), (std::vector<std::string>{std::to_string(d[0]), std::to_string(d[1]),
                                               std::to_string(d[2])}));
}

}  // namespace
}  // namespace sk
