// The first-run walkthrough of the main menu, after the character is created: the menu is
// dimmed, the training, quick play and career buttons are lit in turn with two lines each,
// the player opens the career, a demonstration cup card shows how a cup is won and what its
// completion bonus is, and the walk ends back on the main menu. It runs once per player.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class BetterCG;
class Button;
class Label;

class MenuOnboarding : public Component {
public:
    static MenuOnboarding* Instance;

    // Border added round a lit element, in canvas units.
    static constexpr float MENU_BORDER = 180.0f;
    static constexpr float CUP_BORDER = 140.0f;
    // A step without the tap prompt goes on by itself after this long.
    static constexpr float TAP_TIMEOUT = 3.0f;

    Ref<BetterCG> onboardingCG;
    Ref<GameObject> go;
    Ref<BetterCG> shade, welcomeMessage, tapToContinue, menuText1, menuText2;
    Ref<BetterCG> button_training, button_quickPlay, button_career;
    Ref<BetterCG> buttonHighlight;
    Ref<BetterCG> cup;
    Ref<BetterCG> careerText1, careerText2, careerText3, careerText4, careerText5, careerText6;
    Ref<BetterCG> sipka, plusBonus;
    Ref<BetterCG> menuCG, careerCG;
    Ref<GameObject> zorudaBtn;
    bool careerClicked = false;

    // The demonstration cup's completion as the walk shows it (0, 1, 2).
    int cupCompletion = 0;

    void ClickedCareer();

    void Awake() override;
    void OnDestroy() override;

    // The rules of a step, apart from the screen.
    // A wait for a tap ends when the pointer is released, or after the timeout once the tap
    // prompt is fully transparent.
    static bool TapWaitOver(bool pointerReleased, float waited, float promptAlpha);
    // Size of the highlight frame round an element: the element's size over the frame's own
    // scale, plus the border both ways.
    static glm::vec2 HighlightSize(glm::vec2 elementSize, glm::vec2 frameScale, float border);

    static const ScreenBinding<MenuOnboarding> kBinding;

    // The walk's current step (1 … 16; 0 before it starts, 17 once done), for automation.
    int step = 0;

private:
    Task Walkthrough();
    Task WaitForTap();
    void Highlight(BetterCG* element, float border);
    // Lays a copy over the main menu's tile of that name, when the tile is on show.
    void PlaceOver(BetterCG* copy, const char* tileName);
    // The demonstration card (the career's cup card), when the layout has one.
    class ScriptCup* Card() const;
};

}  // namespace sk
