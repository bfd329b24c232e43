// Cost of the frame machinery: timed sequences, the component loop and path lookups.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace sk {
namespace {

// Loop never returns, so a started sequence stays live for the whole run; ticks is shared by all
// sequences started on the same Waiter.
class Waiter : public Component {
public:
    int ticks = 0;
    Task Loop(double seconds) {
        while (true) {
            co_await Seconds(seconds);
            ++ticks;
        }
    }
};

// One frame with 1000 live sequences, most of them waiting.
void BM_SchedulerFrame1000Sequences(benchmark::State& state) {
    Engine engine;
    GameObject& g = engine.CreateObject("g");
    Waiter& w = g.AddComponent<Waiter>();
    // Waits run from 0.05 to 0.24 s, 50 sequences on each of 20 values, so wake-ups spread over
    // many frames. Sequence 37 waits 0.05 + 17 * 0.01 = 0.22 s, about 13 frames.
    for (int i = 0; i < 1000; ++i) w.StartCoroutine(w.Loop(0.05 + (i % 20) * 0.01));
    for (auto _ : state) engine.Step(1 / 60.f);
    // The engine steps only inside the timed loop, so total ticks over iterations is the mean
    // number of wake-ups per frame.
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(w.ticks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SchedulerFrame1000Sequences);

// The target is created last on both levels, behind 40 markers and then 10 walls, so a search in
// creation order has to pass them all.
void BM_FindByPath(benchmark::State& state) {
    Engine engine;
    GameObject& court = engine.CreateObject("court");
    for (int i = 0; i < 40; ++i) engine.CreateObject("marker" + std::to_string(i), &court);
    GameObject& colliders = engine.CreateObject("colliders", &court);
    for (int i = 0; i < 10; ++i) engine.CreateObject("wall" + std::to_string(i), &colliders);
    engine.CreateObject("net_detection", &colliders);
    for (auto _ : state) benchmark::DoNotOptimize(engine.Find("court/colliders/net_detection"));
}
BENCHMARK(BM_FindByPath);

class Spinner : public Component {
public:
    void Update() override { transform().RotateY(time().deltaTime * 10.0f); }
};

void BM_Frame500Components(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 500; ++i) engine.CreateObject("s").AddComponent<Spinner>();
    for (auto _ : state) engine.Step(1 / 60.f);
}
BENCHMARK(BM_Frame500Components);

}  // namespace
}  // namespace sk
