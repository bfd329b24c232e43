// The result window: what each kind of match pays and changes, the count, the cup-won page
// and the way back.
#include "tests/game/menu/ResultFixture.h"

namespace sk::test {
namespace {

// Pins down what the result window does after each kind of match: tutorial, quick play, drill,
// career cup, grand slam and league. A test boots a game, sets the match type and cup state on
// CommonScript, calls ShowResult and compares the player's money, the stored values, the analytics
// log and the window's fields. Money and progress are checked straight after that call, so they
// are settled at once, while the count, the fades and the cup-won page need stepped time. Next and
// Retry lead out of the window, and CareerResultTest adds the cup set-up that the local cup and
// slam tests share.
TEST_F(ResultTest, TutorialPaysTheFirstRunRewardAndOpensCharacterCreation) {
    struct Case {
        bool doubleReward;
        bool win;
        int paid;
    };
    // A lost tutorial pays the same 200 as a won one; only the double reward deal changes the sum,
    // to 400.
    for (Case c : {Case{false, true, 200}, Case{true, true, 400}, Case{false, false, 200}}) {
        SCOPED_TRACE(testing::Message() << "double " << c.doubleReward << " win " << c.win);
        CommonScript& s = Boot(/*tutorialDone=*/false);
        s.deals[CommonScript::DOUBLE_REWARD] = c.doubleReward;
        s.gameType = CommonScript::GAME_QUICK;  // the tutorial runs as a quick match
        const int before = s.playerMoney;
        result->ShowResult(c.win);
        EXPECT_EQ(s.playerMoney - before, c.paid);
        EXPECT_EQ(result->wonAmount, c.paid);
        EXPECT_EQ(s.startMode, 5);
        // Boot did not store this flag here, so the 1 comes from the result, and the next start
        // will open the menu.
        EXPECT_EQ(Stored("tutorial_1"), 1);
        // Stays 0 although money was paid, unlike quick play, which leaves the paid amount under
        // this key.
        EXPECT_EQ(Stored("AddNewMoneyAnimation"), 0);
        EXPECT_EQ(result->titleText(), Text("MATCH_WON"));  // whatever the score
        EXPECT_EQ(IconImage().sprite, result->icon_match_won);
        EXPECT_FALSE(result->btnRetry->activeSelf());
        EXPECT_TRUE(Log::Contains("analytics TutorialCompleted"));
    }
}

TEST_F(ResultTest, QuickPlayAddsTheWinBonusToTheReward) {
    CommonScript& s = Boot();
    // Tier 1 open: base 800 for a win; five perfect local cups: 25 % bonus.
    s.cupData[0].Locked = s.cupData[4].Locked = false;
    // A Completition of 2 marks a cup won without a loss. Five of them give 25 %, so the payment
    // is 800 + 800 x 25 / 100 = 1000.
    for (int k = 0; k < 5; ++k) s.cupData[static_cast<std::size_t>(k)].Completition = 2;
    s.gameType = CommonScript::GAME_QUICK;
    s.difficulty = 0;
    s.games = 1;
    s.sets = 1;
    s.startMode = 0;  // as the match root sets it
    const int before = s.playerMoney;
    result->ShowResult(true);
    EXPECT_EQ(s.playerMoney - before, 1000);
    // The stored amount includes the bonus, so it equals what was really added to the money.
    EXPECT_EQ(Stored("AddNewMoneyAnimation"), 1000);
    EXPECT_EQ(result->titleText(), Text("MATCH_WON"));
    EXPECT_TRUE(result->btnRetry->activeSelf());
    EXPECT_TRUE(Log::Contains("analytics QUICKPLAY_COMPLETED Win=true difficulty=easy"));
    EXPECT_EQ(Money(), "$0");   // the count starts later
    EXPECT_EQ(s.startMode, 0);  // quick play leaves the menu on its main page
}

TEST_F(ResultTest, QuickPlayLossPaysTheLossRewardWithTheBonusTruncated) {
    CommonScript& s = Boot();
    s.gameType = CommonScript::GAME_QUICK;
    s.difficulty = 2;
    s.games = 3;
    s.sets = 2;
    // No cup is marked perfect in this test, so the whole 140 % comes from the deal.
    s.deals[CommonScript::QP_BONUS] = true;  // +140 %
    // 2 x 3 x 3 x 20 = 360; 360 + 360 x 140 / 100 = 864.
    const int before = s.playerMoney;
    result->ShowResult(false);
    EXPECT_EQ(s.playerMoney - before, 864);
    EXPECT_EQ(result->titleText(), Text("MATCH_LOST"));
    EXPECT_EQ(IconImage().sprite, result->icon_match_lost);
    // The log writes the difficulty as a word: 0 appears as easy in the test above and 2 as hard
    // here.
    EXPECT_TRUE(Log::Contains("difficulty=hard"));
}

TEST_F(ResultTest, DrillPaysNothingAndOffersNoRetry) {
    CommonScript& s = Boot();
    // Both the type and the flag are set, the same pair that the training screen leaves behind
    // when it starts a drill.
    s.gameType = CommonScript::GAME_TRAINING;
    s.training = true;
    const int before = s.playerMoney;
    result->ShowResult(false);
    EXPECT_EQ(s.playerMoney, before);
    // ShowResult was given a loss, yet the title stays empty: a drill is neither won nor lost.
    EXPECT_EQ(result->titleText(), "");
    EXPECT_FALSE(result->btnRetry->activeSelf());
    EXPECT_EQ(Stored("AddNewMoneyAnimation"), 0);
    EXPECT_FALSE(Log::Contains("QUICKPLAY_COMPLETED"));
}

// Adds a cup that is ready for its next match. StartCup boots a new game each time, so a loop over
// cases begins with fresh money, cups and log, and the reference from an earlier call is no longer
// valid.
class CareerResultTest : public ResultTest {
protected:
    // playStatus counts the rounds already won in the current run. A local cup is taken by a win
    // at 4, its fifth match, and a slam by a win at 5, its sixth.
    CommonScript& StartCup(int cup, int playStatus, bool winStreak = true, int completition = 0) {
        CommonScript& s = Boot();
        s.gameType = CommonScript::GAME_CAREER;
        s.activeCup = cup;
        CupData& c = s.cupData[static_cast<std::size_t>(cup)];
        c.Locked = false;
        c.PlayStatus = playStatus;
        c.WinStreak = winStreak;
        c.Completition = completition;
        return s;
    }
    CupData& Cup(int k) { return cmn->cupData[static_cast<std::size_t>(k)]; }
    // Builds a store key such as cupData[5].WinStreak. The spelling has to match the stored one,
    // which is playStatus with a small p although the member is PlayStatus.
    std::string CupKey(int k, const char* field) {
        return "cupData[" + std::to_string(k) + "]." + field;
    }
};

TEST_F(CareerResultTest, LostLocalMatchPaysTheLossAndKeepsTheCupRunning) {
    CommonScript& s = StartCup(5, 2);
    const int before = s.playerMoney;
    result->ShowResult(false);
    EXPECT_EQ(s.playerMoney - before, 100);
    EXPECT_EQ(Stored("AddNewMoneyAnimation"), 100);
    EXPECT_EQ(result->titleText(), Text("MATCH_LOST"));
    EXPECT_TRUE(result->btnRetry->activeSelf());
    EXPECT_EQ(s.activeCup, 5);
    EXPECT_EQ(Cup(5).PlayStatus, 2);
    // A loss costs a local cup only its streak: the round stays at 2 and the cup stays active, so
    // the match can be retried. The broken streak later decides whether the cup counts as perfect.
    EXPECT_FALSE(Cup(5).WinStreak);
    EXPECT_EQ(Stored("activeCup"), 5);
    EXPECT_EQ(Stored(CupKey(5, "WinStreak")), 0);
    EXPECT_EQ(Stored(CupKey(5, "playStatus")), 2);
    EXPECT_EQ(s.startMode, 1);
    // The run goes on, so no reminder is scheduled; the tests where a run ends do find one.
    EXPECT_EQ(engine->notifications.Find(CommonScript::NOTIF_MATCH), nullptr);
}

TEST_F(CareerResultTest, LocalWinBeforeTheLastRoundPaysTheMatchMoneyWithTheMultipliers) {
    CommonScript& s = StartCup(8, 1);
    s.deals[CommonScript::DOUBLE_REWARD] = true;
    s.deals[CommonScript::SPONSORSHIP] = true;
    const int before = s.playerMoney;
    result->ShowResult(true);
    // The two deals together make a factor of 3, so a match worth 5000 pays 15000.
    EXPECT_EQ(s.playerMoney - before, 5000 * 3);
    EXPECT_EQ(Cup(8).PlayStatus, 2);
    EXPECT_EQ(Stored(CupKey(8, "playStatus")), 2);
    EXPECT_EQ(s.activeCup, 8);
    EXPECT_FALSE(result->showCupResult);
    // Retry is offered after the lost match above but not after a win, which has already moved the
    // cup to its next round.
    EXPECT_FALSE(result->btnRetry->activeSelf());
}

TEST_F(CareerResultTest, PerfectFifthWinTakesTheCupAndShowsItsPageAfterNext) {
    // Four rounds are won and the streak is unbroken, so this win completes a perfect run.
    CommonScript& s = StartCup(0, 4);
    const int before = s.playerMoney;
    result->ShowResult(true);
    EXPECT_EQ(s.playerMoney - before, 2500);
    EXPECT_EQ(result->titleText(), Text("MATCH_WON"));
    EXPECT_TRUE(result->showCupResult);
    EXPECT_TRUE(result->cupWasPerfect);
    // Winning the cup records 2 for a perfect run, sets the round back to 0 and clears the active
    // cup to -1, which leaves the cup ready to be played again.
    EXPECT_EQ(Cup(0).Completition, 2);
    EXPECT_EQ(Cup(0).PlayStatus, 0);
    EXPECT_TRUE(Cup(0).WinStreak);
    EXPECT_EQ(s.activeCup, -1);
    EXPECT_EQ(Stored("activeCup"), -1);
    EXPECT_EQ(Stored(CupKey(0, "Completition")), 2);
    EXPECT_EQ(Stored("CupWins"), 1);
    EXPECT_TRUE(Log::Contains("analytics Cup PANAMA=1 PerfectRun=true"));
    const NotificationRequest* reminder = engine->notifications.Find(CommonScript::NOTIF_MATCH);
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->text, Text("NOTIF_ANOTHER_MATCH"));
    EXPECT_EQ(reminder->data, "NOTIF_MATCH");
    // The game was booted at 14:00, and for a local cup the 18:00 slot of the same day still
    // serves; a lost slam, with its longer wait, moves to the next day.
    EXPECT_EQ(reminder->fireAt.ToIso(), "2026-03-01T18:00:00");

