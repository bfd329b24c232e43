// The one rule for numbers read from outside (the command line, scenario scripts): plain
// decimal, the whole word, finite and within the asked range. "0x10", "nan", "inf", "1e999",
// "5s" and "" are not numbers here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sk {

// A decimal number such as 3, -0.5, 2.25 or 1e3, between min and max.
std::optional<double> ParseDecimal(std::string_view word, double min, double max);
// A whole number written in decimal digits, between min and max.
std::optional<long long> ParseWhole(std::string_view word, long long min, long long max);

// "a number from 0 to 3600", "a whole number from 1 to 1000": what was expected, for errors.
std::string DecimalRange(double min, double max);
std::string WholeRange(long long min, long long max);

}  // namespace sk
