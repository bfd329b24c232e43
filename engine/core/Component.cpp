/*
 * Links a component to its object's engine. The accessors and coroutine calls go through
 * gameObject_ unchecked, so they need an attached component; SetEnabled and the destructor also
 * accept a null one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace sk {

Component::~Component() {
    if (gameObject_) gameObject_->engine().Unregister(this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
Engine& Component::engine() const {
    return gameObject_->engine();
}
Time& Component::time() const {
    return gameObject_->engine().time;
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->engine().SceneChanged();
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroying()) return;
    // enabledCalled_ keeps OnEnable and OnDisable paired. It changes before the hook runs, so a
    // hook that calls SetEnabled itself already sees the new state.
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        // Sequences keep running: only switching the object off ends them.
        enabledCalled_ = false;
        OnDisable();
    }
}

TaskHandle Component::StartCoroutine(Task task) {
    return engine().scheduler().Start(std::move(task), this);
}

void Component::StopCoroutine(TaskHandle& handle) {
    handle.Stop();
    handle = {};
}

void Component::StopAllCoroutines() {
    engine().scheduler().StopOwnedBy(this);
}

}  // namespace sk
