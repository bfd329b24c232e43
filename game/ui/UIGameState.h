// What the UI toolkit asks of the game state controller: the sound switches, which root is
// live, the click sound and a long-lived component to run delayed calls on. Kept in one
// place so the widgets do not each reach into the controller.
#pragma once

#include <memory>

namespace sk {

class Component;
struct AudioClip;

namespace UIGameState {

bool SoundsOn();
bool MenuSoundsOn();
bool MenuRootExists();
bool MatchRootExists();
std::shared_ptr<AudioClip> ClickSound();
// The game state controller, or nullptr while there is none.
Component* Controller();

}  // namespace UIGameState
}  // namespace sk
