// Match logic cost: one frame while a rally is in the air (goal: at most 20 µs), and whole
// one-game quick matches played by the built-in player, per second, on a headless game.
// BM_RallyFramePosed is the rally frame of a game that draws (no window here): every figure
// is posed as the drawn game poses it, where headless the figures are posed only when play
// reads their hands.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/Ball.h"
#include "game/match/Autoplay.h"
#include "game/match/GameController.h"
#include "game/match/MatchAutomation.h"
#include "game/menu/Result.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"

namespace sk {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A headless game on the main scene with a quick match under way and the built-in player on.
struct BenchMatch {
    std::unique_ptr<Engine> engine;
    CommonScript* cmn = nullptr;

    bool drawn = false;

    bool Start(std::uint64_t seed, int difficulty, int games, int sets) {
        engine.reset();
        EngineConfig config;
        config.seed = seed;
        config.headless = !drawn;
        engine = std::make_unique<Engine>(std::move(config));
        engine->clock.Set({2026, 3, 1, 10, 0, 0});
        EventSystem::Install(*engine);
        RegisterStateScenes(*engine);
        RegisterMatchTemplates(*engine);
        RegisterMatchAutomation(*engine);
        engine->store().SetInt("tutorial_1", 1);
        engine->LoadScene(kMainScene);
        engine->Step(kStep);
        cmn = CommonScript::i();
        Autoplay::Enable(*engine, true, 0.8f, seed);
        return StartMatch(*engine,
                          {"quick", "difficulty=" + std::to_string(difficulty),
                           "games=" + std::to_string(games), "sets=" + std::to_string(sets)})
            .empty();
    }
    GameController* gc() const { return cmn ? cmn->gameController() : nullptr; }
    bool Over() const {
        GameController* g = gc();
        if (!g) return true;
        Result* r = g->result.get();
        return r && r->shown();
    }
    bool InRally() const {
        GameController* g = gc();
        Ball* b = g ? g->ball.get() : nullptr;
        return b && b->simulateBall && b->ballType != BallType::THROW && !g->gameInterrupted &&
               !g->paused;
    }
};

void RallyFrame(benchmark::State& state, bool drawn) {
    Log::SetQuiet(true);
    BenchMatch m;
    m.drawn = drawn;
    std::uint64_t seed = 1;
    if (!m.Start(seed, 1, 9, 3)) {
        state.SkipWithError("the match could not start");
        return;
    }
    for (auto _ : state) {
        // Untimed: on to the next frame with a ball in the air.
        int guard = 0;
        while (!m.InRally()) {
            m.engine->Step(kStep);
            if (m.Over() || ++guard > 200000) {
                if (!m.Start(++seed, 1, 9, 3)) {
                    state.SkipWithError("the match could not start");
                    return;
                }
                guard = 0;
            }
        }
        const auto t0 = std::chrono::steady_clock::now();
        m.engine->Step(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
void BM_RallyFrame(benchmark::State& state) {
    RallyFrame(state, false);
}
BENCHMARK(BM_RallyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RallyFramePosed(benchmark::State& state) {
    RallyFrame(state, true);
}
BENCHMARK(BM_RallyFramePosed)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WholeMatch(benchmark::State& state) {
    Log::SetQuiet(true);
    std::uint64_t seed = 100;
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchMatch m;
        ++seed;
        const bool started = m.Start(seed, static_cast<int>(seed % 3), 1, 1);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the match could not start");
            return;
        }
        int guard = 0;
        while (!m.Over() && ++guard < 60 * 60 * 30) m.engine->Step(kStep);
        frames += guard;
        gameSeconds += m.engine->time.time;
        state.PauseTiming();
        m.engine.reset();
        state.ResumeTiming();
    }
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/match"] =
        benchmark::Counter(static_cast<double>(frames) /
                           static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
    state.counters["game s/match"] = benchmark::Counter(
        gameSeconds / static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace sk
