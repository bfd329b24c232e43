// The deals screen: a card for the free daily bottle and one for every bonus of the game.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class BtnDeal;

class Deals : public Component {
public:
    // The live deals screen, or nullptr when the menu has none.
    static Deals* Instance();
    // Card names in the order they are laid out: the free bottle, then the bonus flags.
    static const std::vector<const char*>& CardNames();

    std::vector<Ref<BtnDeal>> btnDeal;

    void Awake() override;
    void OnDestroy() override;
};

// Puts the money icon in front of the first "5" of its label each time it is shown.
class DealsVIPText : public Component {
public:
    void OnEnable() override;
    static std::string Decorate(const std::string& text);
};

}  // namespace sk
