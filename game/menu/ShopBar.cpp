// A shop stat bar. The overlay lies under the value bar, so it shows only where the two
// differ: the gain past the current value, or the loss the current value had over it.
#include "game/menu/ShopBar.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Theme.h"

namespace sk {

const ScreenBinding<ShopBar> ShopBar::kBinding{
    Field("barBg", &ShopBar::barBg),
    Field("barValue", &ShopBar::barValue),
    Field("barUpgrade", &ShopBar::barUpgrade),
};

namespace {
const ScreenClass<ShopBar> kShopBarClass{"ShopBar"};
}  // namespace

void ShopBar::SetBarValue(int value, int upgrade) {
    Image* v = barValue.get();
    Image* u = barUpgrade.get();
    if (!v || !u) return;
    const float max = barMax > 0.0f ? barMax : 1.0f;
    auto length = [max](int n) { return static_cast<float>(n) / max; };
    if (upgrade == value) {
        u->gameObject().SetActive(false);
        v->transform().localScale.x = length(value);
        return;
    }
    const Theme& theme = Theme::Of(engine());
    u->gameObject().SetActive(true);
    if (upgrade > value) {
        if (spr_BarUpgrading) u->sprite = spr_BarUpgrading;
        u->color = theme.Colour("green");
        v->transform().localScale.x = length(value);
        u->transform().localScale.x = length(upgrade);
    } else {
        if (spr_BarDowngrading) u->sprite = spr_BarDowngrading;
        u->color = theme.Colour("red");
        v->transform().localScale.x = length(upgrade);
        u->transform().localScale.x = length(value);
    }
}

}  // namespace sk
