/*
 * Keeps the scene tree and runs the activation hooks that follow from it. A parent owns its
 * children, while roots sit in the engine's list, so re-parenting hands ownership over through the
 * engine's Detach. An object is active only if it and its ancestors are switched on, and that
 * result is cached. SetActive and SetParent therefore work in two steps: the cached flag is
 * recomputed for the whole subtree, then the hooks run, so a hook looking at objects below sees
 * their new state.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace sk {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then own components, so a component's destructor can still see its
    // object and parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    // A root has no parent, so its position is the one in the engine's root list.
    const auto& list = parent_ ? parent_->children_ : engine_.roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    // Removal comes before insertion, so index is the final position: moving A to 2 in A B C D
    // leaves B C D, and inserting at 2 gives B C A D.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // The walk starts at the object itself, so an object counts as its own child. SetParent uses
    // this to refuse a move that would close a loop.
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this)))
        return;
    // The world pose has to be read before parent_ changes, since afterwards it would be computed
    // against the new parent.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    std::unique_ptr<GameObject> self = engine_.Detach(*this);
    if (!self) return;
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        engine_.roots_.push_back(std::move(self));
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        // World scale is turned back into local scale per axis: 2 in the world under a parent of 4
        // gives 0.5. Where the parent's scale is 0, the world value is taken as it is.
        for (int i = 0; i < 3; ++i)
            transform_.localScale[i] = ps[i] != 0 ? scale[i] / ps[i] : scale[i];
    }
    bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    if (was != activeInHierarchy_) ActivationChanged(activeInHierarchy_);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part && !c->destroying()) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        // For court/line the next round looks for line under court. A trailing slash leaves an
        // empty path, which ends the loop with the last match.
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDeep(std::string_view childName) const {
    for (auto& c : children_) {
        if (c->name == childName && !c->destroying()) return c.get();
        if (GameObject* g = c->FindDeep(childName)) return g;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_.Register(raw);
    // While buildDepth_ is above zero no hook runs here. awoken_ stays false, so a later
    // ActivationChanged(true) can still deliver Awake.
    if (activeInHierarchy_ && engine_.buildDepth_ == 0) {
        raw->awoken_ = true;
        engine_.SceneChanged();
        raw->Awake();
        // Awake may have disabled or destroyed the component or switched the object off, so
        // everything is tested anew.
        if (raw->enabled_ && activeInHierarchy_ && !raw->destroying()) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (was != activeInHierarchy_) ActivationChanged(activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) engine_.SceneChanged();
    activeInHierarchy_ = now;
    for (auto& c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Called after activeInHierarchy_ has been recomputed for the whole subtree.
void GameObject::ActivationChanged(bool nowActive) {
    if (engine_.buildDepth_ > 0 || destroying()) return;
    // Hooks may switch objects again; walk a snapshot and re-check as we go.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->destroying()) continue;
        if (nowActive) {
            if (!activeInHierarchy_) break;
            if (!c->awoken_) {
                // Set before the call, so a nested activation from within Awake does not run it
                // again.
                c->awoken_ = true;
                engine_.SceneChanged();
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            if (activeInHierarchy_) break;
            engine_.scheduler().StopOwnedBy(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& k : children_) kids.emplace_back(k.get());
    for (auto& r : kids) {
        GameObject* k = r.get();
        if (!k || !k->activeSelf_) continue;
        // The flags were recomputed beforehand, so a child whose flag differs from nowActive has
        // been switched by a hook in the meantime and is skipped.
        if (k->activeInHierarchy_ == nowActive) k->ActivationChanged(nowActive);
    }
}

void GameObject::Awaken() {
    if (!activeInHierarchy_ || destroying()) return;
    ActivationChanged(true);
}

}  // namespace sk
