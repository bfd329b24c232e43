// Runs the game in a window with sound and real input.
#pragma once

#include <string>

namespace sk {

class Engine;
class ScriptRunner;
struct RunOptions;

// Fills the device facts the desktop knows before anything runs: the language of the
// system's preferred locale and how to open an address. Call before booting the game, so
// the first scene already sees them; RunDesktop calls it too.
void PrepareDesktopDevice(Engine& engine);

// Opens the window and runs the fixed-step loop until the game quits, the window closes,
// --seconds have passed or the scenario ends. With --screenshot it runs unpaced, writes
// the last frame to the file and exits. Returns the process exit code: 0, 1 when the
// scenario failed or the screenshot could not be written, 3 when no window could be made.
int RunDesktop(Engine& engine, const RunOptions& options, ScriptRunner* script);

// Launch milestones: names a moment the log should time ("menu ready"), once. The runner
// logs "launch: NAME on screen after S s" when the next frame is presented, S counted from
// the start of the process; the first frame presented is logged as "first frame".
void MarkLaunchMilestone(Engine& engine, const std::string& name);

// A message box that says why the game cannot go on; returns when the player closed it.
// False when the desktop cannot show one (no display).
bool ShowDesktopError(const std::string& title, const std::string& message);

}  // namespace sk
