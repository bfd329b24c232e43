// Start-up of the game state controller: first run against returning player, the order of
// its steps, the default court, the language choice and the switching between roots.
#include "engine/audio/AudioSource.h"
#include "game/localization/LocalizationManager.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

using StartupTest = StateTest;

// The store is empty here. Boot runs the controller's creation, which stores the switches and sets
// the defaults; the root opens in the first frame, so that part is checked after Step.
TEST_F(StartupTest, FirstRunStoresSwitchesAndStartsTheTutorialMatch) {
    CommonScript& cmn = Boot();
    EXPECT_EQ(store().GetInt("music"), 1);
    EXPECT_EQ(store().GetInt("sounds"), 1);
    EXPECT_EQ(store().GetInt("menuSounds"), 1);
    EXPECT_TRUE(CommonScript::music() && CommonScript::sounds() && CommonScript::menuSounds());
    EXPECT_EQ(cmn.playerMoney, 200);
    EXPECT_FALSE(store().HasKey("playerMoney"));  // stored when the character is created
    EXPECT_EQ(cmn.startMode, 5);
    // -1 stands for no active cup, since 0 is a valid index.
    EXPECT_EQ(cmn.activeCup, -1);
    EXPECT_EQ(store().GetInt("activeCup"), -1);
    EXPECT_EQ(cmn.player.forename, "Tennis");
    EXPECT_EQ(cmn.player.surename, "PLA");
    // The wheel is ready at once: the last spin lies one day back.
    EXPECT_EQ(cmn.LoadDateTime("lastSpin").ToIso(), "2026-02-28T10:00:00");
    EXPECT_EQ(store().GetInt("sessionCounter"), 1);
    EXPECT_EQ(cmn.analyticsDefaults.at("version"), engine->device.appVersion);
    EXPECT_EQ(store().GetString("LastVersion"), engine->device.appVersion);
    EXPECT_EQ(engine->time.targetFrameRate, 60);
    ASSERT_EQ(cmn.audioSource.size(), 2u);
    for (const CupData& c : cmn.cupData) EXPECT_TRUE(c.Locked);
    EXPECT_EQ(cmn.GetLockedCupTier(), 0);
    EXPECT_EQ(CommonScript::i(), &cmn);

    Step();
    EXPECT_EQ(Value("root"), "match");
    EXPECT_EQ(store().GetInt("firstStart"), 1);
}

// Everything is stored before Boot because the controller reads it during creation. With the
// character created and the tutorial done, the menu opens in mode 0.
TEST_F(StartupTest, ReturningPlayerLoadsSwitchesProfileAndOpensTheMenu) {
    store().SetInt("CharacterCreated", 1);
    store().SetInt("tutorial_1", 1);
    store().SetInt("music", 0);
    store().SetInt("sounds", 1);
    store().SetInt("menuSounds", 2);  // anything but 1 is off
    store().SetInt("playerMoney", 777);
    store().SetString("playerFN", "Ana");
    store().SetString("playerSN", "KOV");
    store().SetInt("STAT_2", 3);
    CommonScript& cmn = Boot();
    EXPECT_FALSE(CommonScript::music());
    EXPECT_TRUE(CommonScript::sounds());
    EXPECT_FALSE(CommonScript::menuSounds());
    EXPECT_EQ(store().GetInt("music"), 0);  // not rewritten
    EXPECT_EQ(cmn.playerMoney, 777);
    EXPECT_EQ(cmn.player.forename, "Ana");
    // The stored stat keys count from one and the list from zero, so STAT_2 lands at index 1 and
    // the stats with no key read as 0.
    EXPECT_EQ(cmn.player.stats, (std::vector<int>{0, 3, 0, 0}));
    EXPECT_EQ(cmn.startMode, 0);
    // The last spin set one day back is a first-run default and must not be written for a
    // returning player. Dates are stored in parts, hence the key with the year.
    EXPECT_FALSE(store().HasKey("lastSpin.Year"));
    Step();
    EXPECT_EQ(Value("root"), "menu");
    EXPECT_EQ(Value("menuMode"), "0");
}

// This is the state between a first run and a returning player: the tutorial is done but no
// character exists. The stored 400 must win over the starting 200, or saving the profile would
// overwrite what was earned. Menu mode 5 is the character creation.
TEST_F(StartupTest, ClosedBeforeCreatingTheCharacterKeepsTheMoneyAndOpensCharacterCreation) {
    store().SetInt("tutorial_1", 1);
    store().SetInt("playerMoney", 400);  // earned by the tutorial, then the app was closed
    store().SetInt("TOTAL_MONEY_EARNED", 200);
    CommonScript& cmn = BootAndStart();
    EXPECT_EQ(cmn.playerMoney, 400);
    cmn.SavePlayerProfile();  // what creating the character stores
    EXPECT_EQ(store().GetInt("playerMoney"), 400);
    EXPECT_EQ(Value("root"), "menu");
    EXPECT_EQ(Value("menuMode"), "5");
}

