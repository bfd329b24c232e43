// The inventory outfit screen. Buying, wearing and taking off each store both lists at once.
#include "game/menu/NewCustomization.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menu/InventoryItemObject.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Theme.h"

namespace sk {

const ScreenBinding<NewCustomization> NewCustomization::kBinding{
    Field("categoryToggles", &NewCustomization::categoryToggles),
    Field("txtName", &NewCustomization::txtName),
    Field("txtColor", &NewCustomization::txtColor),
    Field("txtRarity", &NewCustomization::txtRarity),
    Field("btnUse", &NewCustomization::btnUse),
    Field("btnUsing", &NewCustomization::btnUsing),
    Field("btnPrice1", &NewCustomization::btnPrice1),
    Field("btnUnavailable", &NewCustomization::btnUnavailable),
    Field("btnPrice2", &NewCustomization::btnPrice2),
    Op("SelectCategory", &NewCustomization::SelectCategory),
    Op("SelectItem", &NewCustomization::SelectItem),
    Op("Use", &NewCustomization::Use),
    Op("Using", &NewCustomization::Using),
    Op("BuyPrice1", &NewCustomization::BuyPrice1),
    Op("BuyPrice2", &NewCustomization::BuyPrice2),
};

namespace {

const ScreenClass<NewCustomization> kNewCustomizationClass{"NewCustomization"};

// Keeps empty pieces, since a piece's position carries meaning to the callers: "a;;b" gives three
// pieces, a text ending in the separator gives a last empty one, and an empty text gives a single
// empty piece.
std::vector<std::string> Split(std::string_view s, char by) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        const std::size_t next = s.find(by, at);
        out.emplace_back(s.substr(at, next == std::string_view::npos ? s.npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return out;
}

// The whole string must be one number that fits an int. An empty string, "12x" or a leading space
// fails, and out may then already hold the digits read so far, so it counts only when the result
// is true.
bool Int(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// The reverse of Split by ';'. Empty entries keep their place, so six empty names become five
// semicolons and split back into six.
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (std::size_t k = 0; k < v.size(); ++k) s += (k ? ";" : "") + v[k];
    return s;
}

void SetText(const Ref<GameObject>& button, const std::string& text) {
    if (GameObject* b = button.get())
        if (GameObject* l = b->Find("Label"))
            if (auto* label = l->GetComponent<Label>()) label->SetText(text);
}

}  // namespace

MenuController* NewCustomization::menu() const {
    return MenuController::i();
}

// Sorts the items into one list per category, in file order; an item's index in its list is also
// its slot's index. For example, "Cap;2;5;1;300;0" goes to list 2 with colour 5, rarity UNCOMMON,
// price1 300 and price2 0.
std::array<std::vector<InventoryItemData>, NewCustomization::CATEGORIES> NewCustomization::Parse(
    std::string_view text) {
    std::array<std::vector<InventoryItemData>, CATEGORIES> out;
    std::vector<std::string> lines = Split(text, '\n');
    // What follows the last line break is dropped only when it is empty: a file whose last
    // line has no break keeps that line's item.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        // With Windows line ends the carriage return would stay on the last field and make Int
        // refuse the second price.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto f = Split(line, ';');
        InventoryItemData d;
        int rarity = 0;
        // The field count is tested first, so the later tests can index up to f[5]. The category
        // range guards the array index below, and an empty name is refused because an empty entry
        // in equippedItems means nothing is worn. Six fields exactly also means a name cannot hold
        // a semicolon, which would split it in the stored lists.
        if (f.size() != 6 || f[0].empty() || !Int(f[1], d.category) || !Int(f[2], d.color) ||
            !Int(f[3], rarity) || !Int(f[4], d.price1) || !Int(f[5], d.price2) || d.category < 0 ||
            d.category >= CATEGORIES || rarity < 0 || rarity > 4 || d.price1 < 0 || d.price2 < 0 ||
            d.color < 0) {
            // Comment and blank lines are counted too, so the number matches the line in a text
            // editor.
            Log::Warn(std::string(DATA_PATH) + ":" + std::to_string(n + 1) +
                      ": item skipped: expected name;category 0-5;color;rarity 0-4;price;price");
            continue;
        }
        d.name = f[0];
        d.rarity = static_cast<ItemRarity>(rarity);
        out[static_cast<std::size_t>(d.category)].push_back(std::move(d));
    }
    return out;
}

void NewCustomization::Awake() {
    slots.clear();
    for (InventoryItemObject* s : gameObject().GetComponentsInChildren<InventoryItemObject>(true)) {
        // Numbers follow the order in which the children are found, inactive ones included, and
        // equal the slot's index in slots, which FillSlots pairs with the item of the same index.
        s->number = static_cast<int>(slots.size());
        s->screen = this;
        slots.emplace_back(s);
    }
    if (auto text = engine().resources.LoadText(DATA_PATH))
        items = Parse(*text);
    else
        Log::Warn(std::string(DATA_PATH) + ": missing; the inventory is empty");
    LoadPlayerData();
}

void NewCustomization::LoadPlayerData() {
    KeyValueStore& store = engine().store();
    // A key not stored yet reads as six empty entries: nothing owned and nothing worn.
    auto read = [&](const char* key) {
        const std::string v = store.HasKey(key) ? store.GetString(key) : EMPTY_LIST;
        return Split(v, ';');
    };
    ownedItems.clear();
    for (auto& name : read("OwnedItems"))
        if (!name.empty()) ownedItems.push_back(name);
    const auto worn = read("EquippedItems");
    // The position in the stored list is the category. "Cap;;Shoes" puts Cap in category 0 and
    // Shoes in 2 and leaves the others empty; entries past the sixth are ignored.
    for (int c = 0; c < CATEGORIES; ++c)
        equippedItems[static_cast<std::size_t>(c)] =
            static_cast<std::size_t>(c) < worn.size() ? worn[static_cast<std::size_t>(c)] : "";
}

void NewCustomization::SavePlayerData() {
    KeyValueStore& store = engine().store();
    KeyValueStore::Transaction event(store);
    store.SetString("OwnedItems", Join(ownedItems));
    store.SetString("EquippedItems",
                    Join(std::vector<std::string>(equippedItems.begin(), equippedItems.end())));
}

// Items are matched by name alone, so two with the same name share one state. The worn list is
// searched first because a worn item is usually in the owned list as well and would otherwise
// count as merely OWNED.
ItemState NewCustomization::StateOf(const InventoryItemData& item) const {
    if (std::find(equippedItems.begin(), equippedItems.end(), item.name) != equippedItems.end())
        return ItemState::EQUIPPED;
    if (std::find(ownedItems.begin(), ownedItems.end(), item.name) != ownedItems.end())
        return ItemState::OWNED;
    return ItemState::LOCKED;
}

void NewCustomization::OnEnable() {
    // Without this reset, SelectCategory(0) would return early when category 0 was the last one
    // open, and the screen would not be redrawn.
    currentCategory = -1;
    SelectCategory(0);
}

// Redraws every slot from the current category, the worn mark and the selection. With 10 slots and
// 7 items, slots 7 to 9 are switched off; items beyond the number of slots are not shown.
void NewCustomization::FillSlots() {
    if (currentCategory < 0) return;
    const auto& list = items[static_cast<std::size_t>(currentCategory)];
    for (std::size_t i = 0; i < slots.size(); ++i) {
        InventoryItemObject* s = slots[i].get();
        if (!s) continue;
        const bool shown = i < list.size();
        s->gameObject().SetActive(shown);
        if (shown) s->Show(list[i], StateOf(list[i]) == ItemState::EQUIPPED);
        if (GameObject* p = s->picked.get()) p->SetActive(shown && static_cast<int>(i) == selected);
    }
}

// Opens a category with its worn item selected, or its first item when nothing is worn. Choosing
// the category already open does nothing.
void NewCustomization::SelectCategory(int c) {
    if (c == currentCategory || c < 0 || c >= CATEGORIES) return;
    currentCategory = c;
    const Theme& theme = Theme::Of(engine());
    for (std::size_t k = 0; k < categoryToggles.size(); ++k)
        if (Image* t = categoryToggles[k].get()) {
            const bool on = static_cast<int>(k) == c;
            if (auto* look = t->GetComponent<ButtonLook>())
                look->SetStyle(theme, on ? "button.primary" : "button.quiet");
        }
    const auto& list = items[static_cast<std::size_t>(c)];
    // Stays at -1 when the list is empty or the worn name is not in it; UpdateButtons then leaves
    // all the action buttons hidden.
    selected = -1;
    const std::string& worn = equippedItems[static_cast<std::size_t>(c)];
    if (worn.empty()) {
        if (!list.empty()) selected = 0;
    } else {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == worn) selected = static_cast<int>(i);
    }
    // Needed for the case with no selection, where SelectItem is not called and the previous
    // category's items would stay in the slots.
    FillSlots();
    if (selected >= 0) SelectItem(selected);
    UpdateButtons();
}

