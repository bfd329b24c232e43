/*
 * Enters each Sprite2D and Text2D in its engine's shared registry on enable and takes it out on
 * disable; the two hooks must stay paired, or a list keeps a switched-off entry.
 */
#include "engine/ui2d/World2DRegistry.h"

#include "engine/core/Engine.h"
#include "engine/ui2d/Sprite2D.h"
#include "engine/ui2d/Text2D.h"

namespace sk {

World2DRegistry& World2DRegistry::Of(Engine& engine) {
    return engine.Service<World2DRegistry>();
}

void Sprite2D::OnEnable() {
    World2DRegistry::Of(engine()).sprites.Add(this);
}
void Sprite2D::OnDisable() {
    World2DRegistry::Of(engine()).sprites.Remove(this);
}

void Text2D::OnEnable() {
    World2DRegistry::Of(engine()).texts.Add(this);
}
void Text2D::OnDisable() {
    World2DRegistry::Of(engine()).texts.Remove(this);
}

}  // namespace sk
