#include "game/ui/PlayAnimOnEnable.h"

namespace sk {

void PlayAnimOnEnable::OnEnable() {
    ++plays;
    if (anim) anim();
}

}  // namespace sk