// An index outside the list leaves the old selection in place. Use, Using and BuyPrice1 call this
// with the unchanged index to redraw the buttons after the item's state has changed.
void NewCustomization::SelectItem(int index) {
    if (currentCategory < 0) return;
    const auto& list = items[static_cast<std::size_t>(currentCategory)];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    selected = index;
    const InventoryItemData& d = list[static_cast<std::size_t>(index)];
    if (Label* l = txtName.get()) l->SetText(d.name);
    if (Label* l = txtColor.get()) l->SetText("Color: " + std::to_string(d.color));
    if (Label* l = txtRarity.get())
        l->SetText("Rarity: " + std::to_string(static_cast<int>(d.rarity)));
    FillSlots();
    UpdateButtons();
}

void NewCustomization::UpdateButtons() {
    // Everything is hidden first, so buttons of the previously selected item cannot linger beside
    // the new ones.
    for (auto* b : {&btnUse, &btnUsing, &btnPrice1, &btnUnavailable, &btnPrice2})
        if (GameObject* g = b->get()) g->SetActive(false);
    if (currentCategory < 0 || selected < 0) return;
    const auto& d =
        items[static_cast<std::size_t>(currentCategory)][static_cast<std::size_t>(selected)];
    auto show = [](const Ref<GameObject>& b) {
        if (GameObject* g = b.get()) g->SetActive(true);
    };
    switch (StateOf(d)) {
        case ItemState::OWNED:
            show(btnUse);
            break;
        case ItemState::EQUIPPED:
            show(btnUsing);
            break;
        default:
            // A price of 0 means the item is not sold at that price. The two are judged
            // separately: 300 and 0 shows only btnPrice1, while 300 and 5 shows both price
            // buttons.
            if (d.price1 != 0) {
                show(btnPrice1);
                SetText(btnPrice1, CommonScript::GetMoneyString(d.price1));
            } else {
                show(btnUnavailable);
            }
            if (d.price2 != 0) {
                show(btnPrice2);
                SetText(btnPrice2, std::to_string(d.price2));
            }
            break;
    }
}

