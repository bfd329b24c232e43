/*
 * Draws the engine's world-space sprites and texts as textured quads over the 3D picture. Prepare
 * chooses the camera, gathers what its culling mask admits, turns it into world-space quads and
 * feeds a signature of the frame; DrawPrepared then sorts the quads into batches and draws them,
 * once per prepared frame. Draw runs both in a row. Init must have succeeded first, or Prepare
 * leaves nothing to draw. Text layouts, sprite looks and the glyph atlas outlive a frame, while
 * the quads and the looks' numbering are built anew for each one.
 */
#include "engine/platform/desktop/World2DRenderer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <iterator>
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
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui2d/Sprite2D.h"
#include "engine/ui2d/Text2D.h"
#include "engine/ui2d/World2DRegistry.h"

namespace sk {
namespace {

// Positions are already in world space, so one draw call can cover many objects without a matrix
// for each.
struct Vertex {
    float x, y, z;
    float u, v;  // texels of the glyph atlas, or 0..1 of a picture
    std::uint8_t r, g, b, a;
};
// Five floats take 20 bytes and the colour 4, which leaves no padding. Prepare also adds the raw
// bytes to the frame signature, where padding would bring in undefined values.
static_assert(sizeof(Vertex) == 24, "vertex layout is shared with the shader");

// Colour, shade and fog per vertex; the fragment stage samples once and mixes.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec2 u_uvScale;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
    v_uv = a_uv * u_uvScale;
    v_color = a_color;
    float dist = length(u_cameraPos - a_position);
    v_fog = u_fog.z * clamp((dist - u_fog.x) * u_fog.y, 0.0, 1.0);
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Coverage textures (glyphs, plain boxes, the glow) hold opacity in red only.
const char* kFragment = R"(
uniform sampler2D u_texture;
uniform float u_coverage;
uniform vec3 u_fogColor;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    vec4 c = u_coverage > 0.5 ? vec4(v_color.rgb, v_color.a * t.r) : t * v_color;
    o_color = vec4(mix(c.rgb, u_fogColor, v_fog), c.a);
}
)";

constexpr int kGlowSize = 64;
// Raster sizes a world text snaps to, so a moving camera rasterises few sizes.
constexpr int kRasterSizes[] = {8,  10, 12, 14, 16, 20, 24,  28, 32,
                                40, 48, 56, 64, 80, 96, 112, 128};
// Frames a text's layout is kept after it was last drawn.
constexpr std::uint64_t kLayoutKeepFrames = 120;

