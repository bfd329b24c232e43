// Ball kid.
#include "game/match/BallBoy.h"

namespace sk {

// not yet: the animation flag and the look-at pass are placeholders.
void BallBoy::Awake() {}
void BallBoy::LateUpdate() {}
void BallBoy::SetIKTarget(GameObject* target) {
    IKTarget = target;
}
void BallBoy::HeadDown(bool) {}

}  // namespace sk
