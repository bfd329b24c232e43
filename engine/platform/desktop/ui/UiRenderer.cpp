/*
 * Turns the canvases in an engine's object tree into one list of triangles and draws it with
 * OpenGL in as few calls as the draw order allows. Prepare picks the outermost canvases and walks
 * each one recursively; images and labels append to shared vertex, index and command arrays, whose
 * contents are then added to a frame signature. DrawPrepared sends that frame: commands are
 * regrouped into draws, the arrays are uploaded, and the GL state it changed is put back. Init
 * must have succeeded first with the GL context current, otherwise Prepare leaves nothing to draw.
 * A prepared frame is sent at most once, and Draw does both halves in one go.
 */
#include "engine/platform/desktop/ui/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/FrameSignature.h"
#include "engine/platform/desktop/Gl.h"
#include "engine/platform/desktop/GlObjects.h"
#include "engine/platform/desktop/GlShader.h"
#include "engine/platform/desktop/ui/FontFaces.h"
#include "engine/platform/desktop/ui/GlyphAtlas.h"
#include "engine/platform/desktop/ui/SpriteTextures.h"
#include "engine/platform/desktop/ui/TextLayout.h"
#include "engine/platform/desktop/ui/UiShaders.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace sk {
namespace {

// One corner of a quad or polygon. Everything that varies per element travels in the vertices, so
// elements of different colour, size or radius can share a draw call. Init describes this layout
// to GL by offset, so a change here needs the matching change there.
struct Vertex {
    float x, y;  // framebuffer pixels
    float u, v;  // atlas texels, or 0..1 of a sprite
    std::uint8_t r, g, b, a;
    float lx, ly;  // from the element's centre, pixels
    float hx, hy;  // half size of the element, pixels
    float radius;  // corner radius, pixels
    float flags;   // kFlagSprite + kFlagGrey
};
// Ten floats and four colour bytes make 10 * 4 + 4 = 44, so there is no padding. Prepare also
// depends on that: it adds the raw bytes to the signature, and padding would bring in
// indeterminate values.
static_assert(sizeof(Vertex) == 44, "vertex layout is shared with the shader");

// The flags are added up, not or-ed, because they travel as a float: 0, 1, 2 or 3. A value of at
// least kFlagGrey therefore means grey, with or without a sprite.
constexpr float kFlagSprite = 1.0f;
constexpr float kFlagGrey = 2.0f;
constexpr float kPi = 3.14159265358979f;

// A mask area in whole framebuffer pixels, in the form glScissor takes, with x and y at the lower
// left. Equality decides whether quads may share a batch.
struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ClipRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
};

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Areas that do not meet give a zero size, not a negative one: {0, 0, 100, 100} with {120, 10,
    // 50, 50} has x0 = 120 and x1 = 100, so the width becomes 0 and empty() holds.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Screen pixels to framebuffer pixels, with the rotations of the elements above.
struct Affine {
    // The columns (a, b) and (c, d) are where the x and y axes land, and (tx, ty) is where the
    // origin lands. The defaults are the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // While this is false the map only scales and shifts, so a box stays upright and its min and
    // max corners describe it fully. DrawImage and EmitRect take shortcuts on that basis.
    bool rotated = false;
    glm::vec2 operator()(glm::vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
};

// m after n.
Affine Compose(const Affine& m, const Affine& n) {
    Affine r;
    r.a = m.a * n.a + m.c * n.b;
    r.b = m.b * n.a + m.d * n.b;
    r.c = m.a * n.c + m.c * n.d;
    r.d = m.b * n.c + m.d * n.d;
    // The shift of n goes through m as well, since n is applied first; swapping the arguments
    // would turn elements about the wrong point.
    r.tx = m.a * n.tx + m.c * n.ty + m.tx;
    r.ty = m.b * n.tx + m.d * n.ty + m.ty;
    r.rotated = m.rotated || n.rotated;
    return r;
}

Affine RotationAbout(glm::vec2 p, float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    Affine r;
    r.a = cs, r.b = sn, r.c = -sn, r.d = cs;
    // The shift is chosen so that p maps to itself: rotate p about the origin, then add back the
    // difference. Positive angles turn counterclockwise with y pointing up.
    r.tx = p.x - (cs * p.x - sn * p.y);
    r.ty = p.y - (sn * p.x + cs * p.y);
    r.rotated = true;
    return r;
}

std::uint8_t Channel(float v) {
    // Clamping comes before the cast so that out-of-range colours saturate instead of wrapping.
    // Rounding is to nearest: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct Color8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

Color8 Pack(const glm::vec4& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The rectangle an element is drawn in: screen pixels, and how they map to the framebuffer.
struct ElementFrame {
    glm::vec2 origin{0.0f}, size{0.0f};  // screen pixels
    // Borrowed from the VisitState of the object being drawn, so a frame must not outlive that
    // call.
    const Affine* xf = nullptr;
    glm::vec2 halfPx{0.0f};  // half size in framebuffer pixels
    glm::vec4 uv{0.0f};      // u0 v0 u1 v1
    Color8 color;
    float radius = 0.0f;
    float flags = 0.0f;
};

}  // namespace

struct UiRenderer::Impl {
    // Declared before atlas and layout because members are initialised in declaration order and
    // both are built from it. Sharing the faces lets a face chosen by the layout be looked up in
    // the atlas.
    FontFaces& faces = FontFaces::Shared();
    GlyphAtlas atlas{faces};
    TextLayout layout{faces};
    SpriteTextures sprites;
    bool ready = false;

    // One program per variant (ui_shaders::kGlyph ...), linked when a batch first needs it.
    struct Program {
        GLuint id = 0;
        // -1 is what GL reports for a uniform the linked variant does not use, and setting
        // location -1 is silently ignored, so Submit can set both for every variant.
        GLint uViewportScale = -1, uAtlasTexel = -1;
        // Remembers a failed build so that it is not tried and logged again for each draw. Init
        // and Shutdown clear it.
        bool failed = false;
    };
    Program programs[ui_shaders::kVariantCount];
    GLuint vao = 0, vbo = 0, ibo = 0, atlasTexture = 0;
    // Handed to StreamBuffer with each upload and kept between frames; Init zeroes them along with
    // making new buffers.
    std::size_t vboBytes = 0, iboBytes = 0;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    struct Command {
        GLuint texture;  // sprite texture of a sprite batch, else 0
        ClipRect clip;
        // Start of the command's range in indices. No length is stored: the range ends where the
        // next command starts, or at the end of indices for the last one. Commands must therefore
        // stay in the order they were made.
        std::uint32_t first;
        unsigned features;  // the shader variant it needs
        float area;         // framebuffer pixels its quads cover, overlaps counted twice
    };
    std::vector<Command> commands;
    // The batches as sent: commands that need the same program, picture and mask drawn in
    // one call where nothing drawn between them overlaps them.
    struct Draw {
        unsigned features;
        GLuint texture;
        ClipRect clip;
        glm::vec2 lo, hi;  // bounds of everything in it, framebuffer pixels
        float area = 0.0f;
        std::uint32_t first = 0, count = 0;
        int head = -1;  // its newest command; nextInDraw leads to the older ones
    };
    std::vector<Draw> draws;
    // Two arrays parallel to commands. drawOf gives the draw a command went to, or -1 if it had no
    // indices; nextInDraw links the commands of one draw, newest first, and -1 ends the list.
    std::vector<int> drawOf, nextInDraw;  // per command
    std::vector<glm::vec2> commandLo, commandHi;
    // The values of indices reordered so that each draw is contiguous. They still number vertices
    // from the start of the vertex array, so the vertices themselves never have to move.
    std::vector<std::uint32_t> drawIndices;
    std::vector<Canvas*> canvases;

    // Laid-out text per label, reused while the label and its box stay the same.
    struct CachedText {
        std::string text;
        float fontSize = 0, fontSizeMin = 0, lineSpacing = 0, boxW = 0, boxH = 0, px = 0, minPx = 0;
        bool autoSize = false, wrap = false, bold = false;
        Label::Align align = Label::Align::Center;
        TextLayoutResult result;
        std::uint64_t lastFrame = 0;
    };
    // Keyed by address. An address may come to belong to another label, so an entry counts as a
    // hit only when its stored inputs match as well.
    std::unordered_map<const Label*, CachedText> texts;
    // Inline icons by number; null: no picture, drawn as a dot.
    std::unordered_map<int, const SpriteTextures::Texture*> icons;
    // Resource root the icons were looked up under; Icon empties the map when it changes.
    std::string iconRoot;

    // Counts the frames that were really built. It stamps cache entries in LayoutFor and drives
    // their removal in Prepare.
    std::uint64_t frame = 0;
    UiRenderer::Stats stats;

    // The frame being built.
    Engine* engine = nullptr;
    float sx = 1.0f, sy = 1.0f;  // framebuffer pixels per screen pixel
    // Mask of the object being visited. Use and DrawImage read it from here, so Visit sets it
    // before drawing anything.
    ClipRect clip;
    float scaleFactor = 1.0f;
    int quads = 0;
    int preparedWidth = 0, preparedHeight = 0;  // 0: nothing prepared

    // What a parent hands down. It is passed by value, so an object can change its copy for itself
    // and its children without affecting its siblings.
    struct VisitState {
        float alpha;
        ClipRect clip;
        Affine xf;
    };

    bool Init();
    void Shutdown();
    void Prepare(Engine& engine, int width, int height, FrameSignature& sig);
    void BuildFrame(int width, int height);
    void Visit(GameObject& object, VisitState state);
    void DrawImage(const Image& image, const RectTransform& rt, const VisitState& st);
    void DrawLabel(const Label& label, const RectTransform& rt, const VisitState& st);
    const TextLayoutResult& LayoutFor(const Label& label, float boxW, float boxH, float px,
                                      float minPx);
    const SpriteTextures::Texture* Icon(int number);

    void Use(GLuint texture, unsigned features, float area);
    const Program* ProgramFor(unsigned features);
    void EmitPolygon(const glm::vec2* n, int count, const ElementFrame& ef);
    void EmitRect(glm::vec2 min, glm::vec2 max, const glm::vec4& uv, Color8 color, float flags,
                  GLuint texture, const Affine& xf, float radius = 0.0f);
    void Merge();
    void Submit(int width, int height);
};

// ---- frame building ---------------------------------------------------------------------

// A quad this small rides along in a batch whose shader does more than it needs (a plain
// underline in a batch of text, a square box among rounded ones) rather than cost a draw
// of its own.
constexpr float kSmallArea = 2048.0f;

// The features a batch would need to take a quad as well, or nothing when the quad must
// start a batch of its own: a quad may pay for a little more shader than it needs, or an
// opaque quad be blended, while it is small; a batch drawn without blending takes only
// opaque quads.
std::optional<unsigned> Joined(unsigned batch, float batchArea, unsigned quad, float area) {
    using namespace ui_shaders;
    // With blending off a translucent quad would overwrite what lies beneath it, so it can never
    // enter an opaque batch, however small it is.
    if ((batch & kOpaque) && !(quad & kOpaque)) return std::nullopt;
    if ((quad & kOpaque) && !(batch & kOpaque)) {
        if (area > kSmallArea) return std::nullopt;
        // The quad is blended along with the rest of the batch. An opaque colour looks the same
        // either way, so only speed is given up.
        quad &= ~kOpaque;
    }
    const unsigned kind = quad & kKindMask, batchKind = batch & kKindMask;
    if (kind != batchKind) {
        // Sprites match neither of these cases, so they only ever join sprites. For size, a 64 by
        // 32 box is exactly 2048 pixels and still counts as small, while 46 by 46 is 2116 and does
        // not.
        const bool plainIntoGlyphs = kind == 0 && batchKind == kGlyph && area <= kSmallArea;
        const bool glyphsIntoPlain = kind == kGlyph && batchKind == 0 && batchArea <= kSmallArea;
        if (!plainIntoGlyphs && !glyphsIntoPlain) return std::nullopt;
    }
    if ((quad & kRound) != (batch & kRound)) {
        // The side without rounding pays for the dearer shader, so its area is what counts. A
        // rounded box of 10000 pixels may join a square batch of 1500, and the batch then becomes
        // a rounded one of 11500.
        const float paying = (quad & kRound) ? batchArea : area;
        if (paying > kSmallArea) return std::nullopt;
    }
    return batch | quad;
}

// Starts a batch where the shader, its picture, the mask or the blending must change.
void UiRenderer::Impl::Use(GLuint texture, unsigned features, float area) {
    // Only the newest command can be extended, which keeps the built order strictly back to front.
    // Reaching further back needs overlap tests and is left to Merge.
    if (!commands.empty() && commands.back().clip == clip && commands.back().texture == texture) {
        Command& last = commands.back();
        if (const auto joined = Joined(last.features, last.area, features, area)) {
            last.features = *joined;
            last.area += area;
            return;
        }
    }
    // The new command starts at the current end of indices, so callers must call Use before they
    // append the geometry that belongs to it.
    commands.push_back({texture, clip, static_cast<std::uint32_t>(indices.size()), features, area});
}

// A convex polygon given in fractions of the element's box, as a fan from its first point.
void UiRenderer::Impl::EmitPolygon(const glm::vec2* n, int count, const ElementFrame& ef) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = (*ef.xf)(ef.origin + n[i] * ef.size);
        // Measured from the centre of the whole element, not of the polygon. A partly filled image
        // therefore keeps its rounded corners where the full box has them, and the texture
        // coordinates likewise crop the picture instead of squeezing it.
        const glm::vec2 local = (n[i] - 0.5f) * ef.halfPx * 2.0f;
        vertices.push_back({p.x, p.y, ef.uv.x + n[i].x * (ef.uv.z - ef.uv.x),
                            ef.uv.y + n[i].y * (ef.uv.w - ef.uv.y), ef.color.r, ef.color.g,
                            ef.color.b, ef.color.a, local.x, local.y, ef.halfPx.x, ef.halfPx.y,
                            ef.radius, ef.flags});
    }
    // A polygon of count points gives count - 2 triangles, all sharing the first point; 4 points
    // give (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<std::uint32_t>(i));
        indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    ++quads;
}

// A box of text (glyph, underline, icon) from screen min to max. Unrotated boxes are moved
// onto whole framebuffer pixels so glyphs stay sharp.
void UiRenderer::Impl::EmitRect(glm::vec2 min, glm::vec2 max, const glm::vec4& uv, Color8 color,
                                float flags, GLuint texture, const Affine& xf, float radius) {
    glm::vec2 p[4];
    if (!xf.rotated) {
        glm::vec2 a = xf(min), b = xf(max);
        // One shift is applied to both corners, so the size does not change. For a = (10.3, 5.6)
        // and b = (18.3, 15.6) the shift is (-0.3, 0.4), giving (10, 6) and (18, 16). Rounding the
        // corners separately could stretch a glyph by a pixel.
        const glm::vec2 snap = glm::round(a) - a;
        a += snap, b += snap;
        p[0] = a, p[1] = {b.x, a.y}, p[2] = b, p[3] = {a.x, b.y};
    } else {
        p[0] = xf(min), p[1] = xf({max.x, min.y}), p[2] = xf(max), p[3] = xf({min.x, max.y});
    }
    // Only rounded boxes (the dots standing in for missing icons) need the shape.
    const float hx = glm::length(p[1] - p[0]) * 0.5f, hy = glm::length(p[3] - p[0]) * 0.5f;
    using namespace ui_shaders;
    // Underlines and dots point all four corners at a single texel of the atlas, so a uv box of no
    // extent marks a plain colour fill that needs no glyph shader.
    const bool white = uv.x == uv.z && uv.y == uv.w;
    unsigned features = texture ? kSprite : white ? 0u : kGlyph;
    if (radius > 0.0f) features |= kRound;
    if (flags >= kFlagGrey) features |= kGrey;
    // Must come before the vertices and indices are added, because a new command records the
    // current index count as its start. The area is width times height from the half sizes.
    Use(texture, features, 4.0f * hx * hy);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const float lx[4] = {-hx, hx, hx, -hx}, ly[4] = {-hy, -hy, hy, hy};
    const float us[4] = {uv.x, uv.z, uv.z, uv.x}, vs[4] = {uv.y, uv.y, uv.w, uv.w};
    for (int i = 0; i < 4; ++i)
        vertices.push_back({p[i].x, p[i].y, us[i], vs[i], color.r, color.g, color.b, color.a, lx[i],
                            ly[i], hx, hy, radius, flags});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ++quads;
}

void UiRenderer::Impl::DrawImage(const Image& image, const RectTransform& rt,
                                 const VisitState& st) {
    glm::vec4 color = image.color;
    color.a *= st.alpha;
    // Hidden images leave before sprites.Get, so a fully transparent image does not ask for its
    // picture.
    if (color.a <= 0.0f) return;
    Rect sr = rt.ScreenRect();
    if (sr.width <= 0.0f || sr.height <= 0.0f) return;

    ElementFrame ef;
    ef.xf = &st.xf;
    GLuint texture = 0;
    const float white = 2.0f;  // atlas texel of the opaque block
    ef.uv = {white, white, white, white};
    // When the sprite has no usable texture, the uv set above stays in place and the image is
    // drawn as a plain box in its own colour.
    if (image.sprite && !image.sprite->file.empty()) {
        const SpriteTextures::Texture& tex = sprites.Get(image.sprite->file);
        if (tex.id) {
            texture = tex.id;
            ef.uv = image.sprite->uv;
            ef.flags = kFlagSprite;
            if (image.preserveAspect) {
                glm::vec2 native = image.sprite->size;
                // Without a stated size the sprite's share of its texture is used: a quarter of a
                // 512 pixel wide texture counts as 128.
                if (native.x <= 0.0f || native.y <= 0.0f)
                    native = {tex.width * (ef.uv.z - ef.uv.x), tex.height * (ef.uv.w - ef.uv.y)};
                if (native.x > 0.0f && native.y > 0.0f) {
                    const float aspect = native.x / native.y;
                    // Shrinks the side that is too long and shares out the freed space by the
                    // pivot. A 2:1 sprite in a 300 by 100 box gets w = 200, and with pivot.x = 0.5
                    // it moves right by 50.
                    if (sr.width / sr.height > aspect) {
                        const float w = sr.height * aspect;
                        sr.x += (sr.width - w) * rt.pivot.x;
                        sr.width = w;
                    } else {
                        const float h = sr.width / aspect;
                        sr.y += (sr.height - h) * rt.pivot.y;
                        sr.height = h;
                    }
                }
            }
        }
    }
    // A rotated box skips this test, because its mapped min and max corners no longer bound it.
    // The scissor still cuts it when it is drawn.
    if (!st.xf.rotated) {
        // Off the clip area: nothing to draw.
        const glm::vec2 a = st.xf(sr.min()), b = st.xf(sr.max());
        if (b.x <= clip.x || b.y <= clip.y || a.x >= clip.x + clip.w || a.y >= clip.y + clip.h)
            return;
    }
    if (image.greyscale) ef.flags += kFlagGrey;
    ef.origin = sr.min();
    ef.size = {sr.width, sr.height};
    ef.halfPx = ef.size * glm::vec2(sx, sy) * 0.5f;
    ef.color = Pack(color);
    const Rect local = image.cornerRadius > 0.0f ? rt.rect() : Rect{};
    if (local.width > 0.0f && local.height > 0.0f) {
        // Framebuffer pixels per unit of the element's own rect, taking the smaller axis so the
        // corner stays circular. A rect 100 by 50 shown at 200 by 100 with sx = sy = 1 gives 2, so
        // a cornerRadius of 10 becomes 20 pixels, capped at half the shorter side.
        const float unitPx = std::min(sr.width / local.width * sx, sr.height / local.height * sy);
        ef.radius = std::min(image.cornerRadius * unitPx, std::min(ef.halfPx.x, ef.halfPx.y));
    }

    // Outline in fractions of the box, (0, 0) at the lower left. A radial fill needs at most 7
    // points: the centre, two edges and four corners.
    glm::vec2 n[8];
    int count = 0;  // stays 0 for a box
    glm::vec2 lo(0.0f), hi(1.0f);
    if (image.type == Image::Type::Filled) {
        // Straight fills only move one side of the box. At 0.25, origin 1 sets lo to 0.75 and
        // keeps the far quarter; other origins set hi to 0.25 and keep the near one. A radial fill
        // of 1 takes none of the branches below and stays a full box.
        const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            (image.fillOrigin == 1 ? lo.x : hi.x) = image.fillOrigin == 1 ? 1.0f - f : f;
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            (image.fillOrigin == 1 ? lo.y : hi.y) = image.fillOrigin == 1 ? 1.0f - f : f;
        } else if (f < 1.0f) {
            // Clockwise from the origin: 0 top, 1 right, 2 bottom, 3 left. Directions are
            // angles clockwise from straight up.
            const float start = static_cast<float>(((image.fillOrigin % 4) + 4) % 4) * 0.5f * kPi;
            const float sweep = f * 2.0f * kPi;
            // Follows a direction from the centre to the border of the unit box. Dividing by the
            // larger component makes that component reach exactly 0.5, so 45 degrees lands on the
            // corner (1, 1) and straight up on (0.5, 1).
            const auto edge = [](float angle) {
                const glm::vec2 d(std::sin(angle), std::cos(angle));
                return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
            };
            // A fan from the centre: the start edge, the corners passed, the end edge.
            n[0] = glm::vec2(0.5f);
            n[1] = edge(start);
            count = 2;
            float corners[4];
            int cornerCount = 0;
            for (int k = 0; k < 4; ++k) {
                // The corners lie at 45, 135, 225 and 315 degrees, clockwise from the top.
                const float c = 0.25f * kPi + static_cast<float>(k) * 0.5f * kPi;
                // Angle from the start edge to the corner, brought into 0 to 2 pi. The added 4 pi
                // keeps the argument positive, since fmod keeps the sign. Starting at the left
                // (1.5 pi), the top right corner gives 2.75 pi, which becomes 0.75 pi.
                const float rel = std::fmod(c - start + 4.0f * kPi, 2.0f * kPi);
                if (rel > 0.0f && rel < sweep) {
                    // Kept in order as they come in (at most four).
                    int at = cornerCount++;
                    // The corners come by absolute angle but are needed in sweep order, and these
                    // differ when the start is not at the top. From the right, the first corner
                    // tested lies 1.75 pi ahead and so ends up last.
                    while (at > 0 && corners[at - 1] > rel) {
                        corners[at] = corners[at - 1];
                        --at;
                    }
                    corners[at] = rel;
                }
            }
            for (int k = 0; k < cornerCount; ++k) n[count++] = edge(start + corners[k]);
            // With origin 0 and a fill of 0.5 the fan is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0),
            // (0.5, 0): the right half of the box.
            n[count++] = edge(start + sweep);
        }
    }
    if (count == 0) n[0] = lo, n[1] = {hi.x, lo.y}, n[2] = hi, n[3] = {lo.x, hi.y}, count = 4;
    using namespace ui_shaders;
    unsigned features = texture ? kSprite : 0u;
    if (ef.flags >= kFlagGrey) features |= kGrey;
    // A big square box of one opaque colour covers what lies under it: no blending.
    const float area = 4.0f * ef.halfPx.x * ef.halfPx.y;
    if (ef.radius > 0.0f)
        features |= kRound;
    else if (!texture && ef.color.a == 255 && area > kSmallArea)
        features |= kOpaque;
    Use(texture, features, area);
    EmitPolygon(n, count, ef);
}