// Values outside 0..1 are cut off, the rest rounded to the nearest step: 0.5 gives 127.5 and so
// 128, and 1.7 gives 255.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Finds the word anywhere and in either case, so "SoftGlow" matches. Only the name's letters are
// lowered, so kWord must stay in lower case. The end is taken one short to leave out the closing
// zero of the array, which would otherwise have to match too.
bool MentionsGlow(const std::string& name) {
    static constexpr char kWord[] = "glow";
    const auto hit = std::search(
        name.begin(), name.end(), std::begin(kWord), std::end(kWord) - 1,
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return hit != name.end();
}

// Takes the first size that needs at most 10% enlargement, which relies on the table rising: 17 px
// gives 16 (limit 17.6), 18 px gives 20. Above 140.8 px the answer stays 128 and the glyphs are
// magnified.
int SnapRasterSize(float px) {
    for (int size : kRasterSizes)
        if (px <= static_cast<float>(size) * 1.1f) return size;
    return kRasterSizes[std::size(kRasterSizes) - 1];
}

// The planes of the view volume, for culling spheres.
struct Frustum {
    // The xyz part is a normal pointing into the volume, w its offset; in order left, right,
    // bottom, top, near, far.
    glm::vec4 planes[6];
    // A point is inside when its clip x, y and z each lie between -w and w. Each of these six
    // conditions is a sum or difference of two matrix rows, which gives the planes directly in
    // world space when m is the view-projection matrix.
    explicit Frustum(const glm::mat4& m) {
        glm::vec4 row[4];
        // glm indexes by column first, so a row has to be gathered across the four columns.
        for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = row[3] + row[i];
            planes[2 * i + 1] = row[3] - row[i];
        }
        // With unit normals the plane equation yields a distance in world units, which Visible
        // needs to compare it with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane. One just outside a corner may
    // pass, which costs a needless quad but never hides something visible.
    bool Visible(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

}  // namespace

// Submit works from the elements, scratch vertices and view that Prepare left here and does not go
// back to the components. It does read the fog through the engine pointer, so the engine must live
// until the prepared frame is drawn.
struct World2DRenderer::Impl {
    // What a batch samples: the glyph atlas (also plain boxes), the glow, or a picture.
    struct Look {
        GLuint texture = 0;
        // True when red is an opacity for the vertex colour; false when the texture's own colours
        // are multiplied by it.
        bool coverage = false;
        bool atlasTexels = false;  // uv in atlas texels, scaled in the shader
    };
    // One sprite or text: its quads in scratch, drawn far to near within its batch.
    struct Element {
        int look = 0;
        // Measured along the camera's forward axis, not as a straight line to the eye.
        float distance = 0.0f;
        std::uint32_t firstVertex = 0, vertexCount = 0;
    };
    // Keeps one text's layout in em. Colour, character size and transform are left out because
    // AddText applies them afterwards, so changing them needs no new layout.
    struct CachedText {
        std::string text;
        Text2D::Anchor anchor = Text2D::Anchor::Center;
        TextLayoutResult layout;
        std::uint64_t lastFrame = 0;
    };
    // Must stay above atlas and layout: members are initialised in order of declaration, and both
    // are built from it.
    FontFaces& faces = FontFaces::Shared();
    GlyphAtlas atlas{faces, 512, 2048};
    TextLayout layout{faces};
    SpriteTextures pictures;
    bool ready = false;

    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, atlasTexture = 0, glowTexture = 0;
    GLint uViewProj = -1, uUvScale = -1, uCameraPos = -1, uFog = -1, uFogColor = -1, uCoverage = -1;
    // iboQuads is the number of quads the index buffer has room for.
    std::size_t vboBytes = 0, iboQuads = 0;

    std::vector<Look> looks;  // 0 atlas, 1 glow, then pictures as met this frame
    std::vector<Element> elements;
    // Scratch holds the quads in the order they were collected, vertices the same quads in drawing
    // order.
    std::vector<Vertex> scratch, vertices;
    // A run of neighbouring quads with one look, drawn by a single call.
    struct Batch {
        int look;
        std::uint32_t firstQuad, quadCount;
    };
    std::vector<Batch> batches;
    std::vector<const Sprite2D*> sprites;
    std::vector<const Text2D*> texts;
    // The address serves only as a key and is not followed when old entries are swept, so the
    // entry of a deleted text just ages out. A new text at the same address is caught by comparing
    // string and anchor.
    std::unordered_map<const Text2D*, CachedText> layouts;
    // Texture of each sprite name; 0: no picture, drawn as the glow.
    std::unordered_map<std::string, GLuint> pictureByName;
    std::string pictureRoot;
    // What each sprite was last found to show, kept while its names stay the same.
    struct CachedLook {
        std::string spriteName, objectName;  // the object's name matters to unnamed ones
        GLuint texture = 0;                  // its picture; 0: none
        bool glow = false;                   // without a picture: the glow, else a plain box
        std::uint64_t generation = 0;        // pictureGeneration when found
        std::uint64_t lastFrame = 0;
    };
    std::uint64_t pictureGeneration = 1;  // counts changes of the resource root
    std::unordered_map<const Sprite2D*, CachedLook> spriteLooks;
    std::vector<float> farthest;  // per look, this frame
    std::vector<TextRun> runs;

    // Advances on each Prepare that has a usable size, and is the clock by which cache entries
    // age.
    std::uint64_t frame = 0;
    World2DRenderer::Stats stats;

    // The frame being built.
    Engine* engine = nullptr;
    glm::vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f};
    // Screen pixels covered by one world unit at distance 1. Perspective divides it by the depth;
    // an orthographic view uses it as it is.
    float pixelsPerUnitAtUnitDepth = 1.0f;
    bool orthographic = false;
    glm::mat4 viewProj{1.0f};
    bool prepared = false;  // elements hold a frame not yet drawn

    bool Init(std::string& error);
    void Shutdown();
    void Prepare(Engine& eng, int width, int height, FrameSignature& sig);
    void Collect(std::uint32_t cullingMask);
    void Build(const Frustum& frustum);
    void AddSprite(const Sprite2D& sprite, const Frustum& frustum);
    void AddText(const Text2D& text, const Frustum& frustum);
    int LookOf(const Sprite2D& sprite);
    GLuint PictureOf(const std::string& name);
    const TextLayoutResult& LayoutFor(const Text2D& text);
    void Submit();
    void EnsureIndices(std::size_t quads);
};

// Needs a current GL context. Calling it again while ready changes nothing. When the shaders fail
// to build it returns false before making anything else, and the renderer stays unready.
bool World2DRenderer::Impl::Init(std::string& error) {
    if (ready) return true;
    program = gl::BuildProgram(kVertex, kFragment, error);
    if (!program) return false;
    uViewProj = glGetUniformLocation(program, "u_viewProj");
    uUvScale = glGetUniformLocation(program, "u_uvScale");
    uCameraPos = glGetUniformLocation(program, "u_cameraPos");
    uFog = glGetUniformLocation(program, "u_fog");
    uFogColor = glGetUniformLocation(program, "u_fogColor");
    uCoverage = glGetUniformLocation(program, "u_coverage");
    // glUniform1i acts on the program in use, so this has to come first. Sampler unit 0 matches
    // the unit Submit activates.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    gl::CreateVertexArray(vao, vbo, ibo);
    // The numbers are the shader's attribute locations. Colour bytes are normalised, so 255
    // reaches the shader as 1.0.
    gl::SetVertexLayout(sizeof(Vertex), {{0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, x)},
                                         {1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u)},
                                         {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, r)}});
    glBindVertexArray(0);

    // The atlas may grow to 2048 texels a side, or less where the driver allows less.
    GLint maxTexture = 2048;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    atlas.SetMaxSize(std::min(2048, static_cast<int>(maxTexture)));
    atlasTexture = gl::CreateTexture(GL_LINEAR, GL_CLAMP_TO_EDGE);

    // A soft round glow: full at the centre, fading to nothing at the rim.
    std::vector<std::uint8_t> glow(static_cast<std::size_t>(kGlowSize) * kGlowSize);
    for (int y = 0; y < kGlowSize; ++y)
        for (int x = 0; x < kGlowSize; ++x) {
            // The half moves the sample to the texel's centre, which keeps the glow symmetric over
            // an even number of texels.
            const float dx = (static_cast<float>(x) + 0.5f) / kGlowSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kGlowSize * 2.0f - 1.0f;
            // Squaring makes the edge fade gently. The four middle texels lie about 0.022 from the
            // centre, so fall is 0.978 and the stored value 244; the corners, farther than 1, are
            // clamped to 0.
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            glow[static_cast<std::size_t>(y) * kGlowSize + x] = Channel(fall * fall);
        }
    {
        const gl::TightRows tight;
        glowTexture = gl::CreateTexture(GL_LINEAR, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kGlowSize, kGlowSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     glow.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // The atlas texture is made at the first upload.
    atlas.Reset();
    // The new texture has no contents yet, so a partial upload of changes would not do.
    atlas.ForceFullUpload();
    // Fresh buffers have no storage. A capacity kept from an earlier Init would make EnsureIndices
    // skip filling the new index buffer.
    vboBytes = iboQuads = 0;
    ready = true;
    return true;
}

// The GL context must still be current. A second call does nothing, and afterwards Prepare returns
// early until Init succeeds again.
void World2DRenderer::Impl::Shutdown() {
    if (!ready) return;
    pictures.Clear();
    pictureByName.clear();
    layouts.clear();
    glDeleteTextures(1, &atlasTexture);
    glDeleteTextures(1, &glowTexture);
    gl::DeleteVertexArray(vao, vbo, ibo);
    glDeleteProgram(program);
    program = atlasTexture = glowTexture = 0;
    ready = false;
}

// Appends to sprites and texts, which Prepare has just emptied.
void World2DRenderer::Impl::Collect(std::uint32_t cullingMask) {
    const auto seen = [cullingMask](const Component& c) {
        // The mask has one bit per layer; the & 31 keeps the shift within 32 bits, so layer 33
        // would test bit 1.
        return !c.destroying() && (cullingMask & (1u << (c.gameObject().layer & 31)));
    };
    World2DRegistry& reg = World2DRegistry::Of(*engine);
    for (const Sprite2D* s : reg.sprites)
        if (seen(*s)) sprites.push_back(s);
    const auto& renderers = RenderRegistry::Of(*engine).renderers.items();
    for (const Text2D* t : reg.texts) {
        if (!seen(*t)) continue;
        // The first text of an object stands for it.
        const GameObject& object = t->gameObject();
        bool first = true;
        // Looks only at texts registered before this one. A text being destroyed does not count,
        // so the next one on the object takes over at once.
        for (const Text2D* other : reg.texts) {
            if (other == t) break;
            if (&other->gameObject() == &object && !other->destroying()) first = false;
        }
        if (!first) continue;
        // A live MeshRenderer that has a mesh on the same object takes the text's place, and the
        // text is left out.
        bool meshDrawn = false;
        for (const MeshRenderer* r : renderers)
            if (&r->gameObject() == &object && r->mesh && !r->destroying()) meshDrawn = true;
        if (!meshDrawn) texts.push_back(t);
    }
}

// Failures are remembered as 0 too, so a missing picture is looked up and reported once, not every
// frame, until the resource root changes.
GLuint World2DRenderer::Impl::PictureOf(const std::string& name) {
    auto it = pictureByName.find(name);
    if (it == pictureByName.end()) {
        GLuint texture = 0;
        if (const auto file = engine->resources.Resolve(name)) texture = pictures.Get(*file).id;
        // A name that only asks for a glow needs no file.
        if (!texture && !MentionsGlow(name))
            Log::Warn("world sprite picture not found: " + name + "; drawing a soft glow");
        it = pictureByName.emplace(name, texture).first;
    }
    return it->second;
}

// Returns an index into looks: 0 for a plain box, 1 for the glow, 2 and up for pictures. An
// unnamed sprite goes by its object's name, so "LampGlow" gives 1 and "Panel" gives 0; a named
// sprite whose picture is missing gives 1.
int World2DRenderer::Impl::LookOf(const Sprite2D& sprite) {
    CachedLook& c = spriteLooks[&sprite];
    c.lastFrame = frame;
    const bool named = !sprite.spriteName.empty();
    // A new entry has generation 0 while the counter starts at 1, so it is resolved on first use.
    // The object's name is compared only for unnamed sprites, so renaming the object of a named
    // one costs no lookup.
    if (c.generation != pictureGeneration || c.spriteName != sprite.spriteName ||
        (!named && c.objectName != sprite.gameObject().name)) {
        c.generation = pictureGeneration;
        c.spriteName = sprite.spriteName;
        c.objectName = named ? std::string() : sprite.gameObject().name;
        c.texture = named ? PictureOf(sprite.spriteName) : 0;
        c.glow = named ? c.texture == 0 : MentionsGlow(sprite.gameObject().name);
    }
    if (!c.texture) return c.glow ? 1 : 0;
    // Pictures are numbered in the order they turn up this frame, so an index must not be kept for
    // the next. Sprites sharing a texture share a look and thereby a batch.
    for (std::size_t i = 2; i < looks.size(); ++i)
        if (looks[i].texture == c.texture) return static_cast<int>(i);
    looks.push_back({c.texture, false, false});
    return static_cast<int>(looks.size() - 1);
}

// Negative sizes are let through: they mirror the picture, which works because Submit turns face
// culling off.
void World2DRenderer::Impl::AddSprite(const Sprite2D& sprite, const Frustum& frustum) {
    if (sprite.color.a <= 0.0f || sprite.size.x == 0.0f || sprite.size.y == 0.0f) return;
    // The first two columns carry the object's axes with rotation and scale, the last its
    // position.
    const glm::mat4 model = sprite.transform().localToWorldMatrix();
    const glm::vec3 origin(model[3]);
    const glm::vec3 across = glm::vec3(model[0]) * sprite.size.x;
    const glm::vec3 up = glm::vec3(model[1]) * sprite.size.y;
    // A point of the picture, (0, 0) its bottom left as read: its left edge lies on the
    // object's +x, the reader's left, and the pivot sits on the object.
    const auto at = [&](float u, float v) {
        return origin + across * (sprite.pivot.x - u) + up * (v - sprite.pivot.y);
    };
    // Half the sum of both sides is never less than half of either diagonal, even for a skewed
    // quad. A 3 by 4 picture is tested with radius 3.5 where 2.5 would just reach its corners.
    const glm::vec3 centre = at(0.5f, 0.5f);
    if (!frustum.Visible(centre, 0.5f * (glm::length(across) + glm::length(up)))) return;

    Element e;
    // Resolved only after the culling test, so sprites out of view load no pictures.
    e.look = LookOf(sprite);
    e.distance = glm::dot(centre - eye, forward);
    e.firstVertex = static_cast<std::uint32_t>(scratch.size());
    e.vertexCount = 4;
    const std::uint8_t r = Channel(sprite.color.r), g = Channel(sprite.color.g),
                       b = Channel(sprite.color.b), a = Channel(sprite.color.a);
    constexpr float kUs[4] = {0, 1, 1, 0}, kVs[4] = {0, 0, 1, 1};
    // A plain box samples one white spot of the atlas at all four corners. The spot is given in
    // texels because look 0 is scaled by the atlas size in the shader.
    const float white = atlas.whiteU() * static_cast<float>(atlas.size());
    const bool plain = e.look == 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = at(kUs[i], kVs[i]);
        scratch.push_back(
            {p.x, p.y, p.z, plain ? white : kUs[i], plain ? white : kVs[i], r, g, b, a});
    }
    elements.push_back(e);
    ++stats.sprites;
}

