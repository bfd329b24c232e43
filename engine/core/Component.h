// Behaviour attached to a GameObject. The engine calls the hooks in this order:
// Awake and OnEnable when the object comes alive (after a template is fully built),
// Start before the first Update, then every frame Update, timed sequences, LateUpdate;
// OnDisable when switched off, OnDestroy when destroyed at the end of a frame.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace sk {

class Engine;
class GameObject;
class Transform;
struct Time;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override Update or LateUpdate lands in these bodies once: they
    // note it, and the frame loop leaves the component out of that pass from then on.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a timed sequence owned by this component: it runs at once up to its first wait
    // and ends when stopped, when this component is destroyed or its object switched off.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(TaskHandle& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    int registryIndex_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

}  // namespace sk

#include "engine/core/GameObject.h"

namespace sk {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying();
}
}  // namespace sk
