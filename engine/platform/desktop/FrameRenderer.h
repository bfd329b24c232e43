// One picture of the game: the 3D scene, then every canvas over it.
#pragma once

#include <string>

#include "engine/platform/desktop/SceneRenderer.h"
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
    UiRenderer& ui() { return ui_; }
    bool uiReady() const { return uiReady_; }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
    bool uiReady_ = false;
};

}  // namespace sk
