/*
 * Turns words into numbers under a strict rule and words the expected range for error messages.
 * Decimals are checked against a small grammar before conversion, while whole numbers go to
 * from_chars after a look at their first character. Either way the word must be used up to its end
 * and the value must lie within the inclusive bounds, otherwise the result is nullopt.
 */
#include "engine/core/Numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/CharConv.h"

namespace sk {
namespace {

bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// [+-] digits [. digits] [e [+-] digits], with digits on at least one side of the point.
bool IsDecimalWord(std::string_view w) {
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < w.size() && Digit(w[i])) ++i, ++digits;
    if (i < w.size() && w[i] == '.') {
        ++i;
        while (i < w.size() && Digit(w[i])) ++i, ++digits;
    }
    // The count covers both sides of the point, so 5. and .5 pass but a lone point does not.
    if (digits == 0) return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < w.size() && Digit(w[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == w.size();
}

std::string Plain(double v) {
    char buf[32];
    // %g keeps six significant digits: 3600 stays 3600, but 1000000 becomes 1e+06.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view word, double min, double max) {
    if (!IsDecimalWord(word)) return std::nullopt;
    if (word.front() == '+') word.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] = DoubleFromChars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<long long> ParseWhole(std::string_view word, long long min, long long max) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty() || !(Digit(word.front()) || (word.front() == '-' && word.size() > 1)))
        return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // For 5.0 the conversion stops at the point, so end falls short of the word's end. A value too
    // large for long long sets ec.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::string DecimalRange(double min, double max) {
    return "a number from " + Plain(min) + " to " + Plain(max);
}

std::string WholeRange(long long min, long long max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace sk
