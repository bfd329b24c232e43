/*
 * Slides a panel between a hidden and a shown place and lets the player drink a big bottle from
 * it. Show and Hide only set the slide's start, target and clock; Update then moves the panel
 * frame by frame until the clock reaches animTargetTime. Awake has to run before either, because
 * it takes the shown place from the layout. The bottle and boost counts live in CommonScript, and
 * the panel's label and buttons are redrawn from them after a change.
 */
#include "game/menu/MessageHub.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MenuController.h"
#include "game/menu/RateUS.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {
const ScreenClass<MessageHub> kMessageHubClass{"MessageHub"};
}  // namespace

const ScreenBinding<MessageHub> MessageHub::kBinding{
    Field("panel", &MessageHub::panel),      Field("txtBottles", &MessageHub::txtBottles),
    Field("btnUse", &MessageHub::btnUse),    Field("boostRunning", &MessageHub::boostRunning),
    Field("closer", &MessageHub::closer),    Op("HubClicked", &MessageHub::HubClicked),
    Op("Activate3", &MessageHub::Activate3), Op("OpenRating", &MessageHub::OpenRating),
};

// Halfway through a slide from 350 to 0, t is 0.5 and the height 175; at a quarter the eased share
// is 0.15625, so the panel has barely left. A duration of zero or less gives the end height
// without dividing.
float MessageHub::SlideHeight(float from, float to, float elapsed, float duration) {
    const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

// Both checks come before any change, so a refusal leaves the state untouched. With no boost and 2
// bottles, it leaves 1 bottle and activeBoost at 3.
bool MessageHub::ActivateBigBottle(CommonScript& cmn) {
    if (cmn.activeBoost > 0 || cmn.bigBottle < 1) return false;
    cmn.activeBoostType = 2;
    cmn.bigBottle -= 1;
    cmn.activeBoost += 3;
    cmn.SaveBoost();
    return true;
}

void MessageHub::Awake() {
    if (auto* rt = panel.get()) showPos = rt->anchoredPosition;
    hidePos = showPos + glm::vec2(0.0f, HIDE_RISE);
    startPos = targetPos = hidePos;
    isShowed = false;
    // A clock already at its end keeps Update idle until the first Show or Hide.
    animDuration = animTargetTime;
    if (auto* rt = panel.get()) rt->anchoredPosition = hidePos;
    created_ = true;
}

void MessageHub::OnEnable() {
    RefreshBottles();
}

void MessageHub::HubClicked() {
    if (isShowed)
        Hide();
    else
        Show();
}

void MessageHub::Show() {
    // Starting from where the panel is now lets a tap in mid-slide turn it round without a jump.
    if (auto* rt = panel.get()) startPos = rt->anchoredPosition;
    targetPos = showPos;
    animDuration = 0.0f;
    isShowed = true;
    if (GameObject* c = closer.get()) c->SetActive(true);
    RefreshBottles();
}

void MessageHub::Hide() {
    if (auto* rt = panel.get()) startPos = rt->anchoredPosition;
    targetPos = hidePos;
    animDuration = 0.0f;
    isShowed = false;
    if (GameObject* c = closer.get()) c->SetActive(false);
}

void MessageHub::Activate3() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn || !ActivateBigBottle(*cmn)) return;
    if (MenuController* mc = MenuController::i()) mc->UpdateBottles(true);
    RefreshBottles();
}

void MessageHub::Update() {
    auto* rt = panel.get();
    if (!rt || animDuration >= animTargetTime) return;
    animDuration += engine().time.smoothDeltaTime;
    // The last step may overshoot the duration; SlideHeight clamps it, so the panel lands exactly
    // on the target.
    rt->anchoredPosition.y = SlideHeight(startPos.y, targetPos.y, animDuration, animTargetTime);
}

void MessageHub::OpenRating() {
    Hide();
    MenuController* mc = MenuController::i();
    if (GameObject* rate = mc ? mc->rateUs.get() : nullptr)
        rate->SetActive(true);
    else if (RateUS* r = engine().FindComponent<RateUS>())
        r->gameObject().SetActive(true);
}

void MessageHub::RefreshBottles() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (Label* l = txtBottles.get()) l->SetText("x " + std::to_string(cmn->bigBottle));
    // The use button only when a bottle can be drunk now.
    if (GameObject* b = btnUse.get()) b->SetActive(cmn->activeBoost <= 0 && cmn->bigBottle > 0);
    if (GameObject* r = boostRunning.get()) r->SetActive(cmn->activeBoost > 0);
}

}  // namespace sk
