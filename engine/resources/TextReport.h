// Naming a place in a text resource and quoting its content in a log line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sk {

// "line 3, column 7" of a byte offset into text (both counted from 1, columns in bytes).
std::string LineColumn(std::string_view text, std::size_t offset);

// The text in double quotes, safe for one log line: control characters, quotes and bytes
// that are not UTF-8 are escaped (\n, \", \x07), and past maxChars it is cut with "...".
std::string QuoteForLog(std::string_view text, std::size_t maxChars = 60);

}  // namespace sk
