// Keeps the menu's preview model dressed like the profile: when the preview is shown after the
// player's race has changed, it is painted again from the new base texture and the worn outfit.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class PlayerVisual;

class PlayerVisualMenu : public Component {
public:
    Ref<PlayerVisual> pv;  // none: the painter on this object or below
    int lastRace = -99;
    // The outfit screen's refresh of the preview and its buttons, run after a repaint. Without
    // one the painted texture is simply shown.
    std::function<void()> onRepainted;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace sk
