/*
 * Walks number and pattern from right to left, building the text backwards, then reverses it and
 * puts the sign in front.
 */
#include "game/state/DigitPattern.h"

#include <algorithm>

namespace sk {

std::string FormatDigitPattern(std::int64_t value, std::string_view pattern) {
    const bool negative = value < 0;
    // Negating as unsigned also works for the lowest 64-bit value, whose magnitude has no signed
    // form.
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    // Zero has no significant digit: every place stays empty.
    std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
    std::string out;  // built backwards
    std::size_t next = digits.size();
    for (std::size_t k = pattern.size(); k-- > 0;) {
        if (pattern[k] == '#') {
            if (next > 0) out += digits[--next];
        } else {
            // Separators are written even when no digits remain, so 5 in "### ###" gives " 5".
            out += pattern[k];
        }
    }
    while (next > 0) out += digits[--next];
    std::reverse(out.begin(), out.end());
    return negative ? "-" + out : out;
}

}  // namespace sk
