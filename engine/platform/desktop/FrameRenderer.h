// One picture of the game: the 3D scene, the flat pictures and texts in it, then every
// canvas over it.
#pragma once

#include <string>

#include "engine/platform/desktop/SceneRenderer.h"
#include "engine/platform/desktop/World2DRenderer.h"
#include "engine/platform/desktop/ui/UiRenderer.h"

namespace sk {

class Engine;

class FrameRenderer {
public:
    // Needs a current context. False with a message when the scene's shaders don't build;
    // a UI that can't start is logged and left out.
    bool Init(std::string& error);
    void Draw(Engine& engine, int width, int height);
    void Shutdown();

    SceneRenderer& scene() { return scene_; }
    World2DRenderer& world2d() { return world2d_; }
    UiRenderer& ui() { return ui_; }
    bool uiReady() const { return uiReady_; }

private:
    SceneRenderer scene_;
    World2DRenderer world2d_;
    bool world2dReady_ = false;
    UiRenderer ui_;
    bool uiReady_ = false;
};

}  // namespace sk
