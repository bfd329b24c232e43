// One reward tile of the league's win bar: its money and bottles as one or two lines with
// icons, the golden "reached" highlight, and the shade and check mark of a paid tile.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class BetterCG;
class GameObject;
class Image;
class Label;
class RectTransform;

class ZorudaRewardObject : public Component {
public:
    int money = 0;
    int bottles = 0;
    bool Reached = false;

    Ref<Label> reward1, reward2;
    Ref<BetterCG> imgReached;
    Ref<GameObject> fade, checkmark;
    Ref<Image> line1, line2;
    glm::vec4 line1Color1{1.0f, 1.0f, 1.0f, 0.35f}, line2Color1{1.0f, 1.0f, 1.0f, 0.35f};
    glm::vec4 line1Color2{0.55f, 0.34f, 0.03f, 0.6f}, line2Color2{0.55f, 0.34f, 0.03f, 0.6f};
    // Where the second line sits when the tile has bottles (a money-only tile puts its one
    // line where line1 is).
    Ref<RectTransform> reward2Transform;

    static const ScreenBinding<ZorudaRewardObject> kBinding;

    // A tile starts without the claim's graphics.
    void Awake() override { ResetGraphics(); }
    // Bottles b and money m with their texts: "<sprite=0> " and the money in "### ###",
    // "<sprite=1>  " and the bottles; money alone when there are no bottles.
    void SetValues(int b, int m);
    // Reached or not, with the texts' and lines' colours.
    void SetReached(bool b);
    // The highlight on (won) or off.
    void SetSprite(bool won);
    // Hides the claim's shade and check mark.
    void ResetGraphics();
    // The claim confirms a paid tile: the shade falls over it and the check mark pops in
    // ("RewardObjectConfirmReward").
    Task ConfirmReward();
};

}  // namespace sk
