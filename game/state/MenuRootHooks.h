// What the game state controller asks of the live menu root. The menu root's component
// implements it next to Component (class MenuController : public Component, public
// MenuRootHooks), so the controller can talk to it without knowing the menu's code.
#pragma once

#include <string>

namespace sk {

class MenuRootHooks {
public:
    virtual ~MenuRootHooks() = default;

    // Called once right after the menu root was created, with the screen to open.
    virtual void SetStartMode(int startMode) = 0;
    // Money was earned while the menu is open: the counter first shows moneyText (the old
    // money), then the pop-up with "+" and the amount runs and counts the label up.
    virtual void ShowMoneyEarned(const std::string& moneyText, int amountToAdd) {
        (void)moneyText;
        (void)amountToAdd;
    }
    // Bottles were gained: the bottle counter shows storedCount, the pop-up plays popupText
    // ("+" and the gain in the "### ###" pattern) and, when it ends, the counter counts up.
    virtual void ShowBottlesGained(int storedCount, const std::string& popupText) {
        (void)storedCount;
        (void)popupText;
    }
    // The cup table changed under the career screen (all cups unlocked).
    virtual void RefreshCareer() {}
};

}  // namespace sk
