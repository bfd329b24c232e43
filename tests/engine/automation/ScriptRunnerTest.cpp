// Scenario scripts: waits, gestures, expectations and the failing line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace sk {
namespace {

// Runs short scenario texts against a live Engine and checks the verdict, the failure message, the
// printed output and the number of frames used. RunScript loads the text under the name t.skv,
// attaches a runner and steps the engine until the script finishes or the frame cap is hit. The
// engine belongs to the test, so store values, objects and registered calls are set up beforehand
// and carry over to the next script run on it. Failure messages begin with file, line and command,
// which most checks here compare.
struct ScriptResult {
    bool ok;
    std::string failure;
    std::string output;
    int frames;
};

ScriptResult RunScript(Engine& engine, const std::string& text, int maxFrames = 2000) {
    ScriptRunner runner;
    std::ostringstream out;
    runner.SetOutput(&out);
    runner.LoadText("t.skv", text);
    runner.Attach(engine);
    int frames = 0;
    while (!runner.finished() && frames < maxFrames) {
        engine.Step(1 / 60.f);
        ++frames;
    }
    // Both conditions are needed: a script cut off by the frame cap has not failed, but it has not
    // finished either and must not count as ok.
    return {!runner.failed() && runner.finished(), runner.failure(), out.str(), frames};
}

TEST(ScriptRunnerTest, ExpectationsPassAndFailWithTheLine) {
    Engine engine;
    engine.store().SetInt("money", 200);
    engine.store().SetString("name", "Ada Lovelace");
    GameObject& menu = engine.CreateObject("MenuController");
    engine.CreateObject("Main", &menu).SetActive(false);
    ScriptResult ok = RunScript(engine,
                                "# comment\n"
                                "expect store money == 200\n"
                                "expect store name == \"Ada Lovelace\"\n"
                                "expect store nothing == (absent)\n"
                                "expect active MenuController\n"
                                "expect inactive MenuController/Main\n"
                                "expect absent GameController\n");
    EXPECT_TRUE(ok.ok) << ok.failure;

    ScriptResult bad =
        RunScript(engine, "wait 0.1\n\nexpect store money == 150\nexpect store money == 200\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.failure, "t.skv:3: expect store money == 150: found 200");

    ScriptResult unknown = RunScript(engine, "jump high\n");
    EXPECT_NE(unknown.failure.find("t.skv:1: jump high: unknown command"), std::string::npos);
}

TEST(ScriptRunnerTest, WaitsCountRealTimeAndFrames) {
    Engine engine;
    engine.time.timeScale = 0.0f;  // a paused game still lets a script wait
    ScriptResult r = RunScript(engine, "wait 0.5\nframes 10\n");
    EXPECT_TRUE(r.ok);
    // 0.5 s is 30 frames at 1/60, plus the 10 asked for and one more to finish; the tolerance of 2
    // absorbs rounding.
    EXPECT_NEAR(r.frames, 30 + 10 + 1, 2);
}

TEST(ScriptRunnerTest, SwipeMovesTheTouchFromStartToEnd) {
    Engine engine;
    std::vector<Touch> seen;
    // Records the touches of each frame, so `seen` holds the whole gesture in order.
    engine.AddLateInputHook([&](Engine& e) {
        for (auto& t : e.input.touches()) seen.push_back(t);
    });
    ScriptResult r = RunScript(engine, "swipe 100 100 100 400 0.2\nframes 2\n");
    ASSERT_TRUE(r.ok) << r.failure;
    // 0.2 s is about 12 frames at 1/60, so 10 leaves some slack.
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen.front().phase, Touch::Began);
    EXPECT_EQ(seen.front().position, glm::vec2(100, 100));
    EXPECT_EQ(seen.back().phase, Touch::Ended);
    EXPECT_EQ(seen.back().position, glm::vec2(100, 400));
    // The swipe runs from y 100 to 400, so the touch may pause but never go back.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].position.y, seen[i - 1].position.y);
}

TEST(ScriptRunnerTest, CallsVerbsDumpsAndWaitFor) {
    Engine engine;
    int called = 0;
    // Without an argument a poke adds 1, otherwise its number: the two calls in the script give 1
    // + 4, the 5 it expects.
    engine.automation.RegisterCall("Thing.Poke", [&](Engine&, const Automation::Args& a) {
        called += a.empty() ? 1 : std::stoi(a[0]);
        return std::string();
    });
    // Captures `called` by reference, so the script sees the count at the moment it asks.
    engine.automation.RegisterValue(
        "poked", [&](Engine&) { return std::optional<std::string>(std::to_string(called)); });
    engine.automation.RegisterDump("state", [](Engine&) { return std::string("state: fine"); });
    GameObject& later = engine.CreateObject("Later");
    later.SetActive(false);
    struct Waker : Component {
        GameObject* target = nullptr;
        void Update() override {
            // Wakes the target after 0.3 s of unscaled time, well inside the 2 s the script
            // allows.
            if (time().unscaledTime > 0.3) target->SetActive(true);
        }
    };
    engine.CreateObject("w").AddComponent<Waker>().target = &later;
    ScriptResult r = RunScript(engine,
                               "call Thing.Poke\ncall Thing.Poke 4\nexpect state poked == 5\n"
                               "wait-for active Later within 2\ndump state\ndump tree\n");
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_NE(r.output.find("state: fine"), std::string::npos);
    EXPECT_NE(r.output.find("w {Waker}"), std::string::npos);

    // Runs on the same engine, where the first script left Later active; it never becomes absent,
    // and the message must say what was found instead.
    ScriptResult timeout = RunScript(engine, "wait-for absent Later within 0.2\n");
    EXPECT_NE(timeout.failure.find("timed out; found active"), std::string::npos);
    ScriptResult missing = RunScript(engine, "call Thing.Nope\n");
    EXPECT_NE(missing.failure.find("no operation named Thing.Nope"), std::string::npos);
}

// Every number of a verb follows the command line's rule; the failure names the line.
TEST(ScriptRunnerTest, NumbersOfTheVerbsAreCheckedAtTheirLine) {
    const char* bad[] = {
        "wait nan",
        "wait inf",
        "wait 1e308",
        "wait 0x10",
        "wait -1",
        "wait",
        "frames 1e10",
        "frames nan",
        "frames 2.5",
        "frames 0",
        "tap-at nan 10",
        "tap-at 10 inf",
        "swipe 0 0 nan 1 0.2",
        "swipe 0 0 1 1 inf",
        "wait-for store x == 1 within nan",
        "wait-for store x == 1 within 1e308",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        Engine engine;
        ScriptResult r = RunScript(engine, std::string("echo first\n") + line + "\n", 50);
        EXPECT_FALSE(r.ok);
        // rfind from position 0 is a starts-with test: the message must quote the line and go on
        // with the usage hint.
        EXPECT_EQ(r.failure.rfind(std::string("t.skv:2: ") + line + ": use:", 0), 0u) << r.failure;
    }
    Engine engine;
    engine.store().SetInt("x", 1);
    // Valid forms of the same verbs, fractions included, so that the checks are not simply
    // refusing everything.
    ScriptResult good = RunScript(engine,
                                  "wait 0.05\nframes 2\ntap-at 10.5 20\nswipe 0 0 5 5 0.1\n"
                                  "wait-for store x == 1 within 2.5\n");
    EXPECT_TRUE(good.ok) << good.failure;
}

#ifdef SKORVELL_GAME_BINARY
// The game binary itself: a false expect exits non-zero and names its line.
TEST(ScriptRunnerTest, GameExitsNonZeroOnAFalseExpect) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("skorvell_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(dir / "pass.skv") << "wait 1\nexpect store nothing == (absent)\n";
    std::ofstream(dir / "fail.skv") << "wait 0.2\n# two\nexpect store nothing == 3\n";
    std::string base =
        std::string(SKORVELL_GAME_BINARY) + " --headless --demo --data-dir " + dir.string();
    EXPECT_EQ(
        std::system((base + " --script " + (dir / "pass.skv").string() + " 2>/dev/null").c_str()),
        0);
    // popen reads standard output alone, so standard error is merged in to catch the message
    // wherever it is printed.
    std::string cmd = base + " --script " + (dir / "fail.skv").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // Called after the output has been read to its end, so the game cannot block on a full pipe;
    // it waits for the exit and returns the status.
    int rc = pclose(p);
    EXPECT_NE(rc, 0);
    EXPECT_NE(out.find("fail.skv:3: expect store nothing == 3: found (absent)"), std::string::npos)
        << out;
    fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace sk
