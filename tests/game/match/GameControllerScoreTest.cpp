// The referee in the match scene: the scoreboard cells, the message queue on screen, the
// deuce banner, the change of ends at a new set, and drills that score nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/actors/Ball.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Linesman.h"
#include "game/ui/AnimatedUI.h"

namespace sk {
namespace {

// Builds a bare match scene by hand and checks what the referee puts on screen. The fixture wires
// the controller to its ball, scoreboard, court and six judges, then has it index the scoreboard
// cells. Tests feed it rallies through AddScore and read the cells, panels and court back. The
// controller stays paused, so messages advance just when Frames calls UpdateGameMessage.
constexpr float kDt = 1.0f / 60.0f;

struct ScoreScene : ::testing::Test {
    Engine engine;
    GameObject& root = engine.CreateObject("match");
    GameController& gc = root.AddComponent<GameController>();
    Ball& ball = engine.CreateObject("ball", &root).AddComponent<Ball>();
    GameObject& table = engine.CreateObject("scoreTable", &root);
    GameObject& court = engine.CreateObject("court", &root);
    CourtController& cc = court.AddComponent<CourtController>();
    std::vector<Linesman*> judges;

    static constexpr glm::vec4 kActiveTxt{1, 0, 0, 1}, kGameTxt{0, 1, 0, 1}, kWinTxt{0, 0, 1, 1},
        kLosTxt{1, 1, 0, 1}, kNameBg{0.2f, 0.2f, 0.2f, 1};

    ScoreScene() {
        gc.paused = true;  // the frame work stays out of the way; the tests drive it
        gc.ball = &ball;
        ball.gameController = &gc;
        // Names are stored opponent first, while the score arrays hold the human at index 0. Row 1
        // of the scoreboard is the human's, so name_1 must read HUM, taken from playerName[1].
        gc.playerName = {"OPP", "HUM"};
        // One game wins a set, so four straight points finish set 1, and two sets keep the match
        // going into the next one.
        gc.games = 1;
        gc.sets = 2;
        gc.activeCourt = 1;
        // The colours are looked up by court, so they are filled at index 1 to match activeCourt.
        gc.colSetActiveTxt[1] = kActiveTxt;
        gc.colGameTxt[1] = kGameTxt;
        gc.colSetFinishedTxtWin[1] = kWinTxt;
        gc.colSetFinishedTxtLos[1] = kLosTxt;
        gc.colNameBg[1] = kNameBg;
        // The name cells get a label, the serving marks are an image alone; the first letter tells
        // them apart.
        for (const char* n : {"name_1", "name_2", "serving_1", "serving_2"}) Cell(n, n[0] == 'n');
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 6; ++c)
                Cell("score_" + std::to_string(r) + "_" + std::to_string(c), true);
        gc.scoreTable = &table;
        for (int i = 0; i < 6; ++i) {
            judges.push_back(
                &engine.CreateObject("judge" + std::to_string(i), &court).AddComponent<Linesman>());
            // The court's own list may be reordered by the game; judges keeps the creation order
            // to compare against.
            cc.linesman.emplace_back(judges.back());
        }
        gc.courtController = &cc;
        gc.activeCourtObj = &court;
        // This comes last because it needs the finished cells, names and colours.
        gc.InitScoreTable();
    }
    void Cell(const std::string& name, bool label) {
        GameObject& cell = engine.CreateObject(name, &table);
        cell.AddComponent<Image>();
        if (label) engine.CreateObject("Text", &cell).AddComponent<Label>();
    }
    AnimatedUI& Panel(const std::string& name, bool withLabel) {
        GameObject& o = engine.CreateObject(name, &root);
        if (withLabel) o.AddComponent<Label>();
        auto& ui = o.AddComponent<AnimatedUI>();
        ui.duration = 0.5f;
        // Panels start hidden, so a visible one proves that the game switched it on.
        o.SetActive(false);
        return ui;
    }
    // A rally won by side w: the other side's shot went out.
    void Rally(int w) {
        // The loser is whoever hit last: for a point to the opponent the ball must carry the
        // human's shot, and the other way round.
        ball.playerShot = w == GameController::AI;
        ball.ballType = BallType::FOREHAND;
        gc.AddScore(GameController::INT_OUT);
    }
    Label& Text(const std::string& cell) { return *gc.txtScore.at(cell); }
    bool Shown(const std::string& cell) { return gc.bgScore.at(cell)->gameObject().activeSelf(); }
    void Frames(float seconds) {
        // The small tolerance keeps rounding from adding a frame: 1.55 s is 93 frames, while 0.07
        // s rounds up to 5.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Step(kDt);
            gc.UpdateGameMessage();
        }
    }
};