// The reference points into the cache. Adding other texts does not move it, since unordered_map
// keeps its elements in place when it grows; only the sweep in Prepare erases entries.
const TextLayoutResult& World2DRenderer::Impl::LayoutFor(const Text2D& text) {
    CachedText& c = layouts[&text];
    c.lastFrame = frame;
    // A layout whose fontPx is not positive counts as not built yet.
    if (c.layout.fontPx > 0.0f && c.text == text.text && c.anchor == text.anchor) return c.layout;
    c.text = text.text;
    c.anchor = text.anchor;
    // Starting from a default run keeps settings of the previous text out of this one.
    runs.assign(1, TextRun{});
    runs[0].text = text.text;
    // Laid out in em around the origin: no box, no wrapping, centred on the baseline band.
    TextLayoutParams p;
    // At a font size of 1 all positions come out in em, so one layout serves every character size
    // and distance.
    p.fontPx = 1.0f;
    p.minFontPx = 1.0f;
    p.width = p.height = 0.0f;
    p.wrap = false;
    p.align = text.anchor == Text2D::Anchor::Left    ? Label::Align::Left
              : text.anchor == Text2D::Anchor::Right ? Label::Align::Right
                                                     : Label::Align::Center;
    layout.Build(runs, p, c.layout);
    return c.layout;
}

