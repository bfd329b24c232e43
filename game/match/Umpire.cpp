// Chair umpire.
#include "game/match/Umpire.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace sk {

// An animator set beforehand is kept; otherwise the umpire's own object is tried before its
// children.
void Umpire::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void Umpire::LateUpdate() {
    GameObject* target = IKTarget.get();
    Animator* a = animator.get();
    // The target and the animator can each be missing, and the umpire then keeps his plain
    // animation.
    if (!target || !a) return;
    a->SetLookAtWeight(m_LookWeight, m_BodyWeight, m_HeadWeight, m_EyesWeight, m_ClampWeight);
    a->SetLookAtPosition(target->transform().position());
}

void Umpire::Speak(float duration) {
    // A new call cuts the one still being read out.
    if (speaking_) speaking_.Stop();
    // The handle is kept so that the next Speak can stop this sequence before its end clears
    // "speak" under the new call.
    speaking_ = StartCoroutine(SpeakSequence(duration));
}

void Umpire::SetIKTarget(GameObject* target) {
    IKTarget = target;
}

Task Umpire::SpeakSequence(float duration) {
    if (Animator* a = animator.get()) a->SetBool("speak", true);
    co_await Seconds(duration);
    // Fetched again, as the animator may have gone during the wait.
    if (Animator* a = animator.get()) a->SetBool("speak", false);
}

}  // namespace sk