const SpriteTextures::Texture* UiRenderer::Impl::Icon(int number) {
    // File lookups depend on the resource root, so changing it makes every remembered result
    // stale, including the misses.
    if (engine->resources.root() != iconRoot) {
        icons.clear();
        iconRoot = engine->resources.root();
    }
    auto it = icons.find(number);
    if (it != icons.end()) return it->second;
    const SpriteTextures::Texture* tex = nullptr;
    if (auto file = engine->resources.Resolve("sprites/icons/" + std::to_string(number))) {
        const SpriteTextures::Texture& t = sprites.Get(*file);
        if (t.id) tex = &t;
    }
    // A miss is stored as null too, so an absent icon is searched for once per root and not in
    // every frame.
    icons.emplace(number, tex);
    return tex;
}

const TextLayoutResult& UiRenderer::Impl::LayoutFor(const Label& label, float boxW, float boxH,
                                                    float px, float minPx) {
    // Creates an empty entry on first use. References into an unordered_map survive later
    // insertions, so the result stays valid while the label is drawn; entries are erased only
    // after the frame is built.
    CachedText& c = texts[&label];
    c.lastFrame = frame;
    // An entry that was just created has no fontPx and so never counts as a hit. A new layout
    // input must be both compared here and stored below, or labels would keep an outdated layout.
    if (c.result.fontPx > 0.0f && c.text == label.text() && c.fontSize == label.fontSize &&
        c.fontSizeMin == label.fontSizeMin && c.lineSpacing == label.lineSpacing &&
        c.boxW == boxW && c.boxH == boxH && c.px == px && c.minPx == minPx &&
        c.autoSize == label.autoSize && c.wrap == label.wrap && c.bold == label.bold &&
        c.align == label.alignment)
        return c.result;
    c.text = label.text();
    c.fontSize = label.fontSize;
    c.fontSizeMin = label.fontSizeMin;
    c.lineSpacing = label.lineSpacing;
    c.boxW = boxW, c.boxH = boxH, c.px = px, c.minPx = minPx;
    c.autoSize = label.autoSize, c.wrap = label.wrap, c.bold = label.bold;
    c.align = label.alignment;
    TextLayoutParams p;
    p.fontPx = px;
    p.minFontPx = minPx;
    p.autoSize = label.autoSize;
    p.wholeSizes = true;
    p.width = boxW;
    p.height = boxH;
    p.wrap = label.wrap;
    p.bold = label.bold;
    p.lineSpacing = label.lineSpacing;
    p.align = label.alignment;
    layout.Build(label.runs(), p, c.result);
    return c.result;
}

