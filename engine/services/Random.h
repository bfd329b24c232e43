// The game's own pseudo-random generator (xoshiro128**, seeded by splitmix64), so one seed
// gives the same draws on every platform and compiler.
#pragma once

#include <cstdint>

namespace sk {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Integer in [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Real in [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // Real in [0, 1].
    float value();

private:
    std::uint32_t s_[4];
};

}  // namespace sk