// The stored deal outranks the stored locks. The unlocking is also written back, which the check
// of cup 12 in the store shows.
TEST_F(StartupTest, VipCoachUnlocksEveryCupAtLoad) {
    store().SetInt("CharacterCreated", 1);
    store().SetInt(CommonScript::DealKey(CommonScript::VIP_COACH), 1);
    for (int k = 0; k < 16; ++k) store().SetInt("cupData[" + std::to_string(k) + "].locked", 1);
    CommonScript& cmn = Boot();
    EXPECT_TRUE(cmn.deals[CommonScript::VIP_COACH]);
    for (const CupData& c : cmn.cupData) EXPECT_FALSE(c.Locked);
    EXPECT_EQ(store().GetInt("cupData[12].locked"), 0);
    // -1 means that no tier is locked any more, while a first run gives 0.
    EXPECT_EQ(cmn.GetLockedCupTier(), -1);
    EXPECT_TRUE(Log::Contains("LoadCupData()"));
}

// The court changes at midnight on 15 May, 15 June and 15 August. The rows take the first second
// of each new period and, for May, the last second of the old one. Court 3 lasts to the end of the
// year and January is back at 0.
TEST(DefaultCourtTest, FollowsTheDate) {
    struct Case {
        DateTime now;
        int court;
    };
    const Case cases[] = {
        {{2026, 1, 10, 12, 0, 0}, 0}, {{2026, 5, 14, 23, 59, 59}, 0}, {{2026, 5, 15, 0, 0, 0}, 1},
        {{2026, 6, 14, 12, 0, 0}, 1}, {{2026, 6, 15, 0, 0, 0}, 2},    {{2026, 8, 14, 12, 0, 0}, 2},
        {{2026, 8, 15, 0, 0, 0}, 3},  {{2026, 12, 31, 23, 0, 0}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonScript::DefaultCourtFor(c.now), c.court) << c.now.ToIso();
}

// Replaces the engine made by SetUp, because the clock must be set before the controller is
// created and picks its court.
TEST_F(StartupTest, StartUpTakesTheCourtOfToday) {
    NewEngine({2026, 8, 15, 0, 0, 0});
    EXPECT_EQ(Boot().activeCourt, 3);
}

// The result depends on the way in. Russian gives 6 through the loading scene but 0 when the main
// scene is loaded directly, while Portuguese gives 5 either way. Norwegian falls back to 0.
TEST_F(StartupTest, LanguageFromTheDevice) {
    struct Case {
        const char* device;
        bool loadingScene;
        int language;
    };
    const Case cases[] = {
        {"Russian", true, 6},     {"Russian", false, 0},  {"Portuguese", true, 5},
        {"Portuguese", false, 5}, {"Norwegian", true, 0}, {"German", false, 1},
    };
    for (const Case& c : cases) {
        // A new engine brings an empty store, so the localized flag of the previous case can't
        // affect this one. The device language has to be set before a scene loads.
        NewEngine();
        engine->device.languageName = c.device;
        if (c.loadingScene) {
            engine->LoadScene(kLoadingScene);
            // Runs 60 frames, so that the loading scene has time to bring up the controller.
            StepSeconds(1.0);
        } else {
            Boot();
        }
        CommonScript* cmn = CommonScript::i();
        ASSERT_NE(cmn, nullptr) << c.device;
        EXPECT_EQ(cmn->language, c.language) << c.device << (c.loadingScene ? " via loading" : "");
        EXPECT_EQ(store().GetInt("localized"), 1);
        EXPECT_EQ(LocalizationManager::i().currentLanguageIndex(), c.language) << c.device;
    }
}

// The first boot stores the switches and counts session 1; the second load reads them back and
// counts 2. The controller is fetched again through i(), since the load replaces the one from
// before.
TEST_F(StartupTest, RelaunchCountsSessionsAndKeepsTheCreatedCharacter) {
    BootAndStart();
    store().SetInt("CharacterCreated", 1);
    store().SetInt("tutorial_1", 1);
    engine->LoadScene(kMainScene);  // the app opened again
    CommonScript* cmn = CommonScript::i();
    ASSERT_NE(cmn, nullptr);
    EXPECT_EQ(cmn->sessionCounter, 2);
    EXPECT_EQ(cmn->startMode, 0);
    EXPECT_TRUE(CommonScript::music() && CommonScript::sounds() && CommonScript::menuSounds());
}

// A switch clears the old root's pointer and sets the new one in the same call, while the old
// object is only marked for destruction.
TEST_F(StartupTest, RootsReplaceEachOther) {
    CommonScript& cmn = BootAndStart();
    GameObject* match = cmn.gameRoot();
    ASSERT_NE(match, nullptr);
    cmn.LoadMenu(1);
    EXPECT_EQ(cmn.gameRoot(), nullptr);
    // This read must come before the next Step, as the marked object is still there until a frame
    // removes it.
    EXPECT_TRUE(match->destroying());
    ASSERT_NE(cmn.menuRoot(), nullptr);
    EXPECT_EQ(Value("menuMode"), "1");
    Step();
    cmn.playMusic();
    EXPECT_TRUE(cmn.audioSource[0]->isPlaying());
    cmn.LoadGame();
    EXPECT_FALSE(cmn.audioSource[0]->isPlaying());  // the menu music stops with the menu
    EXPECT_EQ(cmn.menuRoot(), nullptr);
    GameObject* first = cmn.gameRoot();
    cmn.RetryGame();
    // No frame has run since the retry, so the old root still holds its address and the new one
    // can't have been given the same.
    EXPECT_NE(cmn.gameRoot(), first);
    Step();
    // After a frame the marked roots are gone. Of the menu and the match roots opened above, just
    // the last one may remain.
    int roots = 0;
    for (auto& r : engine->roots())
        roots += (r->name == "GameController" || r->name == "MenuController");
    EXPECT_EQ(roots, 1);
}

TEST_F(StartupTest, MissingTemplatesLeaveNoRoot) {
    // The old engine goes first, because a plain assignment would build the new one while the old
    // one still existed.
    engine.reset();
    engine = std::make_unique<Engine>(EngineConfig{});
    engine->RegisterScene(kMainScene, [](Engine& e) {
        // Only the scene, without the root templates.
        e.CreateObject("Common").AddComponent<CommonScript>();
    });
    engine->LoadScene(kMainScene);
    Step();
    CommonScript* cmn = CommonScript::i();
    ASSERT_NE(cmn, nullptr);
    EXPECT_EQ(cmn->gameRoot(), nullptr);
    cmn->LoadMenu(0);
    EXPECT_EQ(cmn->menuRoot(), nullptr);
    cmn->playSound(cmn->sndClick, 1.0f);  // no sound sources: nothing happens
    cmn->playMusic();
}

// The argument counts from zero and the model names from one, so 2 gives court_3. Training
// overrides the number and loads the practice court, court_0.
TEST_F(StartupTest, CourtModelsByNumber) {
    CommonScript& cmn = Boot();
    GameObject* court = cmn.LoadCourt(2);
    ASSERT_NE(court, nullptr);
    EXPECT_EQ(court->name, "court_3");
    cmn.training = true;
    GameObject* drill = cmn.LoadCourt(2);
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->name, "court_0");
}

