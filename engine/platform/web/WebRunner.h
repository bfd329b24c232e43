// Runs the game in a browser page: the desktop's window, renderer, sound and input on
// WebGL 2, driven by the page's animation frames instead of a loop of its own.
#pragma once

#include <string>

namespace sk {

class Engine;
class ScriptRunner;
struct RunOptions;

// The device facts the page knows before anything runs: the language the browser prefers,
// its pixel density, and how to open an address (a new tab).
void PrepareWebDevice(Engine& engine);

// Opens the canvas and hands the fixed-step loop to the page's animation frames. Returns
// only when the canvas cannot be opened (3); otherwise main's stack stays as it is and the
// loop runs until the scenario ends, --seconds have passed or the game fails; then the
// page is told the exit code (see web/pre.js). A tab is closed by the player, so a quit
// asked for by the game itself (Back on the main menu) is ignored unless the run is
// automated (a script, --autoplay, --seconds, --screenshot).
int RunWeb(Engine& engine, const RunOptions& options, ScriptRunner* script);

// Shows why the game cannot start over the page.
void ShowWebError(const std::string& message);

}  // namespace sk
