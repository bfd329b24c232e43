// Cost of a court's looks at court load: the first load of a court in a game paints its
// surface; later loads (a retry, the next match) reuse the picture and build the meshes.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/templates/CourtVisuals.h"

namespace sk {
namespace {

void BuildOnce(Engine& engine, int model) {
    GameObject* court = engine.Build([model](Engine& e, GameObject*) -> GameObject& {
        GameObject& c = e.CreateObject("court");
        BuildCourtVisuals(e, c, model);
        return c;
    });
    engine.DestroyImmediate(court);
}

// A fresh game each time: the surface is painted.
void BM_CourtLooksFirstLoad(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine engine;
            GetCourtVisualsData(engine);
            state.ResumeTiming();
            BuildOnce(engine, model);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CourtLooksFirstLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The same game again: meshes only.
void BM_CourtLooksReload(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    Engine engine;
    BuildOnce(engine, model);
    for (auto _ : state) BuildOnce(engine, model);
}
BENCHMARK(BM_CourtLooksReload)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk
