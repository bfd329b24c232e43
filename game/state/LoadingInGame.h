// The ball of the main scene's loading overlay: continues the loading scene's ball motion
// across the scene change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/state/BallSpinner.h"

namespace sk {

class LoadingInGame : public Component {
public:
    Ref<BallSpinner> ballAnimator;
    void Awake() override;
};

}  // namespace sk
