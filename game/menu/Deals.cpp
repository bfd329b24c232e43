// The deals screen's card list and the money icon of its labels.
#include "game/menu/Deals.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/menu/BtnDeal.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

struct DealsSlot {
    Ref<Deals> instance;
};

const ScreenClass<Deals> kDealsClass{"Deals"};

}  // namespace

const ScreenBinding<Deals> Deals::kBinding{
    Field("btnDeal", &Deals::cardObjects),
};

// The list is built only while it is empty, so a second call names the same cards again instead of
// adding them twice. Objects without a BtnDeal are left out, and names go by position in btnDeal,
// so the order of cardObjects decides which card gets which name.
void Deals::NameCards() {
    if (btnDeal.empty())
        for (const Ref<GameObject>& g : cardObjects)
            if (GameObject* card = g.get())
                if (BtnDeal* deal = card->GetComponent<BtnDeal>()) btnDeal.emplace_back(deal);
    const auto& names = CardNames();
    for (std::size_t k = 0; k < btnDeal.size() && k < names.size(); ++k)
        if (BtnDeal* card = btnDeal[k].get()) card->IAPName = names[k];
}

Deals* Deals::Instance() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Deals* d = engine->Service<DealsSlot>().instance.get();
    // A screen that is still registered but already being destroyed counts as none.
    return d && !d->destroying() ? d : nullptr;
}

const std::vector<const char*>& Deals::CardNames() {
    static const std::vector<const char*> names{BtnDeal::ONE_SHOT, "DOUBLE_REWARD", "SPONSORSHIP",
                                                "VIP_COACH",       "QP_BONUS",      "REDUCED_TIMER",
                                                "ENERGY_SOAK",     "SPECIAL_OFFER"};
    return names;
}

void Deals::Awake() {
    engine().Service<DealsSlot>().instance = this;
    NameCards();
}

void Deals::OnDestroy() {
    DealsSlot& slot = engine().Service<DealsSlot>();
    // Cleared only while it still points here, so a screen that registered later keeps its place.
    if (slot.instance.get() == this) slot.instance = nullptr;
}

// The icon text is 11 characters long. "Win 5" has its 5 at index 4 and becomes "Win <sprite=0>
// 5"; there the 5 sits at index 15 and the 11 characters before it match, so a second pass changes
// nothing.
std::string DealsVIPText::Decorate(const std::string& text) {
    const std::size_t at = text.find('5');
    if (at == std::string::npos) return text;
    // Shown again: the icon is there already.
    const std::string icon = "<sprite=0> ";
    if (at >= icon.size() && text.compare(at - icon.size(), icon.size(), icon) == 0) return text;
    return text.substr(0, at) + icon + text.substr(at);
}

void DealsVIPText::OnEnable() {
    if (Label* label = GetComponent<Label>()) label->SetText(Decorate(label->text()));
}

}  // namespace sk
