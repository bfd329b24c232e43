// Triangle geometry kept on the CPU: positions, normals, uvs, colours and indices, plus the
// builders for the simple shapes the scenes are made of. Works without any graphics API;
// a renderer uploads a mesh again whenever its version moves.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace sk {

// An axis-aligned box by centre and half sizes.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // The box around this box after the transform m.
    Bounds Transformed(const glm::mat4& m) const;
};

// A range of the index list drawn with one material.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, or empty (recomputed on demand)
    std::vector<glm::vec2> uvs;      // one per position, or empty
    std::vector<glm::vec4> colors;   // one per position, or empty (white)
    // Rigid skinning: the bone each vertex rides on (an index into its renderer's bones), one
    // per position; empty for an ordinary mesh.
    std::vector<std::uint8_t> joints;
    std::vector<std::uint32_t> indices;  // triangles; front faces wind so that
                                         // cross(b - a, c - a) points out of the surface
    // Empty: the whole index list is one part, drawn with the renderer's first material.
    std::vector<SubMesh> submeshes;
    Bounds bounds;

    // Unique for the life of the process, so a cache never mistakes a new mesh for an old one.
    std::uint64_t id() const { return id_; }
    // Changes whenever MarkChanged is called; renderers re-upload on a change.
    std::uint64_t version() const { return version_; }
    // Call after editing the arrays.
    void MarkChanged() { ++version_; }

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    void Clear();
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    // Appends another mesh moved by m (normals turned with it). Missing normals, uvs, colours
    // or joints of either side are filled so the arrays stay parallel. With joint >= 0 every
    // appended vertex rides on that bone; otherwise the part keeps its own (or bone 0).
    void Append(const Mesh& part, const glm::mat4& m, int joint = -1);

    // Builders. All are centred on the origin unless told otherwise; y is up.
    // An axis-aligned box of the given full size.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    // A flat rectangle in the x-z plane facing up, split into a grid of cells.
    static std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX = 1, int cellsZ = 1);
    // A flat rectangle in the x-y plane facing -z (towards a camera that looks down +z).
    static std::shared_ptr<Mesh> Quad(float width, float height);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 12);
    // Upright along y, from -height/2 to +height/2, with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
    // A filled circle in the x-z plane facing up.
    static std::shared_ptr<Mesh> Disc(float radius, int segments = 24);

private:
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace sk
