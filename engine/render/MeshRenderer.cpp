#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace sk {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)) {
    if (mat) materials.push_back(std::move(mat));
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    static const std::shared_ptr<Material> kNone;
    return materials.empty() ? kNone : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
    ownsMaterial_ = false;
}

Material* MeshRenderer::material() {
    if (materials.empty() || !materials.front()) return nullptr;
    if (!ownsMaterial_) {
        materials.front() = materials.front()->Clone();
        ownsMaterial_ = true;
    }
    return materials.front().get();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), glm::vec3(0.0f)};
    return mesh->bounds.Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderRegistry::Of(engine()).renderers.Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Of(engine()).renderers.Remove(this); }

}  // namespace sk
