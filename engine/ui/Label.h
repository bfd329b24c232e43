// A rich-text label: the text may carry <b>, <font-weight=N>, <color=#RRGGBB>, <u>,
// <sprite=N> and line breaks; anything else shows as written.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace sk {

class Label : public Graphic {
public:
    enum class Align {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    float fontSize = 36.0f;  // canvas units
    Align alignment = Align::Center;
    bool wrap = true;
    bool bold = false;  // whole label bold
    // Shrinks the font down to fontSizeMin when the text does not fit its box.
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float lineSpacing = 1.0f;

    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The text as the player reads it: tags removed, line breaks kept.
    const std::string& plainText() const;
    // Runs parsed from the text, cached until the text changes.
    const std::vector<TextRun>& runs() const;
    // Grows whenever the text changes, so a renderer can keep its glyph layout until then.
    unsigned revision() const { return revision_; }

private:
    std::string text_;
    unsigned revision_ = 0;
    mutable std::vector<TextRun> runs_;
    mutable std::string plain_;
    mutable bool parsed_ = false;
};

}  // namespace sk
