// The device language as the game names it ("German"), from the system's preferred locales.
#pragma once

#include <string>
#include <string_view>

namespace sk {

// "de" or "de_AT" or "de-AT" -> "German". Unknown or empty codes give "".
std::string LanguageNameFromCode(std::string_view code);
// The first preferred locale of the system that has a name; "" when SDL knows none.
std::string PreferredLanguageName();

}  // namespace sk
