#include "game/localization/Utf8Text.h"

#include <vector>

namespace sk::Utf8Text {

namespace {

// Byte length of the well-formed sequence at text[pos], or 0 for a malformed byte.
std::size_t SequenceAt(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0)
        length = 2, cp = b0 & 0x1Fu, minimum = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        length = 3, cp = b0 & 0x0Fu, minimum = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        length = 4, cp = b0 & 0x07u, minimum = 0x10000;
    else
        return 0;
    if (pos + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Marks that sit on the character before them: combining accents, variation selectors and
// the joiner that glues two pictures into one.
bool JoinsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D;
}

struct Piece {
    std::size_t begin, length;
};

// The well-formed characters of text as byte ranges; a character's range takes in its marks.
// Malformed bytes belong to no character.
std::vector<std::vector<Piece>> Characters(std::string_view text) {
    std::vector<std::vector<Piece>> out;
    bool joinNext = false;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = SequenceAt(text, pos, cp);
        if (length == 0) {
            ++pos;
            continue;
        }
        const bool joins = !out.empty() && (JoinsPrevious(cp) || joinNext);
        if (joins)
            out.back().push_back({pos, length});
        else
            out.push_back({{pos, length}});
        joinNext = cp == 0x200D;
        pos += length;
    }
    return out;
}

std::string Join(std::string_view text, const std::vector<std::vector<Piece>>& chars,
                 std::size_t count) {
    std::string out;
    for (std::size_t k = 0; k < count && k < chars.size(); ++k)
        for (const Piece& p : chars[k]) out.append(text.substr(p.begin, p.length));
    return out;
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    return Characters(text).size();
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
    return Join(text, Characters(text), count);
}

std::string WithoutLastCharacter(std::string_view text) {
    const auto chars = Characters(text);
    return Join(text, chars, chars.empty() ? 0 : chars.size() - 1);
}

}  // namespace sk::Utf8Text