TEST_F(StartupTest, SoundFollowsTheSwitches) {
    CommonScript& cmn = BootAndStart();
    // Sounds are counted from here, as start-up may already have played some.
    const std::size_t before = engine->audio.played().size();
    CommonScript::sounds() = false;
    cmn.playSound(cmn.sndClick, 1.0f);
    EXPECT_EQ(engine->audio.played().size(), before);
    CommonScript::sounds() = true;
    cmn.playSound(cmn.sndClick, 0.5f, 1.0f);
    EXPECT_EQ(engine->audio.played().size(), before + 1);

    cmn.playMusic();
    cmn.playMusic();  // already playing: not restarted
    // One click and one start of the music make two; the second playMusic adds nothing.
    EXPECT_EQ(engine->audio.played().size(), before + 2);
    // The music is stopped first, so that the last check shows playMusic refusing to start it and
    // not an earlier start still running.
    cmn.StopMusic();
    CommonScript::music() = false;
    cmn.playMusic();
    EXPECT_FALSE(cmn.audioSource[0]->isPlaying());
}

TEST_F(StartupTest, TouchFlagFollowsFingersAndTheButton) {
    CommonScript& cmn = BootAndStart();
    EXPECT_FALSE(cmn.isInput);
    // The finger goes down from a hook inside the frame, as real input would. The two frames
    // stepped below take in the one numbered 3.
    engine->AddInputHook([](Engine& e) {
        if (e.time.frameCount == 3) e.input.TouchDown(0, {10, 10});
    });
    Step(2);
    EXPECT_TRUE(cmn.isInput);
}

}  // namespace
}  // namespace sk::test
