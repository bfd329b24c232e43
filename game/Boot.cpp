#include "game/Boot.h"

#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "game/demo/DemoScene.h"

namespace sk {

void BootGame(Engine& engine, const RunOptions& options) {
    RegisterDemoScene(engine);
    (void)options;
    engine.LoadScene(kDemoScene);
}

}  // namespace sk
