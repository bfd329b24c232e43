// Draws the flat pictures (Sprite2D) and texts (Text2D) placed in the 3D world: after the
// opaque scene and before the interface, blended, hidden by what stands in front of them
// but hiding nothing themselves. Everything goes into one vertex buffer a frame and one
// draw per texture, because a software rasteriser pays for every state change.
//
// Both kinds face their object's forward axis: they are read from in front of it, where
// the reader's right is the object's -x (as the speed boards are built). A sprite is
// centred on its object; a text is centred on it vertically and placed by its anchor
// across. A text on an object that also carries a mesh renderer is left to the mesh
// (the boards' lit segments say the same thing).
//
// Call Init, Draw and Shutdown with the game's OpenGL context current.
#pragma once

#include <memory>
#include <string>

namespace sk {

class Engine;
class FrameSignature;

class World2DRenderer {
public:
    World2DRenderer();
    ~World2DRenderer();
    World2DRenderer(const World2DRenderer&) = delete;
    World2DRenderer& operator=(const World2DRenderer&) = delete;

    // False with a message when the shaders do not build.
    bool Init(std::string& error);
    // Draws with the camera that drew the 3D view last (the highest depth), against the
    // depth buffer it left, into the bound framebuffer of the given size.
    void Draw(Engine& engine, int width, int height);
    // Draw in two halves: Prepare gathers the frame and adds what it would draw to the
    // signature; DrawPrepared sends it to GL (nothing when there was nothing to draw).
    void Prepare(Engine& engine, int width, int height, FrameSignature& signature);
    void DrawPrepared();
    void Shutdown();

    // What the last Draw did.
    struct Stats {
        int sprites = 0;  // drawn, after culling
        int texts = 0;
        int quads = 0;             // sprites plus glyphs
        int batches = 0;           // draw calls
        int glyphsRasterised = 0;  // since Init
        double cpuMilliseconds = 0.0;
    };
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sk
