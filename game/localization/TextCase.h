// Case changes of UTF-8 texts for the labels, the same on every device: Latin, Greek and
// Cyrillic letters change case, everything else stays. Rich-text tags (<b>, <color=#FF0000>)
// are copied as they stand, so a case change never breaks the markup.
#pragma once

#include <string>
#include <string_view>

namespace sk::TextCase {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Lower case, then the first letter of every word upper case ("MATCH WON" -> "Match Won").
// A word goes on across letters, digits and apostrophes ("don't", "1st").
std::string ToUpperFirst(std::string_view text);

}  // namespace sk::TextCase