void UiRenderer::Impl::DrawLabel(const Label& label, const RectTransform& rt,
                                 const VisitState& st) {
    glm::vec4 base = label.color;
    base.a *= st.alpha;
    if (base.a <= 0.0f || label.text().empty() || label.fontSize <= 0.0f) return;
    const Rect local = rt.rect();
    const Rect sr = rt.ScreenRect();
    // Layout units are framebuffer pixels of the label at its own scale of 1.
    const float ppuX = scaleFactor * sx, ppuY = scaleFactor * sy;
    const float boxW = std::max(local.width, 0.0f) * ppuX,
                boxH = std::max(local.height, 0.0f) * ppuY;
    // Whole pixel sizes, at least 1, keep down the number of sizes the atlas has to hold. A
    // fontSize of 24 at scaleFactor 1.5 and sy = 1 gives 36.
    const float px = std::max(1.0f, std::round(label.fontSize * ppuY));
    const float minPx = std::max(1.0f, std::round(label.fontSizeMin * ppuY));
    const TextLayoutResult& text = LayoutFor(label, boxW, boxH, px, minPx);
    if (text.items.empty()) return;

    // Screen pixels per layout unit (the label's own scale and its parents').
    glm::vec2 k;
    if (local.width > 0.0f && local.height > 0.0f) {
        // Layout units already include sx, which the transform applies again later, so k takes it
        // out. A rect 100 wide at scaleFactor 2 and sx = 1.5 is laid out 300 wide; if it covers
        // 200 screen pixels, k is 2/3, and 2/3 * 1.5 = 1 framebuffer pixel per unit.
        k = {sr.width / boxW, sr.height / boxH};
    } else {
        // A box without area gives no ratio to divide by, so the scale is taken from the transform
        // directly.
        k = rt.canvasScale() / glm::vec2(sx, sy);
    }
    const glm::vec2 origin = sr.min();
    const Color8 plain = Pack(base);
    // Glyphs above the raster limit are drawn from a bitmap of the largest allowed size and
    // enlarged by g; text at twice the limit has g = 2. Slot measures are in bitmap pixels, so
    // each is multiplied by g.
    const int rasterPx = std::min(static_cast<int>(text.fontPx), GlyphAtlas::kMaxRasterPx);
    const float g = text.fontPx / static_cast<float>(rasterPx);
    const float white = 2.0f;
    for (const LaidItem& item : text.items) {
        Color8 color = plain;
        if (item.hasColor) {
            // A colour from the text replaces the label's colour but is still faded by its
            // opacity. Red is in the top byte: 0xFF000080 on a label at opacity 0.5 gives pure red
            // with alpha 128 / 255 * 0.5, stored as 64.
            color = {static_cast<std::uint8_t>(item.rgba >> 24),
                     static_cast<std::uint8_t>(item.rgba >> 16),
                     static_cast<std::uint8_t>(item.rgba >> 8),
                     Channel(static_cast<float>(item.rgba & 0xFF) / 255.0f * base.a)};
        }
        if (item.kind == LaidItem::Glyph) {
            const GlyphSlot* slot = atlas.Get(item.face, rasterPx, item.index);
            // Glyphs without pixels, such as spaces, need no quad. Nor can one be made when the
            // atlas returns no slot.
            if (!slot || slot->width == 0 || slot->height == 0) continue;
            const glm::vec2 lo(item.x + static_cast<float>(slot->left) * g,
                               item.y + static_cast<float>(slot->top - slot->height) * g);
            const glm::vec2 hi = lo + glm::vec2(slot->width, slot->height) * g;
            // The v coordinates are swapped: atlas rows run downwards while y points up here, so
            // the bottom of the quad takes the slot's last row.
            const glm::vec4 uv(slot->x, slot->y + slot->height, slot->x + slot->width, slot->y);
            EmitRect(origin + lo * k, origin + hi * k, uv, color, 0.0f, 0, st.xf);
        } else if (item.kind == LaidItem::Underline) {
            const glm::vec2 lo(item.x, item.y), hi(item.x + item.w, item.y + item.h);
            EmitRect(origin + lo * k, origin + hi * k, {white, white, white, white}, color, 0.0f, 0,
                     st.xf);
        } else {
            const glm::vec2 lo(item.x, item.y), hi(item.x + item.w, item.y + item.h);
            if (const SpriteTextures::Texture* tex = Icon(static_cast<int>(item.index))) {
                // Icons keep their own colours and take the label's opacity.
                EmitRect(origin + lo * k, origin + hi * k, {0, 0, 1, 1},
                         {255, 255, 255, Channel(base.a)}, kFlagSprite, tex->id, st.xf);
            } else {
                // Half the item's width in framebuffer pixels, which turns a square item into a
                // round dot.
                const float radius = item.w * 0.5f * std::min(k.x * sx, k.y * sy);
                EmitRect(origin + lo * k, origin + hi * k, {white, white, white, white}, color,
                         0.0f, 0, st.xf, radius);
            }
        }
    }
}

