/*
 * Draws the 3D scene with GL. Render sorts the cameras, uploads changed meshes and textures, and
 * has RenderCamera cull, sort and draw for each: opaque parts, then blob shadows, then blended
 * meshes, trails and particles. Init must have succeeded first, and Shutdown needs the context
 * still current. current_, currentMaterial_ and currentCull_ remember GL state so that repeated
 * settings are skipped; code that changes the program or its material uniforms directly must reset
 * them. AddSignature condenses what the picture depends on into a FrameSignature.
 */
#include "engine/platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/FrameSignature.h"
#include "engine/platform/desktop/GlObjects.h"
#include "engine/platform/desktop/GlShader.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Log.h"

namespace sk {

namespace {

// These bytes go to the GPU as they lie in memory, so the struct must have no padding: 12 + 12 + 8
// + 4 = 36. A changed field needs the same change in SetupVertexLayout and in the shader's inputs.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
static_assert(sizeof(GpuVertex) == 36);

// One particle, drawn as a single GL point: 12 + 4 + 4 = 20 bytes. Size is in world units and
// becomes pixels in kPointVertex.
struct PointVertex {
    float position[3];
    float size;
    std::uint8_t color[4];
};
static_assert(sizeof(PointVertex) == 20);

// Light, shade and fog once per vertex; the fragment stage only samples and mixes. A material
// without a highlight is drawn without SPECULAR and a frame without fog without FOG: the same
// colours, for less work per vertex and (textured, without fog) one varying less per pixel.
const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
#ifdef SKINNED
// Rigid skinning: each vertex rides on one bone, whose matrix is its part's whole placement.
layout(location = 4) in float a_joint;
uniform mat4 u_bones[MAX_BONES];
uniform float u_lastBone;
#else
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
#endif
uniform mat4 u_viewProj;
uniform vec4 u_color;
uniform float u_unlit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
#if defined(SPECULAR) || defined(FOG)
uniform vec3 u_cameraPos;
#endif
#ifdef SPECULAR
uniform vec3 u_specColor;
uniform float u_shininess;
#endif
#ifdef FOG
uniform vec3 u_fog;
uniform vec3 u_fogColor;
#endif
// Every triangle of a flat-shaded mesh without highlight or fog has one colour: nothing
// to interpolate.
#ifdef FLAT
flat out vec4 v_color;
#else
out vec4 v_color;
#endif
#ifdef TEXTURED
uniform vec4 u_uvTransform;
out vec2 v_uv;
#ifdef FOG
out vec3 v_fog;
#endif
#endif
void main() {
#ifdef SKINNED
    mat4 bone = u_bones[int(min(a_joint, u_lastBone) + 0.5)];
    vec4 world = bone * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(bone) * a_normal);
#else
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(u_normalMatrix * a_normal);
#endif
    float ndl = max(dot(n, u_lightDir), 0.0);
    vec4 base = u_color * a_color;
    vec3 lit = base.rgb * (u_ambient + u_lightColor * ndl);
#if defined(SPECULAR) || defined(FOG)
    vec3 toEye = u_cameraPos - world.xyz;
    float dist = length(toEye);
#endif
#ifdef SPECULAR
    vec3 h = normalize(u_lightDir + toEye / max(dist, 0.0001));
    float shine = ndl > 0.0 ? pow(max(dot(n, h), 0.0), u_shininess) : 0.0;
    lit += u_specColor * u_lightColor * shine;
#endif
    vec3 shaded = mix(lit, base.rgb, u_unlit);
#ifdef FOG
    float fog = u_fog.z * clamp((dist - u_fog.x) * u_fog.y, 0.0, 1.0);
#ifdef TEXTURED
    // The texture multiplies the colour; the fog is added after it: t * c (1 - f) + fog f.
    v_color = vec4(shaded * (1.0 - fog), base.a);
    v_fog = u_fogColor * fog;
#else
    v_color = vec4(mix(shaded, u_fogColor, fog), base.a);
#endif
#else
    v_color = vec4(shaded, base.a);
#endif
#ifdef TEXTURED
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
#endif
    gl_Position = u_viewProj * world;
}
)";

// Everything was worked out per vertex: the plain surface only writes its colour.
const char* kLitFragment = R"(
#ifdef FLAT
flat in vec4 v_color;
#else
in vec4 v_color;
#endif
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// The texel is scaled by the vertex colour and the fog is added afterwards, so the texture does
// not tint the fog. With a quarter fog, v_color already holds three quarters of the lit colour and
// v_fog a quarter of the fog colour.
const char* kLitTexturedFragment = R"(
#ifdef FLAT
flat in vec4 v_color;
#else
in vec4 v_color;
#endif
in vec2 v_uv;
#ifdef FOG
in vec3 v_fog;
#endif
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
#ifdef FOG
    o_color = vec4(t.rgb * v_color.rgb + v_fog, t.a * v_color.a);
#else
    o_color = vec4(t.rgb * v_color.rgb, t.a * v_color.a);
#endif
}
)";

// A point's size in pixels is its world size times u_pointScale divided by the clip w, which is
// the depth in a perspective view. With 720 rows and a 60 degree view the scale is about 623.5, so
// a particle 0.1 wide at depth 10 covers about 6 pixels. Far particles stay one pixel wide instead
// of vanishing.
const char* kPointVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in float a_size;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform float u_pointScale;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
out vec4 v_color;
out float v_fog;
void main() {
    gl_Position = u_viewProj * vec4(a_position, 1.0);
    gl_PointSize = max(1.0, a_size * u_pointScale / max(gl_Position.w, 0.01));
    v_color = a_color;
    float dist = length(u_cameraPos - a_position);
    v_fog = u_fog.z * clamp((dist - u_fog.x) * u_fog.y, 0.0, 1.0);
}
)";

// Cuts the square point down to a soft disc. r is the squared distance from the centre, 1 at the
// rim; opacity is full up to r = 2/3 and then falls to 0, so r = 0.9 leaves 0.3 of it.
const char* kPointFragment = R"(
in vec4 v_color;
in float v_fog;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec2 d = gl_PointCoord * 2.0 - 1.0;
    float r = dot(d, d);
    if (r > 1.0) discard;
    o_color = vec4(mix(v_color.rgb, u_fogColor, v_fog), v_color.a * min(1.0, (1.0 - r) * 3.0));
}
)";

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Vertex for streamed geometry. The normal points straight up: shadows are drawn unlit and ignore
// it, while a trail with a lit material is shaded as if it lay flat.
GpuVertex MakeVertex(const glm::vec3& p, const glm::vec4& c, glm::vec2 uv = glm::vec2(0.0f)) {
    return GpuVertex{{p.x, p.y, p.z},
                     {0.0f, 1.0f, 0.0f},
                     {uv.x, uv.y},
                     {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

// Needs the vertex array and its vertex buffer bound. The locations match those in kLitVertex;
// location 4, the joint, has a buffer of its own that Upload attaches.
void SetupVertexLayout() {
    gl::SetVertexLayout(sizeof(GpuVertex),
                        {{0, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, position)},
                         {1, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, normal)},
                         {2, 2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv)},
                         {3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, color)}});
}