    RunCount();
    EXPECT_EQ(Money(), "$2,500");
    EXPECT_FALSE(result->message_EndedPerfectRun->activeSelf());
    // The first Next uses up showCupResult and turns the window to the cup page; only a further
    // call would leave for the menu.
    result->Next();  // the cup-won page, not the menu yet
    EXPECT_FALSE(result->showCupResult);
    StepSeconds(0.3);
    // The window fades while its contents change, so 0.3 s after the tap it is not fully opaque.
    EXPECT_LT(result->alphaWindow->alpha(), 1.0f);
    RunCount();
    EXPECT_EQ(result->titleText(), Text("CUP_WON"));
    EXPECT_TRUE(result->message_EndedPerfectRun->activeSelf());
    EXPECT_FALSE(result->message_Congratulations->activeSelf());
    EXPECT_EQ(Money(), "$2,500");  // the same amount again
    EXPECT_FLOAT_EQ(result->alphaWindow->alpha(), 1.0f);
    // The cup page counts up the same sum for show; the money itself was added once, in
    // ShowResult.
    EXPECT_EQ(s.playerMoney - before, 2500);  // paid once
    EXPECT_TRUE(window->activeSelf());
    EXPECT_NE(s.menuRoot(), nullptr);  // the menu from start-up is still the one open
}

TEST_F(CareerResultTest, CupWonWithALossOnTheWayShowsCongratulations) {
    struct Case {
        int completitionBefore;
        int completitionAfter;
    };
    // With a broken streak a win raises 0 to 1 and leaves 1 as it is, but it never lowers a 2
    // earned by an earlier perfect run.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.completitionBefore);
        StartCup(3, 4, /*winStreak=*/false, c.completitionBefore);
        result->ShowResult(true);
        EXPECT_FALSE(result->cupWasPerfect);
        EXPECT_EQ(Cup(3).Completition, c.completitionAfter);
        EXPECT_TRUE(Cup(3).WinStreak);  // the next run starts clean
        // Called without waiting for the count, so the cup page must also come up when the player
        // hurries on.
        result->Next();
        RunCount();
        EXPECT_TRUE(result->message_Congratulations->activeSelf());
        EXPECT_FALSE(result->message_EndedPerfectRun->activeSelf());
    }
}

