// Draws a mesh with its materials at its object's transform. With castsBlobShadow the
// renderer also lays a soft dark disc on the ground under the mesh. With bones, a mesh with
// per-vertex joints is skinned rigidly: each vertex is placed by its bone's transform instead
// (its part built in that bone's own space), so a whole jointed figure is one draw.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sk {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat);

    std::shared_ptr<Mesh> mesh;
    // One per submesh of the mesh (the first for a mesh without submeshes).
    std::vector<std::shared_ptr<Material>> materials;
    // Most bones one draw can carry; vertices of bones past it stay on the last one.
    static constexpr int MAX_BONES = 32;
    // The joints a skinned mesh's vertices ride on, by the mesh's joint index. Empty: the
    // mesh is drawn at this object's transform like any other.
    std::vector<Ref<GameObject>> bones;
    bool castsBlobShadow = false;
    float blobShadowOpacity = 0.45f;

    // The first material as shared with other renderers (null when there is none).
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material, made on first use, so changing it
    // leaves other renderers alone. Null when there is no material.
    Material* material();

    // True when the mesh is drawn by its bones.
    bool skinned() const;
    // The world matrix vertex of bone i is placed by (this object's for a bone gone away).
    glm::mat4 boneMatrix(std::size_t i) const;
    // The mesh bounds in world space; for a skinned mesh a box round its bones wide enough for
    // every part however its joint turns.
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownsMaterial_ = false;
};

}  // namespace sk