TEST_F(ScoreScene, ScoreboardCellsFollowTheScore) {
    // Two names, two serving marks and 2 x 6 score cells make 16; without the serving marks, 14
    // have a label.
    EXPECT_EQ(gc.bgScore.size(), 16u);
    EXPECT_EQ(gc.txtScore.size(), 14u);
    EXPECT_EQ(Text("name_1").text(), "HUM");
    EXPECT_EQ(Text("name_2").text(), "OPP");
    EXPECT_EQ(gc.bgScore.at("name_1")->color, kNameBg);

    Rally(GameController::PLAYER);
    EXPECT_EQ(Text("score_1_1").text(), "0");  // games of set 1
    EXPECT_EQ(Text("score_1_1").color, kActiveTxt);
    EXPECT_EQ(Text("score_1_2").text(), "15");  // points
    EXPECT_EQ(Text("score_2_2").text(), "0");
    EXPECT_EQ(Text("score_1_2").color, kGameTxt);
    // Columns beyond the current points column stay hidden until a later set needs them.
    EXPECT_FALSE(Shown("score_1_3"));
    EXPECT_FALSE(Shown("serving_1"));  // the opponent serves until the toss
    EXPECT_TRUE(Shown("serving_2"));
}

TEST_F(ScoreScene, NewSetTurnsTheCourtAndSwapsTheJudges) {
    for (int i = 0; i < 4; ++i) Rally(GameController::PLAYER);  // game and set 1
    engine.Step(kDt);
    EXPECT_EQ(gc.actualSet, 1);
    // Half a turn can read as +180 or -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::abs(court.transform().eulerAngles().y), 180.0f, 0.01f);
    // Slot 0 now holds the judge created fourth, so the calls for a line stay with the right end
    // after the turn.
    EXPECT_EQ(cc.linesman[0].get(), judges[3]);
    EXPECT_EQ(Text("score_1_1").text(), "1");
    EXPECT_EQ(Text("score_1_1").color, kWinTxt);
    EXPECT_EQ(Text("score_2_1").color, kLosTxt);
    EXPECT_EQ(Text("score_1_2").color, kActiveTxt);  // set 2 in play
    EXPECT_TRUE(Shown("score_1_3"));                 // its points column
    EXPECT_TRUE(Shown("serving_1"));                 // the server changed with the game
}

TEST_F(ScoreScene, MessagesOfOneRallyEndAppearOneAfterAnother) {
    AnimatedUI& bg = Panel("messageBg", false);
    AnimatedUI& txt = Panel("messageTxt", true);
    gc.messageBg = &bg;
    gc.messageTxt = &txt;
    // The opponent stands at 40-0, so one more point wins game and set and queues three messages
    // at once.
    gc.score = {0, 3};
    Rally(GameController::AI);  // point, game and set
    auto& label = *txt.GetComponent<Label>();
    EXPECT_TRUE(bg.gameObject().activeSelf());
    EXPECT_EQ(label.text(), "POINT OPP");
    // At 1.55 s the first message has finished hiding, but the gap runs to 1.6 s, so the old text
    // is still in place.
    Frames(1.55f);
    EXPECT_EQ(label.text(), "POINT OPP");
    Frames(0.07f);  // 1 s shown, 0.5 s hiding, 0.1 s gap
    EXPECT_EQ(label.text(), "GAME OPP");
    EXPECT_TRUE(bg.gameObject().activeSelf());
    Frames(1.62f);
    EXPECT_EQ(label.text(), "SET OPP");
    Frames(1.62f);
    EXPECT_FALSE(bg.gameObject().activeSelf());
}

TEST_F(ScoreScene, DeuceBannerShowsAtFortyAll) {
    AnimatedUI& banner = Panel("scoreMessage", false);
    Label& bannerTxt = engine.CreateObject("txt", &banner.gameObject()).AddComponent<Label>();
    gc.scoreMessage = &banner;
    gc.scoreMessageTxt = &bannerTxt;
    // This makes 40-30 to the human, one point short of deuce.
    for (int w : {0, 0, 0, 1, 1}) Rally(w);
    EXPECT_FALSE(banner.gameObject().activeSelf());
    Rally(GameController::AI);
    EXPECT_TRUE(banner.gameObject().activeSelf());
    EXPECT_EQ(bannerTxt.text(), "DEUCE");
    Rally(GameController::PLAYER);  // advantage: the banner goes
    EXPECT_FALSE(banner.gameObject().activeSelf());
    EXPECT_EQ(Text("score_1_2").text(), "AD");
}

TEST_F(ScoreScene, DrillsScoreNothing) {
    gc.training = true;
    Rally(GameController::PLAYER);
    // Calling ScoreRally directly goes round AddScore; a single serve fault gives no point, so the
    // score must still be 0-0 at the end.
    gc.ScoreRally(GameController::INT_FAULT, true, BallType::SERVE);  // the score itself works
    gc.faults = 0;
    Rally(GameController::AI);
    EXPECT_EQ(gc.score, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(gc.messages.listMessageTxt.size() <= 1u);  // only the direct call above
}

}  // namespace
}  // namespace sk
