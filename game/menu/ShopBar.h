// One stat bar of the racket shop: the stat of the racket in use, and over it what the
// previewed racket would gain (green) or lose (red), out of barMax.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
struct Sprite;
template <class T>
class ScreenBinding;

class ShopBar : public Component {
public:
    static const ScreenBinding<ShopBar> kBinding;

    Ref<Image> barBg, barValue, barUpgrade;
    std::shared_ptr<Sprite> spr_BarUpgrading, spr_BarDowngrading;
    float barMax = 105.0f;

    void SetBarValue(int value, int upgrade);
};

}  // namespace sk