void World2DRenderer::Impl::AddText(const Text2D& text, const Frustum& frustum) {
    // With a gradient the lower colour counts as well: text that is clear at the top but visible
    // at the bottom must still be drawn.
    const float alpha = std::max(text.color.a, text.useGradient ? text.color2.a : 0.0f);
    if (alpha <= 0.0f || text.text.empty() || text.characterSize <= 0.0f) return;
    const FaceMetrics& m = faces.metrics(FontFaces::Regular);
    // characterSize is the height of a line in object units. With a line height of 1.25 em, a size
    // of 0.5 makes one em 0.4 units.
    const float em = text.characterSize / std::max(m.lineHeight, 1e-3f);
    const glm::mat4 model = text.transform().localToWorldMatrix();
    const glm::vec3 origin(model[3]);
    // Across runs along -x, so the text reads from in front.
    const glm::vec3 ax = -glm::vec3(model[0]) * em, ay = glm::vec3(model[1]) * em;

    const TextLayoutResult& laid = LayoutFor(text);
    if (laid.items.empty()) return;
    // The origin may be at either end of the text, so the radius is taken generously from the full
    // width plus height, not half of them.
    const float reach = (laid.size.x + laid.size.y) * std::max(glm::length(ax), glm::length(ay));
    if (!frustum.Visible(origin, reach)) return;

    // Rasterise about as big as one em lands on the screen.
    const float depth = orthographic ? 1.0f : std::max(glm::dot(origin - eye, forward), 0.05f);
    // For example, 1080 pixels of height and a 60 degree field of view give about 935 pixels per
    // unit; an em of 0.4 at depth 10 covers 37.4 pixels and is rasterised at 40.
    const int rasterPx = SnapRasterSize(glm::length(ay) * pixelsPerUnitAtUnitDepth / depth);
    const float texel = 1.0f / static_cast<float>(rasterPx);  // em per raster pixel

    Element e;
    e.look = 0;
    e.distance = glm::dot(origin - eye, forward);
    e.firstVertex = static_cast<std::uint32_t>(scratch.size());
    const glm::vec4 top = text.color, bottom = text.useGradient ? text.color2 : text.color;
    const float band = std::max(m.ascender - m.descender, 1e-3f);
    for (const LaidItem& item : laid.items) {
        if (item.kind != LaidItem::Glyph) continue;
        // Glyphs without a slot or without pixels add no quad; the others keep their places, since
        // positions come from the layout.
        const GlyphSlot* slot = atlas.Get(item.face, rasterPx, item.index);
        if (!slot || slot->width == 0 || slot->height == 0) continue;
        // Slot offsets are in raster pixels with top measured upwards from the baseline, so top
        // minus height is the lower edge.
        const glm::vec2 lo(item.x + static_cast<float>(slot->left) * texel,
                           item.y + static_cast<float>(slot->top - slot->height) * texel);
        const glm::vec2 hi = lo + glm::vec2(slot->width, slot->height) * texel;
        const glm::vec2 at[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        const float sx0 = static_cast<float>(slot->x),
                    sx1 = static_cast<float>(slot->x + slot->width);
        // Atlas rows run downwards from the glyph's top, so the lower corners of the quad take the
        // larger v.
        const float sy0 = static_cast<float>(slot->y + slot->height),
                    sy1 = static_cast<float>(slot->y);
        const float us[4] = {sx0, sx1, sx1, sx0}, vs[4] = {sy0, sy0, sy1, sy1};
        // The gradient runs over each line's band, from the ascender down to the descender.
        const float lineTop = item.y + m.ascender;
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = origin + ax * at[i].x + ay * at[i].y;
            const glm::vec4 c =
                glm::mix(top, bottom, std::clamp((lineTop - at[i].y) / band, 0.0f, 1.0f));
            scratch.push_back({p.x, p.y, p.z, us[i], vs[i], Channel(c.r), Channel(c.g),
                               Channel(c.b), Channel(c.a)});
        }
    }
    e.vertexCount = static_cast<std::uint32_t>(scratch.size()) - e.firstVertex;
    // Nothing went into scratch in this case, so leaving the element out keeps the vertex ranges
    // of the others right.
    if (e.vertexCount == 0) return;
    elements.push_back(e);
    ++stats.texts;
}

