/*
 * Holds the geometry work behind Mesh: bounds, normals, merging and the shape builders. The arrays
 * are linked by index: entry i of each filled per-vertex array describes vertex i, and triangles
 * refer to vertices by position in those arrays. Append keeps this by padding missing data and
 * shifting the incoming indices. The builders fill a fresh mesh and finish with its bounds. Code
 * that edits the arrays directly must refresh the bounds and call MarkChanged itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sk {

namespace {
// Atomic, so meshes constructed on different threads still get different ids.
std::atomic<std::uint64_t> gNextMeshId{1};
constexpr float kPi = 3.14159265358979f;
}  // namespace

// Moves the centre with the full matrix and sums absolute matrix entries for the half sizes, which
// avoids transforming eight corners. The result encloses the turned box and is often looser than
// its contents: half sizes of 1 turned 45 degrees about y become about 1.41 in x and z.
Bounds Bounds::Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e{0.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
    return {c, e};
}

Mesh::Mesh() : id_(gNextMeshId++) {}

// The name and id stay, so a cache sees the same mesh with a newer version.
void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    joints.clear();
    indices.clear();
    submeshes.clear();
    bounds = {};
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    // Written as i + 2 < size because the size is unsigned and size - 2 would wrap on an empty
    // list. One or two leftover indices are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Left unnormalized on purpose: its length is twice the triangle's area, so large faces
        // weigh more. Right triangles with legs of 2 and of 1 add vectors of length 4 and 1.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex used by no triangle, or whose faces cancel out, gets straight up instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

// Does not move the version, unlike the other editing methods here.
void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex, not from zero, so a mesh far from the origin does not get a box
    // stretched to reach it.
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

// The part must be a different mesh, because its arrays are read while these grow. The old vertex
// count, base, is taken first and everything appended is placed relative to it.
void Mesh::Append(const Mesh& part, const glm::mat4& m, int joint) {
    const std::size_t base = positions.size();
    const std::size_t n = part.positions.size();
    // Keep the optional arrays parallel to the positions.
    auto fill = [&](auto& mine, const auto& theirs, auto value) {
        // An attribute neither side has stays empty. Otherwise both gaps are padded: 4 vertices
        // without uvs plus 3 with them give four zero uvs followed by the part's three.
        if (mine.empty() && theirs.empty()) return;
        mine.resize(base, value);
        if (theirs.size() == n)
            mine.insert(mine.end(), theirs.begin(), theirs.end());
        else
            mine.resize(base + n, value);
    };
    // The inverse transpose keeps normals perpendicular under uneven scale. With x doubled, the
    // slope direction (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0);
    // their dot product is still 0.
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(m)));
    positions.reserve(base + n);
    for (const auto& p : part.positions) positions.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    // Normals are handled apart from fill because they must be turned and brought back to unit
    // length, not just copied.
    if (!normals.empty() || part.normals.size() == n) {
        normals.resize(base, glm::vec3(0, 1, 0));
        if (part.normals.size() == n)
            for (const auto& nn : part.normals) {
                glm::vec3 t = normalMat * nn;
                float len = glm::length(t);
                normals.push_back(len > 1e-12f ? t / len : glm::vec3(0, 1, 0));
            }
        else
            normals.resize(base + n, glm::vec3(0, 1, 0));
    }
    fill(uvs, part.uvs, glm::vec2(0.0f));
    fill(colors, part.colors, glm::vec4(1.0f));
    if (joint >= 0) {
        // Vertices that had no bone so far get bone 0. The new index is capped at 255, the largest
        // a byte holds.
        joints.resize(base, 0);
        joints.resize(base + n, static_cast<std::uint8_t>(std::min(joint, 255)));
    } else {
        fill(joints, part.joints, std::uint8_t{0});
    }
    // A mirroring transform turns the faces inside out; swap the winding back.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    indices.reserve(indices.size() + part.indices.size());
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        std::uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        if (mirrored) std::swap(b, c);
        // Shifts the part's numbering past the existing vertices: its vertex 2 appended after 24
        // others becomes 26.
        indices.push_back(static_cast<std::uint32_t>(base) + a);
        indices.push_back(static_cast<std::uint32_t>(base) + b);
        indices.push_back(static_cast<std::uint32_t>(base) + c);
    }
    // The old ranges would not cover the added triangles, so the merged mesh becomes one part with
    // one material.
    submeshes.clear();
    RecalculateBounds();
    MarkChanged();
}

namespace {
// Adds one flat rectangle: corner o, edges u and v; faces the side of cross(u, v).
void AddFace(Mesh& m, glm::vec3 o, glm::vec3 u, glm::vec3 v) {
    // Each face gets four vertices of its own, so neighbouring faces can have different normals
    // and edges stay sharp. The edges u and v must span an area for the normal to exist.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    glm::vec3 n = glm::normalize(glm::cross(u, v));
    glm::vec3 corners[4] = {o, o + u, o + u + v, o + v};
    glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}
}  // namespace

// Six separate faces make 24 vertices and 36 indices. Each call picks the corner and edge
// directions whose cross product points outwards.
std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    glm::vec3 h = size * 0.5f;
    glm::vec3 X{size.x, 0, 0}, Y{0, size.y, 0}, Z{0, 0, size.z};
    AddFace(*m, {-h.x, -h.y, h.z}, X, Y);   // +z? cross(X, Y) = +z
    AddFace(*m, {h.x, -h.y, -h.z}, -X, Y);  // -z
    AddFace(*m, {h.x, -h.y, h.z}, -Z, Y);   // +x: cross(-Z, Y) = +x
    AddFace(*m, {-h.x, -h.y, -h.z}, Z, Y);  // -x
    AddFace(*m, {-h.x, h.y, h.z}, X, -Z);   // +y: cross(X, -Z) = +y
    AddFace(*m, {-h.x, -h.y, -h.z}, X, Z);  // -y
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cellsX, int cellsZ) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    // At least one cell each way, since the counts are divisors below.
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            float u = static_cast<float>(x) / cellsX, v = static_cast<float>(z) / cellsZ;
            m->positions.push_back({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth});
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back({u, v});
        }
    // Vertices lie row by row along x, with one more per row than there are cells. With cellsX =
    // 2, at(1, 1) is 1 * 3 + 1 = 4.
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            // cross(+z, +x) = +y: wind a, c, b.
            std::uint32_t a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
            for (std::uint32_t i : {a, d, c, a, c, b}) m->indices.push_back(i);
        }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    // cross(-X, Y) = -z: seen from a camera on the -z side, texture upright and unmirrored.
    AddFace(*m, {width * 0.5f, -height * 0.5f, 0.0f}, {-width, 0, 0}, {0, height, 0});
    // AddFace began at the +x edge with u = 0; the flip makes u run from 0 at -x to 1 at +x.
    for (auto& uv : m->uvs) uv.x = 1.0f - uv.x;
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings;
        float phi = v * kPi;  // from the south pole up
        // The last column repeats the first one's positions with u = 1 instead of 0, so the
        // texture closes at the seam rather than running backwards across one strip.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float theta = u * 2.0f * kPi;
            glm::vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi),
                        std::sin(phi) * std::sin(theta)};
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.push_back({u, v});
        }
    }
    auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // Along s turns towards +z from +x and up the rings is +y: a, d, c faces out.
            // The triangle that would shrink to a point at a pole is left out.
            if (r < rings - 1)
                for (std::uint32_t i : {a, d, c}) m->indices.push_back(i);
            // In the bottom ring a and b are both the pole, so this half is skipped there, as the
            // other half is in the top ring. The default 16 by 12 sphere has 221 vertices and 352
            // triangles.
            if (r > 0)
                for (std::uint32_t i : {a, c, b}) m->indices.push_back(i);
        }
    m->RecalculateBounds();
    return m;
}

// Side and caps share positions but not vertices, because their normals differ at the rim.
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    segments = std::max(3, segments);
    float h = height * 0.5f;
    // Side.
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / segments;
        float theta = u * 2.0f * kPi;
        glm::vec3 n{std::cos(theta), 0.0f, std::sin(theta)};
        for (float y : {-h, h}) {
            m->positions.push_back({n.x * radius, y, n.z * radius});
            m->normals.push_back(n);
            m->uvs.push_back({u, y > 0 ? 1.0f : 0.0f});
        }
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices come in pairs, bottom at even and top at odd indices. Segment 1 therefore
        // uses a = 2, d = 3, b = 4, c = 5.
        auto a = static_cast<std::uint32_t>(s * 2), b = a + 2, c = a + 3, d = a + 1;
        for (std::uint32_t i : {a, d, c, a, c, b}) m->indices.push_back(i);
    }
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? h : -h;
        glm::vec3 n{0, cap ? 1.0f : -1.0f, 0};
        // Read before the push, so it is the index of the cap's middle vertex; the rim starts
        // right after it.
        auto center = static_cast<std::uint32_t>(m->positions.size());
        m->positions.push_back({0, y, 0});
        m->normals.push_back(n);
        m->uvs.push_back({0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float theta = static_cast<float>(s) / segments * 2.0f * kPi;
            m->positions.push_back({std::cos(theta) * radius, y, std::sin(theta) * radius});
            m->normals.push_back(n);
            m->uvs.push_back({0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta)});
        }
        for (int s = 0; s < segments; ++s) {
            // b needs no wrap on the last segment, because the rim repeats its first point at the
            // end.
            std::uint32_t a = center + 1 + static_cast<std::uint32_t>(s), b = a + 1;
            // Around the rim towards +z from +x; cross(a - o, b - a) points down, so the top
            // cap winds o, b, a.
            if (cap)
                for (std::uint32_t i : {center, b, a}) m->indices.push_back(i);
            else
                for (std::uint32_t i : {center, a, b}) m->indices.push_back(i);
        }
    }
    m->RecalculateBounds();
    return m;
}

// A fan around vertex 0, with the rim from index 1 and its first point repeated at the end. The
// default 24 segments give 26 vertices and 24 triangles.
std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Disc";
    segments = std::max(3, segments);
    m->positions.push_back({0, 0, 0});
    m->normals.push_back({0, 1, 0});
    m->uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float theta = static_cast<float>(s) / segments * 2.0f * kPi;
        m->positions.push_back({std::cos(theta) * radius, 0.0f, std::sin(theta) * radius});
        m->normals.push_back({0, 1, 0});
        m->uvs.push_back({0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta)});
    }
    for (int s = 0; s < segments; ++s) {
        auto a = static_cast<std::uint32_t>(1 + s), b = a + 1;
        // Rim points run from +x towards +z, so b comes before a to make the face point up.
        for (std::uint32_t i : {0u, b, a}) m->indices.push_back(i);
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace sk
