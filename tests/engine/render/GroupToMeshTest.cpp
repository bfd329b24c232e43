// Static scenery merged into one mesh per material name, placed under the parent.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/GroupToMesh.h"
#include "engine/render/MeshRenderer.h"

namespace sk {
namespace {

TEST(GroupToMeshTest, MergesPerMaterialNameUnderTheParentAndGoesAway) {
    Engine engine;
    auto white = std::make_shared<Material>("Line");
    auto whiteCopy = std::make_shared<Material>("Line");  // same name: the same group
    auto post = std::make_shared<Material>("Post");
    GameObject* court = engine.Build([&](Engine& e, GameObject*) -> GameObject& {
        GameObject& c = e.CreateObject("Court");
        GameObject& lines = e.CreateObject("Lines", &c);
        lines.transform().localPosition = {0, 0, 1};
        auto add = [&](const char* name, GameObject& parent, std::shared_ptr<Material> m,
                       glm::vec3 pos, int layer) {
            GameObject& g = e.CreateObject(name, &parent);
            g.layer = layer;
            g.transform().localPosition = pos;
            g.AddComponent<MeshRenderer>(Mesh::Plane(1, 1), std::move(m));
            return &g;
        };
        add("A", lines, white, {2, 0, 0}, 3);
        GameObject* b = add("B", lines, post, {0, 0, 0}, 4);
        add("C", *b, whiteCopy, {0, 0, 5}, 3);
        add("Off", lines, white, {9, 0, 0}, 3)->SetActive(false);
        lines.AddComponent<GroupToMesh>();
        return c;
    });
    ASSERT_NE(court, nullptr);
    engine.Step(1.0f / 60.0f);

    EXPECT_EQ(court->Find("Lines"), nullptr);
    GameObject* g1 = court->Find("grouped_mesh_1");
    GameObject* g2 = court->Find("grouped_mesh_2");
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g2, nullptr);
    auto* r1 = g1->GetComponent<MeshRenderer>();
    auto* r2 = g2->GetComponent<MeshRenderer>();
    EXPECT_EQ(r1->sharedMaterial(), white);  // the first renderer of the name decides
    EXPECT_EQ(r2->sharedMaterial(), post);
    EXPECT_EQ(g1->layer, 3);
    EXPECT_EQ(g2->layer, 4);
    EXPECT_EQ(r1->mesh->vertexCount(), 8);  // A and C; the switched-off one stays out
    EXPECT_EQ(r2->mesh->vertexCount(), 4);
    // Parts sit where they stood, relative to the batching object (at z = 1).
    EXPECT_NEAR(r1->mesh->bounds.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(r1->mesh->bounds.max().z, 5.5f, 1e-5f);
    EXPECT_EQ(court->childCount(), 2);
}

}  // namespace
}  // namespace sk
