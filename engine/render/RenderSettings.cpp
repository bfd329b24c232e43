/*
 * Fetches the look settings the engine holds as a service.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace sk {

RenderSettings& RenderSettings::Of(Engine& engine) {
    return engine.Service<RenderSettings>();
}

}  // namespace sk
