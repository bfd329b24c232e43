/*
 * Owns the tree of objects and runs each frame over it. Ownership runs from roots_ down through
 * each object's children, while components_ is a flat list of raw pointers that Step walks for
 * Start and the update passes. Destroy only marks and queues; RunDestroys later runs the hooks and
 * frees the memory, before a requested scene load takes place. sceneChanges_ ties these together:
 * code that alters which components may be called raises it, and the cached pass lists and the
 * Start scan are redone only when their own stamp differs.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/services/Log.h"
#include "engine/store/MemoryStore.h"

namespace sk {

namespace {
Engine* gCurrent = nullptr;
}

Engine* Engine::Current() {
    return gCurrent;
}

Engine::Engine(EngineConfig config)
    : headless_(config.headless),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
      scheduler_(*this) {
    // Engines form a chain through previous_: a nested one becomes current and its destructor
    // hands the place back.
    previous_ = gCurrent;
    gCurrent = this;
    if (!config.resourcesDir.empty()) resources.SetRoot(config.resourcesDir);
    audio.SetResources(&resources);
    std::uint64_t seed = config.seed;
    if (seed == 0)
        seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random.Seed(seed);
    device.screenWidth = config.screenWidth;
    device.screenHeight = config.screenHeight;
}

Engine::~Engine() {
    // Tear the scene down while the services still exist.
    while (!roots_.empty()) {
        // The root leaves the list before its hooks run, and the loop tests roots_ afresh, so a
        // root created by an OnDestroy hook is torn down too.
        std::unique_ptr<GameObject> r = std::move(roots_.back());
        roots_.pop_back();
        MarkDestroying(*r);
        CallOnDestroy(*r);
        r.reset();
    }
    // An engine destroyed while a newer one is current leaves gCurrent alone.
    if (gCurrent == this) gCurrent = previous_;
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    // Null is ignored, so store() has an object to return. A replacement destroys the old store,
    // and references taken from it earlier end there.
    if (store) store_ = std::move(store);
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    // A child starts with its parent's active state, so one made under a switched-off parent is
    // inactive from the beginning. No hooks run here; waking the object is left to Build or
    // LoadScene.
    ref.parent_ = parent;
    if (parent) {
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return ref;
}

GameObject* Engine::Build(const std::function<GameObject&(Engine&, GameObject*)>& builder,
                          GameObject* parent) {
    // Counts nested builds. A builder that instantiates another template raises this to 2, and the
    // inner call returns at depth 1 without waking anything; only the outermost call, back at 0,
    // wakes its root.
    ++buildDepth_;
    GameObject* root = nullptr;
    try {
        root = &builder(*this, parent);
    } catch (const std::exception& ex) {
        // The count must drop on this path too, or later builds would never reach 0 and their
        // objects would stay asleep.
        --buildDepth_;
        Log::Error(std::string("template failed to build: ") + ex.what());
        return nullptr;
    }
    --buildDepth_;
    if (buildDepth_ == 0) ActivateNew(*root);
    return root;
}

GameObject* Engine::Instantiate(const Template& tmpl, GameObject* parent) {
    return Build(tmpl.build, parent);
}

GameObject* Engine::Instantiate(std::string_view path, GameObject* parent) {
    const Template* t = resources.LoadTemplate(path);
    if (!t) {
        Log::Warn("no template " + std::string(path));
        return nullptr;
    }
    return Instantiate(*t, parent);
}

void Engine::ActivateNew(GameObject& root) {
    Ref<GameObject> r(&root);
    root.Awaken();
    (void)r;
}

void Engine::Register(Component* c) {
    c->registryIndex_ = static_cast<int>(components_.size());
    components_.push_back(c);
    SceneChanged();
}

void Engine::Unregister(Component* c) {
    // The slot is emptied rather than erased, so the other components keep their indices and a
    // walk in progress stays valid. The pointer comparison makes sure that only the component's
    // own slot is cleared.
    if (c->registryIndex_ >= 0 && c->registryIndex_ < static_cast<int>(components_.size()) &&
        components_[static_cast<std::size_t>(c->registryIndex_)] == c) {
        components_[static_cast<std::size_t>(c->registryIndex_)] = nullptr;
        ++emptySlots_;
    }
    c->registryIndex_ = -1;
    SceneChanged();
}

void Engine::MarkDestroying(GameObject& object) {
    SceneChanged();
    object.destroying_ = true;
    for (auto& c : object.components_) c->destroying_ = true;
    for (auto& k : object.children_) MarkDestroying(*k);
}

void Engine::Destroy(GameObject* object) {
    // An object already marked, by its own Destroy or an ancestor's, is not queued again.
    if (!object || object->destroying()) return;
    // Always deferred: the caller may be a component of the very object. Its sequences
    // stop at once; the hooks run and the memory goes at the end of the frame.
    pendingObjectDestroys_.emplace_back(object);
    std::vector<Component*> comps;
    object->GetComponentsInChildren(comps, true);
    MarkDestroying(*object);
    for (Component* c : comps) scheduler_.StopOwnedBy(c);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroying()) return;
    pendingComponentDestroys_.emplace_back(component);
    // Only this component is marked; its object and the other components on it carry on.
    component->destroying_ = true;
    SceneChanged();
    scheduler_.StopOwnedBy(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) return;
    MarkDestroying(*object);
    pendingObjectDestroys_.emplace_back(object);
    // This empties the whole queue, so objects and components that were waiting for the end of the
    // frame go now as well.
    RunDestroys();
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    // Ownership passes to the caller, who decides when the object dies. The result is null when
    // the object is not in the list it should hang from.
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    return nullptr;
}

void Engine::CallOnDestroy(GameObject& object) {
    // Children hear it first, as they go before the parent.
    std::vector<Ref<GameObject>> kids;
    // Refs rather than raw pointers, since a hook of one child may remove another before its turn.
    for (auto& k : object.children_) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (k) CallOnDestroy(*k);
    for (auto& c : object.components_) {
        scheduler_.StopOwnedBy(c.get());
        // Only a component that heard OnEnable hears OnDisable, and clearing the flag first keeps
        // it from hearing it twice. Likewise OnDestroy goes only to components that were awoken.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
}

void Engine::RunDestroys() {
    // Destroying may destroy more (OnDestroy hooks): loop until quiet.
    for (int guard = 0; guard < 64; ++guard) {
        if (pendingObjectDestroys_.empty() && pendingComponentDestroys_.empty()) break;
        // The queue is moved to a local, so hooks can add to the member while this batch is being
        // walked. Additions are handled in the next round.
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            GameObject& owner = c->gameObject();
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& u) { return u.get() == c; });
            // Erasing the owning pointer deletes the component, and its destructor then empties
            // its registry slot through Unregister.
            if (it != list.end()) list.erase(it);
        }
        auto objs = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& r : objs) {
            GameObject* g = r.get();
            if (!g) continue;  // went with an ancestor
            CallOnDestroy(*g);
            if (!r.get()) continue;
            std::unique_ptr<GameObject> owned = Detach(*g);
            owned.reset();
        }
    }
    // Compact the registry now and then.
    if (components_.size() > 256) {
        // Packs when fewer than half the slots are live. With 300 slots and 180 empty, live is 120
        // and 240 < 300, so it packs; with 150 empty, 300 < 300 fails and it waits. Order is kept,
        // and each registryIndex_ is rewritten because Unregister and RunPass rely on it.
        const std::size_t live = components_.size() - emptySlots_;
        if (live * 2 < components_.size()) {
            std::vector<Component*> packed;
            packed.reserve(live);
            for (Component* c : components_)
                if (c) {
                    c->registryIndex_ = static_cast<int>(packed.size());
                    packed.push_back(c);
                }
            components_ = std::move(packed);
            emptySlots_ = 0;
            SceneChanged();
        }
    }
}

GameObject* Engine::Find(std::string_view path) const {
    // For "Common/Audio" the root must be named "Common" and "Audio" is looked up below it. If
    // that root lacks the rest, the search goes on to the next root of the same name.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || r->destroying()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

GameObject* Engine::FindAnywhere(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->name == name && !r->destroying()) return r.get();
        if (GameObject* g = r->FindDeep(name)) return g;
    }
    return nullptr;
}

void Engine::RegisterScene(int index, std::function<void(Engine&)> builder) {
    if (index < 0) return;
    // Registering index 3 in an empty table gives four slots, with 0 to 2 empty; LoadScene refuses
    // empty ones. Registering an index again replaces its builder.
    if (static_cast<int>(scenes_.size()) <= index)
        scenes_.resize(static_cast<std::size_t>(index) + 1);
    scenes_[static_cast<std::size_t>(index)] = std::move(builder);
}

std::shared_ptr<Engine::SceneLoad> Engine::LoadSceneAsync(int index) {
    // Only one request is held, so a later call in the same frame takes the place of the earlier
    // one.
    pendingScene_ = index;
    pendingLoad_ = std::make_shared<SceneLoad>();
    return pendingLoad_;
}

void Engine::LoadScene(int index) {
    // An unknown scene is refused before anything is destroyed, so the present one stays.
    if (index < 0 || index >= static_cast<int>(scenes_.size()) ||
        !scenes_[static_cast<std::size_t>(index)]) {
        Log::Error("no scene " + std::to_string(index));
        return;
    }
    std::vector<GameObject*> old;
    for (auto& r : roots_)
        if (std::find(keptRoots_.begin(), keptRoots_.end(), r.get()) == keptRoots_.end())
            old.push_back(r.get());
    for (GameObject* g : old) {
        // A root that Destroy had already queued may be in the list twice; once it is gone its
        // second Ref reads null and is skipped.
        pendingObjectDestroys_.emplace_back(g);
        MarkDestroying(*g);
    }
    bool wasInFrame = inFrame_;
    inFrame_ = false;
    RunDestroys();
    inFrame_ = wasInFrame;
    activeScene_ = index;
    // The raised depth keeps templates instantiated by the scene builder asleep until the whole
    // scene stands.
    ++buildDepth_;
    std::size_t before = roots_.size();
    scenes_[static_cast<std::size_t>(index)](*this);
    --buildDepth_;
    // Every object of the scene comes alive together, as a loaded scene does.
    std::vector<Ref<GameObject>> fresh;
    // With two kept roots and three built, before is 2 and indices 2 to 4 are woken. The index
    // test matters for a new root that the builder itself marked as kept: without it, that root
    // would be skipped.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (i >= before ||
            std::find(keptRoots_.begin(), keptRoots_.end(), roots_[i].get()) == keptRoots_.end())
            fresh.emplace_back(roots_[i].get());
    for (auto& r : fresh)
        if (r && buildDepth_ == 0) r->Awaken();
}

void Engine::DontDestroyOnLoad(GameObject* root) {
    // Only roots qualify, and a repeated call adds nothing.
    if (root && !root->parent() &&
        std::find(keptRoots_.begin(), keptRoots_.end(), root) == keptRoots_.end())
        keptRoots_.push_back(root);
}

void Engine::RebuildPasses() {
    // The stamp starts at 0 and sceneChanges_ at 1, so the first pass always builds the lists.
    passesBuiltAt_ = sceneChanges_;
    updaters_.clear();
    lateUpdaters_.clear();
    for (Component* c : components_)
        if (c && c->started_ && c->isActiveAndEnabled()) {
            if (!c->noUpdate_) updaters_.push_back(c);
            if (!c->noLateUpdate_) lateUpdaters_.push_back(c);
        }
}

// Calls every started, active and enabled component in registration order, as a walk of the
// whole registry would, from the cached list while nothing changes. Once a hook changes
// anything (switches a component, adds or destroys one), the rest of the pass walks the
// registry from the next component on, checking each as it comes.
template <bool Late>
void Engine::RunPass() {
    if (passesBuiltAt_ != sceneChanges_) RebuildPasses();
    const std::vector<Component*>& list = Late ? lateUpdaters_ : updaters_;
    const std::size_t count = components_.size();
    const std::uint64_t stamp = sceneChanges_;
    for (std::size_t k = 0; k < list.size(); ++k) {
        Component* c = list[k];
        // The index is read before the hook, so c is not touched afterwards. If A in a registry of
        // A, B, C switches B off, the walk resumes at index 1, skips B and calls C.
        const auto index = static_cast<std::size_t>(c->registryIndex_);
        if (Late)
            c->LateUpdate();
        else
            c->Update();
        if (sceneChanges_ == stamp) continue;
        for (std::size_t i = index + 1; i < count && i < components_.size(); ++i) {
            Component* d = components_[i];
            if (!d || !d->started_ || !d->isActiveAndEnabled()) continue;
            if (Late) {
                if (!d->noLateUpdate_) d->LateUpdate();
            } else if (!d->noUpdate_) {
                d->Update();
            }
        }
        // The registry walk has covered everything after c, so going on with the cached list would
        // call components twice.
        return;
    }
}

void Engine::Step(float realSeconds) {
    inFrame_ = true;
    time.Advance(realSeconds);
    clock.Advance(realSeconds);
    input.BeginFrame();
    for (auto& h : inputHooks_) h(*this);
    for (auto& h : lateInputHooks_) h(*this);

    // Start before the first Update; objects created during Start start too. Only a change
    // since the last look can have made a component ready to start.
    if (startScanAt_ != sceneChanges_) {
        // The stamp is taken before the scan, so a change made by a Start hook brings another scan
        // next frame. That catches a component enabled at an index already passed.
        startScanAt_ = sceneChanges_;
        // The size is read again on each turn, which is how components added during Start are
        // reached.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
                // Set before the call so that Start runs once; SceneChanged then makes RunPass
                // include the component this same frame.
                c->started_ = true;
                SceneChanged();
                c->Start();
            }
        }
    }
    RunPass<false>();
    scheduler_.Tick();
    RunPass<true>();
    RunDestroys();
    if (pendingScene_ >= 0) {
        // The new scene may ask for another load: finish this one with its own handle.
        int index = pendingScene_;
        pendingScene_ = -1;
        std::shared_ptr<SceneLoad> load = std::move(pendingLoad_);
        pendingLoad_.reset();
        LoadScene(index);
        // Set once the new scene has been built and woken. The scheduler has already ticked, so a
        // sequence polling the handle sees it next frame.
        if (load) load->done = true;
    }
    audio.Update(realSeconds);
    inFrame_ = false;
    Render();
}

}  // namespace sk
