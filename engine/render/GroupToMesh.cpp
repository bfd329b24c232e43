/*
 * Gathers the active mesh renderers of a subtree, groups them by material name, and bakes each
 * group into one new mesh object beside this one. Everything happens inside Awake, so the parts
 * must already exist and be in place by then. Later moves of a source object do not reach the
 * merged mesh.
 */
#include "engine/render/GroupToMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace sk {

namespace {
// Walks depth first, starting with the object itself. An inactive object ends the walk for its
// whole branch, so hidden scenery is neither merged nor switched off.
void Collect(GameObject& g, std::vector<MeshRenderer*>& out) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()))
            if (!r->destroying() && r->mesh && r->sharedMaterial()) {
                out.push_back(r);
                break;  // one mesh per object
            }
    for (auto& k : g.children()) Collect(*k, out);
}
}  // namespace

void GroupToMesh::Awake() {
    GameObject& self = gameObject();
    std::vector<MeshRenderer*> parts;
    Collect(self, parts);

    // Material names in order of first appearance.
    std::vector<MeshRenderer*> firsts;
    // Keeps one representative per name. Parts using wood, stone, wood give two entries:
    // grouped_mesh_1 gets both wood parts, grouped_mesh_2 the stone one. Different materials
    // sharing a name are merged and drawn with the first one's material.
    for (MeshRenderer* r : parts) {
        bool seen = false;
        for (MeshRenderer* f : firsts)
            if (f->sharedMaterial()->name == r->sharedMaterial()->name) seen = true;
        if (!seen) firsts.push_back(r);
    }

    const glm::vec3 origin = self.transform().position();
    std::vector<GameObject*> sources;
    for (std::size_t k = 0; k < firsts.size(); ++k) {
        const std::string& matName = firsts[k]->sharedMaterial()->name;
        auto merged = std::make_shared<Mesh>();
        merged->name = "grouped_mesh_" + std::to_string(k + 1);
        for (MeshRenderer* r : parts) {
            if (r->sharedMaterial()->name != matName) continue;
            const Transform& t = r->transform();
            // Scale, then rotation, then translation, all from world values, so the nesting of the
            // source objects is flattened into the vertices.
            glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position() - origin) *
                          glm::mat4_cast(t.rotation());
            m = glm::scale(m, t.lossyScale());
            merged->Append(*r->mesh, m);
            // The names in firsts are distinct, so each part matches one pass and is listed once.
            sources.push_back(&r->gameObject());
        }
        merged->RecalculateNormals();
        merged->RecalculateBounds();
        GameObject& g = engine().CreateObject(merged->name, self.parent());
        g.layer = firsts[k]->gameObject().layer;
        g.transform().localPosition = glm::vec3(0.0f);
        g.AddComponent<MeshRenderer>(merged, firsts[k]->sharedMaterial());
    }
    // Switched off only after every group has been built. This object goes last, even when nothing
    // was found to merge.
    for (GameObject* s : sources) s->SetActive(false);
    engine().Destroy(&self);
}

}  // namespace sk
