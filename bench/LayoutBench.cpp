// Screens as data: building a layout of a menu screen's typical size (a titled card, a grid
// of twelve repeated cards of five elements each, a column of raised buttons, two switches:
// about 200 objects) and a language switch relabelling it (the switch reads the translation
// table again; the relabelling alone is measured apart).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/kit/KitLayout.h"

namespace sk {
namespace {

// Parsed from memory and registered by Bed, so the benchmark needs no layout file for the card.
constexpr const char* kTile = R"(<card size="260,300" radius="radius.card">
  <label name="txtName" text="QUICK_PLAY" anchor="top" offset="0,-20" size="90%,50"/>
  <image name="icon" sprite="sprites/match/ball" size="120,120"/>
  <pill name="price" style="pill.gold" anchor="bottom" offset="0,20" size="180,56" literal="1 500"/>
</card>)";

// The sizes fit by sum: four cells and three gaps take 4 * 260 + 3 * 16 = 1088 of the grid's 1100
// width, and three buttons with two gaps 3 * 118 + 2 * 26 = 406 of the column's 420 height.
constexpr const char* kScreen = R"(<screen style="card" anchor="centre" size="86%,86%">
  <band anchor="top-stretch" height="140" colour="inkRaised" radius="36"/>
  <label style="title" text="PAUSE" anchor="top" offset="0,-22" size="640,96"/>
  <grid anchor="left" offset="40,0" size="1100,640" cell="260,300" gap="16,16" columns="4">
    <part src="parts/BenchTile.xml" repeat="12"/>
  </grid>
  <column anchor="right" offset="-40,0" size="480,420" gap="26" align="top">
    <button style="button.primary" text="RESUME" size="480,118"/>
    <button style="button.secondary" text="RETRY" size="480,118"/>
    <button style="button.danger" text="FORFEIT" size="480,118"/>
  </column>
  <switch text="SOUNDS" anchor="bottom" offset="-178,20" size="336,100"/>
  <switch text="MUSIC" anchor="bottom" offset="178,20" size="336,100"/>
</screen>)";

// Each benchmark makes its own Bed, with a new engine, but the LocalizationManager instance is
// shared by them all. The canvas belongs to the engine, so the raw pointer is good only as long as
// the Bed lives.
struct Bed {
    Engine engine;
    GameObject* canvas = nullptr;
    std::shared_ptr<LayoutDocument> doc;
    Bed() {
        LocalizationManager::i().init("English");
        InstallKit(engine);
        // The card must be registered before any build, since the screen pulls it in by path. The
        // key carries the "ui/" prefix that the src attribute leaves out; rename both together.
        LayoutRegistry::Of(engine).AddDocument("ui/parts/BenchTile.xml",
                                               ParseLayout(kTile, "ui/parts/BenchTile.xml"));
        doc = ParseLayout(kScreen, "ui/menu/Bench.xml");
        canvas = &CreateCanvas(engine, "Canvas");
    }
};

// Only BuildLayout is timed; counting and teardown run with the clock paused. The document is
// parsed once in Bed, so parsing is not part of the figure.
void BM_BuildLayout(benchmark::State& state) {
    Bed bed;
    std::size_t objects = 0;
    for (auto _ : state) {
        LayoutResult r = BuildLayout(bed.engine, *bed.canvas, *bed.doc);
        benchmark::DoNotOptimize(r.root);
        state.PauseTiming();
        // Reset on each pass, so the counter reports the objects of one screen, root included, and
        // not a sum over all iterations.
        objects = 0;
        std::vector<GameObject*> stack{r.root};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            ++objects;
            for (const auto& c : g->children()) stack.push_back(c.get());
        }
        // Removes the screen before the next pass; otherwise screens would pile up under the
        // canvas and later builds would run in an ever larger scene.
        bed.engine.DestroyImmediate(r.root);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildLayout)->Unit(benchmark::kMicrosecond);

void BM_LanguageSwitchRelabels(benchmark::State& state) {
    Bed bed;
    LayoutResult r = BuildLayout(bed.engine, *bed.canvas, *bed.doc);
    int lang = 0;
    for (auto _ : state) {
        // Steps through 1, 2, ... 6, 0, so two passes in a row never ask for the same language.
        lang = (lang + 1) % 7;
        LocalizationManager::i().SetLanguage(lang);
    }
    state.counters["keys"] = static_cast<double>(r.texts.size());
}
BENCHMARK(BM_LanguageSwitchRelabels)->Unit(benchmark::kMicrosecond);

// The relabelling alone, without reading the translation table again.
void BM_RelabelShownScreen(benchmark::State& state) {
    Bed bed;
    LayoutResult r = BuildLayout(bed.engine, *bed.canvas, *bed.doc);
    // Done before the loop, so the cost of changing language stays out of the timing.
    LocalizationManager::i().SetLanguage(1);
    // Raises the event directly with the language unchanged. Listeners that skipped text equal to
    // what they already show would make this measure the skip, not the relabelling.
    for (auto _ : state) LocalizationManager::i().languageChanged.Invoke();
    state.counters["keys"] = static_cast<double>(r.texts.size());
}
BENCHMARK(BM_RelabelShownScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk
