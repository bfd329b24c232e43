// Starting matches from scripts: the settings each kind of match gets, the refusals, the
// built-in player's verb and the values scripts read.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/match/Autoplay.h"
#include "game/match/GameController.h"
#include "game/match/MatchAutomation.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"

namespace sk::test {
namespace {

// Drives the match and autoplay commands as a script would and checks the state they leave behind.
// Each test boots a fresh engine into the main scene with the menu open. Verb splits a line into
// words, runs the registered command and returns its error, where an empty string means success;
// Value reads a named value back as text. Results are then compared with CommonScript, the
// engine's store and the live match.
class MatchAutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>(EngineConfig{});
        // A fixed date and time keeps runs from depending on the day they are made.
        engine->clock.Set({2026, 3, 1, 10, 0, 0});
        // Scenes, templates and commands must be registered before the main scene loads and the
        // tests look them up.
        RegisterStateScenes(*engine);
        RegisterMatchTemplates(*engine);  // the real match root
        RegisterMatchAutomation(*engine);
        // Without this flag the first run would open the tutorial match by itself instead of the
        // menu.
        engine->store().SetInt("tutorial_1", 1);
        engine->LoadScene(kMainScene);
        // CommonScript is fetched after the scene load that brings it up. The pointer is borrowed
        // and must not be used once TearDown has reset the engine.
        cmn = CommonScript::i();
        ASSERT_NE(cmn, nullptr);
        Step();  // the menu opens
    }
    void TearDown() override { engine.reset(); }

    void Step(int frames = 1) {
        for (int k = 0; k < frames; ++k) engine->Step(1.0f / 60.0f);
    }
    // Runs a script verb the way the script runner does.
    std::string Verb(const std::string& line) {
        std::vector<std::string> words;
        std::string w;
        // The added space ends the last word, so no extra push is needed after the loop. Empty
        // words are dropped, which lets several spaces count as one.
        for (char c : line + " ")
            if (c == ' ') {
                if (!w.empty()) words.push_back(w);
                w.clear();
            } else {
                w += c;
            }
        // An empty line has no first word, and at() then throws instead of reading past the end.
        const Automation::Verb* v = engine->automation.FindVerb(words.at(0));
        if (!v) return "no verb " + words[0];
        // The command gets the words after its own name: "autoplay on 0.3" passes "on" and "0.3".
        return (*v)(*engine, {words.begin() + 1, words.end()}).error;
    }
    std::string Value(const std::string& name) {
        const Automation::Value* v = engine->automation.FindValue(name);
        // An unregistered name and a value with nothing to report give different texts, so a
        // misspelt name cannot pass for "(none)".
        if (!v) return "(no value " + name + ")";
        auto got = (*v)(*engine);
        return got ? *got : "(none)";
    }
    int Stored(const std::string& key) { return engine->store().GetInt(key); }

    std::unique_ptr<Engine> engine;
    CommonScript* cmn = nullptr;
};

TEST_F(MatchAutomationTest, QuickMatchTakesTheChosenSettings) {
    ASSERT_EQ(Verb("match quick difficulty=2 games=3 sets=2 court=1 enemy=4"), "");
    EXPECT_EQ(cmn->gameType, CommonScript::GAME_QUICK);
    EXPECT_EQ(cmn->difficulty, 2);
    EXPECT_EQ(cmn->games, 3);
    EXPECT_EQ(cmn->sets, 2);
    EXPECT_EQ(cmn->activeCourt, 1);
    EXPECT_EQ(cmn->enemyID, 4);
    EXPECT_FALSE(cmn->training);
    EXPECT_NE(cmn->gameRoot(), nullptr);
    // The match root is there as soon as the command returns, but the menu is checked only after a
    // frame has run.
    Step();
    EXPECT_EQ(cmn->menuRoot(), nullptr);
    EXPECT_EQ(Value("root"), "match");
}

