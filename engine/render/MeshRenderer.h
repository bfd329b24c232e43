// Draws a mesh with its materials at its object's transform. With castsBlobShadow the
// renderer also lays a soft dark disc on the ground under the mesh.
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
    bool castsBlobShadow = false;
    float blobShadowOpacity = 0.45f;

    // The first material as shared with other renderers (null when there is none).
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material, made on first use, so changing it
    // leaves other renderers alone. Null when there is no material.
    Material* material();

    // The mesh bounds in world space.
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownsMaterial_ = false;
};

}  // namespace sk