TEST_F(CareerResultTest, LostGrandSlamNamesTheStageReachedAndEndsTheRun) {
    struct Case {
        int playStatus;
        const char* stage;
    };
    // The stage text follows the rounds won before the loss: none gives the first round, three the
    // quarter-final and five the final.
    for (Case c : {Case{0, "ROUND_1"}, Case{3, "ROUND_QUARTER_FINAL"}, Case{5, "ROUND_FINAL"}}) {
        SCOPED_TRACE(c.stage);
        CommonScript& s = StartCup(13, c.playStatus);
        const int before = s.playerMoney;
        result->ShowResult(false);
        EXPECT_EQ(s.playerMoney - before, 5000);
        EXPECT_EQ(result->titleText(), Text("SLAM_ENDED"));
        EXPECT_EQ(result->message_SlamEnded->text->text(), Text(c.stage));
        // The message is only chosen at this point; it becomes visible once the count has run, as
        // checked further down.
        EXPECT_EQ(result->messageObjectToShow.get(), &result->message_SlamEnded->gameObject());
        EXPECT_TRUE(result->showIconSlamEnded);
        // Unlike a local cup, a slam ends with its first loss, so there is no retry, the round
        // returns to 0 and no cup stays active.
        EXPECT_FALSE(result->btnRetry->activeSelf());
        EXPECT_EQ(s.activeCup, -1);
        EXPECT_EQ(Cup(13).PlayStatus, 0);
        EXPECT_EQ(Stored(CupKey(13, "playStatus")), 0);
        EXPECT_EQ(Stored("activeCup"), -1);
        // The logged number is the round reached before the reset: losing at 3 logs FRANCE=3
        // although PlayStatus already reads 0.
        EXPECT_TRUE(Log::Contains("analytics Slam FRANCE=" + std::to_string(c.playStatus)));
        // Six hours from 14:00 is past the evening slot: the reminder moves to tomorrow.
        const NotificationRequest* reminder = engine->notifications.Find(CommonScript::NOTIF_MATCH);
        ASSERT_NE(reminder, nullptr);
        EXPECT_EQ(reminder->fireAt.ToIso(), "2026-03-02T18:00:00");

        RunCount();
        EXPECT_TRUE(result->message_SlamEnded->gameObject().activeSelf());
        EXPECT_TRUE(result->icon_SlamEnded->gameObject().activeSelf());
        EXPECT_TRUE(result->text_SlamEnded->activeSelf());
        EXPECT_FLOAT_EQ(result->icon_SlamEnded->alpha(), 1.0f);
        // The slam-ended icon takes the place of the ordinary one, so one ends opaque and the
        // other invisible.
        EXPECT_FLOAT_EQ(result->icon->alpha(), 0.0f);
    }
}

