// Where an element sits in its parent, said once: an anchor preset, an offset, a size (in
// units or as a share of the parent) and a pivot that defaults to the anchor's own point, so
// "top, 0,-24" puts the element's top edge 24 units under the parent's.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace sk {

class RectTransform;

enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    TopStretch,     // across the top edge
    BottomStretch,  // across the bottom edge
    LeftStretch,    // down the left edge
    RightStretch,   // down the right edge
    MiddleStretch,  // across the middle, left to right
    CentreStretch,  // down the middle, top to bottom
    Full,           // the whole parent
};

struct Place {
    Anchor anchor = Anchor::Centre;
    glm::vec2 offset{0.0f};
    // Units, or a share of the parent (0.86 = 86%) on an axis whose share flag is set. On a
    // stretched axis a size in units is added to the parent's span (negative: inset).
    glm::vec2 size{100.0f, 100.0f};
    glm::bvec2 share{false, false};
    std::optional<glm::vec2> pivot;  // none: the anchor's point
    // Anchors given as fractions of the parent instead of a preset (size is then added to
    // their span, as on a stretched axis).
    std::optional<glm::vec2> anchorMin, anchorMax;

    // The common shapes, so a template reads Place::At(Anchor::Top, {0, -24}, {640, 96}).
    static Place At(Anchor a, glm::vec2 offset, glm::vec2 size) {
        Place p;
        p.anchor = a;
        p.offset = offset;
        p.size = size;
        return p;
    }
    // The whole parent, less inset on each side.
    static Place Fill(glm::vec2 inset = {0.0f, 0.0f}) {
        return At(Anchor::Full, {0.0f, 0.0f}, -2.0f * inset);
    }
    static Place Anchors(glm::vec2 min, glm::vec2 max, glm::vec2 offset, glm::vec2 size,
                         glm::vec2 pivot = {0.5f, 0.5f}) {
        Place p = At(Anchor::Centre, offset, size);
        p.anchorMin = min;
        p.anchorMax = max;
        p.pivot = pivot;
        return p;
    }
    Place& Pivot(glm::vec2 p) {
        pivot = p;
        return *this;
    }
};

// The anchor preset of a name ("top-left", "centre", "full" ...), or none.
std::optional<Anchor> AnchorByName(std::string_view name);
// The point of the parent an anchor preset holds on to (a stretched axis gives 0.5).
glm::vec2 AnchorPoint(Anchor a);
// Which axes a preset stretches over.
glm::bvec2 AnchorStretches(Anchor a);

// Sets anchors, pivot, position and size of rt from place.
void Apply(RectTransform& rt, const Place& place);

}  // namespace sk
