/*
 * Combines the groups on an element and its ancestors, alpha by product and both flags by logical
 * and, through one shared upward walk.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sk {

namespace {

// Calls visit(group) for every switched-on group from element up to the first one that
// ignores its parents; stops early when visit returns false.
template <class Visit>
void ForEachGroup(const GameObject& element, Visit visit) {
    for (const GameObject* g = &element; g; g = g->parent()) {
        bool last = false;
        for (const auto& c : g->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->destroying()) continue;
            if (!visit(*group)) return;
            // The flag ends the walk only after this object's remaining components are visited, so
            // groups beside it still count.
            last = last || group->ignoreParentGroups;
        }
        if (last) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& element) {
    float alpha = 1.0f;
    ForEachGroup(element, [&](const CanvasGroup& group) {
        // Groups at 0.5 and 0.4 give 0.2; a 0 ends the walk, since no later factor can raise it.
        alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
        return alpha > 0.0f;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& group) {
        // Overwriting is enough: a false ends the walk, so a true result means every visited group
        // agreed.
        result = group.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& element) {
    bool result = true;
    ForEachGroup(element, [&](const CanvasGroup& group) {
        result = group.blocksRaycasts;
        return result;
    });
    return result;
}

}  // namespace sk
