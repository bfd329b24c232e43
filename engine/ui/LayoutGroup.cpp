/*
 * Sizes and places the children of rows, columns and grids. An arranging pass first lets the
 * group's own fitter size it, then anchors the children to the top-left corner and writes their
 * positions and, where the group sets them, their sizes. Rows and columns measure each child,
 * which runs that child's own fitter; the fitter asks the child's group for its preferred size, so
 * nested groups are sized from the inside out. For this reason even the const size queries can
 * change sizeDelta further down the tree. Nothing is cached here between passes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sk {

namespace {

// A disabled element counts as absent, so its ignoreLayout and its sizes stop applying too.
const LayoutElement* ElementOf(const RectTransform& child) {
    const auto* e = child.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

// A child's size as it stands, after its own fitter (if any) has sized it.
glm::vec2 Measure(const RectTransform& child) {
    // Fitting before reading the rect matters: otherwise a nested group would be placed with the
    // size of its earlier content.
    if (auto* fitter = child.GetComponent<ContentSizeFitter>();
        fitter && fitter->isActiveAndEnabled())
        fitter->Fit();
    Rect r = child.rect();
    return {r.width, r.height};
}

// One child's wishes along one axis. SizeOf keeps min at or below preferred, and the squeeze in
// ArrangeAxis relies on that.
struct ChildSize {
    float min = 0, preferred = 0, flexible = 0;
};

// What a child asks for along an axis. A group that does not control the size takes the
// child's own size as it is.
ChildSize SizeOf(const RectTransform& child, int axis, bool control, bool forceExpand) {
    float own = Measure(child)[axis];
    ChildSize s{own, own, 0.0f};
    if (control) {
        if (const LayoutElement* e = ElementOf(child)) {
            float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
            float min = axis == 0 ? e->minWidth : e->minHeight;
            float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
            if (preferred >= 0.0f) s.preferred = preferred;
            // An unset minimum becomes the preferred size, so the child cannot shrink; a larger
            // one is cut down to it. With minWidth 80 and preferredWidth 60 the minimum is 60.
            s.min = min >= 0.0f ? std::min(min, s.preferred) : s.preferred;
            if (flexible >= 0.0f) s.flexible = flexible;
        }
    }
    // Applies to uncontrolled children as well: their cell grows while the child keeps its size
    // and is aligned inside.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

float PadStart(const Padding& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float PadTotal(const Padding& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}

// 0 start (left / top), 0.5 middle, 1 end (right / bottom).
float AlignmentOn(ChildAlignment a, int axis) {
    int i = static_cast<int>(a);
    return static_cast<float>(axis == 0 ? i % 3 : i / 3) * 0.5f;
}

glm::vec2 BoxSize(const Component& c) {
    const auto* rt = c.GetComponent<RectTransform>();
    if (!rt) return glm::vec2(0.0f);
    Rect r = rt->rect();
    return {r.width, r.height};
}

}  // namespace

void LayoutGroup::LateUpdate() {
    Arrange();
}

// Called by the arranging code itself, so the box is up to date whichever component's LateUpdate
// runs first.
void LayoutGroup::FitSelf() {
    if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->isActiveAndEnabled())
        fitter->Fit();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().children()) {
        // A child being destroyed can still be in the list; skipping it lets its siblings close
        // the gap already.
        if (!child->activeSelf() || child->destroying()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (const LayoutElement* e = ElementOf(*rt); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

std::vector<RectTransform*> LayoutGroup::PrepareChildren() {
    std::vector<RectTransform*> children = LayoutChildren();
    for (RectTransform* child : children) {
        const glm::vec2 corner(0.0f, 1.0f);
        if (child->anchorMin == corner && child->anchorMax == corner) continue;
        // The size must be read before the anchors move. With stretched anchors sizeDelta is only
        // the difference from the anchored span, so it has to be replaced by the real size once
        // both anchors meet in one point.
        Rect r = child->rect();
        child->SetAnchors(corner, corner);
        child->sizeDelta = {r.width, r.height};
    }
    return children;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    // A box of 200 with 10 padding on each side and centred content of 100 starts at 10 + (180 -
    // 100) * 0.5 = 50. Content larger than the room gives a negative share, so centred content
    // overflows both sides equally.
    float available = BoxSize(*this)[axis] - PadTotal(padding, axis);
    return PadStart(padding, axis) +
           (available - requiredSpace) * AlignmentOn(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    const glm::vec2 corner(0.0f, 1.0f);
    child.SetAnchors(corner, corner);
    if (size >= 0.0f)
        child.sizeDelta[axis] = size;
    else
        size = child.sizeDelta[axis];
    // anchoredPosition locates the pivot, not the edge: pos 10, size 100 and pivot 0.5 give x =
    // 60. Vertically pos counts downwards while y grows upwards, hence the minus signs and the
    // flipped pivot.
    if (axis == 0)
        child.anchoredPosition.x = pos + size * child.pivot.x;
    else
        child.anchoredPosition.y = -pos - size * (1.0f - child.pivot.y);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) {
    FitSelf();
    std::vector<RectTransform*> children = PrepareChildren();
    // Also protects the gap count below, where size() - 1 is unsigned and would wrap around for an
    // empty list.
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    glm::vec2 box = BoxSize(*this);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // Along the row or column: preferred sizes, squeezed towards the minimum when short of
    // room, surplus shared by flexibility; without flexibility the row is aligned instead.
    int main = axis;
    std::vector<ChildSize> sizes;
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (RectTransform* child : children) {
        sizes.push_back(SizeOf(*child, main, control[main], expand[main]));
        totalMin += sizes.back().min;
        totalPreferred += sizes.back().preferred;
        totalFlexible += sizes.back().flexible;
    }
    // Added to both totals, so a shortage of room shrinks children but never the spacing.
    float gaps = spacing * static_cast<float>(children.size() - 1);
    totalMin += gaps;
    totalPreferred += gaps;
    float inner = box[main] - PadTotal(padding, main);
    float pos = PadStart(padding, main);
    float perFlexible = 0.0f;
    // A surplus of 90 over children with flexibility 1 and 2 gives 30 per unit, so they grow by 30
    // and 60.
    float surplus = inner - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible <= 0.0f)
            pos = StartOffset(main, totalPreferred);
        else
            perFlexible = surplus / totalFlexible;
    }
    // 0 gives every child its minimum, 1 its preferred size. With 100 of room, a total minimum of
    // 60 and a preferred total of 140 it is 40 / 80 = 0.5. Equal totals skip the division by zero;
    // min and preferred are then the same, so 0 is right.
    float squeeze = 0.0f;
    if (totalPreferred > totalMin)
        squeeze = std::clamp((inner - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const ChildSize& s = sizes[i];
        float size = s.min + (s.preferred - s.min) * squeeze + s.flexible * perFlexible;
        if (control[main]) {
            SetChildAlongAxis(child, main, pos, size);
        } else {
            float inCell = (size - child.sizeDelta[main]) * AlignmentOn(childAlignment, main);
            SetChildAlongAxis(child, main, pos + inCell);
        }
        pos += size + spacing;
    }

    // Across: each child on its own, filling the room when flexible, else aligned.
    int cross = 1 - axis;
    float innerCross = box[cross] - PadTotal(padding, cross);
    for (RectTransform* child : children) {
        // Measured afresh, because the sizes written along the main axis can change what a child's
        // fitter wants across; a free grid, for instance, gets taller when narrower.
        ChildSize s = SizeOf(*child, cross, control[cross], expand[cross]);
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires. With 100 of room, min 20 and preferred 60 the child gets 60, or 100 when
        // flexible.
        float required = std::clamp(innerCross, s.min,
                                    std::max(s.min, s.flexible > 0.0f ? innerCross : s.preferred));
        float start = StartOffset(cross, required);
        if (control[cross]) {
            SetChildAlongAxis(*child, cross, start, required);
        } else {
            float inCell =
                (required - child->sizeDelta[cross]) * AlignmentOn(childAlignment, cross);
            SetChildAlongAxis(*child, cross, start + inCell);
        }
    }
}

// Sums the children along the main axis and takes the largest across: 50x30 and 70x40 in a row
// with spacing 10 need 130x40 plus padding. Forced expansion is left out, as it only shares
// surplus and does not alter preferred sizes.
glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) const {
    std::vector<RectTransform*> children = LayoutChildren();
    const bool control[2] = {childControlWidth, childControlHeight};
    int main = axis, cross = 1 - axis;
    glm::vec2 out(PadTotal(padding, 0), PadTotal(padding, 1));
    float across = 0.0f;
    for (RectTransform* child : children) {
        out[main] += SizeOf(*child, main, control[main], false).preferred;
        across = std::max(across, SizeOf(*child, cross, control[cross], false).preferred);
    }
    if (!children.empty()) out[main] += spacing * static_cast<float>(children.size() - 1);
    out[cross] += across;
    return out;
}

glm::ivec2 GridLayoutGroup::CellCounts(int children) const {
    if (children <= 0) return {0, 0};
    int n = std::max(1, constraintCount);
    // Rounds up so that a partly filled last row or column counts: 7 children in 3 columns need 3
    // rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return {n, ceilDiv(children, n)};
        case Constraint::FixedRowCount:
            return {ceilDiv(children, n), n};
        case Constraint::Flexible:
            break;
    }
    // The last column has no gap after it, so one spacing is added before dividing: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding errors from
    // losing a column that just fits.
    float room = BoxSize(*this).x - PadTotal(padding, 0) + spacing.x + 0.001f;
    float step = cellSize.x + spacing.x;
    int columns = step > 0.0f ? static_cast<int>(std::floor(room / step)) : children;
    // Even a cell wider than the box gets one column. The early return for no children keeps the
    // upper bound at 1 or more.
    columns = std::clamp(columns, 1, children);
    return {columns, ceilDiv(children, columns)};
}

void GridLayoutGroup::Arrange() {
    FitSelf();
    std::vector<RectTransform*> children = PrepareChildren();
    if (children.empty()) return;
    int count = static_cast<int>(children.size());
    glm::ivec2 cells = CellCounts(count);
    int columns = std::max(1, cells.x);
    // Aligns only the columns in use: 2 children in a 5-column grid are centred as a block of 2
    // cells.
    int usedColumns = std::min(columns, count);
    int rows = (count + columns - 1) / columns;
    glm::vec2 required(
        static_cast<float>(usedColumns) * cellSize.x +
            static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1.
        int column = i % columns, row = i / columns;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                          cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    int count = static_cast<int>(LayoutChildren().size());
    glm::vec2 out(PadTotal(padding, 0), PadTotal(padding, 1));
    if (count == 0) return out;
    glm::ivec2 cells = CellCounts(count);
    // A free grid would like to be about square; its height follows the width it has.
    int widthColumns = constraint == Constraint::Flexible
                           ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))
                           : cells.x;
    // Seven free cells of 100 with spacing 10 ask for 3 columns, so 320 plus padding.
    out.x += static_cast<float>(widthColumns) * cellSize.x +
             static_cast<float>(widthColumns - 1) * spacing.x;
    out.y += static_cast<float>(cells.y) * cellSize.y + static_cast<float>(cells.y - 1) * spacing.y;
    return out;
}

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    auto* group = GetComponent<LayoutGroup>();
    if (!rt || !group || !group->enabled() || (!fitWidth && !fitHeight)) return;
    glm::vec2 wanted = group->PreferredSize();
    // The difference is added because sizeDelta need not equal the size: a stretched box 300 wide
    // with sizeDelta -20 that should be 340 ends at 20.
    Rect now = rt->rect();
    // Only sizeDelta changes, so the anchors keep meaning what the template set.
    if (fitWidth) rt->sizeDelta.x += wanted.x - now.width;
    if (fitHeight) rt->sizeDelta.y += wanted.y - now.height;
}

}  // namespace sk
