/*
 * Starts the ball's "New Animation" at the step Loading::AnimationStep() gives, if a ball is set.
 */
#include "game/state/LoadingInGame.h"

#include "game/state/Loading.h"

namespace sk {

void LoadingInGame::Awake() {
    if (BallSpinner* ball = ballAnimator.get())
        ball->Play("New Animation", 0, Loading::AnimationStep());
}

}  // namespace sk
