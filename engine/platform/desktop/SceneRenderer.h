// Draws the 3D scene of an engine with OpenGL 3.3 core (or GLES 3.0): every switched-on
// camera by depth, opaque meshes near to far, then blob shadows, then transparent
// meshes, trails and particles far to near. A skinned mesh (a jointed figure) is one draw
// with its bones' matrices as a uniform array. Lighting is worked out per vertex and
// colours stay as authored (no gamma stage), because a software rasteriser pays for
// every instruction of every pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/desktop/Gl.h"

namespace sk {

class Engine;
class Mesh;
class Material;
class Texture;
class Camera;
class FrameSignature;
struct RenderRegistry;

class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int culled = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current context. False with a message when the shaders do not build.
    bool Init(std::string& error);
    // Draws into the bound framebuffer of the given size.
    // The cameras of one pass: overUI false for the scene under the interface, true for the
    // previews drawn over it (nothing is cleared but depth).
    void Render(Engine& engine, int width, int height, bool overUI = false);
    // Adds everything both passes would draw to the signature, without touching GL: the
    // cameras, lights and fog, and every drawn mesh's placement, mesh and material state,
    // bones, shadows, trails and particles. Equal signatures draw equal pictures.
    static void AddSignature(Engine& engine, int width, int height, FrameSignature& signature);
    // Whether any enabled camera draws over the interface.
    static bool HasOverlay(Engine& engine);
    // Frees the GL objects; the context must still be current.
    void Shutdown();
    const Stats& stats() const { return stats_; }

    // Bench only: done is told after each stage of a camera's drawing ("prepare": the
    // frame's signature and uploads before it, "clear", "culling and sorting", "opaque",
    // "stands", "shadows", "transparent"), so a bench can finish the GL work there and time
    // it; the opaque draws isStands picks (the stands and the crowd) then go after the
    // other opaque ones, near to far among themselves. With perDraw, done is also told
    // before each mesh's draw (null) and after it (its material's name). Left empty by the
    // game.
    struct PassProbe {
        std::function<void(const char* pass)> done;
        std::function<bool(const Material& material)> isStands;
        bool perDraw = false;
    };
    void SetPassProbe(PassProbe probe) { probe_ = std::move(probe); }

private:
    struct LitProgram {
        GLuint id = 0;
        GLint viewProj = -1, model = -1, normalMatrix = -1, color = -1, specColor = -1,
              shininess = -1, unlit = -1, lightDir = -1, lightColor = -1, ambient = -1,
              cameraPos = -1, fog = -1, fogColor = -1, uvTransform = -1, texture = -1, bones = -1,
              lastBone = -1;
        std::uint32_t cameraStamp = 0;  // the camera whose uniforms it holds
    };
    // The lit program's variants, by these bits.
    enum LitBits : unsigned {
        kTextured = 1,
        kSkinned = 2,
        kSpecular = 4,
        kFog = 8,
        kFlat = 16,
        kLitVariants = 32
    };
    // What every lit program of one camera shares.
    struct CameraUniforms {
        glm::mat4 viewProj{1.0f};
        glm::vec3 toLight{0.0f}, lightColor{0.0f}, ambient{0.0f}, eye{0.0f}, fog{0.0f},
            fogColor{0.0f};
    };
    struct PointProgram {
        GLuint id = 0;
        GLint viewProj = -1, pointScale = -1, fog = -1, fogColor = -1, cameraPos = -1;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLuint jointVbo = 0;  // skinned meshes only: one bone index per vertex
        bool flat = false;    // each triangle's corners share normal, colour and bone
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
        // Set once the texture's own pixels are freed: then this is the only copy, kept for
        // as long as the texture lives, however long it goes unused.
        std::weak_ptr<const Texture> sole;
        bool pinned = false;
    };
    struct DrawItem {
        GpuMesh* gpu = nullptr;
        const Material* material = nullptr;
        glm::mat4 model{1.0f};
        float distance = 0.0f;
        std::uint32_t indexStart = 0, indexCount = 0;
        // Skinned: this many bone matrices from bones_[boneStart] instead of the model matrix.
        std::uint32_t boneStart = 0, boneCount = 0;
        // Transparent pass only: a trail or an emitter instead of a mesh.
        const class TrailRenderer* trail = nullptr;
        const class ParticleEmitter* emitter = nullptr;
    };
    struct FrameLight {
        glm::vec3 toLight, color, ambient;
    };
    struct FrameFog {
        glm::vec3 params;  // start, 1 / (end - start), on
        glm::vec3 color;
    };

    bool BuildLit(LitProgram& p, unsigned bits, std::string& error);
    // The variant of bits, built on first use; the full one (highlight and fog) should it
    // fail to build.
    LitProgram& Lit(unsigned bits);
    // Makes p current with this camera's uniforms.
    void UseLit(LitProgram& p);
    void RenderCamera(Engine& engine, RenderRegistry& reg, Camera& cam, int width, int height,
                      const FrameLight& light, const FrameFog& fog, bool first);
    GpuMesh* Upload(const Mesh& mesh);
    GLuint UploadTexture(const std::shared_ptr<Texture>& tex);
    void UseMaterial(const Material& m, bool skinned = false, bool flat = false);
    void DrawMesh(const DrawItem& item);
    void DrawShadows(RenderRegistry& reg, std::uint32_t mask);
    void DrawTrail(const class TrailRenderer& trail, const glm::vec3& eye, double now);
    void DrawParticles(const class ParticleEmitter& emitter);
    void Evict();

    LitProgram lit_[kLitVariants];
    bool litFailed_[kLitVariants] = {};
    CameraUniforms camera_;
    std::uint32_t cameraStamp_ = 0;
    bool fogOn_ = false;
    PointProgram points_;
    const LitProgram* current_ = nullptr;
    const Material* currentMaterial_ = nullptr;
    int currentCull_ = -1;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamEbo_ = 0;
    GLuint pointVao_ = 0, pointVbo_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<glm::mat4> bones_;  // this camera's bone matrices of the skinned draws
    std::int64_t frame_ = 0;
    Stats stats_;
    PassProbe probe_;
    // The frame's working lists, kept so that a frame allocates nothing once they have grown.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    bool ready_ = false;
};

}  // namespace sk
