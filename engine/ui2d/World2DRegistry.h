// The world's flat pictures and texts that are switched on, kept up to date by their
// OnEnable / OnDisable hooks, so the renderer never walks the scene to find them.
#pragma once

#include "engine/render/RenderRegistry.h"

namespace sk {

class Engine;
class Sprite2D;
class Text2D;

struct World2DRegistry {
    RenderList<Sprite2D> sprites;
    RenderList<Text2D> texts;

    static World2DRegistry& Of(Engine& engine);
};

}  // namespace sk