void UiRenderer::Impl::Visit(GameObject& object, VisitState st) {
    // Leaves out the whole subtree, not only this object.
    if (!object.activeInHierarchy()) return;
    const RectTransform* rt = nullptr;
    const Mask* mask = nullptr;
    bool hasGraphic = false;
    // The groups of one object multiply; one that ignores its parents drops what lies above.
    float groupAlpha = 1.0f;
    bool ignoreParents = false;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        // A component being destroyed may still be in the list, and it must not affect alpha,
        // masking or drawing.
        if (c->destroying()) continue;
        if (dynamic_cast<const Graphic*>(c)) {
            hasGraphic = true;
        } else if (auto* r = dynamic_cast<const RectTransform*>(c)) {
            rt = r;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
            if (group->enabled()) {
                groupAlpha *= std::clamp(group->alpha, 0.0f, 1.0f);
                ignoreParents = ignoreParents || group->ignoreParentGroups;
            }
        } else if (auto* m = dynamic_cast<const Mask*>(c)) {
            if (m->enabled()) mask = m;
        }
    }
    // Under a parent at 0.5, two groups of 0.8 and 0.5 give 0.2, or 0.4 if either of them ignores
    // its parents. The result is inherited by the children.
    st.alpha = ignoreParents ? groupAlpha : st.alpha * groupAlpha;
    if (rt) {
        const glm::quat& q = object.transform().localRotation;
        // The vector part of a quaternion is zero when there is no rotation. Leaving the transform
        // unrotated then keeps text snapped to pixels and images culled.
        if (std::abs(q.x) + std::abs(q.y) + std::abs(q.z) > 1e-6f) {
            // Turned about the pivot; only the turn in the screen plane shows.
            const glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
            const float angle = std::atan2(right.y, right.x);
            if (std::abs(angle) > 1e-6f) {
                const Rect sr = rt->ScreenRect();
                const glm::vec2 pivot = sr.min() + rt->pivot * glm::vec2(sr.width, sr.height);
                // The turn of this object is applied first and those of its ancestors after it, so
                // a child turns about its own pivot and is then carried along by its parents.
                st.xf = Compose(st.xf, RotationAbout(pivot, angle));
            }
        }
    }
    if (mask && rt) {
        // Scissor by the box of the mask as it lands on the framebuffer.
        const Rect sr = rt->ScreenRect();
        // Starts inside out so that the first corner sets both bounds. Under rotation this gives
        // the upright box around the mask, since a scissor cannot be tilted.
        glm::vec2 lo(1e9f), hi(-1e9f);
        const glm::vec2 corners[4] = {
            sr.min(), {sr.x + sr.width, sr.y}, sr.max(), {sr.x, sr.y + sr.height}};
        for (const glm::vec2& c : corners) {
            const glm::vec2 p = st.xf(c);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Both edges are rounded and the size is their difference, so masks that share an edge
        // meet without a gap. Edges at 10.4 and 20.6 give x = 10 and width 21 - 10 = 11.
        const ClipRect box{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)),
                           static_cast<int>(std::lround(hi.x) - std::lround(lo.x)),
                           static_cast<int>(std::lround(hi.y) - std::lround(lo.y))};
        // Intersecting with the inherited area means a nested mask can only narrow it. Once
        // nothing is left, neither the object nor its children can show, so the walk stops here.
        st.clip = Intersect(st.clip, box);
        if (st.clip.empty()) return;
    }
    clip = st.clip;
    // A mask with showMaskGraphic off hides every graphic on its own object, but its children are
    // still drawn, clipped to its box.
    if (hasGraphic && rt && !(mask && !mask->showMaskGraphic)) {
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            if (c->destroying() || !c->enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c))
                DrawImage(*image, *rt, st);
            else if (auto* label = dynamic_cast<const Label*>(c))
                DrawLabel(*label, *rt, st);
        }
    }
    // Children come after their parent's graphics, and later siblings after earlier ones, which
    // makes the later ones appear on top.
    for (const auto& child : object.children()) Visit(*child, st);
    clip = st.clip;
}

