// Runs an action after some game seconds, on the long-lived game state controller, so the
// call still happens when the screen that asked for it is gone.
#pragma once

#include <functional>

#include "engine/core/Task.h"

namespace sk {

struct DelayedCall {
    // Waits delay seconds of game time (slow motion stretches it, pause stops it), then
    // invokes action once. While the game has no state controller (the loading scene,
    // tools, tests of the widgets alone) the wait runs on a hidden root object
    // "DelayedCall" kept across scene loads.
    static void Call(std::function<void()> action, float delay);
    // The sequence itself.
    static Task Action(std::function<void()> action, float delay);
};

}  // namespace sk
