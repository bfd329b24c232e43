// The league screen and its widgets: the win bar and its tiles, the countdown, the text
// block, buying a run, a match's result arriving on the screen, the claim and the venue
// change.
#include "game/localization/LocalizationManager.h"
#include "game/menu/ZorudaMultipleLocalizedTexts.h"
#include "tests/game/menu/ZorudaFixture.h"

namespace sk::test {
namespace {

// A stored run as the result screen leaves it.
std::function<void(KeyValueStore&)> RunWith(int wins, int losses, int status, int seed = 77,
                                            int opponent = 3) {
    // The values are captured by copy because the lambda runs after this function has returned.
    // Boot calls it before loading the main scene, so the run is already stored when the game
    // starts.
    return [=](KeyValueStore& s) {
        s.SetInt("ZorudaActivated", 1);
        s.SetInt("ZorudaWins", wins);
        s.SetInt("ZorudaLosses", losses);
        s.SetInt("ZorudaLastMatchStatus", status);
        s.SetInt("ZorudaRewardsSeed", seed);
        s.SetInt("ZorudaOpponent", opponent);
    };
}

// Tile k is reached at 2 × (k + 1) wins, so 3 wins light tile 0 alone.
TEST_F(ZorudaTest, BarReachesTilesAtEveryOtherWin) {
    Boot();
    Open();
    bar->SetProgressInstant(3);
    EXPECT_FLOAT_EQ(bar->VisibleProgress(), 0.236f);
    for (std::size_t k = 0; k < 5; ++k) {
        ZorudaRewardObject& tile = *bar->rewardObjects[k];
        EXPECT_EQ(tile.Reached, k == 0) << k;
        EXPECT_FLOAT_EQ(tile.imgReached->alpha(), k == 0 ? 1.0f : 0.0f) << k;
        // A reached tile turns its text black; the others keep white.
        EXPECT_EQ(tile.reward1->color, k == 0 ? glm::vec4(0, 0, 0, 1) : glm::vec4(1)) << k;
    }
    for (int wins = 0; wins <= 10; ++wins) {
        bar->SetProgressInstant(wins);
        EXPECT_EQ(z->GetReachedRewardsCount(), wins / 2) << wins;
    }
}

// SetProgress animates where SetProgressInstant jumps. The order checked is bar first, then the
// tile's sound and fade, and MenuAnimation stays true until the fade is done.
TEST_F(ZorudaTest, AWinAnimatesTheBarAndLightsTheNewTileAfterwards) {
    Boot();
    Open();
    bar->SetProgressInstant(3);
    // Counting the sounds played so far lets Played ignore those from opening the screen.
    const std::size_t sounds = engine->audio.played().size();
    bar->SetProgress(4);
    EXPECT_TRUE(Zoruda::MenuAnimation());
    StepSeconds(0.5);
    // Half a second in, the bar must lie strictly between its points for 3 and 4 wins, which shows
    // that it moves rather than jumps.
    EXPECT_GT(bar->VisibleProgress(), 0.236f);
    EXPECT_LT(bar->VisibleProgress(), 0.346f);
    StepSeconds(0.55);  // the bar has arrived; the tile is reached but fades in now
    EXPECT_FLOAT_EQ(bar->VisibleProgress(), 0.346f);
    EXPECT_TRUE(bar->rewardObjects[1]->Reached);
    EXPECT_LT(bar->rewardObjects[1]->imgReached->alpha(), 1.0f);
    EXPECT_TRUE(Played("reward_reached", sounds));
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(bar->rewardObjects[1]->imgReached->alpha(), 1.0f);
    EXPECT_FALSE(Zoruda::MenuAnimation());
    // Four wins do not finish a run, so there is nothing to claim yet.
    EXPECT_FALSE(Shown(z->btnClaim));

    // Only the bar is moved here, not the stored wins. Arriving at 10 is enough to swap the play
    // button for the claim button.
    bar->SetProgress(10);
    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(bar->VisibleProgress(), 1.0f);
    EXPECT_TRUE(Shown(z->btnClaim));
    EXPECT_FALSE(Shown(z->btnPlay));
}

TEST_F(ZorudaTest, TileTextsWithAndWithoutBottles) {
    Boot();
    Open();
    ZorudaRewardObject& tile = *bar->rewardObjects[0];
    // The first argument is the bottles, the second the money. Without bottles the money takes the
    // second line and the first stays empty.
    tile.SetValues(0, 12500);
    EXPECT_EQ(tile.reward1->text(), "");
    EXPECT_EQ(tile.reward2->text(), "<sprite=0> 12 500");
    tile.SetValues(3, 980);
    // The number pattern keeps a blank for the missing thousands group, hence two spaces before
    // 980.
    EXPECT_EQ(tile.reward1->text(), "<sprite=0>  980");
    EXPECT_EQ(tile.reward2->text(), "<sprite=1>  3");
}

TEST_F(ZorudaTest, CountdownShowsTwoDigitsEach) {
    Boot();
    Open();
    ZorudaRemainingTime& t = *z->zorudaRemainingTime;
    // A negative span, met when a venue's start has just passed, reads as zero. Days are padded to
    // two digits but may grow to three.
    const std::pair<std::int64_t, std::array<const char*, 4>> cases[] = {
        {86400 + 2 * 3600 + 3 * 60 + 4, {"01", "02", "03", "04"}},
        {0, {"00", "00", "00", "00"}},
        {-5, {"00", "00", "00", "00"}},
        {123 * 86400 + 23 * 3600 + 59 * 60 + 59, {"123", "23", "59", "59"}},
    };
    for (const auto& [span, want] : cases) {
        t.SetValue(span);
        EXPECT_EQ(t.txtDays->text(), want[0]) << span;
        EXPECT_EQ(t.txtHours->text(), want[1]) << span;
        EXPECT_EQ(t.txtMinutes->text(), want[2]) << span;
        EXPECT_EQ(t.txtSeconds->text(), want[3]) << span;
    }
}

TEST_F(ZorudaTest, TextBlockIsUpperCaseLinesNamingTheLeague) {
    Boot();
    GameObject& o = Object(*engine->Find("Common"), "block");
    Label* label = &o.AddComponent<Label>();
    ZorudaMultipleLocalizedTexts* block = &o.AddComponent<ZorudaMultipleLocalizedTexts>();
    block->strings = {"ZORUDA_INSTRUCTIONS_0", "ZORUDA_INSTRUCTIONS_2"};
    // Refresh writes into the Label on the same object, so the label is added first.
    block->Refresh();
    EXPECT_EQ(label->text(),
              "WELCOME TO TENNIS ZORUDA 2021!\nCOLLECT UP TO 10 WINS BEFORE YOUR THIRD LOSS.\n"
              "OPPONENTS GET STRONGER WITH EVERY WIN.\n");
    // Shown again after a language change: rebuilt.
    o.SetActive(false);
    // The language is changed while the block is hidden, so the new text must come from its being
    // shown again.
    LocalizationManager::i().SetLanguage(1);
    o.SetActive(true);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(label->text().rfind("WILLKOMMEN BEI TENNIS ZORUDA 2021!", 0), 0u) << label->text();
}

// The fixture's clock lies inside venue 1, so Lisbon is current and Kyoto is next.
TEST_F(ZorudaTest, ScreenWithoutARunOffersTheEntry) {
    Boot();
    Open();
    EXPECT_EQ(z->zorudaVenueText->text(), "LISBON");
    EXPECT_EQ(z->zorudaNextVenueText->text(), "Next venue: KYOTO");
    EXPECT_EQ(z->activateZoruda->text(),
              "ENTRY: <sprite=0> " + std::to_string(cmn->GetZorudaEntryPrice()));
    EXPECT_TRUE(Shown(z->btnActivate));
    EXPECT_FALSE(Shown(z->btnPlay));
    EXPECT_FALSE(Shown(z->btnClaim));
    // A dash means no run, while a run without wins shows 0.
    EXPECT_EQ(z->winsText->text(), "-");
    EXPECT_FLOAT_EQ(z->TitleCG->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(z->RewardsCG->alpha(), 0.0f);
    EXPECT_EQ(Zoruda::CurrentVenue(), 1);
    // The countdown ticks once a second towards Kyoto.
    StepSeconds(1.05);
    // Kyoto starts 30 seconds after the fixture's clock, so one second later 29 are left.
    EXPECT_EQ(z->zorudaRemainingTime->txtSeconds->text(), "29");
}

TEST_F(ZorudaTest, BuyingARunTakesTheFeeAndDrawsTheFirstOpponent) {
    Boot().playerMoney = 5000;
    Open();
    const int fee = cmn->GetZorudaEntryPrice();
    // Read after the screen has opened, so the difference below is the entry fee alone.
    const int money = cmn->playerMoney;
    z->ActivateButtonClicked();
    EXPECT_EQ(cmn->playerMoney, money - fee);
    EXPECT_EQ(Stored("playerMoney"), money - fee);
    EXPECT_EQ(Stored("TOTAL_MONEY_SPENT"), 0);  // an entry fee is not counted as spent
    EXPECT_EQ(Stored("ZorudaActivated"), 1);
    EXPECT_EQ(Stored("ZorudaCurrentRunVenueIndex"), 1);
    // The fallback -1 lies outside the valid range 0 to 9999999, so a seed that was never stored
    // fails the next check.
    const int seed = Stored("ZorudaRewardsSeed", -1);
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 10000000);
    EXPECT_EQ(z->winsText->text(), "0");
    EXPECT_TRUE(Shown(z->btnPlay));
    EXPECT_FALSE(Shown(z->btnActivate));
    z->ActivateButtonClicked();  // during the animation: ignored
    EXPECT_EQ(cmn->playerMoney, money - fee);
    // The first opponent is drawn in the course of this animation, so the store is read only after
    // it has ended.
    StepSeconds(5.0);
    EXPECT_FALSE(Zoruda::MenuAnimation());
    EXPECT_FLOAT_EQ(z->RewardsCG->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(z->TitleCG->alpha(), 0.0f);
    const int opponent = Stored("ZorudaOpponent", -1);
    EXPECT_GE(opponent, 0);
    // The last roster entry is never drawn, so the opponent must be below ROSTER_SIZE - 1.
    EXPECT_LT(opponent, CommonScript::ROSTER_SIZE - 1);
    EXPECT_EQ(Stored("ZorudaDifficulty", -1), 0);
    EXPECT_FLOAT_EQ(z->opponentBadge->gameObject().transform().localScale.x, 1.0f);
    // The rewards shown are the stored seed's.
    auto settings = ZorudaRewardSettings::FromRemoteSettings();
    ASSERT_TRUE(settings);
    // Rewards are generated again from the seed and the number of cups won, which is why storing
    // the seed is enough to show the same ones.
    EXPECT_EQ(z->rewards, GenerateZorudaRewards(seed, cmn->GetWonCupsCount(), *settings));

    // Playing hands the match its settings; a second later the match counts as unfinished.
    z->PlayButtonClicked();
    EXPECT_EQ(cmn->gameType, CommonScript::GAME_ZORUDA);
    EXPECT_EQ(cmn->enemyID, opponent);
    EXPECT_EQ(cmn->difficulty, 0);
    EXPECT_EQ(cmn->games, 2);
    EXPECT_EQ(cmn->sets, 2);
    EXPECT_EQ(Stored("ZorudaLastMatchStatus"), 0);
    StepSeconds(1.1);
    // Should the app close during the match, this status is what the next opening finds and counts
    // as a loss.
    EXPECT_EQ(Stored("ZorudaLastMatchStatus"), Zoruda::LAST_MATCH_UNFINISHED);
}

TEST_F(ZorudaTest, ShortOfTheFeeNothingIsStored) {
    Boot().playerMoney = 10;
    Open();
    z->ActivateButtonClicked();
    EXPECT_EQ(cmn->playerMoney, 10);
    EXPECT_EQ(Stored("ZorudaActivated"), 0);
    // No seed is stored either: a refused purchase must leave no half-made run behind.
    EXPECT_EQ(Stored("ZorudaRewardsSeed", -1), -1);
    EXPECT_TRUE(Shown(z->btnActivate));
}

TEST_F(ZorudaTest, ResultsArriveOnTheScreen) {
    // One stored result and what the screen must make of it. settle is the number of seconds until
    // its animations are over, and a difficulty of -1 means that it is not checked.
    struct Case {
        const char* what;
        int wins, losses, status;
        double settle;
        int wantLosses;
        bool claim, activated, newOpponent;
        int difficulty;
    };
    // An unfinished match gets its loss from the screen, so 1 becomes 2, while a lost one is
    // already counted and stays at 2. After a third loss, 2 wins leave one tile to claim and the
    // run stays active. One win leaves none, so the run ends at once and its losses return to 0.
    const Case cases[] = {
        // The app was closed mid-match: a loss, shown after 1 s, then the next opponent.
        {"unfinished", 4, 1, Zoruda::LAST_MATCH_UNFINISHED, 4.0, 2, false, true, true, 1},
        {"lost", 4, 2, Zoruda::LAST_MATCH_LOST, 6.0, 2, false, true, true, 1},
        {"third loss with 2 wins", 2, 3, Zoruda::LAST_MATCH_LOST, 5.0, 3, true, true, false, -1},
        {"third loss with 1 win", 1, 3, Zoruda::LAST_MATCH_LOST, 8.0, 0, false, false, false, -1},
        {"fifth win", 5, 0, Zoruda::LAST_MATCH_WON, 6.0, 0, false, true, true, 1},
        {"sixth win", 6, 1, Zoruda::LAST_MATCH_WON, 8.0, 1, false, true, true, 2},
        {"tenth win", 10, 2, Zoruda::LAST_MATCH_WON, 6.0, 2, true, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(RunWith(c.wins, c.losses, c.status));
        // This flag is static and outlives the engine, so each case has to set it again before
        // opening the screen.
        Zoruda::FromMenu() = false;  // the menu opened the league after the match
        Open();
        EXPECT_TRUE(Zoruda::MenuAnimation());
        StepSeconds(c.settle);
        EXPECT_FALSE(Zoruda::MenuAnimation());
        EXPECT_EQ(Stored("ZorudaLastMatchStatus"), 0);
        EXPECT_EQ(Stored("ZorudaLosses"), c.wantLosses);
        EXPECT_EQ(Stored("ZorudaActivated"), c.activated ? 1 : 0);
        EXPECT_EQ(Shown(z->btnClaim), c.claim);
        // Play and claim exclude each other: an active run offers exactly one of them.
        EXPECT_EQ(Shown(z->btnPlay), c.activated && !c.claim);
        EXPECT_EQ(Shown(z->btnActivate), !c.activated);
        int crosses = 0;
        for (auto& cross : z->lossCrosses) crosses += Shown(cross) ? 1 : 0;
        EXPECT_EQ(crosses, c.wantLosses);
        // The stored run has opponent 3 and a draw never repeats the previous one, so any value
        // other than 3 proves a new draw.
        EXPECT_EQ(Stored("ZorudaOpponent") != 3, c.newOpponent);
        if (c.difficulty >= 0) {
            EXPECT_EQ(Stored("ZorudaDifficulty"), c.difficulty);
        }
        if (c.status == Zoruda::LAST_MATCH_WON) {
            EXPECT_EQ(z->winsText->text(), std::to_string(c.wins));
            EXPECT_FLOAT_EQ(bar->VisibleProgress(),
                            ZorudaProgressBar::points[static_cast<std::size_t>(c.wins)]);
        }
        // Showing the result uses the flag up, so the same result is not played again on the next
        // opening.
        EXPECT_TRUE(Zoruda::FromMenu());
    }
}

// The cases reach 1, 2, 4 and 5 tiles. An odd win pays nothing extra: 5 wins pay for two tiles,
// just as 4 would.
TEST_F(ZorudaTest, ClaimPaysOnlyTheReachedTiles) {
    const std::pair<int, int> cases[] = {{2, 3}, {5, 1}, {9, 3}, {10, 0}};
    for (auto [wins, losses] : cases) {
        SCOPED_TRACE(std::to_string(wins) + " wins");
        Boot(RunWith(wins, losses, Zoruda::LAST_MATCH_NONE, 4242));
        Open();
        // Both balances are noted before the claim, since they must change only after the player's
        // touch.
        const int money = cmn->playerMoney, bottles = cmn->bigBottle;
        int wantMoney = 0, wantBottles = 0;
        for (int k = 0; k < wins / 2; ++k) {
            wantMoney += z->rewards[static_cast<std::size_t>(k)].money;
            wantBottles += z->rewards[static_cast<std::size_t>(k)].bottles;
        }
        EXPECT_EQ(z->GetRewardMoney(), wantMoney);
        EXPECT_EQ(z->GetRewardBottles(), wantBottles);
        z->ClaimClicked();
        EXPECT_FALSE(Shown(z->btnClaim));
        StepSeconds(12.0);  // waits for the player's touch
        // Twelve seconds on, the total is shown but nothing is paid, because the claim waits for a
        // touch.
        EXPECT_EQ(cmn->playerMoney, money);
        EXPECT_EQ(z->totalRewardsMoney->text(),
                  wantMoney ? FormatDigitPattern(wantMoney, "### ###") : "0");
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(Shown(bar->rewardObjects[k]->checkmark), static_cast<int>(k) < wins / 2);
        // The touch pays the rewards and clears the stored run together. The checks below follow
        // within a few frames, before the closing animation ends.
        Touch();
        EXPECT_EQ(cmn->playerMoney, money + wantMoney);
        EXPECT_EQ(cmn->bigBottle, bottles + wantBottles);
        EXPECT_EQ(Stored("bigBottle"), bottles + wantBottles);
        EXPECT_EQ(Stored("ZorudaActivated"), 0);
        EXPECT_EQ(Stored("ZorudaWins"), 0);
        EXPECT_EQ(Stored("ZorudaLosses"), 0);
        StepSeconds(6.0);
        EXPECT_FALSE(Zoruda::MenuAnimation());
        EXPECT_TRUE(Shown(z->btnActivate));
        EXPECT_FALSE(Shown(z->btnPlay));
        EXPECT_EQ(z->winsText->text(), "-");
        EXPECT_FLOAT_EQ(bar->VisibleProgress(), 0.0f);
        EXPECT_FLOAT_EQ(z->zorudaCG->alpha(), 1.0f);
        // The checkmarks are taken away again, so the next run starts with plain tiles.
        EXPECT_FALSE(Shown(bar->rewardObjects[0]->checkmark));
    }
}

TEST_F(ZorudaTest, VenueChangeWhileTheScreenIsOpen) {
    for (bool run : {false, true}) {
        SCOPED_TRACE(run ? "with a run" : "without a run");
        // A null pointer becomes an empty function here, which Boot skips, so the store holds no
        // run.
        Boot(run ? RunWith(3, 1, Zoruda::LAST_MATCH_NONE) : nullptr);
        Open();
        EXPECT_EQ(Shown(z->btnPlay), run);
        StepSeconds(33.0);  // Kyoto has started, seen at a tick after its start
        EXPECT_EQ(Zoruda::CurrentVenue(), 2);
        EXPECT_EQ(z->zorudaVenueText->text(), "KYOTO");
        EXPECT_EQ(z->zorudaNextVenueText->text(), "Next venue: VIENNA");
        if (run) {
            // The old venue's run is neither dropped nor continued. Its 3 wins stay stored and one
            // tile can be claimed.
            EXPECT_TRUE(Shown(z->btnClaim));  // the run must be claimed
            EXPECT_FALSE(Shown(z->btnPlay));
            EXPECT_EQ(Stored("ZorudaActivated"), 1);
            EXPECT_EQ(Stored("ZorudaWins"), 3);
        } else {
            // Without a run the screen fades over to the new venue, and at this point the fade is
            // still under way.
            EXPECT_TRUE(Zoruda::MenuAnimation());
            EXPECT_LT(z->zorudaCG->alpha(), 1.0f);
            StepSeconds(2.2);
            EXPECT_FALSE(Zoruda::MenuAnimation());
            EXPECT_FLOAT_EQ(z->zorudaCG->alpha(), 1.0f);
            EXPECT_TRUE(Shown(z->btnActivate));
        }
        // Later ticks must not see the same start as another change and move on to Vienna.
        StepSeconds(3.0);  // no second change
        EXPECT_EQ(Zoruda::CurrentVenue(), 2);
    }
}

TEST_F(ZorudaTest, InfoSwitchesToTheInstructionsAndBack) {
    Boot(RunWith(3, 1, Zoruda::LAST_MATCH_NONE));
    Open();
    // During a run the rewards take the title's place.
    EXPECT_FLOAT_EQ(z->TitleCG->alpha(), 0.0f);
    z->ToggleInfo();
    EXPECT_TRUE(z->InstructionsShown());
    EXPECT_FALSE(Shown(z->mainContentCG));
    // The instructions bring the title back even during a run.
    EXPECT_FLOAT_EQ(z->TitleCG->alpha(), 1.0f);
    z->ToggleInfo();
    EXPECT_FALSE(z->InstructionsShown());
    EXPECT_TRUE(Shown(z->mainContentCG));
    // Going back restores the view that fits the run, so the title is hidden again.
    EXPECT_FLOAT_EQ(z->TitleCG->alpha(), 0.0f);
}

}  // namespace
}  // namespace sk::test