void UiRenderer::Impl::BuildFrame(int width, int height) {
    // Clearing keeps the capacity, so later frames of similar size need no new allocations.
    vertices.clear();
    indices.clear();
    commands.clear();
    quads = 0;
    const ClipRect full{0, 0, width, height};
    for (Canvas* canvas : canvases) {
        // Canvases nested inside this one are walked as ordinary objects, so their labels also use
        // this factor.
        scaleFactor = canvas->scaleFactor();
        VisitState st{1.0f, full, Affine{}};
        // Every path starts with the scale from screen to framebuffer pixels; rotations found on
        // the way down are composed under it.
        st.xf.a = sx;
        st.xf.d = sy;
        clip = full;
        Visit(canvas->gameObject(), st);
    }
}

// ---- GL ---------------------------------------------------------------------------------

// Links the variant on first use; leaves it bound. Null when it does not build.
const UiRenderer::Impl::Program* UiRenderer::Impl::ProgramFor(unsigned features) {
    using namespace ui_shaders;
    // The source below depends on the sprite, glyph, round and grey bits only. Blending is GL
    // state, which Submit switches.
    Program& p = programs[features % kVariantCount];
    if (p.failed) return nullptr;
    if (!p.id) {
        std::string header = gl::IsEs() ? kEmbeddedHeader : kDesktopHeader;
        if (features & kSprite)
            header += "#define SPRITE 1\n";
        else if (features & kGlyph)
            header += "#define GLYPH 1\n";
        if (features & kRound) header += "#define ROUND 1\n";
        if (features & kGrey) header += "#define GREY 1\n";
        std::string error;
        p.id = gl::LinkProgram(header + kVertex, header + kFragment, error);
        if (!p.id) {
            Log::Error("ui: shader did not build: " + error);
            p.failed = true;
            return nullptr;
        }
        glUseProgram(p.id);
        p.uViewportScale = glGetUniformLocation(p.id, "uViewportScale");
        p.uAtlasTexel = glGetUniformLocation(p.id, "uAtlasTexel");
        // Uniforms are stored in the program, so these sampler units are set once, while it is
        // bound. They match Submit, which has unit 0 active when it uploads the atlas and binds
        // sprites on unit 1.
        glUniform1i(glGetUniformLocation(p.id, "uAtlas"), 0);
        glUniform1i(glGetUniformLocation(p.id, "uSprite"), 1);
        return &p;
    }
    glUseProgram(p.id);
    return &p;
}

