// Claiming one day of the reward calendar.
#include "game/menu/DailyRewardItem.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/DailyReward.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/UIAudioManager.h"
#include "game/ui/kit/Screens.h"

namespace sk {

const ScreenBinding<DailyRewardItem> DailyRewardItem::kBinding{
    Field("day", &DailyRewardItem::day),
    Field("txtDay", &DailyRewardItem::txtDay),
    Field("txtValue", &DailyRewardItem::txtValue),
    Field("iconCoins", &DailyRewardItem::iconCoins),
    Field("iconFrame", &DailyRewardItem::iconFrame),
    Field("iconSonic", &DailyRewardItem::iconSonic),
    Field("claimed", &DailyRewardItem::claimed),
    Field("unclaimed", &DailyRewardItem::unclaimed),
    Field("arrowsAnim", &DailyRewardItem::arrowsAnim),
    Op("Claim", &DailyRewardItem::Claim),
};

namespace {
const ScreenClass<DailyRewardItem> kDailyRewardItemClass{"DailyRewardItem"};
}  // namespace

void DailyRewardItem::Awake() {
    sndClaim = engine().audio.LoadClip("sounds/reward_claim");
}

// The three tests exclude each other, so at most one icon shows; a value of 0 shows none.
void DailyRewardItem::ShowPrize(int value) {
    if (GameObject* g = iconCoins.get()) g->SetActive(value > 0);
    if (GameObject* g = iconFrame.get()) g->SetActive(value == DailyReward::REWARD_FRAME);
    if (GameObject* g = iconSonic.get()) g->SetActive(value == DailyReward::REWARD_SONIC);
    // Part names are long words: a smaller size keeps them whole on the tile.
    if (Label* l = txtValue.get()) l->fontSize = value > 0 ? 28.0f : 19.0f;
}

// Claim tests shown_, not the status field, so this call is also what opens or shuts a tile for
// claiming. STATUS_LATER hides both marks.
void DailyRewardItem::SetStatus(int tileStatus) {
    shown_ = tileStatus;
    if (GameObject* g = claimed.get()) g->SetActive(tileStatus == STATUS_CLAIMED);
    if (GameObject* g = unclaimed.get()) g->SetActive(tileStatus == STATUS_TODAY);
}

void DailyRewardItem::Claim() {
    // Only the day that can be claimed has a claim control; a second tap finds it gone.
    if (shown_ != STATUS_TODAY) return;
    CommonScript* cmn = CommonScript::i();
    DailyReward* owner = dailyReward.get();
    // Checked before anything is changed, so a claim without its calendar or CommonScript leaves
    // the day open.
    if (!cmn || !owner) return;
    cmn->CancelNotification(CommonScript::NOTIF_REWARD);
    DailyReward::Grant(owner->rewardValue[static_cast<std::size_t>(id)]);

    if (GameObject* g = arrowsAnim.get()) {
        g->SetActive(true);
        // Starts Update's countdown of one second. Without an arrows object it stays at 0 and
        // Update does nothing.
        flourish_ = 1.0f;
    }
    if (sndClaim) UIAudioManager::Instance().Play(sndClaim, 1.0f);
    // The panel closes with the menu's Back, shown from now on.
    MenuController* menu = MenuController::i();
    if (menu && menu->btnBack) menu->btnBack->SetActive(true);

    cmn->AddStatistic("DAILY_REWARDS_RECEIVED");
    // From here a further Claim on this tile returns at its first check, so the prize is paid
    // once.
    SetStatus(STATUS_CLAIMED);
    KeyValueStore& store = engine().store();
    const DateTime now = engine().clock.Now();
    cmn->SaveDateTime("lastReward", now);
    // Moves the stored counter to the next day. After the last tile it becomes 21, which
    // DailyReward::OnEnable turns back to 0 when it next builds the calendar.
    store.SetInt("reward", store.GetInt("reward") + 1);
    // Comes after Grant, so the menu shows the balance with the prize included.
    if (menu) menu->UpdatePlayerMoney();

    DateTime tomorrow = now.AddDays(1);
    // Just the hour is replaced; a claim at 20:45 sets the reminder for 13:45 the next day. It
    // takes the place of the one cancelled above.
    tomorrow.hour = 13;
    cmn->ScheduleNotification(CommonScript::NOTIF_REWARD, tomorrow,
                              LocalizationManager::i().GetText("NOTIF_REWARD"), "NOTIF_REWARD");
}

void DailyRewardItem::Update() {
    if (flourish_ <= 0.0f) return;
    // Unscaled time keeps the flourish running when game time is slowed or paused. Clamping makes
    // the countdown end on exactly 0, which the test below relies on to hide the arrows.
    flourish_ = std::max(0.0f, flourish_ - time().unscaledDeltaTime);
    if (GameObject* g = arrowsAnim.get()) {
        // Bursts out from the tile and fades with it.
        const float u = 1.0f - flourish_;
        // Grows from 0.6 to 1.4, fastest at the start: a quarter of the way through, the root is
        // 0.5 and the scale is already 1.0.
        g->transform().localScale = glm::vec3(0.6f + 0.8f * std::sqrt(u));
        if (flourish_ == 0.0f) g->SetActive(false);
    }
}

}  // namespace sk
