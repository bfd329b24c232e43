// Counting and cutting typed UTF-8 text by characters, never inside a byte sequence. A
// character is a code point together with the combining marks that follow it, so "é" typed
// as "e" plus an accent counts once and is never split. Malformed bytes are dropped, so what
// comes out is always valid UTF-8 (a name stored from it never shows broken glyphs).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sk::Utf8Text {

std::size_t CharacterCount(std::string_view text);
// The first count characters of text (all of it when shorter).
std::string FirstCharacters(std::string_view text, std::size_t count);
// text without its last character (empty stays empty).
std::string WithoutLastCharacter(std::string_view text);

}  // namespace sk::Utf8Text