bool UiRenderer::Impl::Init() {
    // Safe to repeat: once ready, a further call changes nothing. After a failed attempt, ready is
    // still false, so a later call tries again from the start.
    if (ready) return true;
    GLint previousProgram = 0, previousVao = 0, previousBuffer = 0, previousTexture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    // The plain box tells whether this context runs the interface at all.
    for (Program& p : programs) p = Program{};
    // Variant 0 has none of the feature defines. If it fails, only the current program can have
    // changed by then, so that is all that is put back.
    if (!ProgramFor(0)) {
        glUseProgram(static_cast<GLuint>(previousProgram));
        return false;
    }

    gl::CreateVertexArray(vao, vbo, ibo);
    // Attribute 3 spans lx, ly, hx and hy, and attribute 4 spans radius and flags, each pair or
    // group being adjacent in Vertex. The colour bytes are normalised, so the shader sees 0..1.
    gl::SetVertexLayout(sizeof(Vertex), {{0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x)},
                                         {1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u)},
                                         {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, r)},
                                         {3, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, lx)},
                                         {4, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, radius)}});

    GLint maxTexture = 4096;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // The atlas may grow to 4096 at most, or less where the driver allows less.
    atlas.SetMaxSize(std::min(4096, static_cast<int>(maxTexture)));
    atlasTexture = gl::CreateTexture(GL_LINEAR, GL_CLAMP_TO_EDGE);

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glBindVertexArray(static_cast<GLuint>(previousVao));
    // Restored separately because the array buffer binding is not part of the vertex array object.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
    glUseProgram(static_cast<GLuint>(previousProgram));
    // The texture is (re)made at the first upload.
    atlas.Reset();
    atlas.ForceFullUpload();
    vboBytes = iboBytes = 0;
    ready = true;
    return true;
}

void UiRenderer::Impl::Shutdown() {
    if (!ready) return;
    // Has to happen together with emptying icons, which holds pointers to textures owned by
    // sprites. The deletions below need the GL context to be current.
    sprites.Clear();
    icons.clear();
    texts.clear();
    glDeleteTextures(1, &atlasTexture);
    gl::DeleteVertexArray(vao, vbo, ibo);
    for (Program& p : programs) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
    atlasTexture = 0;
    ready = false;
}

