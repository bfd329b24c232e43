#include "game/templates/StateScenes.h"

#include "engine/core/Engine.h"
#include "game/menu/MenuController.h"
#include "game/state/Catalogues.h"
#include "game/state/StateAutomation.h"

namespace sk {

void BuildLoadingScene(Engine& engine);
void BuildMainScene(Engine& engine);

const std::string& LoadGameConfiguration(Engine& engine) {
    GameConfiguration& config = engine.Service<GameConfiguration>();
    if (config.loaded) return config.error;
    // Set before the reads, so a failed load is not tried again and later calls return the same
    // error. Each step runs only while error is empty, which keeps the first fault.
    config.loaded = true;
    config.error = LoadSettingsTable(engine.resources, config.settings);
    if (config.error.empty()) config.error = LoadPalettes(engine.resources, config.palettes);
    if (config.error.empty()) config.error = GameCatalogues(engine).error;
    return config.error;
}

void RegisterStateScenes(Engine& engine) {
    engine.RegisterScene(kLoadingScene, BuildLoadingScene);
    engine.RegisterScene(kMainScene, BuildMainScene);
    MenuController::Register(engine);
    RegisterCourtPlaceholders(engine);
    RegisterStateAutomation(engine);
}

}  // namespace sk
