// Registers the game state's automation: "CommonScript.*" and "ResetPrefs.*" calls, the
// "state" dump, named values ("root", "startMode", "playerMoney", ...) and the verbs
// "set-store KEY VALUE [int|float|string]" and "relaunch".
#pragma once

namespace sk {

class Engine;

void RegisterStateAutomation(Engine& engine);

}  // namespace sk
