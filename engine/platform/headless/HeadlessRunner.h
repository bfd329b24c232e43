// Runs the game with no window and no sound: a fixed frame step and a virtual clock, as
// fast as the machine allows.
#pragma once

namespace sk {

class Engine;
class ScriptRunner;
struct RunOptions;

// Returns the process exit code: 0, or 1 when the scenario failed.
int RunHeadless(Engine& engine, const RunOptions& options, ScriptRunner* script);

}  // namespace sk
