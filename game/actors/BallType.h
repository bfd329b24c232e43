// Shot kinds of the match ball. Distinct powers of two, but only ever used as plain values.
#pragma once

#include <cstdint>

namespace sk {

enum class BallType : std::int32_t {
    SERVE = 0,
    FOREHAND = 1,
    SHORT_FOREHAND = 2,  // declared, never produced
    BACKHAND = 4,        // declared, never produced
    SHORT_BACKHAND = 8,  // declared, never produced
    LOB = 16,            // declared, never produced
    SMATCH = 32,         // smash, hit at the net
    DROP_SHOT = 64,      // short ball; the receiver answers from the net
    THROW = 128,         // the serve toss, in free flight
};

}  // namespace sk