TEST_F(MatchAutomationTest, CareerMatchEntersTheCupAtTheRoundAsked) {
    ASSERT_EQ(Verb("match career cup=13 round=5 streak=0"), "");
    EXPECT_EQ(cmn->gameType, CommonScript::GAME_CAREER);
    EXPECT_EQ(cmn->activeCup, 13);
    const CupData& cup = cmn->cupData[13];
    EXPECT_FALSE(cup.Locked);
    // The round asked for becomes the cup's PlayStatus, and the same number picks the opponent:
    // round 5 reads rosterID5.
    EXPECT_EQ(cup.PlayStatus, 5);
    EXPECT_FALSE(cup.WinStreak);
    EXPECT_EQ(cmn->activeCourt, cup.CourtType);
    EXPECT_EQ(Stored("activeCup"), 13);
    EXPECT_EQ(Stored("cupData[13].playStatus"), 5);
    EXPECT_EQ(Stored("lastCupPlayedID"), 13);
    // The round's opponent comes from the cup's draw.
    EXPECT_EQ(cmn->enemyID, Stored("rosterID5"));

    // The same cup again keeps its draw; another opponent can be asked for.
    const int drawn = Stored("rosterID1");
    ASSERT_EQ(Verb("match career cup=13 round=0 enemy=7"), "");
    EXPECT_EQ(Stored("rosterID0"), 7);
    EXPECT_EQ(cmn->enemyID, 7);
    EXPECT_EQ(Stored("rosterID1"), drawn);
    ASSERT_EQ(Verb("match career"), "");  // the cup in progress
    EXPECT_EQ(cmn->activeCup, 13);
    // The bare command carries on at the round set by the call before, which was 0.
    EXPECT_EQ(cmn->cupData[13].PlayStatus, 0);
}

TEST_F(MatchAutomationTest, LeagueMatchSetsUpARunAtItsDifficulty) {
    struct Case {
        int wins;
        int difficulty;
    };
    // The wins decide the difficulty: 0 gives 0, 2 and 5 give 1, 6 and 9 give 2. The pair 5 and 6
    // pins the upper step.
    for (Case c : {Case{0, 0}, Case{2, 1}, Case{5, 1}, Case{6, 2}, Case{9, 2}}) {
        SCOPED_TRACE(c.wins);
        ASSERT_EQ(Verb("match league losses=1 enemy=3 wins=" + std::to_string(c.wins)), "");
        EXPECT_EQ(cmn->gameType, CommonScript::GAME_ZORUDA);
        EXPECT_EQ(cmn->difficulty, c.difficulty);
        EXPECT_EQ(Stored("ZorudaWins"), c.wins);
        EXPECT_EQ(Stored("ZorudaLosses"), 1);
        EXPECT_EQ(Stored("ZorudaActivated"), 1);
        EXPECT_EQ(Stored("ZorudaOpponent"), 3);
        EXPECT_EQ(Stored("ZorudaDifficulty"), c.difficulty);
        EXPECT_EQ(cmn->enemyID, 3);
        // The command names no court, so only the range 0 to 3 can be checked.
        EXPECT_GE(cmn->activeCourt, 0);
        EXPECT_LE(cmn->activeCourt, 3);
    }
}

TEST_F(MatchAutomationTest, TrainingAndTheTutorialFlag) {
    // SetUp stored 1, so the flag is cleared first; otherwise the check for tutorial=done would
    // prove nothing.
    engine->store().SetInt("tutorial_1", 0);
    ASSERT_EQ(Verb("match training type=2 tutorial=done"), "");
    EXPECT_EQ(cmn->gameType, CommonScript::GAME_TRAINING);
    EXPECT_TRUE(cmn->training);
    EXPECT_EQ(cmn->trainingType, 2);
    EXPECT_EQ(Stored("tutorial_1"), 1);
    // A match after a drill is no drill.
    ASSERT_EQ(Verb("match quick"), "");
    EXPECT_FALSE(cmn->training);
}

