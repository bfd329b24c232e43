/*
 * Fetches the registry the engine holds as a service, by reference.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Engine.h"

namespace sk {

RenderRegistry& RenderRegistry::Of(Engine& engine) {
    return engine.Service<RenderRegistry>();
}

}  // namespace sk
