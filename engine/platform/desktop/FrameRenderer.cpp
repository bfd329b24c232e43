#include "engine/platform/desktop/FrameRenderer.h"

#include <epoxy/gl.h>

#include "engine/services/Log.h"

namespace sk {

bool FrameRenderer::Init(std::string& error) {
    if (!scene_.Init(error)) return false;
    uiReady_ = ui_.Init();
    if (!uiReady_) Log::Error("the interface renderer could not start; drawing the 3D view only");
    return true;
}

void FrameRenderer::Draw(Engine& engine, int width, int height) {
    scene_.Render(engine, width, height);
    if (!uiReady_) return;
    // The canvases lie over everything and blend.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Draw(engine, width, height);
}

void FrameRenderer::Shutdown() {
    if (uiReady_) ui_.Shutdown();
    uiReady_ = false;
    scene_.Shutdown();
}

}  // namespace sk
