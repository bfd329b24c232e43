// Ball kid.
#include "game/match/BallBoy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace sk {

// Keeps the kid's gaze on a target object through an animator, taken from the object itself or
// else from its children.
void BallBoy::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void BallBoy::LateUpdate() {
    GameObject* target = IKTarget.get();
    Animator* a = animator.get();
    // Until both a target and an animator are there, the look-at is left unset.
    if (!target || !a) return;
    a->SetLookAtWeight(m_LookWeight, m_BodyWeight, m_HeadWeight, m_EyesWeight, m_ClampWeight);
    a->SetLookAtPosition(target->transform().position());
}

void BallBoy::SetIKTarget(GameObject* target) {
    IKTarget = target;
}

void BallBoy::HeadDown(bool down) {
    if (Animator* a = animator.get()) a->SetBool("headDown", down);
}

}  // namespace sk
