// The match root from its template: creation and match values, the intro and its skip, when a
// pause is refused, forfeiting, retrying and the toss walk.
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/match/Autoplay.h"
#include "game/match/CourtController.h"
#include "game/menu/Result.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

using GC = GameController;

TEST_F(MatchRootTest, CreationReadsTheCourtAndCountsTheMatch) {
    Boot();
    Open(CommonScript::GAME_QUICK, GC::COURT_GB);

    // The court model of the court id, owned by the match root.
    ASSERT_NE(gc->activeCourtObj.get(), nullptr);
    EXPECT_EQ(gc->activeCourtObj->name, "court_2");
    EXPECT_EQ(gc->activeCourtObj->parent(), &gc->gameObject());
    EXPECT_NE(gc->courtController.get(), nullptr);

    // Singles lines at real dimensions.
    EXPECT_EQ(gc->courtRect[GC::RECT_PLAYER], CourtRect(-4.115f, 0.0f, 8.23f, 11.885f));
    EXPECT_EQ(gc->courtRect[GC::RECT_AI], CourtRect(-4.115f, -11.885f, 8.23f, 11.885f));
    EXPECT_EQ(gc->courtRect[GC::RECT_PLAYER_SERVE_LEFT], CourtRect(-4.115f, 0.0f, 4.115f, 6.4f));
    EXPECT_EQ(gc->courtRect[GC::RECT_AI_SERVE_RIGHT], CourtRect(0.0f, -6.4f, 4.115f, 6.4f));
    EXPECT_EQ(gc->courtRect[GC::RECT_ACTIVE_COURT], CourtRect(-12.0f, -20.0f, 24.0f, 40.0f));
    EXPECT_FLOAT_EQ(gc->baseReceiveLineZ1, -13.0f);
    GameObject* receive = gc->gameObject().Find("court/BaseReceiveLine1");
    ASSERT_NE(receive, nullptr);
    EXPECT_FALSE(receive->GetComponent<MeshRenderer>()->enabled());

    EXPECT_TRUE(gc->intro);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1.2f);
    EXPECT_EQ(gc->playerName[1], cmn->player.surename);
    EXPECT_EQ(Stored("TOTAL_MATCHES_PLAYED"), 1);
    EXPECT_EQ(Stored("QUICKPLAY_MATCHES_PLAYED"), 1);
    EXPECT_FALSE(engine->store().HasKey("CAREER_MATCHES_PLAYED"));
}

TEST_F(MatchRootTest, CareerCupFixesStrengthLengthAndOpponent) {
    struct Case {
        int cup, difficulty, games, sets;
        const char* location;
    } cases[] = {{2, 0, 1, 1, "LOCAL_CUP"}, {7, 1, 3, 1, "LOCAL_CUP"}, {13, 2, 3, 2, "GRAND_SLAM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cup);
        Boot();
        cmn->activeCup = c.cup;
        cmn->cupData[static_cast<std::size_t>(c.cup)].PlayStatus = 1;
        engine->store().SetInt("rosterID1", 7);
        Open(CommonScript::GAME_CAREER);
        EXPECT_EQ(cmn->difficulty, c.difficulty);
        EXPECT_EQ(gc->games, c.games);
        EXPECT_EQ(gc->sets, c.sets);
        EXPECT_EQ(cmn->enemyID, 7);  // the opponent of the round reached
        EXPECT_EQ(gc->playerName[0], cmn->uniquePlayers[7].surename);
        const std::string title = cmn->cupData[static_cast<std::size_t>(c.cup)].Title;
        EXPECT_EQ(gc->txtIntroLocation->text(),
                  LocalizationManager::i().GetText(c.location) + " - <b>" + title);
        EXPECT_EQ(gc->txtIntroMatchTier->text(), LocalizationManager::i().GetText("ROUND_2"));
        EXPECT_EQ(Stored("CAREER_MATCHES_PLAYED"), 1);
    }
}

TEST_F(MatchRootTest, TheTutorialIsOneGameWithFixedNamesAndNoToss) {
    Boot(false);  // the first run opens the tutorial match by itself
    gc = cmn->gameController();
    ASSERT_NE(gc, nullptr);
    Step();
    EXPECT_TRUE(gc->tutorialActive);
    EXPECT_EQ(cmn->gameType, CommonScript::GAME_QUICK);
    EXPECT_EQ(gc->games, 1);
    EXPECT_EQ(gc->sets, 1);
    EXPECT_EQ(gc->playerName[0], cmn->uniquePlayers[19].surename);
    EXPECT_EQ(gc->playerName[1], cmn->uniquePlayers[21].surename);

    RunIntro();
    EXPECT_FALSE(gc->coinToss->activeSelf());
    EXPECT_EQ(gc->servingPlayer, GC::PLAYER);
    EXPECT_TRUE(gc->btnPause->activeSelf());
}

// The intro card fades out but stays switched on behind the toss and the match: it must
// not catch the pointer anywhere, least of all in the lower middle where players swipe from.
// The player's own row of the scoreboard is the marked one.
TEST_F(MatchRootTest, TheFadedIntroCardCatchesNoTouchAndThePlayersRowIsMarked) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played through");
        Boot();
        Open();
        if (skip) PressBack();
        RunIntro();
        StepSeconds(1.0);
        GameObject* card = gc->introTable.get();
        ASSERT_NE(card, nullptr);
        for (float x = 0.05f; x < 1.0f; x += 0.05f)
            for (float y = 0.02f; y < 0.5f; y += 0.04f) {
                Graphic* hit = EventSystem::Raycast(*engine, {x * 1920.0f, y * 1080.0f});
                for (GameObject* g = hit ? &hit->gameObject() : nullptr; g; g = g->parent())
                    ASSERT_NE(g, card) << "at " << x << ", " << y;
            }
    }
    GameObject* table = gc->scoreTable.get();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->Find("name_1/you"), nullptr);
    EXPECT_EQ(table->Find("name_2/you"), nullptr);
    EXPECT_EQ(gc->txtScore.at("name_1")->text(), gc->NameOf(GC::PLAYER));
}

