// The speed boards of the court models: a serve's speed lights its three digits on every
// board, in km/h on the first two courts and in mph on the other two.
#include <string>
#include <vector>

#include "engine/ui2d/Text2D.h"
#include "game/match/CourtController.h"
#include "game/match/SpeedMeter.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

using GC = GameController;

class SpeedBoards : public MatchRootTest {
protected:
    // The digits a board shows, hundreds first ("" where a place shows none).
    static std::string Shown(const SpeedMeter& board) {
        std::string out;
        for (const auto& place : board.digits)
            for (const auto& glyph : place)
                if (glyph && glyph->activeSelf()) out += glyph->GetComponent<Text2D>()->text;
        return out;
    }
    std::string UnitOf(const SpeedMeter& board) {
        GameObject* frame = board.gameObject().parent()->Find("frame/unit");
        return frame ? frame->GetComponent<Text2D>()->text : "";
    }
};

TEST_F(SpeedBoards, AServeShowsItsSpeedInTheCourtsUnit) {
    struct Case {
        int court;
        const char* shown;
        const char* unit;
    } cases[] = {{GC::COURT_AU, "210", "km/h"},
                 {GC::COURT_GB, "210", "km/h"},
                 {GC::COURT_FR, "130", "mph"},
                 {GC::COURT_US, "130", "mph"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.court);
        Boot();
        Open(CommonScript::GAME_QUICK, c.court);
        const auto& boards = gc->courtController->speedMeter;
        ASSERT_EQ(boards.size(), 2u);
        for (const auto& b : boards) EXPECT_EQ(Shown(*b), "000");  // reset at creation

        // A serve from 2.75 high falls for exactly 1 s over 20 m: 20 m/s on the ground.
        Ball& ball = *gc->ball;
        ball.Release();
        ball.transform().SetPosition({0.0f, 2.75f, -12.0f});
        ball.SetTarget({0.0f, 2.75f, -12.0f}, {0.0f, 0.0f, 8.0f}, 2.75f, BallType::SERVE,
                       gc->courtRect[GC::RECT_PLAYER_SERVE_RIGHT], 1.0f);
        for (const auto& b : boards) {
            EXPECT_EQ(Shown(*b), c.shown);
            EXPECT_EQ(UnitOf(*b), c.unit);
        }
    }
}

TEST_F(SpeedBoards, EachBoardIsThreePlacesOfTenGlyphs) {
    Boot();
    Open(CommonScript::GAME_QUICK, GC::COURT_AU);
    for (const auto& b : gc->courtController->speedMeter) {
        ASSERT_EQ(b->digits.size(), 3u);
        for (const auto& place : b->digits) {
            ASSERT_EQ(place.size(), 10u);
            for (int d = 0; d < 10; ++d)
                EXPECT_EQ(place[static_cast<std::size_t>(d)]->GetComponent<Text2D>()->text,
                          std::to_string(d));
        }
        b->SetValue(7);
        EXPECT_EQ(Shown(*b), "007");
    }
}

}  // namespace
}  // namespace sk::test
