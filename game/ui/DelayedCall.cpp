/*
 * Carries each delayed action as a coroutine on a component picked at the moment of the call: the
 * game state controller when it is active and enabled, otherwise a hidden host object that is
 * looked up by name and made on first need.
 */
#include "game/ui/DelayedCall.h"

#include "engine/core/Engine.h"
#include "game/ui/UIGameState.h"

namespace sk {

namespace {

// Carries delayed calls when there is no game state controller.
class DelayedCallHost : public Component {};

Component* Host(Engine& engine) {
    if (Component* controller = UIGameState::Controller();
        controller && controller->isActiveAndEnabled())
        return controller;
    GameObject* root = engine.Find("DelayedCall");
    DelayedCallHost* host = root ? root->GetComponent<DelayedCallHost>() : nullptr;
    if (!host || !host->isActiveAndEnabled()) {
        GameObject& made = engine.CreateObject("DelayedCall");
        engine.DontDestroyOnLoad(&made);
        host = &made.AddComponent<DelayedCallHost>();
    }
    return host;
}

}  // namespace

void DelayedCall::Call(std::function<void()> action, float delay) {
    Engine* engine = Engine::Current();
    // An empty function is dropped here, as invoking it after the wait would throw.
    if (!engine || !action) return;
    Host(*engine)->StartCoroutine(Action(std::move(action), delay));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once Call has returned.
Task DelayedCall::Action(std::function<void()> action, float delay) {
    co_await Seconds(delay);
    action();
}

}  // namespace sk