// Once the points are played, a press anywhere but on the pause and boost buttons belongs to
// the match, on a wide and on a tall screen: nothing of the interface lies in the way.
TEST_F(MatchRootTest, DuringPlayOnlyThePauseAndBoostButtonsCatchThePointer) {
    for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Boot(true, 1, screen);
        EventSystem::Install(*engine);  // the toss is called by a tap
        Open();
        Autoplay::Enable(*engine, true, 1.0f, 5);
        ASSERT_TRUE(RunUntil(
            [this] {
                return gc->player->playerState == Player::STATE_RECEIVING_RETURN ||
                       gc->playerAI->playerState == Player::STATE_RECEIVING_RETURN;
            },
            120.0));
        Autoplay::Enable(*engine, false);
        auto under = [](GameObject* g, GameObject* top) {
            for (; g; g = g->parent())
                if (g == top) return true;
            return false;
        };
        for (float x = 0.02f; x < 1.0f; x += 0.04f)
            for (float y = 0.02f; y < 1.0f; y += 0.04f) {
                Graphic* hit = EventSystem::Raycast(*engine, glm::vec2(x, y) * glm::vec2(screen));
                if (!hit) continue;
                GameObject* g = &hit->gameObject();
                EXPECT_TRUE(under(g, gc->btnPause.get()) || under(g, gc->boostBtn.get()))
                    << g->name << " at " << x << ", " << y;
            }
    }
}

TEST_F(MatchRootTest, ATouchSkipsTheIntroOnceAndOpensTheToss) {
    Boot();
    Open();
    Feed([](Input& in) { in.TouchDown(0, {500, 500}); });
    Step();
    EXPECT_TRUE(gc->CR_skipIntro);
    StepSeconds(0.25);  // the finger stays down: no second skip
    Feed([](Input& in) { in.TouchUp(0, {500, 500}); });
    ASSERT_TRUE(RunUntil([this] { return !gc->intro; }, 1.0));
    EXPECT_TRUE(gc->coinToss->activeSelf());
    EXPECT_FALSE(gc->introTable->activeSelf());
    EXPECT_EQ(gc->vc[GC::VC_GAME]->priority, 10);
    EXPECT_EQ(gc->vc[GC::VC_2]->priority, 1);
    EXPECT_FLOAT_EQ(gc->cameraRig->defaultBlendTime, 0.0f);
    // The intro sequence was cancelled: it does not bring the intro panel back later.
    StepSeconds(8.0);
    EXPECT_FALSE(gc->introTable->activeSelf());
    EXPECT_TRUE(gc->coinToss->activeSelf());
}

TEST_F(MatchRootTest, PauseIsRefusedDuringTheIntroAndTheTutorial) {
    // During the intro: the back key skips, it never pauses; nor does the app going away.
    Boot();
    Open();
    gc->btnPause->SetActive(true);
    gc->Pause();
    EXPECT_FALSE(gc->paused);
    SendToBackground();
    EXPECT_FALSE(gc->paused);
    PressBack();
    EXPECT_TRUE(gc->CR_skipIntro);
    PressBack();  // during the skip
    EXPECT_FALSE(gc->paused);
    EXPECT_FALSE(gc->pauseMenu->activeSelf());

    // In the tutorial, after its intro: neither the back key nor the background pauses.
    Boot(false);
    gc = cmn->gameController();
    RunIntro();
    ASSERT_TRUE(gc->btnPause->activeSelf());
    PressBack();
    EXPECT_FALSE(gc->paused);
    SendToBackground();
    EXPECT_FALSE(gc->paused);
    EXPECT_FALSE(gc->pauseMenu->activeSelf());
}

