/*
 * Changes the case of UTF-8 text while leaving rich-text tags and malformed bytes as they are. The
 * public functions differ just in the mode they hand to Convert, which walks the text once: it
 * copies a tag whole, or decodes one code point, maps it with Upper or Lower and encodes it again.
 * The mappings are fixed ranges from one code point to one code point and do not depend on the
 * system locale.
 */
#include "game/localization/TextCase.h"

#include <cstdint>

namespace sk::TextCase {

namespace {

using cp_t = std::uint32_t;
// Doubles as the failure mark of Decode. A genuine U+FFFD in the text gives the same value with
// length 3, and Convert copies its bytes unchanged, so the two cases need no distinction.
constexpr cp_t kInvalid = 0xFFFD;

// Decodes one code point at s[i], advancing i; a malformed byte reads as itself (kept).
cp_t Decode(std::string_view s, std::size_t& i, std::size_t& len) {
    auto b0 = static_cast<unsigned char>(s[i]);
    // Set before any check, so each failure return makes the caller step over exactly one byte and
    // try again at the next. The position i is not moved here; Convert adds len.
    len = 1;
    if (b0 < 0x80) return b0;
    // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3. A
    // continuation byte in lead position gives -1.
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return kInvalid;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following
    // bytes. For C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    cp_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (b & 0x3F);
    }
    len = static_cast<std::size_t>(extra) + 1;
    return cp;
}

// The reverse of Decode: 0xC9 becomes 0xC0 | 3 and 0x80 | 9, the bytes C3 89.
void Encode(cp_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool In(cp_t c, cp_t lo, cp_t hi) {
    return c >= lo && c <= hi;
}

// Ranges where upper and lower case alternate, upper first at an even (or odd) code point.
bool PairUpperEven(cp_t c) {
    // Within these ranges the neighbour is the other case: 0x100 lowers to 0x101, and 0x101 raises
    // to 0x100.
    return In(c, 0x0100, 0x0137) || In(c, 0x014A, 0x0177) || In(c, 0x0460, 0x0481) ||
           In(c, 0x048A, 0x04BF) || In(c, 0x04D0, 0x04FF) || In(c, 0x1E00, 0x1E95) ||
           In(c, 0x1EA0, 0x1EFF);
}
bool PairUpperOdd(cp_t c) {
    return In(c, 0x0139, 0x0148) || In(c, 0x0179, 0x017E) || In(c, 0x04C1, 0x04CE);
}

cp_t Lower(cp_t c) {
    if (In(c, 'A', 'Z')) return c + 32;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, sitting among the letters; Upper leaves out the division
    // sign 0xF7 for the same reason.
    if ((In(c, 0xC0, 0xDE) && c != 0xD7)) return c + 32;
    if (c == 0x178) return 0xFF;
    if (PairUpperEven(c)) return (c % 2 == 0) ? c + 1 : c;
    if (PairUpperOdd(c)) return (c % 2 == 1) ? c + 1 : c;
    if (In(c, 0x391, 0x3A9) && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    // Accented Greek capitals lie at other distances from their small letters than the plain ones:
    // 0x388 + 37 = 0x3AD, and below 0x38E + 63 = 0x3CD.
    if (In(c, 0x388, 0x38A)) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (In(c, 0x38E, 0x38F)) return c + 63;
    if (In(c, 0x410, 0x42F)) return c + 32;
    if (In(c, 0x400, 0x40F)) return c + 80;
    if (c == 0x4C0) return 0x4CF;
    return c;
}

cp_t Upper(cp_t c) {
    if (In(c, 'a', 'z')) return c - 32;
    if (c < 0x80) return c;
    // ß has no single upper-case letter and stays as it is.
    if (In(c, 0xE0, 0xFE) && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (PairUpperEven(c)) return (c % 2 == 1) ? c - 1 : c;
    if (PairUpperOdd(c)) return (c % 2 == 0) ? c - 1 : c;
    if (In(c, 0x3B1, 0x3C9) && c != 0x3C2) return c - 32;
    // Final sigma shares its capital with the ordinary small sigma, so lowering that capital gives
    // 0x3C3 and the final form is not restored.
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    if (In(c, 0x3AD, 0x3AF)) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (In(c, 0x3CD, 0x3CE)) return c - 63;
    if (In(c, 0x430, 0x44F)) return c - 32;
    if (In(c, 0x450, 0x45F)) return c - 80;
    if (c == 0x4CF) return 0x4C0;
    return c;
}

bool IsWordChar(cp_t c) {
    if (c < 0x80) {
        // Digits and the apostrophe continue a word, so "don't" becomes "Don't" and "3rd" keeps
        // its small r.
        return In(c, 'a', 'z') || In(c, 'A', 'Z') || In(c, '0', '9') || c == '\'';
    }
    // Must come before the range test below, which covers 0x2000 to 0x206F and would make this
    // apostrophe end the word.
    if (c == 0x2019) return true;  // typographic apostrophe
    if (c == 0xD7 || c == 0xF7 || c == kInvalid) return false;
    if (In(c, 0x80, 0xBF) || In(c, 0x2000, 0x206F) || In(c, 0x3000, 0x303F)) return false;
    return true;
}

// Length of a rich-text tag starting at s[i] ('<'), or 0 when it is plain text.
std::size_t TagLength(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    // Setting bit 0x20 folds ASCII capitals to small letters. A '<' followed by a space or digit,
    // as in "a < b", is therefore plain text.
    if (j >= s.size() || !In(static_cast<unsigned char>(s[j]) | 0x20, 'a', 'z')) return 0;
    // Stopping at either bracket means a '<' met before the closing '>' makes the first one plain
    // text instead of swallowing the next tag.
    std::size_t end = s.find_first_of("<>", j);
    if (end == std::string_view::npos || s[end] != '>') return 0;
    return end - i + 1;
}

enum class Mode { Upper, Lower, UpperFirst };

std::string Convert(std::string_view s, Mode mode) {
    std::string out;
    out.reserve(s.size());
    bool inWord = false;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            if (std::size_t tag = TagLength(s, i)) {
                // inWord is left alone, so a tag in the middle of a word does not cause a second
                // capital there.
                out.append(s.substr(i, tag));
                i += tag;
                continue;
            }
        }
        std::size_t len = 1;
        cp_t c = Decode(s, i, len);
        if (c == kInvalid) {
            out.append(s.substr(i, len));  // malformed bytes pass through untouched
            i += len;
            inWord = false;
            continue;
        }
        switch (mode) {
            case Mode::Upper:
                c = Upper(c);
                break;
            case Mode::Lower:
                c = Lower(c);
                break;
            case Mode::UpperFirst:
                // Letters after the first are lowered too: "HELLO wORLD" becomes "Hello World".
                c = inWord ? Lower(c) : Upper(Lower(c));
                break;
        }
        inWord = IsWordChar(c);
        Encode(c, out);
        i += len;
    }
    return out;
}

}  // namespace

std::string ToUpper(std::string_view text) {
    return Convert(text, Mode::Upper);
}
std::string ToLower(std::string_view text) {
    return Convert(text, Mode::Lower);
}
// Capitalises the start of each word, not just of the text: "new game" becomes "New Game".
std::string ToUpperFirst(std::string_view text) {
    return Convert(text, Mode::UpperFirst);
}

}  // namespace sk::TextCase