TEST_F(CareerResultTest, GrandSlamWins) {
    {
        SCOPED_TRACE("a round");
        // Two rounds are won, so this win is an ordinary step: it pays for the round and moves the
        // status to 3.
        CommonScript& s = StartCup(12, 2);
        const int before = s.playerMoney;
        result->ShowResult(true);
        EXPECT_EQ(s.playerMoney - before, 30000);
        EXPECT_EQ(result->titleText(), Text("MATCH_WON"));
        EXPECT_EQ(Cup(12).PlayStatus, 3);
        EXPECT_EQ(s.activeCup, 12);
        // The slam line is logged when a run ends, not after each round.
        EXPECT_FALSE(Log::Contains("analytics Slam"));
    }
    for (int completitionBefore : {0, 2}) {
        SCOPED_TRACE(completitionBefore);
        // At status 5 the match is the final, and a win takes the slam.
        CommonScript& s = StartCup(15, 5, true, completitionBefore);
        // Read after StartCup has booted the new game, so the difference below shows only what
        // this result added.
        const int statBefore = Stored("SLAM_SETS_UNLOCKED");
        const int before = s.playerMoney;
        result->ShowResult(true);
        EXPECT_EQ(s.playerMoney - before, 1500000);
        EXPECT_EQ(result->titleText(), Text("SLAM_WON"));
        EXPECT_EQ(IconImage().sprite, result->icon_slam_won);
        EXPECT_EQ(result->messageObjectToShow.get(), result->message_Congratulations.get());
        // A slam won logs 6, one more than the 5 logged when the final is lost.
        EXPECT_TRUE(Log::Contains("analytics Slam UNITED STATES=6"));
        EXPECT_EQ(Cup(15).Completition, 2);
        EXPECT_EQ(Cup(15).PlayStatus, 0);
        EXPECT_EQ(s.activeCup, -1);
        // The statistic counts slams won for the first time: from a Completition of 0 it rises by
        // one, while from 2 it stays put.
        EXPECT_EQ(Stored("SLAM_SETS_UNLOCKED") - statBefore, completitionBefore == 0 ? 1 : 0);
        EXPECT_FALSE(result->showCupResult);  // a slam has no extra page
        RunCount();
        // The slam picture lights up behind the icon.
        EXPECT_TRUE(result->icon->GetComponent<ResultIcon>()->light->gameObject().activeSelf());
        EXPECT_TRUE(result->message_Congratulations->activeSelf());
    }
}