// May run twice in one frame, so it first resets all it fills. Looks 0 and 1 keep their slots,
// since their indices are fixed; the pictures after them are dropped and met again.
void World2DRenderer::Impl::Build(const Frustum& frustum) {
    elements.clear();
    scratch.clear();
    looks.resize(2);
    stats.sprites = stats.texts = 0;
    for (const Sprite2D* s : sprites) AddSprite(*s, frustum);
    for (const Text2D* t : texts) AddText(*t, frustum);
}

// The vertex array must be bound, because the element buffer binding belongs to it. The index
// pattern is the same for any content, so the buffer is rewritten only to grow.
void World2DRenderer::Impl::EnsureIndices(std::size_t quads) {
    if (quads <= iboQuads) return;
    // Doubling leaves room for later frames: 300 quads reserve 600, 100 reserve the minimum of
    // 256.
    iboQuads = std::max<std::size_t>(quads * 2, 256);
    std::vector<std::uint32_t> idx;
    idx.reserve(iboQuads * 6);
    for (std::uint32_t q = 0; q < iboQuads; ++q) {
        const std::uint32_t b = q * 4;
        // Corners go round the quad, so both triangles share the diagonal from b to b + 2.
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
}

// On any early return prepared stays false, the signature gets nothing from here and DrawPrepared
// does nothing.
void World2DRenderer::Impl::Prepare(Engine& eng, int width, int height, FrameSignature& sig) {
    prepared = false;
    const auto started = std::chrono::steady_clock::now();
    // This count comes from the atlas and runs on over frames, so it is carried across the reset
    // even when the frame ends early.
    const int rasterisedBefore = stats.glyphsRasterised;
    stats = World2DRenderer::Stats{};
    stats.glyphsRasterised = rasterisedBefore;
    if (!ready || width <= 0 || height <= 0) return;
    engine = &eng;
    ++frame;

    // The camera whose picture and depth the 3D pass left on top.
    const Camera* cam = nullptr;
    // With equal depths the camera later in the registry wins, because of the >=.
    for (const Camera* c : RenderRegistry::Of(eng).cameras)
        if (!cam || c->depth >= cam->depth) cam = c;
    if (!cam) return;

    sprites.clear();
    texts.clear();
    Collect(cam->cullingMask);
    if (sprites.empty() && texts.empty()) return;
    // The same name may lead to another file under a new root. Raising the generation makes each
    // cached sprite look ask again when next used.
    if (eng.resources.root() != pictureRoot) {
        pictureByName.clear();
        pictureRoot = eng.resources.root();
        ++pictureGeneration;
    }

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    viewProj = cam->ProjectionMatrix(aspect) * cam->viewMatrix();
    eye = cam->transform().position();
    forward = cam->transform().forward();
    orthographic = cam->orthographic;
    // Height divided by the world height in view at distance 1: twice the orthographic size, or
    // twice the tangent of half the field of view. The clamps keep the divisor above zero.
    pixelsPerUnitAtUnitDepth =
        orthographic
            ? static_cast<float>(height) / (2.0f * std::max(cam->orthographicSize, 1e-4f))
            : static_cast<float>(height) /
                  (2.0f *
                   std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f)) * 0.5f));
    const Frustum frustum(viewProj);

    // A full atlas is emptied once and the frame built again with only what it shows.
    atlas.ClearOverflow();
    Build(frustum);
    // Emptying the atlas makes the glyph places in the first build's quads invalid, so all of it
    // has to be rebuilt. This is tried once, so a frame cannot loop here.
    if (atlas.overflowed()) {
        Log::Warn("world text: glyph atlas full; starting it afresh");
        atlas.Reset();
        atlas.ClearOverflow();
        Build(frustum);
    }
    // At frame 240 an entry last used at 119 goes and one used at 120 stays. Texts refresh their
    // entry before the culling test, sprites only after it, so a text out of view keeps its layout
    // while a sprite out of view loses its look.
    if (frame % kLayoutKeepFrames == 0) {
        for (auto it = layouts.begin(); it != layouts.end();)
            it = frame - it->second.lastFrame > kLayoutKeepFrames ? layouts.erase(it)
                                                                  : std::next(it);
        for (auto it = spriteLooks.begin(); it != spriteLooks.end();)
            it = frame - it->second.lastFrame > kLayoutKeepFrames ? spriteLooks.erase(it)
                                                                  : std::next(it);
    }

    // Distances and looks are added beside the vertices because they decide the order of drawing.
    if (!elements.empty()) {
        prepared = true;
        // What Submit would send: the quads, their pictures and order, the view and fog.
        const Fog& f = RenderSettings::Of(eng).fog;
        sig.Add(viewProj);
        sig.Add(eye);
        sig.Add(f.enabled);
        sig.Add(f.color);
        sig.Add(f.startDistance);
        sig.Add(f.endDistance);
        sig.Add(scratch.data(), scratch.size() * sizeof(Vertex));
        for (const Element& e : elements) {
            sig.Add(e.look);
            sig.Add(e.distance);
            sig.Add(e.firstVertex);
            sig.Add(e.vertexCount);
        }
        // An element's look is only an index, so the same numbers could mean other pictures; the
        // texture ids tell them apart. The first two looks have fixed roles and need no entry.
        for (std::size_t i = 2; i < looks.size(); ++i) sig.Add(looks[i].texture);
    }
    stats.glyphsRasterised = atlas.rasterisedCount();
    stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

