// An inventory slot.
#include "game/menu/InventoryItemObject.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/menu/NewCustomization.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Theme.h"

namespace sk {

const ScreenBinding<InventoryItemObject> InventoryItemObject::kBinding{
    Field("icon", &InventoryItemObject::icon),
    Field("frame", &InventoryItemObject::frame),
    Field("worn", &InventoryItemObject::worn),
    Field("picked", &InventoryItemObject::picked),
};

namespace {
const ScreenClass<InventoryItemObject> kInventoryItemObjectClass{"InventoryItemObject"};
// The frame's colour tells the rarity at a glance.
constexpr const char* kRarityColour[5] = {"inkLine", "green", "blue", "purple", "gold"};
}  // namespace

void InventoryItemObject::Show(const InventoryItemData& item, bool isWorn) {
    const Theme& theme = Theme::Of(engine());
    // A rarity outside 0 to 4 takes the nearest end of the table, so 7 is drawn as entry 4, gold,
    // and the lookup stays inside the five entries.
    if (Image* f = frame.get())
        f->color = theme.Colour(kRarityColour[std::clamp(static_cast<int>(item.rarity), 0, 4)]);
    if (Image* i = icon.get()) {
        const CommonScript* c = CommonScript::i();
        // An item with its own sprite is drawn in white, which replaces a tint the slot had
        // before. Otherwise the item's colour number picks a shirt colour and wraps round the
        // list: with 10 colours, number 12 gives entry 2. The empty check keeps the remainder from
        // dividing by zero.
        if (item.sprite) {
            i->sprite = item.sprite;
            i->color = glm::vec4(1.0f);
        } else if (c && !c->shirtColors.empty()) {
            i->color = c->shirtColors[static_cast<std::size_t>(item.color) % c->shirtColors.size()];
        }
    }
    if (GameObject* w = worn.get()) w->SetActive(isWorn);
}

}  // namespace sk
