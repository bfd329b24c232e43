#include "game/Boot.h"

#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/services/Log.h"
#include "game/demo/DemoScene.h"
#include "game/match/Autoplay.h"
#include "game/match/MatchAutomation.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"

namespace sk {

void BootGame(Engine& engine, const RunOptions& options) {
    if (options.demo) {
        RegisterDemoScene(engine);
        engine.LoadScene(kDemoScene);
        return;
    }
    RegisterStateScenes(engine);
    RegisterMatchTemplates(engine);  // the real match root and courts replace the stand-ins
    RegisterMatchAutomation(engine);
    if (options.autoplay) Autoplay::Enable(engine, true, options.autoplaySkill, options.seed);
    // The game cannot run without its settings: stop here with the one line that says why.
    const std::string& error = LoadGameConfiguration(engine);
    if (!error.empty()) {
        Log::Error(error);
        engine.Quit(1);
        return;
    }
    engine.LoadScene(kLoadingScene);
}

}  // namespace sk