// Streamed geometry of one frame (shadows, trails): uploaded and drawn at once.
void DrawStreamed(GLuint vao, GLuint vbo, const std::vector<GpuVertex>& v,
                  const std::vector<std::uint32_t>& idx) {
    // The vertex array carries its index buffer binding with it but not the GL_ARRAY_BUFFER one,
    // so the vertex buffer must be bound separately before the data goes in.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, v, GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, idx, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
}

// The six planes of the view volume, for culling boxes.
struct Frustum {
    glm::vec4 planes[6];
    // Takes the planes from the rows of the view-projection matrix. A point is inside when -w <= x
    // <= w, and likewise for y and z, so row 3 plus or minus another row gives a plane whose value
    // is not negative inside.
    explicit Frustum(const glm::mat4& m) {
        glm::vec4 row[4];
        // glm indexes by column first, hence the row is gathered across the four columns.
        for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        planes[0] = row[3] + row[0];
        planes[1] = row[3] - row[0];
        planes[2] = row[3] + row[1];
        planes[3] = row[3] - row[1];
        planes[4] = row[3] + row[2];
        planes[5] = row[3] - row[2];
        // Dividing by the normal's length turns the plane values into world distances.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // False when the box b, on the axes of m (a mesh's own box under its model matrix), lies
    // wholly outside one plane: far tighter than a ball round the box for the long, thin or
    // sloping meshes the scenery is merged into.
    bool Visible(const Bounds& b, const glm::mat4& m) const {
        // The box's centre and its three half edges in world space. They keep the matrix's
        // rotation and scale, so the box stays as tight as the mesh's own.
        const glm::vec3 c(m * glm::vec4(b.center, 1.0f));
        const glm::vec3 ax = glm::vec3(m[0]) * b.extents.x, ay = glm::vec3(m[1]) * b.extents.y,
                        az = glm::vec3(m[2]) * b.extents.z;
        for (const auto& p : planes) {
            // r is how far the box reaches from its centre along the plane's normal. With half
            // edges of 2, 1 and 1 and a normal along the first, r is 2: a centre 1.5 behind the
            // plane still counts as visible, one 2.5 behind does not. A box just outside a corner
            // of the volume may pass, which costs a draw but loses nothing from the picture.
            const glm::vec3 n(p);
            const float r =
                std::abs(glm::dot(n, ax)) + std::abs(glm::dot(n, ay)) + std::abs(glm::dot(n, az));
            if (glm::dot(n, c) + p.w < -r) return false;
        }
        return true;
    }
};

// Steps round a shadow disc. Each disc has 1 + 2 * 16 = 33 vertices and 16 * 3 = 48 triangles.
constexpr int kShadowSegments = 16;

// One shadow disc between the gathering and the building of triangles in DrawShadows: centre,
// radius in world units and opacity at the middle.
struct Blob {
    glm::vec3 c;
    float r, a;
};

}  // namespace

// Working storage kept from call to call so that its memory is reused. Upload, DrawShadows and
// DrawTrail share vertices and indices: each refills them and hands them to GL before it returns,
// so nothing may rely on their contents afterwards.
struct SceneRenderer::Scratch {
    std::vector<Camera*> cameras;
    std::vector<Blob> blobs;
    std::vector<GpuVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<TrailRenderer::Point> points;
    std::vector<PointVertex> pointVertices;
    Material trailFallback{"trail"};
    Material trail;  // the trail's own material, double-sided and blended
    // The fallback serves trails without a material: unlit, so they show the trail's own colours
    // as given.
    Scratch() {
        trailFallback.unlit = true;
        trailFallback.transparent = true;
        trailFallback.doubleSided = true;
    }
};

SceneRenderer::SceneRenderer() : scratch_(std::make_unique<Scratch>()) {}

SceneRenderer::~SceneRenderer() {
    // The context may be gone by now; Shutdown is the place to free GL objects.
}

// Builds one variant of the lit shader, with bits choosing the defines. The defines stand in front
// of the body and BuildProgram puts the version line before them. p is cleared first, so a failed
// build leaves its id at 0, which Lit reads as not built.
bool SceneRenderer::BuildLit(LitProgram& p, unsigned bits, std::string& error) {
    std::string defines;
    if (bits & kTextured) defines += "#define TEXTURED 1\n";
    if (bits & kSkinned)
        defines += "#define SKINNED 1\n#define MAX_BONES " +
                   std::to_string(MeshRenderer::MAX_BONES) + "\n";
    if (bits & kSpecular) defines += "#define SPECULAR 1\n";
    if (bits & kFog) defines += "#define FOG 1\n";
    if (bits & kFlat) defines += "#define FLAT 1\n";
    const std::string vertex = defines + kLitVertex;
    const std::string fragment = defines + (bits & kTextured ? kLitTexturedFragment : kLitFragment);
    p = {};
    p.id = gl::BuildProgram(vertex.c_str(), fragment.c_str(), error);
    if (!p.id) return false;
    // A uniform that this variant does not have gets location -1, and GL silently ignores values
    // sent there. That lets UseLit and UseMaterial send the same set to each variant.
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.viewProj = loc("u_viewProj");
    p.model = loc("u_model");
    p.normalMatrix = loc("u_normalMatrix");
    p.color = loc("u_color");
    p.specColor = loc("u_specColor");
    p.shininess = loc("u_shininess");
    p.unlit = loc("u_unlit");
    p.lightDir = loc("u_lightDir");
    p.lightColor = loc("u_lightColor");
    p.ambient = loc("u_ambient");
    p.cameraPos = loc("u_cameraPos");
    p.fog = loc("u_fog");
    p.fogColor = loc("u_fogColor");
    p.uvTransform = loc("u_uvTransform");
    p.texture = loc("u_texture");
    p.bones = loc("u_bones");
    p.lastBone = loc("u_lastBone");
    // A uniform can only be set on the program in use. current_ is left alone here: it cannot
    // point to a program that has just been built, so the next UseLit selects this one properly.
    glUseProgram(p.id);
    if (p.texture >= 0) glUniform1i(p.texture, 0);
    return true;
}

