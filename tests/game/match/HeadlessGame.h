// A whole game booted headless the way the app starts it, tutorial done, on its first frame
// of the main scene: for tests that play matches from the state the menu leaves.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/match/MatchAutomation.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"

namespace sk::test {

inline void BootHeadlessGame(Engine& engine, float step) {
    engine.clock.Set({2026, 3, 1, 10, 0, 0});
    EventSystem::Install(engine);
    RegisterStateScenes(engine);
    RegisterMatchTemplates(engine);
    RegisterMatchAutomation(engine);
    engine.store().SetInt("tutorial_1", 1);
    engine.LoadScene(kMainScene);
    engine.Step(step);
}

}  // namespace sk::test
