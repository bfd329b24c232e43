// Line judge: a human reaction delay before every change, a signal held for about a second.
#include "game/match/Linesman.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/match/CourtController.h"

namespace sk {

void Linesman::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void Linesman::LateUpdate() {
    GameObject* target = IKTarget.get();
    Animator* a = animator.get();
    if (!target || !a) return;
    a->SetLookAtWeight(m_LookWeight, m_BodyWeight, m_HeadWeight, m_EyesWeight, m_ClampWeight);
    a->SetLookAtPosition(target->transform().position());
}

void Linesman::SetState(int _state) {
    if (settingState) {
        targetState = _state;
        return;
    }
    StartCoroutine(SetStateSequence(_state));
}

void Linesman::SetIKTarget(GameObject* target) {
    IKTarget = target;
}

void Linesman::SetMirroring(bool _value) {
    if (Animator* a = animator.get()) a->SetBool("Mirror", _value);
}

Task Linesman::SetStateSequence(int s) {
    settingState = true;
    targetState = s;
    const auto slot = static_cast<std::size_t>(std::clamp(s / 10, 0, 4));
    co_await Seconds(engine().random.Range(0.0f, delayRange[slot]));

    state = s;
    if (Animator* a = animator.get()) {
        a->SetFloat("AnimSpeed", engine().random.Range(0.9f, 1.2f));
        a->SetInteger("State", s);
    }
    if (s != STATE_IN && s != STATE_OUT) {
        settingState = false;
        co_return;
    }

    // After a signal: back to watching, except the middle judge after a good ball.
    targetState =
        (s == STATE_OUT || fieldPos != CourtController::LM_MID) ? STATE_FOCUS : STATE_STAND;
    co_await Seconds(engine().random.Range(0.8f, 1.2f));
    state = targetState;  // a request made during the signal replaced targetState
    if (Animator* a = animator.get()) a->SetInteger("State", targetState);
    settingState = false;
}

}  // namespace sk
