// One shot clip a player can swing with: its phase number, the seconds from the clip's start
// to the racket contact, and its layer (0 full body, standing only; 1 upper body, may run).
#pragma once

namespace sk {

struct ShotAnim {
    int animID = 0;
    float duration = 0.0f;
    int layer = 0;
};

}  // namespace sk