void NewCustomization::Use() {
    if (currentCategory < 0 || selected < 0) return;
    const auto c = static_cast<std::size_t>(currentCategory);
    // Each category holds one worn name, so this also takes off whatever was worn there before.
    equippedItems[c] = items[c][static_cast<std::size_t>(selected)].name;
    FillSlots();
    SelectItem(selected);
    SavePlayerData();
}

void NewCustomization::Using() {
    if (currentCategory < 0) return;
    // The entry is emptied, not removed, so the other categories keep their places in the stored
    // list. The item stays in ownedItems.
    equippedItems[static_cast<std::size_t>(currentCategory)].clear();
    FillSlots();
    SelectItem(selected);
    SavePlayerData();
}

void NewCustomization::BuyPrice1() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn || currentCategory < 0 || selected < 0) return;
    const auto& d =
        items[static_cast<std::size_t>(currentCategory)][static_cast<std::size_t>(selected)];
    // Having exactly the price is enough: 300 buys an item at 300, while 299 opens the no-money
    // window and changes nothing.
    if (cmn->playerMoney < d.price1) {
        if (MenuController* m = menu()) m->OpenNoMoney();
        return;
    }
    // Opened before the payment and held until the method returns, so whatever SpentMoney stores
    // and the lists written by SavePlayerData fall within one transaction.
    KeyValueStore::Transaction event(engine().store());
    cmn->SpentMoney(d.price1);
    if (MenuController* m = menu()) m->UpdatePlayerMoney();
    // Buying does not put the item on. Its state turns from LOCKED to OWNED, and the SelectItem
    // call below swaps the price buttons for btnUse.
    ownedItems.push_back(d.name);
    FillSlots();
    SelectItem(selected);
    SavePlayerData();
}

}  // namespace sk
