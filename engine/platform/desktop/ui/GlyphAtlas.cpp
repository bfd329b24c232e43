/*
 * Rasterises glyphs on demand and packs them into one square 8-bit image. Get looks a glyph up by
 * face, size and index; on a miss it renders the bitmap, asks Allocate for room on a shelf and
 * calls Grow until there is room or the size limit is reached. Changes to the pixels widen a range
 * of dirty rows, which the user of the atlas uploads and then clears with MarkUploaded. Growing
 * and resetting also raise the generation, because texture coordinates divided by the old size or
 * pointing at dropped glyphs no longer hold.
 */
#include "engine/platform/desktop/ui/GlyphAtlas.h"

#include <ft2build.h>

#include <algorithm>
#include <cstring>
#include FT_FREETYPE_H

#include "engine/platform/desktop/ui/FontFaces.h"

namespace sk {
namespace {
constexpr int kPadding = 1;  // empty texels around each glyph so filtering never bleeds
}

GlyphAtlas::GlyphAtlas(FontFaces& faces, int initialSize, int maxSize)
    : faces_(faces), size_(initialSize), maxSize_(std::max(initialSize, maxSize)) {
    pixels_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0);
    ReserveWhite();
    MarkDirty(0, size_);
}

void GlyphAtlas::SetMaxSize(int maxSize) {
    maxSize_ = std::max(size_, maxSize);
}

void GlyphAtlas::ReserveWhite() {
    int x = 0, y = 0;
    // On an empty atlas this lands at (0, 0), which whiteU and whiteV rely on: 2 / size is the
    // middle of the 4 by 4 block. It therefore has to run before any glyph is placed.
    Allocate(4, 4, x, y);
    for (int r = 0; r < 4; ++r)
        std::memset(&pixels_[static_cast<std::size_t>(y + r) * size_ + x], 0xFF, 4);
    MarkDirty(y, y + 4);
}

// Slot pointers handed out by Get dangle after this. The shelves are cleared before ReserveWhite
// so that the white block returns to the corner.
void GlyphAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelves_.clear();
    nextShelfY_ = 0;
    slots_.clear();
    ++generation_;
    ReserveWhite();
    MarkDirty(0, size_);
}

void GlyphAtlas::MarkDirty(int top, int bottom) {
    // An empty range means nothing is dirty. Merging with it would pull in the 0 left by
    // MarkUploaded and stretch the upload to row 0.
    if (dirtyTop_ >= dirtyBottom_) {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    } else {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
}

void GlyphAtlas::MarkUploaded() {
    dirtyTop_ = dirtyBottom_ = 0;
    resized_ = false;
}

bool GlyphAtlas::Allocate(int w, int h, int& outX, int& outY) {
    // The lowest shelf that is tall enough without wasting much of its height.
    Shelf* best = nullptr;
    // For h = 13 a shelf 13 to 19 high qualifies (13 + 4 + 2), provided that w still fits at its
    // right end.
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= size_ &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // Shelf heights are rounded up so that nearby sizes share them.
        const int height = (h + 3) & ~3;
        // A height of 13 was rounded to 16 above, and that rounded height has to fit below the
        // last shelf.
        if (nextShelfY_ + height > size_ || w > size_) return false;
        shelves_.push_back({nextShelfY_, height, 0});
        nextShelfY_ += height;
        best = &shelves_.back();
    }
    outX = best->x;
    outY = best->y;
    best->x += w;
    return true;
}

bool GlyphAtlas::Grow() {
    if (size_ * 2 > maxSize_) return false;
    const int newSize = size_ * 2;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(newSize) * newSize, 0);
    // The row stride changes, so rows are copied one by one. Glyphs keep their texel positions,
    // and the slots stay valid.
    for (int r = 0; r < size_; ++r)
        std::memcpy(&grown[static_cast<std::size_t>(r) * newSize],
                    &pixels_[static_cast<std::size_t>(r) * size_], static_cast<std::size_t>(size_));
    pixels_.swap(grown);
    size_ = newSize;  // existing shelves simply become longer
    resized_ = true;
    ++generation_;
    MarkDirty(0, size_);
    return true;
}

const GlyphSlot* GlyphAtlas::Get(int face, int px, std::uint32_t glyph) {
    face = faces_.Usable(face);
    px = std::clamp(px, 1, kMaxRasterPx);
    // The fields cannot overlap: the glyph fills the low 32 bits, and px, clamped to 256, stays
    // well below bit 48.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(px) << 32) | glyph;
    auto it = slots_.find(key);
    if (it != slots_.end()) return &it->second;

    GlyphSlot slot;
    FT_Face ft = faces_.face(face);
    if (ft) {
        if (facePx_[face] != px) {
            FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px));
            facePx_[face] = px;
        }
        if (FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_LIGHT) == 0 &&
            FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            ++rasterised_;
            const FT_Bitmap& bmp = ft->glyph->bitmap;
            slot.width = static_cast<int>(bmp.width);
            slot.height = static_cast<int>(bmp.rows);
            slot.left = ft->glyph->bitmap_left;
            slot.top = ft->glyph->bitmap_top;
            if (slot.width > 0 && slot.height > 0) {
                int x = 0, y = 0;
                const int w = slot.width + 2 * kPadding, h = slot.height + 2 * kPadding;
                // Room is found before any pixel pointer is taken, because Grow swaps the buffer
                // and changes its stride. A failure stores no slot, so the glyph is tried again on
                // the next call.
                while (!Allocate(w, h, x, y)) {
                    if (!Grow()) {
                        overflowed_ = true;
                        return nullptr;
                    }
                }
                slot.x = x + kPadding;
                slot.y = y + kPadding;
                for (int r = 0; r < slot.height; ++r) {
                    // Rows are stepped by pitch, since a bitmap row may take more bytes than its
                    // visible width.
                    const unsigned char* src =
                        bmp.buffer + static_cast<std::ptrdiff_t>(r) * bmp.pitch;
                    std::uint8_t* dst =
                        &pixels_[static_cast<std::size_t>(slot.y + r) * size_ + slot.x];
                    if (bmp.pixel_mode == FT_PIXEL_MODE_MONO) {
                        // One bit per pixel, highest bit first: column 10 reads byte 1 with mask
                        // 0x20.
                        for (int c = 0; c < slot.width; ++c)
                            dst[c] = (src[c >> 3] & (0x80 >> (c & 7))) ? 0xFF : 0;
                    } else {
                        std::memcpy(dst, src, static_cast<std::size_t>(slot.width));
                    }
                }
                MarkDirty(y, y + h);
            }
        }
    }
    // Glyphs without a bitmap, such as a blank, are stored with zero size, so they are not loaded
    // again.
    return &slots_.emplace(key, slot).first->second;
}

}  // namespace sk