TEST_F(MatchRootTest, BackKeyPausesAndResumesAMatchInPlay) {
    Boot();
    Open();
    RunIntro();
    gc->btnPause->SetActive(true);
    PressBack();
    EXPECT_TRUE(gc->paused);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 0.0f);
    EXPECT_TRUE(gc->pauseMenu->activeSelf());
    PressBack();
    EXPECT_FALSE(gc->paused);
    EXPECT_FALSE(gc->pauseMenu->activeSelf());
    Step();  // resumed at 1.0, the game speed is back on the next frame
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1.2f);

    // Hidden pause button, or the match over: refused.
    gc->btnPause->SetActive(false);
    gc->Pause();
    EXPECT_FALSE(gc->paused);
    gc->btnPause->SetActive(true);
    gc->EndMatch(false);
    gc->Pause();
    EXPECT_FALSE(gc->paused);
}

TEST_F(MatchRootTest, ForfeitingACareerMatchShowsALossWithoutEndingIt) {
    Boot();
    cmn->activeCup = 0;
    Open(CommonScript::GAME_CAREER);
    RunIntro();
    gc->btnPause->SetActive(true);
    gc->Pause();
    gc->Forfeit();
    EXPECT_TRUE(gc->forfeitConfirmWindow->activeSelf());
    gc->Forfeit_Yes();
    EXPECT_FALSE(gc->paused);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1.0f);
    EXPECT_FALSE(gc->pauseMenu->activeSelf());
    EXPECT_FALSE(gc->forfeitConfirmWindow->activeSelf());
    EXPECT_TRUE(gc->result->shown());
    EXPECT_FALSE(gc->result->win);
    EXPECT_FALSE(gc->matchEnded);
    EXPECT_FALSE(engine->store().HasKey("TOTAL_MATCHES_WON"));
    EXPECT_FALSE(engine->store().HasKey("CAREER_MATCHES_WON"));
    // With the result up the match cannot be paused any more.
    gc->Pause();
    EXPECT_FALSE(gc->paused);
}

TEST_F(MatchRootTest, ForfeitingAQuickMatchGoesBackToTheMenu) {
    Boot();
    Open(CommonScript::GAME_QUICK);
    RunIntro();
    Ref<GameObject> court = gc->activeCourtObj;
    gc->Forfeit_Yes();
    ASSERT_TRUE(RunUntil([this] { return cmn->menuRoot() != nullptr; }, 2.0));
    EXPECT_EQ(cmn->gameRoot(), nullptr);
    EXPECT_FALSE(court);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1.0f);
}

TEST_F(MatchRootTest, RetryStartsAFreshMatchThatCountsAgain) {
    Boot();
    Open(CommonScript::GAME_QUICK);
    RunIntro();
    GameObject* first = cmn->gameRoot();
    gc->Retry();
    ASSERT_TRUE(RunUntil([&] { return cmn->gameRoot() && cmn->gameRoot() != first; }, 2.0));
    gc = cmn->gameController();
    Step();
    EXPECT_TRUE(gc->intro);
    EXPECT_EQ(Stored("TOTAL_MATCHES_PLAYED"), 2);
    EXPECT_EQ(Stored("QUICKPLAY_MATCHES_PLAYED"), 2);
}

TEST_F(MatchRootTest, TheTossWalkStartsMirroredOnTheLastCourt) {
    for (int court : {GC::COURT_AU, GC::COURT_US}) {
        SCOPED_TRACE(court);
        Boot();
        Open(CommonScript::GAME_QUICK, court);
        const float side = court == GC::COURT_US ? -1.0f : 1.0f;
        EXPECT_NEAR(gc->player->transform().position().x, side * 3.5f, 0.05f);  // one frame in
        EXPECT_EQ(gc->player->playerState, Player::STATE_GO_TOSS);
        EXPECT_EQ(gc->playerAI->playerState, Player::STATE_GO_TOSS);
        StepSeconds(6.0);
        EXPECT_NEAR(gc->player->transform().position().x, side * 5.7f, 0.31f);
        EXPECT_NEAR(gc->playerAI->transform().position().z, 1.0f, 0.31f);
    }
}

}  // namespace
}  // namespace sk::test