// Returns the variant for bits, building it on first use. If that fails it falls back to the full
// variant, which keeps the texture and skinning bits, adds highlight and fog and drops flat:
// textured and flat becomes textured with highlight and fog. The colours still agree, because a
// black highlight and a fog switch of 0 add nothing.
SceneRenderer::LitProgram& SceneRenderer::Lit(unsigned bits) {
    LitProgram& p = lit_[bits];
    const unsigned full = (bits & (kTextured | kSkinned)) | kSpecular | kFog;
    // A failure is remembered, so a variant the driver rejects is not compiled again at each draw.
    if (p.id || litFailed_[bits]) return p.id ? p : lit_[full];
    std::string error;
    if (BuildLit(p, bits, error)) return p;
    // The full variants were built at the start, so this one is only a saving lost.
    litFailed_[bits] = true;
    Log::Error("scene shader variant " + std::to_string(bits) + " left out: " + error);
    return lit_[full];
}

// Makes p the program in use and brings its camera, light and fog values up to date. Uniforms
// belong to a program, so after a switch the material values in it may be those of another
// material and currentMaterial_ has to be forgotten.
void SceneRenderer::UseLit(LitProgram& p) {
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
        currentMaterial_ = nullptr;
    }
    // RenderCamera raises the stamp once per camera. A program that already carries this stamp
    // still holds the right values, even if others were used in between.
    if (p.cameraStamp == cameraStamp_) return;
    p.cameraStamp = cameraStamp_;
    const CameraUniforms& c = camera_;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &c.viewProj[0][0]);
    glUniform3f(p.lightDir, c.toLight.x, c.toLight.y, c.toLight.z);
    glUniform3f(p.lightColor, c.lightColor.x, c.lightColor.y, c.lightColor.z);
    glUniform3f(p.ambient, c.ambient.x, c.ambient.y, c.ambient.z);
    glUniform3f(p.cameraPos, c.eye.x, c.eye.y, c.eye.z);
    glUniform3f(p.fog, c.fog.x, c.fog.y, c.fog.z);
    glUniform3f(p.fogColor, c.fogColor.x, c.fogColor.y, c.fogColor.z);
}

