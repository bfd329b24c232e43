/*
 * Adds up wall-clock time over start-stop pairs in one stopwatch that all callers of the running
 * engine share. Start opens a stretch, Stop closes it and logs the total so far, and Reset
 * discards everything, an open stretch included.
 */
#include "game/ui/MyStopwatch.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace sk {

namespace {

// The stopwatch of the running game; wall-clock time, as it measures the code itself.
struct Stopwatch {
    using Clock = std::chrono::steady_clock;
    // Sum of the closed stretches only; stretches of 30 ms and 20 ms log 30, then 50.
    Clock::duration elapsed{};
    Clock::time_point startedAt{};
    bool running = false;
};

Stopwatch& Sw() {
    if (Engine* e = Engine::Current()) return e->Service<Stopwatch>();
    // Stands in while no engine runs; its time is not carried over to an engine's own stopwatch.
    static Stopwatch orphan;
    return orphan;
}

}  // namespace

void MyStopwatch::Start() {
    Stopwatch& sw = Sw();
    // A repeated Start keeps the earlier beginning of the open stretch.
    if (sw.running) return;
    sw.startedAt = Stopwatch::Clock::now();
    sw.running = true;
}

long long MyStopwatch::ElapsedMilliseconds() {
    Stopwatch& sw = Sw();
    auto total = sw.elapsed;
    if (sw.running) total += Stopwatch::Clock::now() - sw.startedAt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
}

void MyStopwatch::Stop(const std::string& msg) {
    Stopwatch& sw = Sw();
    if (sw.running) {
        sw.elapsed += Stopwatch::Clock::now() - sw.startedAt;
        sw.running = false;
    }
    Log::Info("*************[" + msg + "] took :    " + std::to_string(ElapsedMilliseconds()));
}

void MyStopwatch::Reset() {
    Stopwatch& sw = Sw();
    sw.elapsed = {};
    sw.running = false;
}

}  // namespace sk