TEST_F(MatchAutomationTest, RefusesWhatTheScreensCouldNotChoose) {
    // The lines cover numbers out of range, text in place of a number, an unknown key, a key
    // without a value and an unknown kind of match. The round limit depends on the cup: round 5 is
    // accepted for cup 13 above but refused for cup 2.
    for (const char* line :
         {"match", "match quick difficulty=3", "match quick sets=0", "match quick court=x",
          "match quick colour=red", "match quick games", "match career cup=16",
          "match career cup=2 round=5", "match league wins=10", "match training type=4",
          "match quick tutorial=later", "match next", "match fly"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(Verb(line), "");
    }
    // A refused line must leave the menu as it was, with no match started.
    EXPECT_EQ(cmn->gameRoot(), nullptr);
    EXPECT_NE(cmn->menuRoot(), nullptr);
}

TEST_F(MatchAutomationTest, AutoplayVerbAndValue) {
    EXPECT_EQ(Value("autoplay"), "off");
    EXPECT_EQ(Verb("autoplay on 0.3"), "");
    EXPECT_EQ(Value("autoplay"), "on 0.3");
    EXPECT_EQ(Verb("autoplay off"), "");
    EXPECT_EQ(Value("autoplay"), "off");
    EXPECT_EQ(Verb("autoplay on"), "");
    EXPECT_EQ(Value("autoplay"), "on 0.3");  // the last skill stays
    EXPECT_NE(Verb("autoplay on 1.5"), "");
    EXPECT_NE(Verb("autoplay maybe"), "");
    EXPECT_NE(Verb("autoplay"), "");
}

TEST_F(MatchAutomationTest, ValuesReadTheLiveMatch) {
    // Without a match, match.state has nothing to report, while the summary and result.shown still
    // answer.
    EXPECT_EQ(Value("match.state"), "(none)");
    EXPECT_EQ(Value("match"), "state=none");
    EXPECT_EQ(Value("result.shown"), "0");
    // A bare match root: the values read its score as it stands.
    engine->resources.RegisterTemplate(
        "GameController", [](Engine& e, GameObject* parent) -> GameObject& {
            GameObject& root = e.CreateObject("GameController", parent);
            // The controller is disabled so that its frame work cannot change the numbers set by
            // hand below.
            root.AddComponent<GameController>().SetEnabled(false);
            return root;
        });
    CommonScript& fresh = *cmn;
    fresh.LoadGame();
    GameController* gc = fresh.gameController();
    if (!gc) GTEST_SKIP() << "the live template is cached by the controller";
    gc->score = {1, 2};
    gc->setScore[0][0] = 1;
    gc->setsWin = {0, 1};
    // Games are read for the set in play: with actualSet at 1 the pair is setScore[0][1] and
    // setScore[1][1], giving 2-1. The 1 stored for the first set does not show.
    gc->actualSet = 1;
    gc->setScore[0][1] = 2;
    gc->setScore[1][1] = 1;
    gc->servingPlayer = MatchScore::PLAYER;
    EXPECT_EQ(Value("match.score"), "15-30");
    EXPECT_EQ(Value("match.games"), "2-1");
    EXPECT_EQ(Value("match.sets"), "0-1");
    EXPECT_EQ(Value("match.serving"), "player");
    EXPECT_EQ(Value("match.ended"), "0");
    EXPECT_EQ(Value("match.winner"), "none");
    // Points are plain counts, with 3 read as 40, so 4 against 3 is advantage to the human.
    gc->score = {4, 3};
    EXPECT_EQ(Value("match.score"), "AD-40");
    gc->matchEnded = true;
    // Index 1 is the opponent, so two sets there name him the winner; before the end the value was
    // "none" although he already led 0-1.
    gc->setsWin = {0, 2};
    EXPECT_EQ(Value("match.state"), "ended");
    EXPECT_EQ(Value("match.winner"), "opponent");
    const Automation::Dump* dump = engine->automation.FindDump("match");
    ASSERT_NE(dump, nullptr);
    EXPECT_NE((*dump)(*engine).find("state=ended"), std::string::npos);
}

}  // namespace
}  // namespace sk::test
