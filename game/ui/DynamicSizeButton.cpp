#include "game/ui/DynamicSizeButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "game/ui/RectSize.h"

namespace sk {

namespace {

// Glyph advance as a share of the font size. The UI model lays text out without font
// metrics, so widths use the average advance of the game's sans-serif face.
constexpr float kAdvance = 0.5f;
constexpr float kBoldAdvance = 0.55f;

std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

float DynamicSizeButton::TextWidth(const Label& label) {
    const std::string& plain = label.plainText();
    std::size_t widest = 0;
    std::size_t start = 0;
    while (start <= plain.size()) {
        std::size_t end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        widest = std::max(widest, CodePoints(std::string_view(plain).substr(start, end - start)));
        start = end + 1;
    }
    return static_cast<float>(widest) * label.fontSize * (label.bold ? kBoldAdvance : kAdvance);
}

void DynamicSizeButton::ApplyWidth() {
    if (!rect) rect = GetComponent<RectTransform>();
    if (!text || !rect) return;
    RectSize::SetWidth(*rect, TextWidth(*text) + 2.0f * border);
}

void DynamicSizeButton::Start() {
    if (!text) text = gameObject().GetComponentInChildren<Label>(true);
    ApplyWidth();
}

void DynamicSizeButton::Update() {
    if (time().frameCount % 30 != 0 || !text) return;
    if (text->text() != lastString) {
        lastString = text->text();
        ApplyWidth();
    }
}

}  // namespace sk
