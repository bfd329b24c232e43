/*
 * Restarts a state on layer 0 at each enable, taking the default state's name from the controller
 * when none is set.
 */
#include "game/ui/PlayAnimOnEnable.h"

#include "engine/anim/Animator.h"

namespace sk {

void PlayAnimOnEnable::OnEnable() {
    if (!anim) anim = GetComponent<Animator>();
    Animator* a = anim.get();
    if (!a) return;
    // Works on a copy, so an empty stateName stays empty and the default is looked up afresh each
    // time.
    std::string state = stateName;
    if (state.empty()) {
        const AnimatorController* c = a->controller();
        if (!c || c->layers.empty()) return;  // not loaded yet: it starts in its default anyway
        const AnimLayerDef& layer = c->layers.front();
        if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size()))
            return;
        state = layer.states[static_cast<std::size_t>(layer.defaultState)].name;
    }
    a->Play(state, 0, 0.0f);
}

}  // namespace sk
