// Automatic placement of children: in a row, in a column or in a grid. Children with a
// LayoutElement may ask for a size or stay out of the layout. A placed child is anchored at
// the group's top-left corner (anchorMin = anchorMax = (0, 1)) and gets its anchoredPosition
// (and, where the group controls it, its sizeDelta) from the group, so its place depends on
// nothing but the group's box and the sizes before it.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace sk {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;  // -1: the preferred size (never shrunk)
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;  // -1: the child's own size
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    // Places the active children now; also done every LateUpdate.
    virtual void Arrange() = 0;
    // The size the group needs for its children with padding and spacing (canvas units).
    virtual glm::vec2 PreferredSize() const = 0;
    // A ContentSizeFitter on the same object sizes the group first.
    void LateUpdate() override;

protected:
    // A ContentSizeFitter on this object sizes it before its children are placed.
    void FitSelf();
    // Active children with a RectTransform that take part in the layout, in sibling order,
    // each anchored at the top-left corner with its current size kept.
    std::vector<RectTransform*> PrepareChildren();
    // Active children with a RectTransform that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Offset from the padded edge that places content of that size by childAlignment.
    float StartOffset(int axis, float requiredSpace) const;
    // Anchors child at the top-left corner and puts its box at pos along axis (from the left
    // or down from the top edge), with the given size when size >= 0.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

protected:
    void ArrangeAxis(int axis);  // 0 horizontal, 1 vertical
    glm::vec2 PreferredAlong(int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Arrange() override { ArrangeAxis(0); }
    glm::vec2 PreferredSize() const override { return PreferredAlong(0); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Arrange() override { ArrangeAxis(1); }
    glm::vec2 PreferredSize() const override { return PreferredAlong(1); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows, for the fixed constraints
    // Cells fill rows from the top-left corner.
    void Arrange() override;
    glm::vec2 PreferredSize() const override;

private:
    glm::ivec2 CellCounts(int children) const;  // columns, rows
};

// Sizes its element to fit the preferred size of its layout group's content.
class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    // Sizes the element now, keeping its anchors.
    void Fit();
    void LateUpdate() override { Fit(); }
};

}  // namespace sk