bool SceneRenderer::Init(std::string& error) {
    // The full variants now, so that a driver that cannot build the scene's shaders says so
    // at the start; the cheaper ones as they are first needed.
    for (unsigned bits : {0u, +kTextured, +kSkinned, kTextured | kSkinned})
        if (!BuildLit(lit_[bits | kSpecular | kFog], bits | kSpecular | kFog, error)) return false;
    points_.id = gl::BuildProgram(kPointVertex, kPointFragment, error);
    if (!points_.id) return false;
    points_.viewProj = glGetUniformLocation(points_.id, "u_viewProj");
    points_.pointScale = glGetUniformLocation(points_.id, "u_pointScale");
    points_.fog = glGetUniformLocation(points_.id, "u_fog");
    points_.fogColor = glGetUniformLocation(points_.id, "u_fogColor");
    points_.cameraPos = glGetUniformLocation(points_.id, "u_cameraPos");

    // One vertex array for shadows and trails alike, which share GpuVertex. CreateVertexArray
    // leaves it bound, as the layout call needs.
    gl::CreateVertexArray(streamVao_, streamVbo_, streamEbo_);
    SetupVertexLayout();

    gl::CreateVertexArray(pointVao_, pointVbo_);
    gl::SetVertexLayout(sizeof(PointVertex),
                        {{0, 3, GL_FLOAT, GL_FALSE, offsetof(PointVertex, position)},
                         {1, 1, GL_FLOAT, GL_FALSE, offsetof(PointVertex, size)},
                         {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(PointVertex, color)}});
    // Unbound so that a later index buffer binding cannot end up in the point array.
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

// Frees the GL objects and does nothing unless Init has finished, so a second call is harmless.
// The programs and failure marks are reset as well, since a later Init may meet a different
// context.
void SceneRenderer::Shutdown() {
    if (!ready_) return;
    for (auto& [id, m] : meshes_) {
        gl::DeleteVertexArray(m.vao, m.vbo, m.ebo);
        if (m.jointVbo) glDeleteBuffers(1, &m.jointVbo);
    }
    meshes_.clear();
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
    gl::DeleteVertexArray(streamVao_, streamVbo_, streamEbo_);
    gl::DeleteVertexArray(pointVao_, pointVbo_);
    for (LitProgram& p : lit_) {
        if (p.id) glDeleteProgram(p.id);
        p = {};
    }
    for (bool& f : litFailed_) f = false;
    glDeleteProgram(points_.id);
    points_ = {};
    ready_ = false;
}

// Brings a mesh's GPU copy up to date and returns it, or null when there is nothing to draw. Data
// is sent again only when the mesh's version has changed. Draw items keep the returned pointer:
// Render has uploaded the meshes before the lists are built, and Evict runs only after the cameras
// are done.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const Mesh& mesh) {
    if (mesh.positions.empty() || mesh.indices.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.id()];
    // Marked before the early return, so that a mesh in use but unchanged does not look stale to
    // Evict.
    g.lastUsed = frame_;
    if (g.vao && g.version == mesh.version()) return &g;
    if (!g.vao) {
        // Both branches leave this mesh's vertex array and vertex buffer bound; the uploads
        // further down write into whatever is bound.
        gl::CreateVertexArray(g.vao, g.vbo, g.ebo);
        SetupVertexLayout();
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    std::vector<GpuVertex>& v = scratch_->vertices;
    v.resize(mesh.positions.size());
    // A list whose length differs from the positions counts as absent: normals then point up,
    // texture coordinates are 0 and colours white.
    const bool hasN = mesh.normals.size() == v.size();
    const bool hasUv = mesh.uvs.size() == v.size();
    const bool hasC = mesh.colors.size() == v.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        glm::vec3 n = hasN ? mesh.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 uv = hasUv ? mesh.uvs[i] : glm::vec2(0.0f);
        glm::vec4 c = hasC ? mesh.colors[i] : glm::vec4(1.0f);
        v[i] = GpuVertex{{p.x, p.y, p.z},
                         {n.x, n.y, n.z},
                         {uv.x, uv.y},
                         {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    // Indices past the vertex list would read out of bounds on some drivers: clamp them.
    std::vector<std::uint32_t>& idx = scratch_->indices;
    idx.assign(mesh.indices.begin(), mesh.indices.end());
    // Cannot underflow, as meshes without positions were turned away above. With 4 vertices an
    // index of 9 becomes 3.
    const auto last = static_cast<std::uint32_t>(v.size() - 1);
    for (auto& i : idx) i = std::min(i, last);
    // Flat when each triangle's corners share normal, colour and bone: lit per vertex
    // without highlight or fog, each triangle is then one colour.
    const bool hasJ = mesh.joints.size() == v.size();
    // Compares the bytes that will be uploaded, so colours that round to the same byte are equal.
    // Normals of 0.0 and -0.0 differ here, which only gives up the flat variant.
    auto same = [&](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(v[a].normal, v[b].normal, sizeof(v[a].normal)) == 0 &&
               std::memcmp(v[a].color, v[b].color, sizeof(v[a].color)) == 0 &&
               (!hasJ || mesh.joints[a] == mesh.joints[b]);
    };
    // Stops at the first triangle with differing corners. An index count that is not a multiple of
    // 3 rules flat out.
    g.flat = idx.size() % 3 == 0;
    for (std::size_t t = 0; g.flat && t + 2 < idx.size(); t += 3)
        g.flat = same(idx[t], idx[t + 1]) && same(idx[t], idx[t + 2]);
    gl::BufferData(GL_ARRAY_BUFFER, v, GL_STATIC_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, idx, GL_STATIC_DRAW);
    // Joints lie in a buffer of their own, one byte a vertex, and reach the shader unnormalised:
    // joint 3 arrives as 3.0. Binding this buffer leaves the other attributes alone, since each
    // keeps the buffer that was bound when its layout was set.
    if (mesh.joints.size() == v.size()) {
        if (!g.jointVbo) glGenBuffers(1, &g.jointVbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.jointVbo);
        gl::BufferData(GL_ARRAY_BUFFER, mesh.joints, GL_STATIC_DRAW);
        gl::SetVertexLayout(1, {{4, 1, GL_UNSIGNED_BYTE, GL_FALSE, 0}});
    } else if (g.jointVbo) {
        // The mesh had joints before and has none now: the attribute goes off before its buffer is
        // deleted, so the array no longer reads from it.
        glDisableVertexAttribArray(4);
        glDeleteBuffers(1, &g.jointVbo);
        g.jointVbo = 0;
    }
    g.version = mesh.version();
    return &g;
}

// Brings a texture's GPU copy up to date and returns its GL name. It is bound here only when
// pixels are sent, so the caller must bind the result itself. The shared pointer is needed to
// watch the texture's lifetime once its pixels are gone.
GLuint SceneRenderer::UploadTexture(const std::shared_ptr<Texture>& texture) {
    Texture& tex = *texture;
    GpuTexture& g = textures_[tex.id()];
    g.lastUsed = frame_;
    if (g.id && g.version == tex.version()) return g.id;
    // Freed pixels have nothing new to send: the GPU keeps the picture it has.
    if (tex.pixelsReleased()) {
        g.version = tex.version();
        return g.id;
    }
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const void* data = tex.GetPixels32().data();
    // An unchanged size reuses the storage already there; a new size needs fresh storage.
    if (g.width == tex.width() && g.height == tex.height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex.width(), tex.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, data);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, data);
    const bool point = tex.filter == Texture::Filter::Point;
    // The smaller levels are worked out from the picture just sent, so they must be made anew
    // after each upload.
    if (tex.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Nearest mip level: a second texture fetch per pixel is not worth it in software.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    tex.mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST)
                                : (point ? GL_NEAREST : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = tex.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.width = tex.width();
    g.height = tex.height();
    g.version = tex.version();
    // With its pixels released the texture cannot be sent again, so the GPU holds the only copy.
    // Pinning makes Evict ignore its age and keep it until the Texture object itself is gone.
    if (!tex.keepPixels) {
        tex.ReleasePixels();
        g.sole = texture;
        g.pinned = true;
    }
    return g.id;
}

// Picks the cheapest shader variant that gives the right picture, then sets culling, material
// uniforms and texture. A material that is unlit or has a black highlight colour goes without the
// highlight code.
void SceneRenderer::UseMaterial(const Material& m, bool skinned, bool flat) {
    const bool highlight =
        !m.unlit && (m.specColor.r > 0.0f || m.specColor.g > 0.0f || m.specColor.b > 0.0f);
    // Highlight and fog depend on each vertex's position, so with either of them a triangle no
    // longer has a single colour.
    flat = flat && !highlight && !fogOn_;
    LitProgram& p = Lit((m.mainTexture ? kTextured : 0u) | (skinned ? kSkinned : 0u) |
                        (highlight ? kSpecular : 0u) | (fogOn_ ? kFog : 0u) | (flat ? kFlat : 0u));
    UseLit(p);
    // currentCull_ is 1 for on, 0 for off and -1 for unknown; -1 matches neither, so the first
    // draw after a reset sets the state for certain.
    int cull = m.doubleSided ? 0 : 1;
    if (cull != currentCull_) {
        if (cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        currentCull_ = cull;
    }
    // Must come after UseLit, which clears currentMaterial_ on a change of program. The test is by
    // address, so a material that is altered between two draws needs currentMaterial_ reset, as
    // DrawTrail does.
    if (currentMaterial_ == &m) return;
    currentMaterial_ = &m;
    // The colour's alpha counts only for transparent materials; opaque ones send 1.
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.transparent ? m.color.a : 1.0f);
    glUniform3f(p.specColor, m.specColor.r, m.specColor.g, m.specColor.b);
    // GLSL leaves pow undefined for a base of 0 with an exponent of 0 or less, so the exponent is
    // kept at 1 or more.
    glUniform1f(p.shininess, std::max(1.0f, m.shininess));
    glUniform1f(p.unlit, m.unlit ? 1.0f : 0.0f);
    glUniform4f(p.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    // Textures of mesh renderers went up in Render, so this is mostly a lookup. A trail's texture
    // that no mesh uses is first uploaded here.
    if (m.mainTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, UploadTexture(m.mainTexture));
    }
}

// Draws one index range of a mesh with one material. The uniforms go to current_, so UseMaterial
// has to run first.
void SceneRenderer::DrawMesh(const DrawItem& item) {
    if (probe_.perDraw) probe_.done(nullptr);
    UseMaterial(*item.material, item.boneCount > 0, item.gpu->flat);
    if (item.boneCount > 0) {
        glUniformMatrix4fv(current_->bones, static_cast<GLsizei>(item.boneCount), GL_FALSE,
                           &bones_[item.boneStart][0][0]);
        // The shader caps each vertex's joint at this number: with 4 bones, joint 7 uses bone 3
        // instead of reading a matrix that was not sent for this mesh.
        glUniform1f(current_->lastBone, static_cast<float>(item.boneCount - 1));
    } else {
        glUniformMatrix4fv(current_->model, 1, GL_FALSE, &item.model[0][0]);
        // The inverse transpose keeps normals at right angles to their surface when the model is
        // scaled unevenly; the model matrix itself would tilt them.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(current_->normalMatrix, 1, GL_FALSE, &nm[0][0]);
    }
    glBindVertexArray(item.gpu->vao);
    // The last argument is an offset in bytes into the bound index buffer, at 4 bytes an index: a
    // part starting at index 300 begins at byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.indexStart) * 4));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(item.indexCount / 3);
    if (probe_.perDraw) probe_.done(("  " + item.material->name).c_str());
}

namespace {

// The address catches a swapped material and the values catch one edited in place. A texture is
// represented by its id and version rather than its pixels.
void AddMaterial(FrameSignature& sig, const Material* m) {
    sig.Add(m);
    if (!m) return;
    sig.Add(m->color);
    sig.Add(m->specColor);
    sig.Add(m->shininess);
    sig.Add(m->mainTextureScale);
    sig.Add(m->mainTextureOffset);
    sig.Add(m->transparent);
    sig.Add(m->unlit);
    sig.Add(m->doubleSided);
    sig.Add(m->renderQueue);
    const Texture* t = m->mainTexture.get();
    sig.Add(t ? t->id() : 0);
    sig.Add(t ? t->version() : 0);
}

}  // namespace

// Feeds in the state that Render and its helpers draw from. Whatever else comes to affect the
// picture must be added here too, or two frames that look different could have equal signatures.
void SceneRenderer::AddSignature(Engine& engine, int width, int height, FrameSignature& sig) {
    sig.Add(width);
    sig.Add(height);
    auto& reg = RenderRegistry::Of(engine);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    sig.Add(reg.cameras.items().size());
    for (const Camera* c : reg.cameras) {
        sig.Add(c->ProjectionMatrix(aspect) * c->viewMatrix());
        sig.Add(c->transform().position());
        sig.Add(c->backgroundColor);
        sig.Add(c->clearFlags);
        sig.Add(c->orthographic);
        sig.Add(c->orthographicSize);
        sig.Add(c->fieldOfView);
        sig.Add(c->depth);
        sig.Add(c->cullingMask);
        sig.Add(c->overUI);
    }
    // Only the first light is added, because it is the only one Render uses.
    if (!reg.lights.items().empty()) {
        const Light& l = *reg.lights.items().front();
        sig.Add(l.direction());
        sig.Add(l.color);
        sig.Add(l.intensity);
        sig.Add(l.ambientColor);
    }
    const Fog& f = RenderSettings::Of(engine).fog;
    sig.Add(f.enabled);
    sig.Add(f.color);
    sig.Add(f.startDistance);
    sig.Add(f.endDistance);

    sig.Add(reg.renderers.items().size());
    for (const MeshRenderer* r : reg.renderers) {
        const Mesh* mesh = r->mesh.get();
        sig.Add(mesh ? mesh->id() : 0);
        if (!mesh) continue;
        sig.Add(mesh->version());
        sig.Add(r->gameObject().layer);
        sig.Add(r->castsBlobShadow);
        sig.Add(r->blobShadowOpacity);
        if (r->skinned()) {
            // Cut to the same number of bones that RenderCamera sends, so bones beyond the limit
            // do not count as a change.
            const std::size_t n = std::min<std::size_t>(r->bones.size(), MeshRenderer::MAX_BONES);
            for (std::size_t i = 0; i < n; ++i) sig.Add(r->boneMatrix(i));
        } else {
            sig.Add(r->transform().localToWorldMatrix());
        }
        for (const auto& m : r->materials) AddMaterial(sig, m.get());
    }
    for (const BlobShadow* b : reg.shadows) {
        sig.Add(b->gameObject().layer);
        sig.Add(b->center());
        sig.Add(b->currentRadius());
        sig.Add(b->currentOpacity());
    }
    bool trails = false;
    for (const TrailRenderer* t : reg.trails) {
        // An empty trail draws nothing and leaves no mark here.
        if (t->points().empty()) continue;
        trails = true;
        sig.Add(t->gameObject().layer);
        sig.Add(t->transform().position());
        sig.Add(t->time);
        sig.Add(t->startWidth);
        sig.Add(t->endWidth);
        sig.Add(t->startColor);
        sig.Add(t->endColor);
        sig.Add(t->emitting);
        AddMaterial(sig, t->material.get());
        for (const auto& p : t->points()) {
            sig.Add(p.position);
            sig.Add(p.time);
        }
    }
    // A trail fades by the clock even when nothing moves.
    if (trails) sig.Add(engine.time.time);
    for (const ParticleEmitter* e : reg.emitters) {
        if (e->particles().empty()) continue;
        sig.Add(e->gameObject().layer);
        sig.Add(e->transform().position());
        AddMaterial(sig, e->material.get());
        for (const auto& p : e->particles()) {
            sig.Add(p.position);
            sig.Add(p.size);
            // The colour is taken as it will be drawn, so a particle that changes colour shows up
            // even when it stands still.
            sig.Add(e->CurrentColor(p));
        }
    }
}

// Tells whether Render would find a camera for its overUI pass.
bool SceneRenderer::HasOverlay(Engine& engine) {
    for (Camera* c : RenderRegistry::Of(engine).cameras)
        if (c->overUI) return true;
    return false;
}

// Draws the cameras of one pass, either the scene or those marked overUI. The scene pass starts a
// new frame and clears the counters; the overlay pass adds its draws to the same frame, so it has
// to come second.
void SceneRenderer::Render(Engine& engine, int width, int height, bool overUI) {
    if (!overUI) {
        ++frame_;
        stats_ = {};
    }
    glViewport(0, 0, width, height);
    auto& reg = RenderRegistry::Of(engine);
    std::vector<Camera*>& cams = scratch_->cameras;
    cams.clear();
    for (Camera* c : reg.cameras)
        if (c->overUI == overUI) cams.push_back(c);
    // Lower depth is drawn first. The sort is stable, so cameras of equal depth keep their order
    // in the registry.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // glClear leaves the depth buffer untouched while depth writing is off.
    glDepthMask(GL_TRUE);
    // Without a camera the scene pass still clears to black, so no old picture remains; the
    // overlay pass leaves what is on screen.
    if (cams.empty()) {
        if (overUI) return;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // Stands in when the scene has no light. The vector points towards the light, which is why a
    // real light's direction is negated below.
    FrameLight light{glm::normalize(glm::vec3(-0.3f, 1.0f, -0.4f)), glm::vec3(0.9f),
                     glm::vec3(0.4f)};
    if (!reg.lights.items().empty()) {
        const Light& l = *reg.lights.items().front();
        light.toLight = -l.direction();
        light.color = glm::vec3(l.color) * l.intensity;
        light.ambient = glm::vec3(l.ambientColor);
    }
    const Fog& f = RenderSettings::Of(engine).fog;
    // Holds the start, one over the range, and 1 or 0 for on or off. Fog from 10 to 50 gives 1/40
    // = 0.025, so a point 30 away is (30 - 10) * 0.025 = half fogged. The lower limit on the range
    // prevents a division by zero when start and end coincide.
    FrameFog fog{{f.startDistance, 1.0f / std::max(0.001f, f.endDistance - f.startDistance),
                  f.enabled ? 1.0f : 0.0f},
                 glm::vec3(f.color)};

    // Every changed mesh and texture goes up before the first draw of the frame: new
    // buffer contents in the middle of a frame can make a software rasteriser finish the
    // half-drawn frame first.
    for (MeshRenderer* r : reg.renderers) {
        if (!r->mesh) continue;
        Upload(*r->mesh);
        for (const auto& m : r->materials)
            if (m && m->mainTexture) UploadTexture(m->mainTexture);
    }
    // The first camera of the scene pass clears the whole target whatever its clear flags say; an
    // overlay camera goes by its own flags.
    bool first = !overUI;
    for (Camera* cam : cams) {
        RenderCamera(engine, reg, *cam, width, height, light, fog, first);
        first = false;
    }
    // Leaves plain GL state for whatever draws next, and forgets the remembered state because
    // other code may change it before the next call.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    current_ = nullptr;
    currentMaterial_ = nullptr;
    currentCull_ = -1;
    // frame_ only advances in the scene pass, and so does the clearing out.
    if (!overUI && frame_ % 300 == 0) Evict();
}

// Draws everything one camera sees: clear, publish the camera's values, build the opaque and
// transparent lists, sort them, then draw opaque parts, shadows and transparent items in that
// order. Blended things need the finished opaque picture and its depths beneath them.
void SceneRenderer::RenderCamera(Engine& engine, RenderRegistry& reg, Camera& cam, int width,
                                 int height, const FrameLight& light, const FrameFog& fog,
                                 bool first) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const glm::mat4 viewProj = cam.ProjectionMatrix(aspect) * cam.viewMatrix();
    const glm::vec3 eye = cam.transform().position();
    const glm::vec3 fwd = cam.transform().forward();
    const Frustum frustum(viewProj);

    auto probe = [this](const char* pass) {
        if (probe_.done) probe_.done(pass);
    };
    probe("prepare");
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == Camera::ClearFlags::SolidColor || first) {
        glm::vec4 bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == Camera::ClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    probe("clear");

    // The lit programs take these as each is first used under this camera.
    camera_ = {viewProj, light.toLight, light.color, light.ambient, eye, fog.params, fog.color};
    // A new stamp makes each lit program fetch camera_ when UseLit next selects it.
    ++cameraStamp_;
    fogOn_ = fog.params.z > 0.0f;
    {
        // Pixels across of a particle one unit wide at unit depth.
        float scale =
            cam.orthographic
                ? static_cast<float>(height) / (2.0f * std::max(cam.orthographicSize, 1e-4f))
                : static_cast<float>(height) /
                      (2.0f * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
        // Particles have one program, so its camera values are set right away and hold for each
        // DrawParticles under this camera.
        glUseProgram(points_.id);
        glUniformMatrix4fv(points_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform1f(points_.pointScale, scale);
        glUniform3f(points_.cameraPos, eye.x, eye.y, eye.z);
        glUniform3f(points_.fog, fog.params.x, fog.params.y, fog.params.z);
        glUniform3f(points_.fogColor, fog.color.x, fog.color.y, fog.color.z);
    }
    // The point program was selected behind UseLit's back. With current_ left as it was, UseLit
    // could skip the switch and send lit uniforms to the wrong program.
    current_ = nullptr;
    currentMaterial_ = nullptr;

    opaque_.clear();
    transparent_.clear();
    bones_.clear();
    for (MeshRenderer* r : reg.renderers) {
        if (!r->mesh || r->materials.empty()) continue;
        const GameObject& go = r->gameObject();
        // The mask has 32 bits, and shifting by a layer outside 0 to 31 would be undefined; a mesh
        // on such a layer is drawn by each camera.
        if (go.layer >= 0 && go.layer < 32 && !(cam.cullingMask & (1u << go.layer))) continue;
        const bool skinned = r->skinned();
        // Bone matrices already hold the whole placement, so a skinned mesh takes the identity
        // here and is culled by its world box. Other meshes are culled by their own box under the
        // model matrix, which fits more tightly than wb.
        const glm::mat4 model = skinned ? glm::mat4(1.0f) : r->transform().localToWorldMatrix();
        const Bounds wb = skinned ? r->worldBounds() : r->mesh->bounds.Transformed(model);
        if (!frustum.Visible(skinned ? wb : r->mesh->bounds, model)) {
            ++stats_.culled;
            continue;
        }
        GpuMesh* gpu = Upload(*r->mesh);
        if (!gpu) continue;
        std::uint32_t boneStart = 0, boneCount = 0;
        if (skinned) {
            // The bones of the visible skinned meshes share one array. Items keep a start index
            // rather than a pointer, because the array may move as it grows.
            boneStart = static_cast<std::uint32_t>(bones_.size());
            boneCount = static_cast<std::uint32_t>(
                std::min<std::size_t>(r->bones.size(), MeshRenderer::MAX_BONES));
            for (std::uint32_t i = 0; i < boneCount; ++i) bones_.push_back(r->boneMatrix(i));
        }
        // Depth along the view direction to the middle of the box, shared by all parts of the
        // mesh.
        const float dist = glm::dot(wb.center - eye, fwd);
        const auto& subs = r->mesh->submeshes;
        const std::size_t parts = subs.empty() ? 1 : subs.size();
        for (std::size_t i = 0; i < parts; ++i) {
            // When there are more parts than materials the last material serves the rest: 3 parts
            // with 2 materials use 0, 1 and 1.
            const Material* m = r->materials[std::min(i, r->materials.size() - 1)].get();
            if (!m) continue;
            DrawItem item;
            item.gpu = gpu;
            item.material = m;
            item.model = model;
            item.distance = dist;
            item.boneStart = boneStart;
            item.boneCount = boneCount;
            if (subs.empty()) {
                item.indexStart = 0;
                item.indexCount = static_cast<std::uint32_t>(r->mesh->indices.size());
            } else {
                // Keeps a part within the mesh's index list. Of 300 indices, a part from 240 with
                // 90 is cut to 60; one starting at 400 is moved to 300, has none left and is
                // dropped below.
                item.indexStart = std::min<std::uint32_t>(
                    subs[i].indexStart, static_cast<std::uint32_t>(r->mesh->indices.size()));
                item.indexCount = std::min<std::uint32_t>(
                    subs[i].indexCount,
                    static_cast<std::uint32_t>(r->mesh->indices.size()) - item.indexStart);
            }
            if (item.indexCount == 0) continue;
            (m->transparent ? transparent_ : opaque_).push_back(item);
        }
    }
    for (TrailRenderer* t : reg.trails) {
        if (t->points().empty()) continue;
        if (!(cam.cullingMask & (1u << (t->gameObject().layer & 31)))) continue;
        DrawItem item;
        item.trail = t;
        // Sorted by its newest point, the end nearest the moving object.
        item.distance = glm::dot(t->points().back().position - eye, fwd);
        item.material = t->material.get();
        transparent_.push_back(item);
    }
    for (ParticleEmitter* e : reg.emitters) {
        if (e->particles().empty()) continue;
        if (!(cam.cullingMask & (1u << (e->gameObject().layer & 31)))) continue;
        DrawItem item;
        item.emitter = e;
        item.distance = glm::dot(e->transform().position() - eye, fwd);
        transparent_.push_back(item);
    }

    // Near to far, so the depth test rejects hidden pixels before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // The render queue outranks distance. Items in this list have a material, as parts without
        // one were skipped.
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        return a.distance < b.distance;
    });
    // Far to near within a queue, because blending needs what lies behind to be there already.
    // Trails without a material and particle items count as queue 0. The stable sort keeps the
    // parts of one mesh, which share a distance, in their submesh order.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         int qa = a.material ? a.material->renderQueue : 0,
                             qb = b.material ? b.material->renderQueue : 0;
                         if (qa != qb) return qa < qb;
                         return a.distance > b.distance;
                     });

    probe("culling and sorting");
    gl::DepthTestLessEqual(true);
    glFrontFace(GL_CW);  // the view flips z, which turns the meshes' winding round
    glDisable(GL_BLEND);
    // With isStands set, the opaque list is drawn in two passes so that each group can be reported
    // by itself. The near to far order holds within each group only.
    if (probe_.isStands) {
        for (const DrawItem& item : opaque_)
            if (!probe_.isStands(*item.material)) DrawMesh(item);
        probe("opaque");
        for (const DrawItem& item : opaque_)
            if (probe_.isStands(*item.material)) DrawMesh(item);
        probe("stands");
    } else {
        for (const DrawItem& item : opaque_) DrawMesh(item);
        probe("opaque");
    }

    gl::BlendOver();
    // Blended surfaces are tested against the opaque depths but write none of their own, or one
    // would cut out others drawn later behind it.
    glDepthMask(GL_FALSE);
    // Shadows go before the other blended items, so those lie over them.
    DrawShadows(reg, cam.cullingMask);
    probe("shadows");

    const double now = engine.time.time;
    for (const DrawItem& item : transparent_) {
        if (item.trail)
            DrawTrail(*item.trail, eye, now);
        else if (item.emitter) {
            DrawParticles(*item.emitter);
        } else {
            DrawMesh(item);
        }
    }
    probe("transparent");
    glDepthMask(GL_TRUE);
}

// Gathers the discs of BlobShadow components and of mesh renderers that cast one, for the layers
// in mask, and draws them together in one call. Expects blending on and depth writing off, as
// RenderCamera has set them.
void SceneRenderer::DrawShadows(RenderRegistry& reg, std::uint32_t mask) {
    std::vector<Blob>& blobs = scratch_->blobs;
    blobs.clear();
    for (BlobShadow* s : reg.shadows) {
        if (!(mask & (1u << (s->gameObject().layer & 31)))) continue;
        float a = s->currentOpacity();
        if (a > 0.0f && s->currentRadius() > 0.0f)
            blobs.push_back({s->center(), s->currentRadius(), a});
    }
    for (MeshRenderer* r : reg.renderers) {
        if (!r->castsBlobShadow || !r->mesh) continue;
        if (!(mask & (1u << (r->gameObject().layer & 31)))) continue;
        Bounds b = r->worldBounds();
        // The wider horizontal half size plus a tenth: a box of half sizes 0.5 and 0.3 gets a
        // radius of 0.55. Such a shadow is laid at height 0, wherever the mesh itself is.
        float radius = std::max(b.extents.x, b.extents.z) * 1.1f;
        if (radius > 0.0f)
            blobs.push_back({{b.center.x, 0.0f, b.center.z}, radius, r->blobShadowOpacity});
    }
    if (blobs.empty()) return;
    // A flat dark core that fades to nothing at the rim.
    std::vector<GpuVertex>& v = scratch_->vertices;
    std::vector<std::uint32_t>& idx = scratch_->indices;
    v.clear();
    idx.clear();
    v.reserve(blobs.size() * (1 + 2 * kShadowSegments));
    for (const Blob& b : blobs) {
        // Each disc starts with its centre at base; step s then has its inner vertex at base + 1 +
        // 2s and its rim vertex right after it.
        auto base = static_cast<std::uint32_t>(v.size());
        // Raised slightly so that it does not lie exactly in the ground's plane.
        glm::vec3 c = b.c + glm::vec3(0.0f, 0.01f, 0.0f);
        v.push_back(MakeVertex(c, {0, 0, 0, b.a}));
        for (int s = 0; s < kShadowSegments; ++s) {
            float t = static_cast<float>(s) / kShadowSegments * 6.2831853f;
            glm::vec3 d{std::cos(t), 0.0f, std::sin(t)};
            // With an opacity of 0.4 the disc has 0.4 at the centre, 0.34 at 55 percent of the
            // radius and 0 at the rim.
            v.push_back(MakeVertex(c + d * (b.r * 0.55f), {0, 0, 0, b.a * 0.85f}));
            v.push_back(MakeVertex(c + d * b.r, {0, 0, 0, 0}));
        }
        for (int s = 0; s < kShadowSegments; ++s) {
            std::uint32_t i0 = base + 1 + 2 * static_cast<std::uint32_t>(s);
            // The remainder closes the ring: step 15 joins up with step 0 again.
            std::uint32_t i1 = base + 1 + 2 * static_cast<std::uint32_t>((s + 1) % kShadowSegments);
            // Faces up: around towards +z from +x needs the centre, then the next, then this.
            for (std::uint32_t i : {base, i1, i0}) idx.push_back(i);
            // Two triangles fill the band between the inner ring and the rim.
            for (std::uint32_t i : {i0, i1, i1 + 1, i0, i1 + 1, i0 + 1}) idx.push_back(i);
        }
    }
    LitProgram& lit = Lit(fogOn_ ? kFog : 0u);
    UseLit(lit);
    // The uniforms below are set by hand, so the program no longer holds the last material's
    // values.
    currentMaterial_ = nullptr;
    glDisable(GL_CULL_FACE);
    currentCull_ = 0;
    const glm::mat4 id(1.0f);
    const glm::mat3 nid(1.0f);
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, &id[0][0]);
    glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, &nid[0][0]);
    glUniform4f(lit.color, 1, 1, 1, 1);
    // The plain variant has no such uniform and ignores this; it matters when Lit has fallen back
    // to the full variant, which would otherwise keep an earlier highlight.
    glUniform3f(lit.specColor, 0, 0, 0);
    glUniform1f(lit.unlit, 1.0f);
    glUniform4f(lit.uvTransform, 1, 1, 0, 0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs a little towards the viewer in depth, so they pass the depth test against
    // ground in nearly the same plane.
    glPolygonOffset(-1.0f, -2.0f);
    DrawStreamed(streamVao_, streamVbo_, v, idx);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(idx.size() / 3);
}

