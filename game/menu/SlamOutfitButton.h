// A grand slam outfit on the outfit screen: locked until its slam is won (or with the VIP
// coach), then worn with one tap; its ribbon says whether it is the one worn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class Label;
template <class T>
class ScreenBinding;

class SlamOutfitButton : public Component {
public:
    static const ScreenBinding<SlamOutfitButton> kBinding;

    int slamID = 12;  // the grand slam cup, 12 … 15
    Ref<GameObject> locked, ribbon_use, ribbon_using, selected0;
    Ref<Label> txtLocked;
    Ref<Image> trophy;

    void OnEnable() override { Refresh(); }
    // Shows the lock or the ribbon for the slam's state, and the lock's text.
    void Refresh();
    // Unlocked when its slam has been completed or the VIP coach is on.
    bool Unlocked() const;
};

}  // namespace sk
