// std::from_chars for doubles, also where the standard library lacks it (the browser
// build's): there the same grammar is checked here and the digits go to strtod, whose
// decimal point is always '.' in that C library.
#pragma once

#include <charconv>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#endif

namespace sk {

#if defined(__EMSCRIPTEN__)
namespace detail {
inline bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}
inline bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}
}  // namespace detail
#endif

inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value,
                                              std::chars_format fmt = std::chars_format::general) {
#if !defined(__EMSCRIPTEN__)
    return std::from_chars(first, last, value, fmt);
#else
    using detail::IsDigitChar;
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // "inf", "infinity" and "nan" as from_chars reads them.
    for (const char* word : {"infinity", "inf", "nan"}) {
        if (detail::StartsWithNoCase(p, last, word)) {
            const bool negative = p != first;
            const double v = word[0] == 'n' ? std::nan("") : HUGE_VAL;
            value = negative ? -v : v;
            return {p + std::char_traits<char>::length(word), std::errc()};
        }
    }
    std::size_t digits = 0;
    while (p != last && IsDigitChar(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigitChar(*p)) ++p, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (fmt != std::chars_format::fixed && p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && IsDigitChar(*e)) {
            while (e != last && IsDigitChar(*e)) ++e;
            p = e;
        }
    }
    const std::string text(first, p);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL || v == 0.0))
        return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
#endif
}

}  // namespace sk
