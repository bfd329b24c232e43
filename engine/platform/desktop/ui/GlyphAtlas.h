// The glyph cache of the interface text: every (face, pixel size, glyph) is rasterised once
// into one single-channel atlas image, packed in shelves. The atlas doubles when full up to
// a maximum size; past that the renderer resets it and rasterises what the frame needs
// again. This class keeps the pixels on the CPU; the renderer uploads the changed rows.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sk {

class FontFaces;

struct GlyphSlot {
    int x = 0, y = 0;  // bitmap origin in the atlas (rows go downwards)
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap offset from the pen position (top: above the baseline)
};

class GlyphAtlas {
public:
    // Glyphs above this pixel size are rasterised at it and drawn scaled up.
    static constexpr int kMaxRasterPx = 256;

    explicit GlyphAtlas(FontFaces& faces, int initialSize = 1024, int maxSize = 4096);

    void SetMaxSize(int maxSize);
    // The glyph at that pixel size, rasterised on first use; nullptr when the atlas is full
    // at its maximum size (overflowed() then says so until ClearOverflow).
    const GlyphSlot* Get(int face, int px, std::uint32_t glyph);
    // Drops every glyph (for the renderer when the atlas overflowed).
    void Reset();

    int size() const { return size_; }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    // Centre of a block of opaque texels: plain boxes sample it and share the glyph batch.
    float whiteU() const { return 2.0f / static_cast<float>(size_); }
    float whiteV() const { return 2.0f / static_cast<float>(size_); }

    // Rows changed since MarkUploaded, [dirtyTop, dirtyBottom); resized: the whole image
    // changed size and the texture must be made anew.
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    bool resized() const { return resized_; }
    void MarkUploaded();
    // The next upload sends the whole image (a new texture).
    void ForceFullUpload() { resized_ = true; }

    // Changes whenever the atlas grows or is reset: texture coordinates made before are stale.
    int generation() const { return generation_; }
    bool overflowed() const { return overflowed_; }
    void ClearOverflow() { overflowed_ = false; }
    int glyphCount() const { return static_cast<int>(slots_.size()); }
    // Rasterisations since the atlas was made: stays flat while the same text is drawn.
    int rasterisedCount() const { return rasterised_; }

private:
    struct Shelf {
        int y, height, x;
    };
    bool Allocate(int w, int h, int& outX, int& outY);
    bool Grow();
    void MarkDirty(int top, int bottom);
    void ReserveWhite();

    FontFaces& faces_;
    int size_;
    int maxSize_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::unordered_map<std::uint64_t, GlyphSlot> slots_;
    int facePx_[2] = {0, 0};
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    bool resized_ = true;
    bool overflowed_ = false;
    int rasterised_ = 0;
    int generation_ = 0;
};

}  // namespace sk
