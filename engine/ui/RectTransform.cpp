#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace sk {

namespace {

// An element's box and how its local space maps to canvas coordinates: a local point p
// (relative to the pivot, canvas units) lies at origin + scale * p on the canvas.
struct Layout {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 min{0.0f};  // lower-left corner relative to the pivot
    glm::vec2 size{0.0f};
    glm::vec2 parentScale{1.0f};
    float pixelsPerUnit = 1.0f;  // the root canvas's scale factor
};

// Walks from the scene root down to g. Everything above the outermost canvas is ignored:
// that canvas's box is the screen. Called for every element a renderer draws or a tap
// tests, so it looks at each object's components once and allocates nothing.
Layout Compute(const GameObject& g) {
    thread_local std::vector<const GameObject*> chain;
    chain.clear();
    for (const GameObject* o = &g; o; o = o->parent()) chain.push_back(o);
    Layout l;
    bool inCanvas = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        const RectTransform* rt = nullptr;
        const Canvas* canvas = nullptr;
        for (const auto& c : o.components()) {
            if (c->destroying()) continue;
            if (!rt) rt = dynamic_cast<const RectTransform*>(c.get());
            if (!inCanvas && !canvas) canvas = dynamic_cast<const Canvas*>(c.get());
        }
        if (canvas) {
            // The root canvas fills the screen; its own transform is not applied.
            inCanvas = true;
            glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
            l = Layout{};
            l.pixelsPerUnit = canvas->scaleFactor();
            const Device& d = o.engine().device;
            l.size =
                glm::vec2(static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)) /
                l.pixelsPerUnit;
            l.min = -pivot * l.size;
            l.origin = pivot * l.size;
            continue;
        }
        const Layout parent = l;
        glm::vec2 offset(o.transform().localPosition.x, o.transform().localPosition.y);
        l.parentScale = parent.scale;
        l.scale = parent.scale * glm::vec2(o.transform().localScale.x, o.transform().localScale.y);
        if (!rt) {
            // A plain object passes its parent's box through, pivot and all.
            l.origin = parent.origin + parent.scale * offset;
            continue;
        }
        glm::vec2 anchorLo = parent.min + rt->anchorMin * parent.size;
        glm::vec2 anchorHi = parent.min + rt->anchorMax * parent.size;
        l.size = (anchorHi - anchorLo) + rt->sizeDelta;
        l.min = -rt->pivot * l.size;
        glm::vec2 pivotPos =
            anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition + offset;
        l.origin = parent.origin + parent.scale * pivotPos;
    }
    return l;
}

}  // namespace

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    anchoredPosition = {0.0f, 0.0f};
}

Rect RectTransform::rect() const {
    Layout l = Compute(gameObject());
    return {l.min.x, l.min.y, l.size.x, l.size.y};
}

Rect RectTransform::CanvasRect() const {
    Layout l = Compute(gameObject());
    glm::vec2 a = l.origin + l.scale * l.min;
    glm::vec2 b = l.origin + l.scale * (l.min + l.size);
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);  // a mirrored element still has a box
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::ScreenRect() const {
    Layout l = Compute(gameObject());
    glm::vec2 a = (l.origin + l.scale * l.min) * l.pixelsPerUnit;
    glm::vec2 b = (l.origin + l.scale * (l.min + l.size)) * l.pixelsPerUnit;
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform* RectTransform::parentRect() const {
    const GameObject& self = gameObject();
    if (const auto* c = self.GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
    for (const GameObject* g = self.parent(); g; g = g->parent()) {
        if (auto* rt = g->GetComponent<RectTransform>()) return rt;
        if (const auto* c = g->GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootOf(gameObject());
}

glm::vec2 RectTransform::canvasScale() const {
    return Compute(gameObject()).scale;
}

glm::vec2 RectTransform::parentCanvasScale() const {
    return Compute(gameObject()).parentScale;
}

glm::vec2 RectTransform::PivotCanvasPosition() const {
    return Compute(gameObject()).origin;
}

RectTransform::Placement RectTransform::CanvasPlacement() const {
    const Layout l = Compute(gameObject());
    return {{l.min.x, l.min.y, l.size.x, l.size.y}, l.scale, l.origin};
}

}  // namespace sk
