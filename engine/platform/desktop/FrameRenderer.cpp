#include "engine/platform/desktop/FrameRenderer.h"

#include <epoxy/gl.h>

#include "engine/platform/desktop/FrameSignature.h"
#include "engine/services/Log.h"

namespace sk {

bool FrameRenderer::Init(std::string& error) {
    if (!scene_.Init(error)) return false;
    std::string world2dError;
    world2dReady_ = world2d_.Init(world2dError);
    if (!world2dReady_) Log::Error("world pictures and texts left out: " + world2dError);
    uiReady_ = ui_.Init();
    if (!uiReady_) Log::Error("the interface renderer could not start; drawing the 3D view only");
    return true;
}

void FrameRenderer::Draw(Engine& engine, int width, int height) {
    Prepare(engine, width, height);
    DrawPrepared(engine, width, height);
}

std::uint64_t FrameRenderer::Prepare(Engine& engine, int width, int height) {
    FrameSignature sig;
    SceneRenderer::AddSignature(engine, width, height, sig);
    if (world2dReady_) world2d_.Prepare(engine, width, height, sig);
    if (uiReady_) ui_.Prepare(engine, width, height, sig);
    return sig.value();
}

void FrameRenderer::DrawPrepared(Engine& engine, int width, int height) {
    scene_.Render(engine, width, height);
    if (world2dReady_) world2d_.DrawPrepared();
    if (!uiReady_) return;
    // The canvases lie over everything and blend.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.DrawPrepared();
    if (SceneRenderer::HasOverlay(engine)) {
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        scene_.Render(engine, width, height, true);
    }
}

bool FrameRenderer::DrawIfChanged(Engine& engine, int width, int height, double now, bool force) {
    const std::uint64_t sig = Prepare(engine, width, height);
    if (!force && drewOnce_ && sig == lastSignature_ && now - lastDrawn_ < kRedrawEvery) {
        ++skipped_;
        return false;
    }
    DrawPrepared(engine, width, height);
    drewOnce_ = true;
    lastSignature_ = sig;
    lastDrawn_ = now;
    ++drawn_;
    return true;
}

void FrameRenderer::Shutdown() {
    if (uiReady_) ui_.Shutdown();
    uiReady_ = false;
    if (world2dReady_) world2d_.Shutdown();
    world2dReady_ = false;
    scene_.Shutdown();
}

}  // namespace sk
