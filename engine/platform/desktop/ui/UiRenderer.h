// Draws every active canvas over the 3D view: images (colour, picture, rounded corners,
// fill amounts, greyscale), rich-text labels and masks, in one dynamic vertex buffer per
// frame. Call Init, Draw and Shutdown with the game's OpenGL context current.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string_view>

namespace sk {

class Engine;
class FrameSignature;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shader and makes the buffers; false when the context cannot run them.
    bool Init();
    // Draws the canvases in sortingOrder into the bound framebuffer. Leaves blending,
    // depth test, scissor, bindings and viewport as it found them.
    void Draw(Engine& engine, int framebufferWidth, int framebufferHeight);
    // Draw in two halves: Prepare builds the frame and adds what it would draw to the
    // signature; DrawPrepared sends that frame to GL.
    void Prepare(Engine& engine, int framebufferWidth, int framebufferHeight,
                 FrameSignature& signature);
    void DrawPrepared();
    void Shutdown();

    // Width of the widest line and height of marked-up text at a font size, in the units of
    // that size (canvas units for a label's fontSize); maxWidth 0 means no wrapping.
    static glm::vec2 MeasureText(std::string_view richText, float fontSize, bool bold = false,
                                 float maxWidth = 0.0f, float lineSpacing = 1.0f);

    // What the last Draw did.
    struct Stats {
        int quads = 0;  // boxes, glyphs, icons and underlines
        int vertices = 0;
        int batches = 0;                 // draw calls
        int glyphsRasterised = 0;        // since Init
        int atlasSize = 0;               // side of the glyph atlas in texels
        double buildMilliseconds = 0.0;  // walking the canvases and filling the buffers
        double cpuMilliseconds = 0.0;    // all of Draw, the GL calls included
    };
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sk
