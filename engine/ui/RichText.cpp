#include "engine/ui/RichText.h"

#include <optional>

namespace sk {
namespace {

// The longest valid tag is "<sprite=999999999>"; a '>' further away than this cannot close
// a tag, so a run of '<' costs a bounded look-ahead each and parsing stays linear.
constexpr std::size_t kMaxTagLength = 24;

enum class StyleKind { Bold, Weight, Color, Underline };

struct Tag {
    enum Kind { Open, Close, Sprite, Break } kind;
    StyleKind style = StyleKind::Bold;
    std::uint32_t value = 0;  // weight, colour or sprite index
    std::size_t length = 0;   // bytes of source the tag covers, brackets included
};

struct OpenStyle {
    StyleKind kind;
    std::uint32_t value;
};

// Decimal digits only (no sign, no blanks), at most nine so the value fits an int.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RGB", "#RRGGBB" or "#RRGGBBAA" as 0xRRGGBBAA; opaque unless alpha is given.
std::optional<std::uint32_t> ParseColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : hex) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(d);
        if (hex.size() == 3) value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    if (hex.size() != 8) value = (value << 8) | 0xFF;
    return value;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Reads one tag at the start of `text` (which begins with '<'); nothing if it is not a tag.
std::optional<Tag> MatchTag(std::string_view text) {
    std::size_t close = text.substr(0, kMaxTagLength).find('>');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(1, close - 1);
    std::size_t length = close + 1;

    if (body == "br") return Tag{Tag::Break, StyleKind::Bold, 0, length};
    if (body == "b") return Tag{Tag::Open, StyleKind::Bold, 0, length};
    if (body == "u") return Tag{Tag::Open, StyleKind::Underline, 0, length};
    if (body == "/b") return Tag{Tag::Close, StyleKind::Bold, 0, length};
    if (body == "/u") return Tag{Tag::Close, StyleKind::Underline, 0, length};
    if (body == "/font-weight") return Tag{Tag::Close, StyleKind::Weight, 0, length};
    if (body == "/color") return Tag{Tag::Close, StyleKind::Color, 0, length};

    constexpr std::string_view kWeight = "font-weight=";
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kSprite = "sprite=";
    if (StartsWith(body, kWeight)) {
        auto weight = ParseDecimal(body.substr(kWeight.size()));
        if (!weight || *weight < 100 || *weight > 900) return std::nullopt;
        return Tag{Tag::Open, StyleKind::Weight, *weight, length};
    }
    if (StartsWith(body, kColor)) {
        auto rgba = ParseColor(body.substr(kColor.size()));
        if (!rgba) return std::nullopt;
        return Tag{Tag::Open, StyleKind::Color, *rgba, length};
    }
    if (StartsWith(body, kSprite)) {
        auto index = ParseDecimal(body.substr(kSprite.size()));
        if (!index) return std::nullopt;
        return Tag{Tag::Sprite, StyleKind::Bold, *index, length};
    }
    return std::nullopt;
}

class RunBuilder {
public:
    void AddText(std::string_view bytes) {
        if (bytes.empty()) return;
        if (!runs_.empty() && runs_.back().kind == TextRun::Text && runs_.back().style == style_) {
            runs_.back().text.append(bytes);
            return;
        }
        TextRun run;
        run.text = std::string(bytes);
        run.style = style_;
        runs_.push_back(std::move(run));
    }

    void AddSprite(int index) {
        TextRun run;
        run.kind = TextRun::Sprite;
        run.sprite = index;
        run.style = style_;
        runs_.push_back(std::move(run));
    }

    void AddBreak() {
        TextRun run;
        run.kind = TextRun::LineBreak;
        run.style = style_;
        runs_.push_back(std::move(run));
    }

    // False when the stack is full: the caller shows the tag as text.
    bool Open(StyleKind kind, std::uint32_t value) {
        if (stack_.size() >= static_cast<std::size_t>(kMaxRichTextDepth)) return false;
        stack_.push_back({kind, value});
        Restyle();
        return true;
    }

    // Ends the innermost open style of this kind, leaving styles opened inside it in place.
    // False when none is open.
    bool Close(StyleKind kind) {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if (it->kind == kind) {
                stack_.erase(std::next(it).base());
                Restyle();
                return true;
            }
        }
        return false;
    }

    std::vector<TextRun> Finish() { return std::move(runs_); }

private:
    // The style is the open tags applied outermost first, so the innermost weight or colour
    // wins wherever it sits relative to the others.
    void Restyle() {
        style_ = TextStyle{};
        for (const OpenStyle& open : stack_) {
            switch (open.kind) {
                case StyleKind::Bold:
                    style_.weight = kBoldWeight;
                    break;
                case StyleKind::Weight:
                    style_.weight = static_cast<int>(open.value);
                    break;
                case StyleKind::Underline:
                    style_.underline = true;
                    break;
                case StyleKind::Color:
                    style_.hasColor = true;
                    style_.rgba = open.value;
                    break;
            }
        }
    }

    std::vector<TextRun> runs_;
    std::vector<OpenStyle> stack_;
    TextStyle style_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view source) {
    RunBuilder out;
    std::size_t textStart = 0;  // start of the pending plain bytes
    std::size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        if (c != '<' && c != '\n') {
            ++i;
            continue;
        }
        // Tags and breaks are ASCII, and ASCII bytes never occur inside a UTF-8 sequence, so
        // cutting here never splits a character.
        if (c == '\n') {
            out.AddText(source.substr(textStart, i - textStart));
            out.AddBreak();
            textStart = ++i;
            continue;
        }
        std::optional<Tag> tag = MatchTag(source.substr(i));
        if (!tag) {
            ++i;  // a stray '<' is text; the look-ahead restarts at the next byte
            continue;
        }
        // Flush the text before the tag with the style in force until now.
        std::string_view before = source.substr(textStart, i - textStart);
        switch (tag->kind) {
            case Tag::Break:
                out.AddText(before);
                out.AddBreak();
                break;
            case Tag::Sprite:
                out.AddText(before);
                out.AddSprite(static_cast<int>(tag->value));
                break;
            case Tag::Open:
            case Tag::Close: {
                out.AddText(before);
                bool applied = tag->kind == Tag::Open ? out.Open(tag->style, tag->value)
                                                      : out.Close(tag->style);
                if (!applied) out.AddText(source.substr(i, tag->length));
                break;
            }
        }
        i += tag->length;
        textStart = i;
    }
    out.AddText(source.substr(textStart));
    return out.Finish();
}

std::string PlainText(std::string_view source) {
    std::string plain;
    for (const TextRun& run : ParseRichText(source)) {
        if (run.kind == TextRun::Text)
            plain += run.text;
        else if (run.kind == TextRun::LineBreak)
            plain += '\n';
    }
    return plain;
}

}  // namespace sk
