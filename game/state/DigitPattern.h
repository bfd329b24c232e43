// Number text by a digit pattern such as "### ###": the digits fill the '#' places from the
// right, empty places write nothing, surplus digits go before the leftmost place and every
// other character is always written (1500 in "### ### ###" gives " 1 500"; 0 gives "  ").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sk {

std::string FormatDigitPattern(std::int64_t value, std::string_view pattern);

}  // namespace sk
