// What a save costs: every SetInt is one committed write to the save file; reads come
// from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh data folder for each run, removed afterwards.
struct BenchDir {
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "skorvell-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

// Keys shaped like the game's own, made up front so the loop measures the store only.
std::vector<std::string> MakeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("cupData[" + std::to_string(i) + "].Locked");
    return keys;
}

void BM_StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    sk::SqliteStore store(dir.path);
    if (!store.IsPersistent()) {
        state.SkipWithError("no save file");
        return;
    }
    const auto keys = MakeKeys(64);
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[i % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    BenchDir dir;
    sk::SqliteStore store(dir.path);
    const auto keys = MakeKeys(static_cast<int>(state.range(0)));
    for (size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<int>(k));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i % keys.size()]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt)->Arg(64)->Arg(4096);

}  // namespace
