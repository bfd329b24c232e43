/*
 * Turns a Place into the anchor, pivot, position and size fields that RectTransform later lays out
 * from. A preset name is looked up in a table, and the preset then yields a hold point and a pair
 * of stretch flags. Apply combines these with the offset, size and share flags, deciding x and y
 * separately unless explicit anchors are given.
 */
#include "engine/ui/Place.h"

#include <array>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace sk {

namespace {

// The array length must equal the number of rows: a spare slot would hold an empty name and
// TopLeft, so AnchorByName would match an empty string.
constexpr std::array<std::pair<std::string_view, Anchor>, 18> kNames = {{
    {"top-left", Anchor::TopLeft},
    {"top", Anchor::Top},
    {"top-right", Anchor::TopRight},
    {"left", Anchor::Left},
    {"centre", Anchor::Centre},
    {"center", Anchor::Centre},
    {"right", Anchor::Right},
    {"bottom-left", Anchor::BottomLeft},
    {"bottom", Anchor::Bottom},
    {"bottom-right", Anchor::BottomRight},
    {"top-stretch", Anchor::TopStretch},
    {"bottom-stretch", Anchor::BottomStretch},
    {"left-stretch", Anchor::LeftStretch},
    {"right-stretch", Anchor::RightStretch},
    {"middle-stretch", Anchor::MiddleStretch},
    {"centre-stretch", Anchor::CentreStretch},
    {"full", Anchor::Full},
    {"stretch", Anchor::Full},
}};

}  // namespace

// Matching is exact and case-sensitive, so "Top" finds nothing.
std::optional<Anchor> AnchorByName(std::string_view name) {
    for (const auto& [n, a] : kNames)
        if (n == name) return a;
    return std::nullopt;
}

glm::vec2 AnchorPoint(Anchor a) {
    switch (a) {
        case Anchor::TopLeft:
            return {0.0f, 1.0f};
        case Anchor::Top:
        case Anchor::TopStretch:
            return {0.5f, 1.0f};
        case Anchor::TopRight:
            return {1.0f, 1.0f};
        case Anchor::Left:
        case Anchor::LeftStretch:
            return {0.0f, 0.5f};
        case Anchor::Right:
        case Anchor::RightStretch:
            return {1.0f, 0.5f};
        case Anchor::BottomLeft:
            return {0.0f, 0.0f};
        case Anchor::Bottom:
        case Anchor::BottomStretch:
            return {0.5f, 0.0f};
        case Anchor::BottomRight:
            return {1.0f, 0.0f};
        default:
            // Centre, MiddleStretch, CentreStretch and Full land here.
            return {0.5f, 0.5f};
    }
}

glm::bvec2 AnchorStretches(Anchor a) {
    switch (a) {
        case Anchor::TopStretch:
        case Anchor::BottomStretch:
        case Anchor::MiddleStretch:
            return {true, false};
        case Anchor::LeftStretch:
        case Anchor::RightStretch:
        case Anchor::CentreStretch:
            return {false, true};
        case Anchor::Full:
            return {true, true};
        default:
            return {false, false};
    }
}

void Apply(RectTransform& rt, const Place& place) {
    const glm::vec2 point = AnchorPoint(place.anchor);
    const glm::bvec2 stretch = AnchorStretches(place.anchor);
    const glm::vec2 pivot = place.pivot.value_or(point);
    rt.pivot = pivot;
    rt.anchoredPosition = place.offset;
    // Both corners are needed; one alone is ignored and the preset applies. Share flags have no
    // effect on this path.
    if (place.anchorMin && place.anchorMax) {
        rt.anchorMin = *place.anchorMin;
        rt.anchorMax = *place.anchorMax;
        rt.sizeDelta = place.size;
        return;
    }
    for (int k = 0; k < 2; ++k) {
        if (place.share[k]) {
            // A share spans that part of the parent, held at the anchor's point by the pivot.
            const float s = place.size[k];
            const float hold = stretch[k] ? 0.5f : point[k];
            // With Top, a y share of 0.2 and the default pivot y of 1, the anchors run from 1 -
            // 0.2 = 0.8 to 1.0.
            rt.anchorMin[k] = hold - s * pivot[k];
            rt.anchorMax[k] = rt.anchorMin[k] + s;
            // The anchor span already gives the full size, and sizeDelta would add to it.
            rt.sizeDelta[k] = 0.0f;
        } else if (stretch[k]) {
            rt.anchorMin[k] = 0.0f;
            rt.anchorMax[k] = 1.0f;
            // In a parent 1920 wide, a size of -40 leaves 1880.
            rt.sizeDelta[k] = place.size[k];
        } else {
            // Equal anchors span nothing, so sizeDelta alone is the element's size, whatever the
            // parent's.
            rt.anchorMin[k] = point[k];
            rt.anchorMax[k] = point[k];
            rt.sizeDelta[k] = place.size[k];
        }
    }
}

}  // namespace sk
