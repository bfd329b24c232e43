// Runs the game in a window with sound and real input.
#pragma once

namespace sk {

class Engine;
class ScriptRunner;
struct RunOptions;

// Returns the process exit code.
int RunDesktop(Engine& engine, const RunOptions& options, ScriptRunner* script);

}  // namespace sk
