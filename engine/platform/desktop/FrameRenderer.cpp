#include "engine/platform/desktop/FrameRenderer.h"

#include <epoxy/gl.h>

#include "engine/platform/desktop/FrameSignature.h"
#include "engine/render/RenderRegistry.h"
#include "engine/services/Log.h"

namespace sk {

bool FrameRenderer::Init(std::string& error, bool lateScene) {
    if (!lateScene && !InitScene(error)) return false;
    uiReady_ = ui_.Init();
    if (!uiReady_) Log::Error("the interface renderer could not start; drawing the 3D view only");
    return true;
}

bool FrameRenderer::InitScene(std::string& error) {
    if (sceneReady_) return true;
    if (!sceneError_.empty()) {
        error = sceneError_;
        return false;
    }
    if (!scene_.Init(error)) {
        sceneError_ = error.empty() ? "the scene's shaders did not build" : error;
        return false;
    }
    sceneReady_ = true;
    std::string world2dError;
    world2dReady_ = world2d_.Init(world2dError);
    if (!world2dReady_) Log::Error("world pictures and texts left out: " + world2dError);
    return true;
}

void FrameRenderer::Draw(Engine& engine, int width, int height) {
    Prepare(engine, width, height);
    DrawPrepared(engine, width, height);
}

std::uint64_t FrameRenderer::Prepare(Engine& engine, int width, int height) {
    if (!sceneReady_ && sceneError_.empty() &&
        !RenderRegistry::Of(engine).cameras.items().empty()) {
        std::string error;
        if (!InitScene(error)) Log::Error("renderer: " + error);
    }
    FrameSignature sig;
    SceneRenderer::AddSignature(engine, width, height, sig);
    if (world2dReady_) world2d_.Prepare(engine, width, height, sig);
    if (uiReady_) ui_.Prepare(engine, width, height, sig);
    return sig.value();
}

void FrameRenderer::DrawPrepared(Engine& engine, int width, int height) {
    if (sceneReady_) {
        scene_.Render(engine, width, height);
    } else {
        // No camera yet: the flat screen over black, as the scene draws an empty world.
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (world2dReady_) world2d_.DrawPrepared();
    if (!uiReady_) return;
    // The canvases lie over everything and blend.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.DrawPrepared();
    if (sceneReady_ && SceneRenderer::HasOverlay(engine)) {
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
    if (sceneReady_) scene_.Shutdown();
    sceneReady_ = false;
}

}  // namespace sk
