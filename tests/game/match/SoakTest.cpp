// Soak: whole seeded quick matches played headless by the built-in player across the three
// difficulties and several skills. Every match must end; no point may run past 60 s of game
// time; no ball or player may ever be NaN or leave the arena; the shot clips must not keep
// refusing balls ("ANIM BUG PREVENTED").
//
// The suite runs a bounded count (30 matches) in kShards shards, each its own ctest entry so
// they run side by side; shard s plays the matches k with k % kShards == s, so every shard
// has the same mix. The long run:
//   SKORVELL_SOAK_MATCHES=300 build/release/tests/skorvell_tests --gtest_filter='*MatchSoak*'
// prints the win rate per difficulty and skill and the game time per match, per shard.
// SKORVELL_SOAK_FIRST=n starts at the n-th match of the sequence (seed 7000 + n), for another
// run of seeds with the same mix of difficulties and skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/Autoplay.h"
#include "game/match/GameController.h"
#include "game/match/MatchAutomation.h"
#include "game/menu/Result.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"
#include "tests/game/match/HeadlessGame.h"

namespace sk::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kMatchLimit = 1800.0;  // game seconds; a one-game match takes a few minutes
constexpr double kPointLimit = 60.0;
// The arena the match must stay in: the play area with room for a ball's last frame.
constexpr float kArenaX = 14.0f, kArenaZ = 22.0f, kArenaTop = 25.0f;

int SoakCount() {
    if (const char* env = std::getenv("SKORVELL_SOAK_MATCHES")) {
        const int n = std::atoi(env);
        if (n > 0) return n;
    }
    return 30;
}

constexpr int kShards = 6;

int SoakFirst() {
    if (const char* env = std::getenv("SKORVELL_SOAK_FIRST")) return std::max(0, std::atoi(env));
    return 0;
}