void World2DRenderer::Impl::Submit() {
    // One batch per look, the farthest batch first; far to near inside each, since nothing
    // here writes depth.
    farthest.assign(looks.size(), -1e30f);
    for (const Element& e : elements)
        farthest[static_cast<std::size_t>(e.look)] =
            std::max(farthest[static_cast<std::size_t>(e.look)], e.distance);
    // Elements of one look must end up side by side; the look index settles ties, as two looks
    // with equal farthest distance would otherwise mix and split into many batches. The order is
    // exact only within a look: with glows at 20 and 5 and a picture at 10, both glows are drawn
    // before the picture.
    std::sort(elements.begin(), elements.end(), [&](const Element& a, const Element& b) {
        if (a.look != b.look) {
            const float fa = farthest[static_cast<std::size_t>(a.look)],
                        fb = farthest[static_cast<std::size_t>(b.look)];
            return fa != fb ? fa > fb : a.look < b.look;
        }
        return a.distance > b.distance;
    });
    vertices.clear();
    batches.clear();
    for (const Element& e : elements) {
        const auto quad = static_cast<std::uint32_t>(vertices.size() / 4);
        // The sort has grouped the looks, so a change of look starts a new batch and each look
        // gets just one.
        if (batches.empty() || batches.back().look != e.look) batches.push_back({e.look, quad, 0});
        batches.back().quadCount += e.vertexCount / 4;
        vertices.insert(vertices.end(), scratch.begin() + e.firstVertex,
                        scratch.begin() + e.firstVertex + e.vertexCount);
    }
    stats.quads = static_cast<int>(vertices.size() / 4);

    glActiveTexture(GL_TEXTURE0);
    // Glyphs added this frame.
    gl::UploadAtlas(atlas, atlasTexture);
    // Build leaves these two slots unset; they must be filled before the batches below read them.
    looks[0] = {atlasTexture, true, true};
    looks[1] = {glowTexture, true, false};

    glUseProgram(program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::StreamBuffer(GL_ARRAY_BUFFER, vboBytes, 16 * 1024, vertices.data(),
                     vertices.size() * sizeof(Vertex));
    // Comes after the vertex array is bound, so that the index buffer it fills is the one drawn
    // from.
    EnsureIndices(vertices.size() / 4);

    const Fog& f = RenderSettings::Of(*engine).fog;
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(uCameraPos, eye.x, eye.y, eye.z);
    // The shader gets start, inverse length and a switch. Fog from 10 to 50 gives 1/40, so a point
    // 30 away is half fogged; a switch of 0 cancels it. The floor prevents a division by zero when
    // start and end coincide.
    glUniform3f(uFog, f.startDistance, 1.0f / std::max(0.001f, f.endDistance - f.startDistance),
                f.enabled ? 1.0f : 0.0f);
    glUniform3f(uFogColor, f.color.r, f.color.g, f.color.b);

    // Tested against the scene, writing nothing to it; pulled a little towards the eye so
    // a picture lying on a surface (the target on the court, text on a board) wins.
    gl::DepthTestLessEqual(false);
    // Quads are meant to show from both sides, and a negative size or scale reverses their
    // winding.
    glDisable(GL_CULL_FACE);
    gl::BlendOver();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    // Read only now, when all glyphs are placed: the texel coordinates stay valid if the atlas
    // grew during the build, as only this scale depends on its size.
    const float atlasTexel = 1.0f / static_cast<float>(atlas.size());
    for (const Batch& b : batches) {
        const Look& look = looks[static_cast<std::size_t>(b.look)];
        glBindTexture(GL_TEXTURE_2D, look.texture);
        glUniform1f(uCoverage, look.coverage ? 1.0f : 0.0f);
        const float s = look.atlasTexels ? atlasTexel : 1.0f;
        glUniform2f(uUvScale, s, s);
        // The offset is in bytes: each quad has 6 indices of 4 bytes, so a batch starting at quad
        // 10 begins at byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
        ++stats.batches;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // A depth mask left off would also keep a later glClear from clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

World2DRenderer::World2DRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it. The
// program and buffers are plain GL names, released by Shutdown.
World2DRenderer::~World2DRenderer() = default;

bool World2DRenderer::Init(std::string& error) {
    return impl_->Init(error);
}
// For callers that draw every frame and have no use for the signature.
void World2DRenderer::Draw(Engine& engine, int width, int height) {
    FrameSignature ignored;
    Prepare(engine, width, height, ignored);
    DrawPrepared();
}
void World2DRenderer::Prepare(Engine& engine, int width, int height, FrameSignature& signature) {
    impl_->Prepare(engine, width, height, signature);
}
// Clearing the flag makes a second call without a new Prepare draw nothing. The time spent is
// added to that of Prepare, so the figure covers both halves.
void World2DRenderer::DrawPrepared() {
    if (!impl_->prepared) return;
    const auto started = std::chrono::steady_clock::now();
    impl_->Submit();
    impl_->prepared = false;
    impl_->stats.cpuMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}
void World2DRenderer::Shutdown() {
    impl_->Shutdown();
}
// The reference stays valid as long as the renderer, but its values change with the next Prepare
// or draw.
const World2DRenderer::Stats& World2DRenderer::stats() const {
    return impl_->stats;
}

}  // namespace sk