// Draws the trail as a ribbon turned towards the eye, two vertices for each point. RenderCamera
// has already left out empty trails, which pts.back() relies on.
void SceneRenderer::DrawTrail(const TrailRenderer& trail, const glm::vec3& eye, double now) {
    // Oldest first; the head rides on the object itself.
    std::vector<TrailRenderer::Point>& pts = scratch_->points;
    pts.assign(trail.points().begin(), trail.points().end());
    glm::vec3 head = trail.transform().position();
    // The head is added only when it has moved away from the last point, which avoids a segment of
    // no length.
    if (trail.emitting && glm::distance(pts.back().position, head) > 1e-4f)
        pts.push_back({head, now});
    if (pts.size() < 2) return;
    // Keeps the division by the lifetime below from dividing by zero.
    const float life = std::max(trail.time, 1e-4f);
    std::vector<GpuVertex>& v = scratch_->vertices;
    std::vector<std::uint32_t>& idx = scratch_->indices;
    v.clear();
    idx.clear();
    v.reserve(pts.size() * 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        glm::vec3 p = pts[i].position;
        // The direction runs from the previous point to the next; at either end the point itself
        // stands in for the missing neighbour.
        glm::vec3 tangent =
            pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        // At right angles to both the trail and the line to the eye, so the ribbon shows its full
        // width. The product vanishes when the trail runs straight at the eye or its points
        // coincide; up is used then instead of dividing by zero.
        glm::vec3 side = glm::cross(tangent, eye - p);
        float len = glm::length(side);
        side = len > 1e-8f ? side / len : glm::vec3(0, 1, 0);
        // Age as a share of the lifetime: 0.5 seconds out of 2 gives 0.25, so a width going from 1
        // to 0 is 0.75 there.
        float u = std::clamp(static_cast<float>((now - pts[i].time) / life), 0.0f, 1.0f);
        float w = trail.startWidth + (trail.endWidth - trail.startWidth) * u;
        glm::vec4 c = glm::mix(trail.startColor, trail.endColor, u);
        // Runs from 0 at the oldest point to 1 at the newest, as the texture's horizontal
        // coordinate. The divisor is at least 1, since shorter trails returned above.
        float along = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        v.push_back(MakeVertex(p - side * (w * 0.5f), c, {along, 0.0f}));
        v.push_back(MakeVertex(p + side * (w * 0.5f), c, {along, 1.0f}));
    }
    for (std::uint32_t i = 0; i + 1 < pts.size(); ++i) {
        // Two triangles between one pair of vertices and the next: segment 1 uses 2, 3, 5 and 2,
        // 5, 4.
        std::uint32_t a = i * 2;
        for (std::uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) idx.push_back(k);
    }
    Material& use = scratch_->trail;
    // A copy, so that forcing the two flags below does not change the trail's own material, which
    // others may share.
    use = trail.material ? *trail.material : scratch_->trailFallback;
    use.doubleSided = true;
    use.transparent = true;
    UseMaterial(use);
    currentMaterial_ = nullptr;  // `use` changes from trail to trail
    const glm::mat4 id(1.0f);
    const glm::mat3 nid(1.0f);
    glUniformMatrix4fv(current_->model, 1, GL_FALSE, &id[0][0]);
    glUniformMatrix3fv(current_->normalMatrix, 1, GL_FALSE, &nid[0][0]);
    DrawStreamed(streamVao_, streamVbo_, v, idx);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(idx.size() / 3);
}