struct MatchOutcome {
    bool ended = false;
    bool won = false;
    double gameSeconds = 0.0;
    int points = 0;
    double longestPoint = 0.0;
    int animBugLines = 0;
    int animBugRuns = 0;    // separate balls refused
    int longestBugRun = 0;  // frames in a row with a refusal
    std::string longPoint;  // the match when a point first ran past the limit
    std::string fault;      // the first broken rule, empty when none
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool InArena(const glm::vec3& v) {
    return std::abs(v.x) <= kArenaX && std::abs(v.z) <= kArenaZ && v.y >= -0.5f && v.y <= kArenaTop;
}

std::string Where(const glm::vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Boots a fresh headless game on the menu and plays one quick match with the built-in player.
MatchOutcome PlayMatch(std::uint64_t seed, int difficulty, float skill, int games = 1,
                       int sets = 1) {
    MatchOutcome out;
    EngineConfig config;
    config.seed = seed;
    Engine engine(std::move(config));
    BootHeadlessGame(engine, kStep);
    Autoplay::Enable(engine, true, skill, seed);
    const std::string error =
        StartMatch(engine, {"quick", "difficulty=" + std::to_string(difficulty),
                            "games=" + std::to_string(games), "sets=" + std::to_string(sets),
                            "court=" + std::to_string(static_cast<int>(seed % 4))});
    if (!error.empty()) {
        out.fault = error;
        return out;
    }
    Log::ClearRecent();
    CommonScript* cmn = CommonScript::i();
    double pointStart = -1.0;
    bool wasInterrupted = false;
    int lastBugLines = 0, runLength = 0;
    bool bugRun = false;
    while (engine.time.time < kMatchLimit) {
        engine.Step(kStep);
        GameController* gc = cmn ? cmn->gameController() : nullptr;
        if (!gc) {
            out.fault = "the match root went away";
            break;
        }
        const double now = engine.time.time;
        if (Result* r = gc->result.get(); r && r->shown()) {
            out.ended = true;
            out.won = r->win;
            break;
        }
        // A point runs from the moment play can start (after the toss, after each rally end)
        // to the next rally end.
        const bool inPlay =
            !gc->intro && !gc->paused && !(gc->coinToss && gc->coinToss->activeInHierarchy());
        if (gc->gameInterrupted && !wasInterrupted) {
            ++out.points;
            if (pointStart >= 0.0) out.longestPoint = std::max(out.longestPoint, now - pointStart);
            pointStart = -1.0;
        }
        if (!gc->gameInterrupted && inPlay && pointStart < 0.0) pointStart = now;
        wasInterrupted = gc->gameInterrupted;
        if (pointStart >= 0.0 && now - pointStart > out.longestPoint) {
            out.longestPoint = now - pointStart;
            if (out.longestPoint > kPointLimit && out.longPoint.empty())
                out.longPoint = DescribeMatch(engine);
        }
        // Refused balls come in runs (one a frame while a net cord rolls back); count the runs.
        const int bugLines = Log::Count("ANIM BUG PREVENTED");
        if (bugLines > lastBugLines) {
            if (!bugRun) ++out.animBugRuns;
            out.longestBugRun = std::max(out.longestBugRun, ++runLength);
            bugRun = true;
        } else {
            bugRun = false;
            runLength = 0;
        }
        lastBugLines = bugLines;
        auto check = [&](const char* what, GameObject* g, bool arena) {
            if (!g || !out.fault.empty()) return;
            const glm::vec3 p = g->transform().position();
            if (!Finite(p) || (arena && !InArena(p)))
                out.fault = std::string(what) + " at " + Where(p) + ": " + DescribeMatch(engine);
        };
        if (Ball* b = gc->ball.get())
            check("ball", &b->gameObject(), b->simulateBall && b->gameObject().activeInHierarchy());
        if (Player* p = gc->player.get()) check("player", &p->gameObject(), true);
        if (Player* p = gc->playerAI.get()) check("opponent", &p->gameObject(), true);
        if (!out.fault.empty()) break;
    }
    out.gameSeconds = engine.time.time;
    out.animBugLines = Log::Count("ANIM BUG PREVENTED");
    if (!out.ended && out.fault.empty())
        out.fault =
            "no result after " + std::to_string(kMatchLimit) + " s: " + DescribeMatch(engine);
    Autoplay::Enable(engine, false);
    return out;
}

class MatchSoak : public ::testing::TestWithParam<int> {};

TEST_P(MatchSoak, SeededMatchesAllEndCleanly) {
    Log::SetQuiet(true);
    const int shard = GetParam();
    const int count = SoakCount();
    constexpr std::array<float, 4> kSkills{0.0f, 0.5f, 0.8f, 1.0f};
    struct Tally {
        int played = 0, won = 0, points = 0, bugRuns = 0, longPoints = 0;
        double seconds = 0.0, longest = 0.0;
    };
    std::map<std::pair<int, float>, Tally> tally;
    std::array<Tally, 3> byDifficulty{};
    int failures = 0;
    const int first = SoakFirst();
    int played = 0;
    for (int k = first; k < first + count; ++k) {
        if ((k - first) % kShards != shard) continue;
        ++played;
        const int difficulty = k % 3;
        const float skill = kSkills[static_cast<std::size_t>((k / 3) % kSkills.size())];
        const std::uint64_t seed = 7000u + static_cast<std::uint64_t>(k);
        const MatchOutcome m = PlayMatch(seed, difficulty, skill);
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << " difficulty " << difficulty << " skill " << skill);
        EXPECT_TRUE(m.fault.empty()) << m.fault;
        EXPECT_TRUE(m.ended);
        EXPECT_LE(m.longestPoint, kPointLimit) << m.longPoint;
        // A ball rolling back from the net is refused once a frame until the rally ends: at
        // most one such run a point, never longer than the rally end's wait. More is a storm.
        EXPECT_LE(m.animBugRuns, m.points + 1) << m.animBugLines << " lines";
        EXPECT_LE(m.longestBugRun, 90);
        if (!m.fault.empty() && ++failures >= 5) break;  // enough to go on
        for (Tally* t :
             {&tally[{difficulty, skill}], &byDifficulty[static_cast<std::size_t>(difficulty)]}) {
            ++t->played;
            t->won += m.won ? 1 : 0;
            t->points += m.points;
            t->seconds += m.gameSeconds;
            t->bugRuns += m.animBugRuns;
            t->longPoints += m.longestPoint > kPointLimit ? 1 : 0;
            t->longest = std::max(t->longest, m.longestPoint);
        }
    }
    std::ostringstream report;
    report << "soak shard " << shard << " of " << kShards << ": " << played << " of " << count
           << " matches from seed " << 7000 + first << "\n";
    for (int d = 0; d < 3; ++d) {
        const Tally& t = byDifficulty[static_cast<std::size_t>(d)];
        if (!t.played) continue;
        report << "  difficulty " << d << ": won " << t.won << "/" << t.played << " ("
               << 100 * t.won / t.played << " %), " << t.points / t.played << " points and "
               << static_cast<int>(t.seconds / t.played) << " game s a match, longest point "
               << static_cast<int>(t.longest) << " s, " << t.longPoints
               << " matches with a point over 60 s, " << t.bugRuns << " refused balls\n";
    }
    for (const auto& [key, t] : tally)
        report << "  difficulty " << key.first << " skill " << key.second << ": won " << t.won
               << "/" << t.played << ", longest point " << static_cast<int>(t.longest) << " s\n";
    std::printf("%s", report.str().c_str());
    RecordProperty("report", report.str());
}

INSTANTIATE_TEST_SUITE_P(Shard, MatchSoak, ::testing::Range(0, kShards));

}  // namespace
}  // namespace sk::test
