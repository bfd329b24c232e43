/*
 * Keeps the light in the engine's registry from enable to disable, and not outside that.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace sk {

void Light::OnEnable() {
    RenderRegistry::Of(engine()).lights.Add(this);
}
void Light::OnDisable() {
    RenderRegistry::Of(engine()).lights.Remove(this);
}

}  // namespace sk
