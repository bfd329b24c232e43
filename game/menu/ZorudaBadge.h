// The league's opponent badge as its part builds it: frame, portrait and name bound by id.
#pragma once

#include "game/actors/PlayerBadge.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class ZorudaBadge : public PlayerBadge {
public:
    static const ScreenBinding<ZorudaBadge> kBinding;
};

}  // namespace sk
