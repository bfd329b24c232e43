// The running game: the scene, the frame loop and the services. Several engines may be
// created one after another in one process (tests boot a fresh game each time); the one
// most recently created and still alive is Engine::Current().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/Notifications.h"
#include "engine/services/Random.h"
#include "engine/store/KeyValueStore.h"

namespace sk {

class Component;

struct EngineConfig {
    std::string resourcesDir{};              // empty: the build's resources folder
    std::unique_ptr<KeyValueStore> store{};  // null: an in-memory store
    std::uint64_t seed = 0;                  // 0: seeded from the clock
    bool headless = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Services.
    Time time;
    Input input;
    Random random;
    Clock clock;
    Device device;
    Resources resources;
    Audio audio;
    Notifications notifications;
    Automation automation;
    KeyValueStore& store() { return *store_; }
    void SetStore(std::unique_ptr<KeyValueStore> store);
    Scheduler& scheduler() { return scheduler_; }
    // A per-game service created on first use and kept until the engine goes: the game's
    // class-wide accessors (LocalizationManager::i(), ...) live here, so every boot of a
    // game in one process starts fresh.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto holder = std::make_shared<T>();
            T& ref = *holder;
            services_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(holder));
            return ref;
        }
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    bool headless() const { return headless_; }
    // Inside Step, between the input hooks and the render hook.
    bool inFrame() const { return inFrame_; }

    // Scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the template registered under path (nullptr when there is none). Components of
    // the new hierarchy hear Awake and OnEnable only once it is completely built.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    // Runs a build function the same way a template is built.
    GameObject* Build(const std::function<GameObject&(Engine&, GameObject*)>& builder,
                      GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroyed at once: only for tearing down, never from inside a component's hook.
    void DestroyImmediate(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // First root object of that name, or an object by path from a root ("Common/Audio").
    GameObject* Find(std::string_view path) const;
    // Depth-first search of the whole scene for a name (active or not).
    GameObject* FindAnywhere(std::string_view name) const;
    template <class T>
    T* FindComponent(bool includeInactive = true) const {
        for (auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = true) const {
        std::vector<T*> out;
        for (auto& r : roots_) r->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Scenes are numbered builders; loading one replaces every root not kept across loads.
    void RegisterScene(int index, std::function<void(Engine&)> builder);
    // The switch happens at the end of the frame; done() tells when it has.
    struct SceneLoad {
        bool done = false;
    };
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
    void LoadScene(int index);
    int activeScene() const { return activeScene_; }
    void DontDestroyOnLoad(GameObject* root);

    // One frame: input hooks, Start, Update, timed sequences, LateUpdate, destroys, render.
    void Step(float realSeconds);
    // Ends the run after this frame; a non-zero code says the game could not go on.
    void Quit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Backends plug in here. Input hooks run first in the frame (automation, UI pointer
    // routing); the render hook runs last.
    using Hook = std::function<void(Engine&)>;
    void AddInputHook(Hook hook) { inputHooks_.push_back(std::move(hook)); }
    void AddLateInputHook(Hook hook) { lateInputHooks_.push_back(std::move(hook)); }
    void SetRenderHook(Hook hook) { renderHook_ = std::move(hook); }
    void Render() {
        if (renderHook_) renderHook_(*this);
    }

private:
    friend class Component;
    friend class GameObject;
    void Register(Component* c);
    void Unregister(Component* c);
    // Anything that changes which components the frame calls (a component added, gone,
    // started, switched; an object switched): the cached pass lists are rebuilt.
    void SceneChanged() { ++sceneChanges_; }
    void RebuildPasses();
    template <bool Late>
    void RunPass();
    void ActivateNew(GameObject& root);
    void RunDestroys();
    void TearDownObject(std::unique_ptr<GameObject> object);
    void CallOnDestroy(GameObject& object);
    void MarkDestroying(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);

    bool headless_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unique_ptr<KeyValueStore> store_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // in registration order; null where one went
    std::size_t emptySlots_ = 0;
    std::uint64_t sceneChanges_ = 1;
    std::uint64_t passesBuiltAt_ = 0;
    std::uint64_t startScanAt_ = 0;
    // The started, active and enabled components with an Update / LateUpdate of their own.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<std::function<void(Engine&)>> scenes_;
    std::vector<GameObject*> keptRoots_;
    int pendingScene_ = -1;
    std::shared_ptr<SceneLoad> pendingLoad_;
    int activeScene_ = -1;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool inFrame_ = false;
    std::vector<Hook> inputHooks_;
    std::vector<Hook> lateInputHooks_;
    Hook renderHook_;
    Engine* previous_ = nullptr;
};

}  // namespace sk
