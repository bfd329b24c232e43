// Chair umpire.
#include "game/match/Umpire.h"

namespace sk {

// not yet: the speaking animation and the look-at pass are placeholders.
void Umpire::Awake() {}
void Umpire::LateUpdate() {}
void Umpire::Speak(float) {}
void Umpire::SetIKTarget(GameObject* target) {
    IKTarget = target;
}
Task Umpire::SpeakSequence(float) {
    co_return;
}

}  // namespace sk
