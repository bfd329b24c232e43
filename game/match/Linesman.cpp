// Line judge.
#include "game/match/Linesman.h"

namespace sk {

// not yet: reaction delay, signalling and the look-at pass are placeholders.
void Linesman::Awake() {}
void Linesman::LateUpdate() {}
void Linesman::SetState(int _state) {
    state = _state;
    targetState = _state;
}
void Linesman::SetIKTarget(GameObject* target) {
    IKTarget = target;
}
void Linesman::SetMirroring(bool) {}
Task Linesman::SetStateSequence(int) {
    co_return;
}

}  // namespace sk
