// Local reminders on the desktop. Pending reminders are kept in a file of the data folder,
// so they outlive the run that asked for them, and are shown through the desktop
// notification service when they fall due while the game runs. A one-time reminder that
// fell due while the game was closed is dropped (a phone would have shown it then); a daily
// one moves on to its next time.
#pragma once

#include <string>

namespace sk {

class Engine;

void InstallDesktopNotifications(Engine& engine, const std::string& dataDir);

}  // namespace sk
