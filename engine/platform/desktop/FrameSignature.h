// A cheap fingerprint of what one frame would draw: equal fingerprints mean the picture on
// screen would not change, so the window need not draw and present it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace sk {

class FrameSignature {
public:
    // Mixes raw bytes in eight at a time; no allocation.
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        while (size >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            Mix(w);
            p += 8;
            size -= 8;
        }
        std::uint64_t tail = size;
        for (std::size_t i = 0; i < size; ++i) tail = (tail << 8) | p[i];
        Mix(tail);
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    std::uint64_t value() const { return h_; }

private:
    void Mix(std::uint64_t w) {
        w *= 0x9E3779B97F4A7C15ull;
        w ^= w >> 29;
        h_ = (h_ ^ w) * 0xBF58476D1CE4E5B9ull;
        h_ ^= h_ >> 31;
    }
    std::uint64_t h_ = 0x84222325CBF29CE4ull;
};

}  // namespace sk
