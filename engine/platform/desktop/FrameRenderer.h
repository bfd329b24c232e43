// One picture of the game: the 3D scene, the flat pictures and texts in it, then every
// canvas over it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/desktop/SceneRenderer.h"
#include "engine/platform/desktop/World2DRenderer.h"
#include "engine/platform/desktop/ui/UiRenderer.h"

namespace sk {

class Engine;

class FrameRenderer {
public:
    // Needs a current context. False with a message when the scene's shaders don't build;
    // a UI that can't start is logged and left out. With lateScene only the interface
    // starts now (a launch's first screen is flat): the 3D scene and the world's pictures
    // start with InitScene, or by themselves before the first frame that has a camera.
    bool Init(std::string& error, bool lateScene = false);
    // Starts the 3D scene and the world's pictures if they have not started; false with a
    // message when the scene's shaders don't build (then sceneFailed() stays true).
    bool InitScene(std::string& error);
    bool sceneReady() const { return sceneReady_; }
    bool sceneFailed() const { return !sceneError_.empty(); }
    const std::string& sceneError() const { return sceneError_; }
    void Draw(Engine& engine, int width, int height);
    void Shutdown();

    // The signature of the frame Draw would draw now; leaves that frame built for
    // DrawPrepared. No GL drawing.
    std::uint64_t Prepare(Engine& engine, int width, int height);
    void DrawPrepared(Engine& engine, int width, int height);

    // Draws the frame only when it would look different from the last one drawn, when
    // forced (the window was exposed or resized, a screenshot is due) or when the last
    // drawing is kRedrawEvery old. True when it drew, so the caller presents it; a
    // still screen then costs the building of its frame, not its drawing.
    bool DrawIfChanged(Engine& engine, int width, int height, double now, bool force = false);
    static constexpr double kRedrawEvery = 1.0;  // seconds
    long long drawnFrames() const { return drawn_; }
    long long skippedFrames() const { return skipped_; }
    // Drawn frames that copied the kept 3D picture instead of drawing the scene again.
    long long sceneReusedFrames() const { return sceneReused_; }

    SceneRenderer& scene() { return scene_; }
    World2DRenderer& world2d() { return world2d_; }
    UiRenderer& ui() { return ui_; }
    bool uiReady() const { return uiReady_; }

private:
    SceneRenderer scene_;
    bool sceneReady_ = false;
    std::string sceneError_;
    World2DRenderer world2d_;
    bool world2dReady_ = false;
    UiRenderer ui_;
    bool uiReady_ = false;
    // The 3D scene and the world's pictures as drawn, kept once two frames in a row sign
    // their part the same: while it holds, a frame where only the interface moves (a
    // prompt's hand, a counter) copies it back instead of drawing the scene again. Redrawn
    // at least every kRedrawEvery like a whole still frame.
    struct KeptScene {
        unsigned fbo = 0, colour = 0;
        int width = 0, height = 0;
        std::uint64_t signature = 0;
        bool valid = false;
        double keptAt = 0.0;  // steady clock, seconds
    };
    bool SceneCanBeKept(Engine& engine) const;
    void KeepScene(int width, int height);
    void RestoreScene();
    void DropKeptScene();
    KeptScene kept_;
    std::uint64_t sceneSignature_ = 0, lastSceneSignature_ = 0;
    long long sceneReused_ = 0;
    bool drewOnce_ = false;
    std::uint64_t lastSignature_ = 0;
    double lastDrawn_ = 0.0;
    long long drawn_ = 0, skipped_ = 0;
};

}  // namespace sk