void UiRenderer::Impl::Prepare(Engine& eng, int width, int height, FrameSignature& sig) {
    const auto started = std::chrono::steady_clock::now();
    stats = UiRenderer::Stats{};
    // Withdraws any earlier frame first, so after an early return DrawPrepared draws nothing
    // instead of something outdated.
    preparedWidth = preparedHeight = 0;
    if (!ready || width <= 0 || height <= 0) return;
    engine = &eng;
    ++frame;
    // Framebuffer pixels per screen pixel: a framebuffer 2000 wide for a screen of 1000 gives 2.
    // An unknown screen size counts as 1 to 1.
    sx = eng.device.screenWidth > 0
             ? static_cast<float>(width) / static_cast<float>(eng.device.screenWidth)
             : 1.0f;
    sy = eng.device.screenHeight > 0
             ? static_cast<float>(height) / static_cast<float>(eng.device.screenHeight)
             : 1.0f;

    // Top canvases only: a canvas inside another is drawn in place with its parent's.
    canvases.clear();
    for (const auto& root : eng.roots()) root->GetComponentsInChildren(canvases, false);
    // A canvas found under another would otherwise be drawn twice, once by its ancestor's walk and
    // once by its own. The ancestor counts even when its Canvas is not enabled.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](Canvas* c) {
                                      if (!c->isActiveAndEnabled()) return true;
                                      for (GameObject* p = c->gameObject().parent(); p;
                                           p = p->parent())
                                          if (p->GetComponent<Canvas>()) return true;
                                      return false;
                                  }),
                   canvases.end());
    // Stable, and unlike stable_sort it needs no scratch memory: there are only a few.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder;
             --j)
            std::swap(canvases[j - 1], canvases[j]);

    // A full atlas is emptied once and the frame built again with only what it shows.
    atlas.ClearOverflow();
    BuildFrame(width, height);
    if (atlas.overflowed()) {
        Log::Warn("ui: glyph atlas full; starting it afresh");
        // Emptying the atlas invalidates the places already written into the vertices, so the
        // whole frame is rebuilt, not just the labels that failed. This happens once per frame at
        // most, so a frame too large for the atlas cannot loop.
        atlas.Reset();
        atlas.ClearOverflow();
        BuildFrame(width, height);
    }
    // Forget the layouts of labels not drawn for a while.
    if (frame % 120 == 0)
        for (auto it = texts.begin(); it != texts.end();)
            it = frame - it->second.lastFrame > 120 ? texts.erase(it) : std::next(it);

    // The built frame is exactly what Submit sends: its vertices (rects, colours, alpha,
    // glyphs' atlas places), indices, and per batch the sprite texture and the mask.
    sig.Add(vertices.data(), vertices.size() * sizeof(Vertex));
    sig.Add(indices.data(), indices.size() * sizeof(std::uint32_t));
    for (const Command& c : commands) {
        sig.Add(c.texture);
        sig.Add(c.clip);
        sig.Add(c.first);
    }
    // Glyph positions are stored in texels and divided by the atlas size in the shader, so the
    // same vertices show something else when that size changes.
    sig.Add(atlas.size());
    // Set last, because a width above zero is what tells DrawPrepared that a complete frame is
    // waiting.
    preparedWidth = width;
    preparedHeight = height;
    stats.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    stats.quads = quads;
    stats.vertices = static_cast<int>(vertices.size());
    stats.glyphsRasterised = atlas.rasterisedCount();
    stats.atlasSize = atlas.size();
    stats.cpuMilliseconds = stats.buildMilliseconds;
}

// Draw order only matters where pixels overlap: a command may join an earlier batch of
// the same program, picture and mask when nothing drawn after that batch touches it.
void UiRenderer::Impl::Merge() {
    using namespace ui_shaders;
    draws.clear();
    drawOf.assign(commands.size(), -1);
    nextInDraw.assign(commands.size(), -1);
    commandLo.resize(commands.size());
    commandHi.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& cmd = commands[i];
        const std::uint32_t end = i + 1 < commands.size()
                                      ? commands[i + 1].first
                                      : static_cast<std::uint32_t>(indices.size());
        // A command without triangles joins no draw; its drawOf stays -1 and the copying below
        // skips it.
        if (end <= cmd.first) continue;
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (std::uint32_t k = cmd.first; k < end; ++k) {
            const Vertex& v = vertices[indices[k]];
            lo = glm::min(lo, glm::vec2(v.x, v.y));
            hi = glm::max(hi, glm::vec2(v.x, v.y));
        }
        commandLo[i] = lo;
        commandHi[i] = hi;
        // Touching edges share no pixel centre, so they do not overlap.
        const auto overlaps = [&](glm::vec2 a, glm::vec2 b) {
            return lo.x < b.x && a.x < hi.x && lo.y < b.y && a.y < hi.y;
        };
        int into = -1;
        unsigned features = cmd.features;
        // Scans from the newest draw backwards. With text A, sprite B and text C, where C lies
        // clear of B, the scan passes B and reaches A, so C joins A and two draws remain. If C
        // touched B, the scan would stop there and C would get a draw of its own.
        for (int d = static_cast<int>(draws.size()) - 1; d >= 0; --d) {
            const Draw& other = draws[static_cast<std::size_t>(d)];
            // The earliest batch it can reach, so what comes after it can follow it there;
            // it may not pass one it overlaps.
            if (other.texture == cmd.texture && other.clip == cmd.clip) {
                if (const auto joined =
                        Joined(other.features, other.area, cmd.features, cmd.area)) {
                    // Joining is tried before the overlap test because a command may join a draw
                    // it overlaps: within one call later triangles still land on top. It just
                    // cannot go further back than that draw.
                    into = d;
                    features = *joined;
                }
            }
            // The draw's overall bounds are a cheap first test. They can include empty space
            // between distant commands, so a hit is confirmed against each command before it
            // blocks.
            if (!overlaps(other.lo, other.hi)) continue;
            bool blocked = false;
            for (int c = other.head; c >= 0 && !blocked;
                 c = nextInDraw[static_cast<std::size_t>(c)])
                blocked = overlaps(commandLo[static_cast<std::size_t>(c)],
                                   commandHi[static_cast<std::size_t>(c)]);
            if (blocked) break;
        }
        if (into < 0) {
            draws.push_back({cmd.features, cmd.texture, cmd.clip, lo, hi, cmd.area});
            into = static_cast<int>(draws.size()) - 1;
        } else {
            Draw& d = draws[static_cast<std::size_t>(into)];
            d.features = features;
            d.area += cmd.area;
            d.lo = glm::min(d.lo, lo);
            d.hi = glm::max(d.hi, hi);
        }
        // Looked up again by index, since push_back may have moved the draws.
        Draw& d = draws[static_cast<std::size_t>(into)];
        d.count += end - cmd.first;
        // Commands of a draw listed newest first.
        nextInDraw[i] = d.head;
        d.head = static_cast<int>(i);
        drawOf[i] = into;
    }
    // Each batch's indices together, its commands in their order.
    std::uint32_t at = 0;
    for (Draw& d : draws) {
        // Each draw starts where the one before it ended: counts of 12 and 6 give starts of 0 and
        // 12. The count is then zeroed to serve as the write position during the copy and is back
        // at its full value afterwards.
        d.first = at;
        at += d.count;
        d.count = 0;
    }
    drawIndices.resize(indices.size());
    // Going through the commands in their original order keeps overlapping quads within one draw
    // stacked as they were built.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (drawOf[i] < 0) continue;
        Draw& d = draws[static_cast<std::size_t>(drawOf[i])];
        const std::uint32_t end = i + 1 < commands.size()
                                      ? commands[i + 1].first
                                      : static_cast<std::uint32_t>(indices.size());
        std::copy(indices.begin() + commands[i].first, indices.begin() + end,
                  drawIndices.begin() + d.first + d.count);
        d.count += end - commands[i].first;
    }
}

