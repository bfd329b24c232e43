// The career's two pages (cups, grand slams) side by side on one strip: the player swipes,
// and on release the strip glides to the page whose marker is nearest the screen's middle.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class CanvasGroup;
class Label;
class ScrollRect;
class MenuController;
class RectTransform;

class CareerButtons : public Component {
public:
    // The live scroller of the menu, nullptr when none.
    static CareerButtons* Instance();

    Ref<RectTransform> content;
    Ref<CanvasGroup> scrollCG;
    std::vector<Ref<RectTransform>> screenMarksFor0, screenMarksFor1;
    float scrollLerpToX = 0.0f;

    // The pages' view, and the parts the menu root keeps (HandOverParts).
    Ref<ScrollRect> careerView;
    Ref<GameObject> cupParent, slamParent, careerLockBanner;
    Ref<RectTransform> cupButtons;
    Ref<Label> txtCareerLockBanner;

    static const ScreenBinding<CareerButtons> kBinding;

    // Gives the menu root the card holders and the lock banner of this layout.
    void HandOverParts(MenuController& menu) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Blocks taps and the career's Back for secs seconds of game time.
    void DisableScrollForSeconds(float secs);
    int FindClosestScreen() const;
    void JumpToScreen(int cardIndex, bool force);

private:
    Task Unblock(float secs);
    void FitStrip();
    MenuController* menu() const;
};

}  // namespace sk
