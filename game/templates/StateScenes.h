// The two scenes of the game (0 the loading scene, 1 the main scene with "Common"), the
// configuration they are built from, and the stand-ins for courts where the match's own
// are not registered.
#pragma once

#include <string>

#include "game/state/SettingsTable.h"

namespace sk {

class Engine;

constexpr int kLoadingScene = 0;
constexpr int kMainScene = 1;

// The settings table and palettes of the running game, read once. error is empty when both
// were read and checked.
struct GameConfiguration {
    bool loaded = false;
    std::string error;
    SettingsTable settings;
    Palettes palettes;
};
// Reads the configuration on first use; returns the first fault (empty when all is well).
const std::string& LoadGameConfiguration(Engine& engine);

// Scenes 0 and 1, the game state's automation, the menu root's template and the court
// stand-ins. The match root ("GameController") comes with RegisterMatchTemplates.
void RegisterStateScenes(Engine& engine);
// "Courts/court_0" … "Courts/court_4" stand-ins, registered only when missing.
void RegisterCourtPlaceholders(Engine& engine);

}  // namespace sk