TEST_F(ResultTest, LeagueCountsTheRunAndPaysNothing) {
    CommonScript& s = Boot();
    s.gameType = CommonScript::GAME_ZORUDA;
    // Stored after the boot and before ShowResult, which reads the old count and writes the new
    // one.
    engine->store().SetInt("ZorudaWins", 3);
    const int before = s.playerMoney;
    result->ShowResult(true);
    EXPECT_EQ(s.playerMoney, before);
    EXPECT_EQ(s.startMode, 15);
    EXPECT_EQ(Stored("ZorudaWins"), 4);
    // The last match is stored as 2 for a win and 1 for a loss, as the next test shows.
    EXPECT_EQ(Stored("ZorudaLastMatchStatus"), 2);
    EXPECT_EQ(Stored("AddNewMoneyAnimation"), 0);
    // The progress text replaces the money text, so exactly one of the two is visible.
    EXPECT_TRUE(result->txtZorudaProgress->gameObject().activeSelf());
    EXPECT_FALSE(result->txtMoneyWin->gameObject().activeSelf());
    // The three leading spaces belong to the label and must be part of the comparison.
    EXPECT_EQ(result->labelMoneyWin->text(), "   " + TextCase::ToUpper(Text("WINS")));
    EXPECT_EQ(result->labelMoneyWin->color, glm::vec4(1.0f));
    // The old count first, the new one 1.2 s later.
    EXPECT_EQ(result->txtZorudaProgress->text(), "3/10");
    // The checks at 1.0 s and 1.3 s lie on either side of the change.
    StepSeconds(1.0);
    EXPECT_EQ(result->txtZorudaProgress->text(), "3/10");
    StepSeconds(0.3);
    EXPECT_EQ(result->txtZorudaProgress->text(), "4/10");
}

