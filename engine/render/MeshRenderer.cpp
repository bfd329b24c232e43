#include "engine/render/MeshRenderer.h"

#include <algorithm>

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
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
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

bool MeshRenderer::skinned() const {
    return !bones.empty() && mesh && !mesh->joints.empty() &&
           mesh->joints.size() == mesh->positions.size();
}

glm::mat4 MeshRenderer::boneMatrix(std::size_t i) const {
    if (i < bones.size())
        if (GameObject* b = bones[i].get()) return b->transform().localToWorldMatrix();
    return transform().localToWorldMatrix();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform().position(), glm::vec3(0.0f)};
    if (!skinned()) return mesh->bounds.Transformed(transform().localToWorldMatrix());
    // Every part lies in its bone's space, so no vertex is farther from its bone's origin
    // than the farthest corner of the mesh's own box: a ball that wide round each bone holds
    // the part whichever way the bone turns. A little more is kept for a loose fit.
    const Bounds& b = mesh->bounds;
    const float reach = glm::length(glm::abs(b.center) + b.extents) * 1.1f;
    glm::vec3 lo{0.0f}, hi{0.0f};
    const std::size_t n = std::min<std::size_t>(bones.size(), MAX_BONES);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::mat4 m = boneMatrix(i);
        const float grow = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                     glm::length(glm::vec3(m[2]))});
        const glm::vec3 p = glm::vec3(m[3]), r(reach * grow);
        lo = i ? glm::min(lo, p - r) : p - r;
        hi = i ? glm::max(hi, p + r) : p + r;
    }
    return Bounds::FromMinMax(lo, hi);
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Of(engine()).renderers.Add(this);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::Of(engine()).renderers.Remove(this);
}

}  // namespace sk
