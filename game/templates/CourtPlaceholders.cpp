// Stand-ins for the five court models, registered only where the match's own courts are not
// (state tests that boot the scenes alone): an empty court with its ground.
#include <string>

#include "engine/core/Engine.h"
#include "game/templates/StateScenes.h"

namespace sk {

void RegisterCourtPlaceholders(Engine& engine) {
    for (int k = 0; k <= 4; ++k) {
        const std::string path = "Courts/court_" + std::to_string(k);
        if (engine.resources.LoadTemplate(path)) continue;
        engine.resources.RegisterTemplate(path, [k](Engine& e, GameObject* parent) -> GameObject& {
            GameObject& court = e.CreateObject("court_" + std::to_string(k), parent);
            e.CreateObject("Ground", &court);
            return court;
        });
    }
}

}  // namespace sk
