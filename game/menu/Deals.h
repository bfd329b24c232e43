// The deals screen: a card for the free daily bottle and one for every bonus of the game.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class BtnDeal;
class GameObject;

class Deals : public Component {
public:
    // The live deals screen, or nullptr when the menu has none.
    static Deals* Instance();
    // Card names in the order they are laid out: the free bottle, then the bonus flags.
    static const std::vector<const char*>& CardNames();

    static const ScreenBinding<Deals> kBinding;

    std::vector<Ref<BtnDeal>> btnDeal;
    // The card objects as the layout lays them out; their BtnDeal joins them after binding.
    std::vector<Ref<GameObject>> cardObjects;

    void Awake() override;
    // Gives the cards their names in the order of CardNames.
    void NameCards();
    void OnDestroy() override;
};

// Puts the money icon in front of the first "5" of its label each time it is shown.
class DealsVIPText : public Component {
public:
    void OnEnable() override;
    static std::string Decorate(const std::string& text);
};

}  // namespace sk
