// One item slot of the inventory outfit screen: its icon or colour, its rarity's frame and
// whether it is worn.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class NewCustomization;
struct InventoryItemData;
template <class T>
class ScreenBinding;

class InventoryItemObject : public Component {
public:
    static const ScreenBinding<InventoryItemObject> kBinding;

    int number = 0;  // the slot's place on the screen
    Ref<Image> icon, frame;
    Ref<GameObject> worn, picked;
    Ref<NewCustomization> screen;

    void Show(const InventoryItemData& item, bool isWorn);
};

}  // namespace sk
