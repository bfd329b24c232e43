// A marker the screens' layouts carry; it has no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace sk {

class ScaleScaler : public Component {};

}  // namespace sk
