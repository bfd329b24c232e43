// The shape builders wind every face outwards and agree with their own normals; merging
// keeps the parts' arrays parallel and their faces the right way round.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

namespace sk {
namespace {

glm::vec3 FaceNormal(const Mesh& m, std::size_t tri) {
    const glm::vec3& a = m.positions[m.indices[tri * 3]];
    const glm::vec3& b = m.positions[m.indices[tri * 3 + 1]];
    const glm::vec3& c = m.positions[m.indices[tri * 3 + 2]];
    return glm::cross(b - a, c - a);
}

glm::vec3 Centroid(const Mesh& m, std::size_t tri) {
    return (m.positions[m.indices[tri * 3]] + m.positions[m.indices[tri * 3 + 1]] +
            m.positions[m.indices[tri * 3 + 2]]) /
           3.0f;
}

// Every face points the way of its vertex normals and, for a closed shape, away from the
// middle; flat shapes all face `facing`.
void ExpectOutward(const Mesh& m, bool closed, glm::vec3 facing = glm::vec3(0.0f)) {
    ASSERT_EQ(m.normals.size(), m.positions.size()) << m.name;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << m.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << m.name;
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        glm::vec3 n = FaceNormal(m, t);
        if (glm::length(n) < 1e-9f) continue;  // a pole's sliver
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(n, m.normals[m.indices[t * 3 + k]]), 0.0f)
                << m.name << " triangle " << t;
        if (closed) {
            EXPECT_GT(glm::dot(n, Centroid(m, t) - m.bounds.center), 0.0f)
                << m.name << " triangle " << t;
        }
        if (facing != glm::vec3(0.0f)) {
            EXPECT_GT(glm::dot(glm::normalize(n), facing), 0.99f) << m.name;
        }
    }
}

TEST(MeshTest, BuildersWindFacesOutwardsWithMatchingBounds) {
    auto box = Mesh::Box({2.0f, 1.0f, 4.0f});
    ExpectOutward(*box, true);
    EXPECT_EQ(box->bounds.size(), glm::vec3(2.0f, 1.0f, 4.0f));
    EXPECT_EQ(box->triangleCount(), 12);

    auto sphere = Mesh::Sphere(0.5f, 12, 8);
    ExpectOutward(*sphere, true);
    EXPECT_NEAR(sphere->bounds.extents.y, 0.5f, 1e-5f);

    auto cyl = Mesh::Cylinder(0.3f, 2.0f, 10);
    ExpectOutward(*cyl, true);
    EXPECT_NEAR(cyl->bounds.extents.y, 1.0f, 1e-5f);

    ExpectOutward(*Mesh::Plane(4.0f, 2.0f, 3, 2), false, {0, 1, 0});
    EXPECT_EQ(Mesh::Plane(4.0f, 2.0f, 3, 2)->vertexCount(), 12);
    ExpectOutward(*Mesh::Disc(1.0f, 16), false, {0, 1, 0});
    ExpectOutward(*Mesh::Quad(1.0f, 2.0f), false, {0, 0, -1});
}

TEST(MeshTest, AppendMovesPartsKeepsArraysParallelAndUndoesMirroring) {
    Mesh merged;
    auto coloured = Mesh::Plane(1.0f, 1.0f);
    coloured->colors.assign(coloured->positions.size(), glm::vec4(1, 0, 0, 1));
    merged.Append(*coloured, glm::translate(glm::mat4(1.0f), {10.0f, 0.0f, 0.0f}));
    // Mirrored in x: the winding must be swapped back so the faces still point up.
    merged.Append(*Mesh::Plane(1.0f, 1.0f), glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));

    ASSERT_EQ(merged.vertexCount(), 8);
    EXPECT_EQ(merged.colors.size(), 8u);
    EXPECT_EQ(merged.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged.colors[7], glm::vec4(1.0f));  // filled for the part that had none
    EXPECT_EQ(merged.uvs.size(), 8u);
    EXPECT_NEAR(merged.bounds.max().x, 10.5f, 1e-5f);
    EXPECT_NEAR(merged.bounds.min().x, -0.5f, 1e-5f);
    ExpectOutward(merged, false, {0, 1, 0});

    std::uint64_t before = merged.version();
    merged.RecalculateNormals();
    EXPECT_GT(merged.version(), before);
    for (const auto& n : merged.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

// A skinned mesh's joint list stays one per vertex whichever parts are merged into it.
TEST(MeshTest, AppendKeepsJointsParallel) {
    Mesh merged;
    auto plain = Mesh::Box({1.0f, 1.0f, 1.0f});  // 24 vertices
    merged.Append(*plain, glm::mat4(1.0f));
    EXPECT_TRUE(merged.joints.empty()) << "an ordinary mesh stays without joints";

    merged.Append(*plain, glm::mat4(1.0f), 3);
    auto skinned = Mesh::Box({1.0f, 1.0f, 1.0f});
    skinned->joints.assign(skinned->positions.size(), 5);
    merged.Append(*skinned, glm::mat4(1.0f));     // keeps its own
    merged.Append(*skinned, glm::mat4(1.0f), 7);  // bound anew
    merged.Append(*plain, glm::mat4(1.0f));       // none: bone 0

    ASSERT_EQ(merged.joints.size(), merged.positions.size());
    const struct {
        int first;
        std::uint8_t joint;
    } runs[] = {{0, 0}, {24, 3}, {48, 5}, {72, 7}, {96, 0}};
    for (const auto& r : runs)
        for (int i = r.first; i < r.first + 24; ++i)
            ASSERT_EQ(merged.joints[static_cast<std::size_t>(i)], r.joint) << "vertex " << i;
    merged.Clear();
    EXPECT_TRUE(merged.joints.empty());
}

TEST(MeshTest, BoundsFollowRotationAndScale) {
    Bounds b{{1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.25f}};
    glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(2.0f));
    Bounds t = b.Transformed(m);
    EXPECT_NEAR(t.center.z, -2.0f, 1e-5f);
    EXPECT_NEAR(t.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(t.extents.z, 2.0f, 1e-5f);
    EXPECT_NE(Mesh().id(), Mesh().id());
}

}  // namespace
}  // namespace sk
