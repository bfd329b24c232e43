// Automatic placement of children: in a row, in a column or in a grid. Children with a
// LayoutElement may ask for a size or stay out of the layout.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;   // -1: the child's own size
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
    void LateUpdate() override { Arrange(); }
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
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Arrange() override { ArrangeAxis(0); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Arrange() override { ArrangeAxis(1); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void Arrange() override;
};

// Sizes its element to fit the preferred size of its layout group's content.
class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    void LateUpdate() override;
};

}  // namespace sk
