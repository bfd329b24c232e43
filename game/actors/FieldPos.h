// Where a player plays from: the back of the court, or the net after answering a drop shot.
#pragma once

#include <cstdint>

namespace sk {

enum class FieldPos : std::int32_t {
    BASELINE = 0,
    NET = 1,
};

}  // namespace sk
