// The inventory outfit screen: items in six categories read from a data file, each owned,
// worn or still to buy, and the player's owned and worn items as two stored lists.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;
class InventoryItemObject;
class Label;
class MenuController;
struct Sprite;
template <class T>
class ScreenBinding;

enum class ItemRarity { COMMON = 0, UNCOMMON = 1, RARE = 2, EPIC = 3, MASTER = 4 };
enum class ItemState { EQUIPPED = 0, SELECTED = 1, OWNED = 2, LOCKED = 3 };

struct InventoryItemData {
    std::string name;
    int category = 0;
    int color = 0;
    ItemRarity rarity = ItemRarity::COMMON;
    int price1 = 0, price2 = 0;
    std::shared_ptr<Sprite> sprite;
};

class NewCustomization : public Component {
public:
    static const ScreenBinding<NewCustomization> kBinding;
    static constexpr int CATEGORIES = 6;
    static constexpr const char* DATA_PATH = "config/InventoryItems.txt";
    static constexpr const char* EMPTY_LIST = ";;;;;";

    std::array<std::vector<InventoryItemData>, CATEGORIES> items;
    std::vector<std::string> ownedItems;
    std::array<std::string, CATEGORIES> equippedItems;
    std::vector<Ref<InventoryItemObject>> slots;
    std::vector<Ref<Image>> categoryToggles;
    Ref<Label> txtName, txtColor, txtRarity;
    Ref<GameObject> btnUse, btnUsing, btnPrice1, btnUnavailable, btnPrice2;
    int currentCategory = -1;
    int selected = -1;

    void Awake() override;
    void OnEnable() override;

    void SelectCategory(int c);
    void SelectItem(int index);
    void Use();
    void Using();
    void BuyPrice1();
    void BuyPrice2() {}

    ItemState StateOf(const InventoryItemData& item) const;
    // Reads the data file's text: six fields a line; lines that cannot be read are skipped
    // and named in the log.
    static std::array<std::vector<InventoryItemData>, CATEGORIES> Parse(std::string_view text);
    void LoadPlayerData();
    void SavePlayerData();

    MenuController* menu() const;

private:
    void FillSlots();
    void UpdateButtons();
};

}  // namespace sk