TEST_F(ResultTest, LeagueLossAndTheCountersLimits) {
    CommonScript& s = Boot();
    s.gameType = CommonScript::GAME_ZORUDA;
    engine->store().SetInt("ZorudaWins", 6);
    engine->store().SetInt("ZorudaLosses", 3);
    result->ShowResult(false);
    EXPECT_EQ(Stored("ZorudaWins"), 6);
    EXPECT_EQ(Stored("ZorudaLosses"), 3);  // never past the third loss
    EXPECT_EQ(Stored("ZorudaLastMatchStatus"), 1);
    EXPECT_EQ(result->titleText(), Text("MATCH_LOST"));
    // A loss leaves the number of wins alone, so the old count is also the final one.
    EXPECT_EQ(result->txtZorudaProgress->text(), "6/10");

    // From here on s refers to the discarded game, so the test goes through cmn, which Boot has
    // pointed at the new one.
    Boot();
    cmn->gameType = CommonScript::GAME_ZORUDA;
    engine->store().SetInt("ZorudaWins", 10);
    result->ShowResult(true);
    // Ten wins complete the run, and a further win does not push the counter to 11.
    EXPECT_EQ(Stored("ZorudaWins"), 10);
}

TEST_F(ResultTest, TheCountRisesToTheAmountThenTheIconFadesIn) {
    CommonScript& s = Boot();
    s.gameType = CommonScript::GAME_QUICK;
    s.difficulty = 0;
    s.cupData[0].Locked = s.cupData[4].Locked = s.cupData[8].Locked = false;  // 5000 a win
    result->ShowResult(true);
    EXPECT_TRUE(window->activeSelf());
    // At the first moment the title is invisible and the white background is opaque; half a second
    // later both fades are under way in opposite directions.
    EXPECT_FLOAT_EQ(result->alphaTitle->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(result->alphaWhiteBg->alpha(), 1.0f);
    StepSeconds(0.5);
    EXPECT_GT(result->alphaTitle->alpha(), 0.0f);
    EXPECT_LT(result->alphaWhiteBg->alpha(), 1.0f);
    // Every shown amount is a money text, never falling, never above the amount.
    int last = -1;
    bool sawMiddle = false;
    // The limit of 120 frames, two seconds, ends the loop even if the count never finishes, and
    // the check after it then fails.
    for (int f = 0; f < 120 && !result->countDone(); ++f) {
        Step();
        // Only the digits are kept, so "$2,500" becomes 2500. A text without digits is skipped,
        // because std::stoi throws on an empty string.
        std::string digits;
        for (char ch : Money())
            if (ch >= '0' && ch <= '9') digits += ch;
        if (digits.empty()) continue;
        int shown = std::stoi(digits);
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 5000);
        // Proves that the amount really climbs; a jump straight from 0 to 5000 would pass every
        // other check in the loop.
        if (shown > 0 && shown < 5000) sawMiddle = true;
        last = shown;
    }
    EXPECT_TRUE(result->countDone());
    EXPECT_TRUE(sawMiddle);
    EXPECT_EQ(Money(), "$5,000");
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(result->icon->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(result->alphaButtons->alpha(), 1.0f);
    // A plain won picture has no light.
    EXPECT_FALSE(result->icon->GetComponent<ResultIcon>()->light->gameObject().activeSelf());
}

TEST_F(ResultTest, NextOpensTheMenuOnTheChosenScreenAndRetryStartsAFreshMatch) {
    CommonScript& s = Boot();
    s.gameType = CommonScript::GAME_CAREER;
    // The cup is at the start of its run, so one win leaves it in progress and Next goes to the
    // menu with no cup page in between.
    s.activeCup = 1;
    s.cupData[1].Locked = false;
    result->ShowResult(true);
    EXPECT_EQ(s.startMode, 1);
    result->Next();
    result->Next();  // a second tap does not open a second menu
    Step();
    ASSERT_NE(s.menuRoot(), nullptr);
    EXPECT_EQ(s.gameRoot(), nullptr);
    // Start mode 1 opens the career, which shows the draw of the cup still in progress.
    if (auto* v = engine->automation.FindValue("menuMode")) {
        EXPECT_EQ((*v)(*engine).value_or(""), "4");
    }

    Boot();
    cmn->gameType = CommonScript::GAME_QUICK;
    result->ShowResult(false);
    result->Retry();
    Step();
    EXPECT_NE(cmn->gameRoot(), nullptr);
}

// Escape (the device's back key) on the result window goes one level up, as Next does, but
// not before the window offers its buttons.
TEST_F(ResultTest, TheBackKeyGoesOnOnceTheButtonsShow) {
    CommonScript& s = Boot();
    // The result window shows in a match, where no menu hears the key.
    if (GameObject* menu = s.menuRoot()) menu->SetActive(false);
    s.gameType = CommonScript::GAME_CAREER;  // back to the career: the cup's draw, mode 4
    s.activeCup = 1;
    s.cupData[1].Locked = false;
    auto menuMode = [&] {
        auto* v = engine->automation.FindValue("menuMode");
        return v ? (*v)(*engine).value_or("") : std::string("?");
    };
    const std::string before = menuMode();
    ASSERT_NE(before, "1");
    bool press = false;
    // The hook sends the key in one frame and then clears the flag, so each press counts once. It
    // holds press by reference, so the engine must not be stepped after this test's body has
    // ended.
    engine->AddInputHook([&press](Engine& e) {
        if (press) e.input.PressKey(Key::Back);
        press = false;
    });
    result->ShowResult(true);
    press = true;
    // Three frames: the key arrives in the first of them, long before the buttons appear, and must
    // have no effect.
    StepSeconds(0.05);
    EXPECT_EQ(menuMode(), before);  // the window has only just appeared
    // Waits until keyButtons has passed, with 0.1 s to spare, so the second press falls when the
    // window is ready to be left.
    StepSeconds(result->keyButtons + 0.1);
    press = true;
    StepSeconds(1.0);
    EXPECT_EQ(menuMode(), "4");
}

TEST_F(ResultTest, ResultIconLightsOnlyForSlamPictures) {
    Boot();
    ResultIcon* ri = result->icon->GetComponent<ResultIcon>();
    BetterCG& glow = *ri->light;
    window->SetActive(true);  // wakes the icon, which takes its image
    for (const char* name : {"icon_match_won", "icon_match_lost"}) {
        IconImage().sprite = Picture(name);
        ri->ShowLight();
        EXPECT_FALSE(glow.gameObject().activeSelf()) << name;
    }
    // This is a new sprite, not the window's own icon_slam_won, so the light must be decided by
    // the picture's name.
    IconImage().sprite = Picture("icon_slam_won");
    ri->ShowLight();
    EXPECT_TRUE(glow.gameObject().activeSelf());
    // The light is switched on at once but starts transparent, then fades in within the 0.4 s
    // stepped below.
    EXPECT_FLOAT_EQ(glow.alpha(), 0.0f);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(glow.alpha(), 1.0f);
}

}  // namespace
}  // namespace sk::test
