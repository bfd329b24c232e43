#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace sk {

float Canvas::scaleFactor() const {
    const Device& d = engine().device;
    if (d.screenWidth <= 0 || d.screenHeight <= 0 || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps the two extremes symmetric: a screen twice as wide and
    // half as tall as the reference scales by 1 at a half-way match.
    float logWidth = std::log2(static_cast<float>(d.screenWidth) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(d.screenHeight) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const {
    const Device& d = engine().device;
    return glm::vec2(static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)) /
           scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject& element) {
    Canvas* found = nullptr;
    for (const GameObject* g = &element; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::Shows(const GameObject& element) {
    bool any = false;
    for (const GameObject* g = &element; g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
                if (!canvas->isActiveAndEnabled()) return false;
                any = true;
            }
    return any;
}

namespace {

// Depth first through the active objects; below a canvas there are no root canvases, so
// its (often large) subtree is not searched.
void CollectRoots(const GameObject& g, std::vector<Canvas*>& out) {
    if (!g.activeInHierarchy() || g.destroying()) return;
    Canvas* found = nullptr;
    for (const auto& c : g.components())
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && !canvas->destroying()) {
            found = canvas;
            break;
        }
    if (found) {
        if (found->enabled()) out.push_back(found);
        return;
    }
    for (const auto& child : g.children()) CollectRoots(*child, out);
}

}  // namespace

std::vector<Canvas*> Canvas::InDrawOrder(const Engine& engine) {
    std::vector<Canvas*> all;
    for (const auto& root : engine.roots()) CollectRoots(*root, all);
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

}  // namespace sk