void UiRenderer::Impl::Submit(int width, int height) {
    if (indices.empty()) return;
    Merge();

    // What the 3D pass left bound and switched; put back afterwards.
    GLint program0 = 0, vao0 = 0, buffer0 = 0, activeTexture0 = 0, texture0[2] = {0, 0};
    GLint viewport0[4], scissor0[4];
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcA = 0, blendDstA = 0, blendEqRgb = 0,
          blendEqA = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao0);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer0);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture0);
    // The 2D texture binding belongs to the active unit, so each unit has to be selected before it
    // can be read. Unit 0 comes last and is still active for the atlas upload.
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0[1]);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0[0]);
    glGetIntegerv(GL_VIEWPORT, viewport0);
    glGetIntegerv(GL_SCISSOR_BOX, scissor0);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstA);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqA);
    const GLboolean blend0 = glIsEnabled(GL_BLEND), depth0 = glIsEnabled(GL_DEPTH_TEST),
                    cull0 = glIsEnabled(GL_CULL_FACE), scissorOn0 = glIsEnabled(GL_SCISSOR_TEST),
                    stencil0 = glIsEnabled(GL_STENCIL_TEST);

    // Glyphs added this frame.
    gl::UploadAtlas(atlas, atlasTexture);

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::StreamBuffer(GL_ARRAY_BUFFER, vboBytes, 64 * 1024, vertices.data(),
                     vertices.size() * sizeof(Vertex));
    // The index buffer binding belongs to the vertex array, so vao has to be bound before this
    // upload.
    gl::StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, iboBytes, 16 * 1024, drawIndices.data(),
                     drawIndices.size() * sizeof(std::uint32_t));

    glViewport(0, 0, width, height);
    gl::BlendOver();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);

    GLuint boundSprite = 0;
    // Unit 1 stays active through the loop, so changing sprites leaves the binding on unit 0
    // alone.
    glActiveTexture(GL_TEXTURE1);
    // No draw has a negative clip, so the first one always sets the scissor.
    ClipRect scissor{-1, -1, -1, -1};
    int batches = 0;
    const Program* bound = nullptr;
    // Tracked per call, not per program, because the framebuffer and the atlas can change size
    // between frames.
    bool uniformsSet[ui_shaders::kVariantCount] = {};
    // The loop counts on BlendOver having left GL_BLEND switched on.
    bool blending = true;
    for (const Draw& cmd : draws) {
        // Opaque quads overwrite: the rasteriser then need not read what lies under them.
        const bool blend = !(cmd.features & ui_shaders::kOpaque);
        if (blend != blending) {
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blending = blend;
        }
        const unsigned variant = cmd.features % ui_shaders::kVariantCount;
        if (!bound || bound != &programs[variant]) {
            bound = ProgramFor(variant);
            // A variant that does not build loses only its own draws. bound is null afterwards, so
            // the next draw selects its program anew.
            if (!bound) continue;
            if (!uniformsSet[variant]) {
                // Clip space is 2 units wide, so 2 / width is the size of one pixel in it.
                glUniform2f(bound->uViewportScale, 2.0f / static_cast<float>(width),
                            2.0f / static_cast<float>(height));
                glUniform2f(bound->uAtlasTexel, 1.0f / static_cast<float>(atlas.size()),
                            1.0f / static_cast<float>(atlas.size()));
                uniformsSet[variant] = true;
            }
        }
        if (cmd.texture && cmd.texture != boundSprite) {
            glBindTexture(GL_TEXTURE_2D, cmd.texture);
            boundSprite = cmd.texture;
        }
        if (!(cmd.clip == scissor)) {
            glScissor(cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h);
            scissor = cmd.clip;
        }
        // With an index buffer bound, the pointer argument is a byte offset into it: the first
        // index times 4.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.first) *
                                                     sizeof(std::uint32_t)));
        ++batches;
    }
    stats.batches = batches;

    // Unit 1 is still active here, so its texture goes back first and unit 0 follows. Rebinding
    // vao0 also brings back the index buffer that belongs to it.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0[1]));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0[0]));
    glActiveTexture(static_cast<GLenum>(activeTexture0));
    glBindVertexArray(static_cast<GLuint>(vao0));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer0));
    glUseProgram(static_cast<GLuint>(program0));
    glViewport(viewport0[0], viewport0[1], viewport0[2], viewport0[3]);
    glScissor(scissor0[0], scissor0[1], scissor0[2], scissor0[3]);
    glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqA));
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                        static_cast<GLenum>(blendSrcA), static_cast<GLenum>(blendDstA));
    const auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_BLEND, blend0);
    restore(GL_DEPTH_TEST, depth0);
    restore(GL_CULL_FACE, cull0);
    restore(GL_SCISSOR_TEST, scissorOn0);
    restore(GL_STENCIL_TEST, stencil0);
}

// ---- public face ------------------------------------------------------------------------

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it. It does not call Shutdown,
// which is what deletes the programs, buffers and atlas texture, so the owner calls that first.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::Init() {
    return impl_->Init();
}
// For callers that draw every frame and have no use for the signature.
void UiRenderer::Draw(Engine& engine, int framebufferWidth, int framebufferHeight) {
    FrameSignature ignored;
    Prepare(engine, framebufferWidth, framebufferHeight, ignored);
    DrawPrepared();
}
void UiRenderer::Prepare(Engine& engine, int framebufferWidth, int framebufferHeight,
                         FrameSignature& signature) {
    impl_->Prepare(engine, framebufferWidth, framebufferHeight, signature);
}
void UiRenderer::DrawPrepared() {
    if (impl_->preparedWidth <= 0) return;
    const auto started = std::chrono::steady_clock::now();
    impl_->Submit(impl_->preparedWidth, impl_->preparedHeight);
    // Uses up the frame, so a second call without a new Prepare draws nothing.
    impl_->preparedWidth = impl_->preparedHeight = 0;
    // Adds the time for merging and sending to the build time that Prepare stored.
    impl_->stats.cpuMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}
void UiRenderer::Shutdown() {
    impl_->Shutdown();
}
const UiRenderer::Stats& UiRenderer::stats() const {
    return impl_->stats;
}

glm::vec2 UiRenderer::MeasureText(std::string_view richText, float fontSize, bool bold,
                                  float maxWidth, float lineSpacing) {
    // Uses a layout of its own, so measuring neither reads nor disturbs the cached label layouts.
    TextLayout measure(FontFaces::Shared());
    return measure.Measure(ParseRichText(richText), fontSize, bold, maxWidth, lineSpacing);
}

}  // namespace sk
