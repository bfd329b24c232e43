/*
 * Steps the engine until the game asks to quit, the time limit is reached or the script finishes,
 * then lets a script failure override the engine's own exit code.
 */
#include "engine/platform/headless/HeadlessRunner.h"

#include <iostream>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"

namespace sk {

int RunHeadless(Engine& engine, const RunOptions& options, ScriptRunner* script) {
    const float step = 1.0f / static_cast<float>(options.fps);
    // A scenario that never ends must not hang a test run.
    const double limit = options.seconds ? *options.seconds : (script ? 3600.0 : -1.0);
    while (!engine.quitRequested()) {
        // Tested before the step, so a limit of 0 runs none; the tolerance stops a clock that
        // rounding left just short from costing an extra step.
        if (limit >= 0 && engine.time.unscaledTime + 1e-9 >= limit) break;
        engine.Step(step);
        if (script && script->finished()) break;
    }
    // A script cut short by options.seconds is not timed out; without that option an unfinished
    // one is, even when the game quit first.
    if (script && !script->finished() && !options.seconds) script->TimedOut(limit);
    if (script && script->failed()) {
        std::cerr << script->failure() << std::endl;
        return 1;
    }
    return engine.exitCode();
}

}  // namespace sk
