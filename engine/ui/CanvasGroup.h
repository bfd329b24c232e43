// Opacity and interactivity of a whole UI subtree.
#pragma once

#include "engine/core/Component.h"

namespace sk {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Alpha of an element: the product of the groups above it (up to one that ignores its
    // parents).
    static float EffectiveAlpha(const GameObject& element);
    // False when a group above is not interactable.
    static bool EffectiveInteractable(const GameObject& element);
    // False when a group above does not block raycasts.
    static bool EffectiveBlocksRaycasts(const GameObject& element);
};

}  // namespace sk
