/*
 * Draws a frame in layers, 3D scene, world pictures, interface, then cameras over the interface,
 * and avoids work when nothing changed. Prepare builds the frame and signs it; DrawPrepared draws
 * what Prepare left behind, so the two must run in that order with the same size. Two signatures
 * drive the savings: the whole frame's lets DrawIfChanged skip drawing, and the scene's part alone
 * lets DrawPrepared copy back a kept picture while the interface moves. Both savings expire after
 * kRedrawEvery.
 */
#include "engine/platform/desktop/FrameRenderer.h"

#include <chrono>

#include "engine/platform/desktop/FrameSignature.h"
#include "engine/platform/desktop/Gl.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/services/Log.h"

namespace sk {

bool FrameRenderer::Init(std::string& error, bool lateScene) {
    if (!lateScene && !InitScene(error)) return false;
    uiReady_ = ui_.Init();
    // A missing interface does not fail Init; uiReady_ makes the later steps pass over it.
    if (!uiReady_) Log::Error("the interface renderer could not start; drawing the 3D view only");
    return true;
}

bool FrameRenderer::InitScene(std::string& error) {
    if (sceneReady_) return true;
    // A failure is remembered and returned again without another build, so Prepare does not retry
    // the shaders each frame.
    if (!sceneError_.empty()) {
        error = sceneError_;
        return false;
    }
    if (!scene_.Init(error)) {
        // sceneError_ must not stay empty after a failure, because sceneFailed() and Prepare use
        // its emptiness as the flag.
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
    // Starts a late scene at the first frame that has a camera. It happens before signing, so this
    // frame already includes the scene.
    if (!sceneReady_ && sceneError_.empty() &&
        !RenderRegistry::Of(engine).cameras.items().empty()) {
        std::string error;
        if (!InitScene(error)) Log::Error("renderer: " + error);
    }
    FrameSignature sig;
    // The frame in which the scene becomes ready thus signs differently from the flat ones before
    // it.
    sig.Add(sceneReady_);
    SceneRenderer::AddSignature(engine, width, height, sig);
    if (world2dReady_) world2d_.Prepare(engine, width, height, sig);
    // Taken before the interface adds its part: a moving counter changes the returned signature
    // but not this one, which is what lets the scene be reused. Anything that alters the scene's
    // picture must be added above this line.
    sceneSignature_ = sig.value();
    if (uiReady_) ui_.Prepare(engine, width, height, sig);
    return sig.value();
}

// Any camera over the interface clears the depth it draws against, so the scene's depth
// is not needed after the scene's own pass.
bool FrameRenderer::SceneCanBeKept(Engine& engine) const {
    if (!sceneReady_) return false;
    for (const Camera* c : RenderRegistry::Of(engine).cameras)
        if (c->overUI && c->clearFlags != Camera::ClearFlags::DepthOnly &&
            c->clearFlags != Camera::ClearFlags::SolidColor)
            return false;
    return true;
}

void FrameRenderer::KeepScene(int width, int height) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // A multisampled target could not take the copy back (GLES and WebGL refuse a blit
    // into one): such a scene is drawn every time.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    // DrawPrepared has already cleared kept_.valid, so returning here or on an incomplete
    // framebuffer leaves nothing to restore.
    if (samples > 0) return;
    // The framebuffer is reused while the size holds and rebuilt when it changes.
    if (!kept_.fbo || kept_.width != width || kept_.height != height) {
        DropKeptScene();
        glGenFramebuffers(1, &kept_.fbo);
        glGenRenderbuffers(1, &kept_.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, kept_.colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_.fbo);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  kept_.colour);
        const bool complete =
            glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        if (!complete) {
            DropKeptScene();
            return;
        }
        kept_.width = width;
        kept_.height = height;
    }
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_.fbo);
    // A blit obeys the scissor test, which could otherwise cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    kept_.signature = sceneSignature_;
    kept_.keptAt =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    kept_.valid = true;
}

// Copies colour only, into whichever draw framebuffer the caller has bound. Depth is not brought
// back, which is why SceneCanBeKept must have agreed first.
void FrameRenderer::RestoreScene() {
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kept_.width, kept_.height);
#ifdef __EMSCRIPTEN__
    // The browser clears a presented canvas lazily, at its first draw or clear: a blit as
    // the frame's first operation is wiped after it (Chromium), so something clears first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
#endif
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.fbo);
    glBlitFramebuffer(0, 0, kept_.width, kept_.height, 0, 0, kept_.width, kept_.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
}

void FrameRenderer::DropKeptScene() {
    if (kept_.fbo) glDeleteFramebuffers(1, &kept_.fbo);
    if (kept_.colour) glDeleteRenderbuffers(1, &kept_.colour);
    kept_ = KeptScene{};
}

void FrameRenderer::DrawPrepared(Engine& engine, int width, int height) {
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const bool keepable = SceneCanBeKept(engine);
    // With a steady scene signature, the first frame draws, the second draws and keeps, and the
    // third copies back. Once the copy is kRedrawEvery old the scene is drawn and kept afresh.
    if (keepable && kept_.valid && kept_.signature == sceneSignature_ && kept_.width == width &&
        kept_.height == height && now - kept_.keptAt < kRedrawEvery) {
        RestoreScene();
        ++sceneReused_;
    } else if (sceneReady_) {
        scene_.Render(engine, width, height);
        if (world2dReady_) world2d_.DrawPrepared();
        // Cleared before KeepScene, which sets it again only after a successful copy.
        kept_.valid = false;
        // Waiting for two equal signatures in a row spares a constantly moving scene the cost of a
        // copy per frame.
        if (keepable && sceneSignature_ == lastSceneSignature_) KeepScene(width, height);
    } else {
        // No camera yet: the flat screen over black, as the scene draws an empty world.
        glViewport(0, 0, width, height);
        // glClear leaves depth untouched while depth writes are masked off.
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    lastSceneSignature_ = sceneSignature_;
    if (!uiReady_) return;
    // The canvases lie over everything and blend.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.DrawPrepared();
    // Cameras over the interface come last and need depth testing back and blending off, undoing
    // the state set for the canvases.
    if (sceneReady_ && SceneRenderer::HasOverlay(engine)) {
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        scene_.Render(engine, width, height, true);
    }
}

bool FrameRenderer::DrawIfChanged(Engine& engine, int width, int height, double now, bool force) {
    const std::uint64_t sig = Prepare(engine, width, height);
    // drewOnce_ keeps the initial zero signature and time from counting as a drawn frame. At 60
    // unchanged frames a second, about one in 60 is drawn.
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
    // The GL deletions here need the context still current. Clearing each ready flag makes a
    // second call harmless.
    DropKeptScene();
    if (uiReady_) ui_.Shutdown();
    uiReady_ = false;
    if (world2dReady_) world2d_.Shutdown();
    world2dReady_ = false;
    if (sceneReady_) scene_.Shutdown();
    sceneReady_ = false;
}

}  // namespace sk