// Draws an emitter's particles as GL points in one call, in the order the emitter holds them; they
// are not sorted among themselves.
void SceneRenderer::DrawParticles(const ParticleEmitter& emitter) {
    std::vector<PointVertex>& v = scratch_->pointVertices;
    v.clear();
    v.reserve(emitter.particles().size());
    glm::vec4 tint = emitter.material ? emitter.material->color : glm::vec4(1.0f);
    for (const auto& p : emitter.particles()) {
        glm::vec4 c = emitter.CurrentColor(p) * tint;
        v.push_back(PointVertex{{p.position.x, p.position.y, p.position.z},
                                p.size,
                                {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
    }
    // The camera values were put into this program by RenderCamera. Since UseLit was bypassed, the
    // remembered program and material are cleared so that the next mesh selects its own.
    glUseProgram(points_.id);
    current_ = nullptr;
    currentMaterial_ = nullptr;
    if (!gl::IsEs()) glEnable(GL_PROGRAM_POINT_SIZE);  // always on in GLES
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, v, GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(v.size()));
    ++stats_.drawCalls;
}

// Frees GPU copies that have gone unused for more than 600 frames. Render calls this every 300
// frames, so a mesh goes between 601 and 900 frames after its last use. One that comes back later
// is simply uploaded again by Upload.
void SceneRenderer::Evict() {
    const std::int64_t stale = frame_ - 600;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.lastUsed < stale) {
            gl::DeleteVertexArray(it->second.vao, it->second.vbo, it->second.ebo);
            if (it->second.jointVbo) glDeleteBuffers(1, &it->second.jointVbo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        const GpuTexture& g = it->second;
        // A pinned texture goes by the life of its Texture object and not by age, because its
        // pixels could not be sent a second time.
        if (g.pinned ? g.sole.expired() : g.lastUsed < stale) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sk
