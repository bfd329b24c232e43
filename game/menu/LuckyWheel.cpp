// The lucky wheel's spin, prize and countdown, and its ticking pointer.
#include "game/menu/LuckyWheel.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/CommonScript.h"
#include "game/state/ConfigManager.h"
#include "game/state/SettingsTable.h"
#include "game/ui/UIAudioManager.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* g = object.get()) g->SetActive(shown);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->SetText(text);
}

// The wheel turns clockwise on screen: a negative turn about the view axis.
void TurnTo(const Ref<GameObject>& object, float degrees) {
    if (GameObject* g = object.get())
        g->transform().localRotation =
            glm::angleAxis(glm::radians(-degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (t * t * (3.0f - 2.0f * t));
}

// Without a CommonScript a bonus counts as off. The index is not range checked, so pass the deal
// constants of CommonScript.
bool Flag(int index) {
    CommonScript* cmn = CommonScript::i();
    return cmn && cmn->deals[static_cast<std::size_t>(index)];
}

}  // namespace

const ScreenBinding<LuckyWheel> LuckyWheel::kBinding{
    Field("wheelArea", &LuckyWheel::wheelArea),
    Field("controls", &LuckyWheel::controls),
    Field("tWheel", &LuckyWheel::tWheel),
    Field("valueTexts", &LuckyWheel::valueTexts),
    Field("tLineAnim", &LuckyWheel::tLineAnim),
    Field("arrow", &LuckyWheel::arrow),
    Field("selectBg", &LuckyWheel::selectBg),
    Field("btnActive", &LuckyWheel::btnActive),
    Field("btnInactive", &LuckyWheel::btnInactive),
    Field("btnVideo", &LuckyWheel::btnVideo),
    Field("txtCounter", &LuckyWheel::txtCounter),
    Field("txtCounter2", &LuckyWheel::txtCounter2),
    Field("txtCounterReduced", &LuckyWheel::txtCounterReduced),
    Field("txtCounterReduced2", &LuckyWheel::txtCounterReduced2),
    Op("Spin", &LuckyWheel::Spin),
};

namespace {
const ScreenClass<LuckyWheel> kLuckyWheelClass{"LuckyWheel"};
}  // namespace

int LuckyWheel::SegmentAt(float angle, float angleStep) {
    const long steps = std::lround(angle / angleStep);
    return static_cast<int>(((-steps) % SEGMENTS + SEGMENTS) % SEGMENTS);
}

// The comparison is strict: exactly six hours after the last spin it is still false, one second
// later it is true. UpdateCountdown and MenuController::SpinAvailable are strict in the same way.
bool LuckyWheel::SpinReady(const DateTime& lastSpin, const DateTime& now, bool reducedTimer) {
    return lastSpin.ToSeconds() + std::int64_t(reducedTimer ? 3 : 6) * 3600 < now.ToSeconds();
}

// Follows the layout of PRICE_IDS: 9 leaves steps 5 to 11 of the table's first nine entries, 12
// adds 4, 9 and 14, 15 adds 2, 7 and 12, and 16 adds step 0.
int LuckyWheel::MaxRangeFor(int spins) {
    if (spins < 10) return 9;
    if (spins < 20) return 12;
    if (spins < 30) return 15;
    return 16;
}

// The two bonuses multiply: a price of 100 pays 200 with one of them and 400 with both.
int LuckyWheel::PrizeFor(int price, bool doubleReward, bool sponsorship) {
    return price * (doubleReward ? 2 : 1) * (sponsorship ? 2 : 1);
}

// 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, so 01:02:05. The width of two is a
// minimum, and even the largest 64-bit span fits the 32 characters.
std::string LuckyWheel::CountdownText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}

void LuckyWheel::RegisterValues(Engine& e) {
    e.automation.RegisterValue("wheel.spinning", [](Engine& en) -> std::optional<std::string> {
        for (LuckyWheel* w : en.FindComponents<LuckyWheel>(false))
            if (w->spinning()) return std::string("1");
        return std::string("0");
    });
    e.automation.RegisterValue(
        "menu.moneyShownIsStored", [](Engine& en) -> std::optional<std::string> {
            const MenuController* m = MenuController::i();
            const Label* l = m ? m->txtPlayerMoney.get() : nullptr;
            // No menu or no money label gives no value at all, which differs from "0" for a label
            // that shows another amount.
            if (!l) return std::nullopt;
            const std::string stored =
                CommonScript::GetMoneyString(en.store().GetInt("playerMoney"));
            return std::string(l->text() == stored ? "1" : "0");
        });
}

void LuckyWheel::Awake() {
    RegisterValues(engine());
    startIndex = 0;
    sndPrize = engine().audio.LoadClip("sounds/wheel_prize");
    if (GameObject* g = arrow.get()) {
        LuckyWheelArrow* pointer = g->GetComponent<LuckyWheelArrow>();
        if (!pointer) pointer = &g->AddComponent<LuckyWheelArrow>();
        pointer->luckyWheel = this;
        pointer->sndTick = engine().audio.LoadClip("sounds/wheel_tick");
    }
    PlaceValueTexts();
    // The prices have to be read before InitValues, which writes them on the labels.
    ApplyRemoteSettings();
    InitValues();
}

void LuckyWheel::PlaceValueTexts() {
    // Each prize reads from the hub outwards along its segment's middle.
    for (std::size_t k = 0; k < valueTexts.size(); ++k) {
        Label* label = valueTexts[k].get();
        if (!label) continue;
        // Label k stands k steps clockwise from the top, at 0.3 of the area's size from its
        // centre. Label 4 is at 90 degrees: its anchor is (0.8, 0.5) and its text is not turned,
        // while label 0 is at (0.5, 0.8) with its text turned by 90 degrees.
        const float a = glm::radians(angleStep * static_cast<float>(k));
        if (RectTransform* rt = label->GetComponent<RectTransform>()) {
            const glm::vec2 at{0.5f + 0.3f * std::sin(a), 0.5f + 0.3f * std::cos(a)};
            rt->SetAnchors(at, at);
            rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {0.0f, 0.0f};
        }
        label->transform().localRotation =
            glm::angleAxis(glm::radians(90.0f) - a, glm::vec3(0.0f, 0.0f, 1.0f));
    }
}

void LuckyWheel::FitWheel() {
    // Laid out for a landscape screen; a tall one has room for a bigger wheel.
    GameObject* area = wheelArea.get();
    RectTransform* rt = area ? area->GetComponent<RectTransform>() : nullptr;
    RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return;
    const Rect box = parent->rect();
    // The tighter of the two directions decides. In a parent of 1080 by 1920 an area of 700 by 700
    // gets min(960 / 700, 1160 / 700), about 1.37. The wheel is not made smaller than laid out,
    // nor more than 1.6 times as big.
    const float scale = std::clamp(
        std::min((box.width - 120.0f) / rt->sizeDelta.x, (box.height - 760.0f) / rt->sizeDelta.y),
        1.0f, 1.6f);
    area->transform().localScale = glm::vec3(scale, scale, 1.0f);
    // The scale does not change sizeDelta, so the half height is multiplied by it here to keep the
    // controls 36 units below the wheel's edge.
    if (GameObject* c = controls.get())
        if (RectTransform* crt = c->GetComponent<RectTransform>())
            crt->anchoredPosition.y =
                rt->anchoredPosition.y - 0.5f * rt->sizeDelta.y * scale - 36.0f;
}

void LuckyWheel::ApplyRemoteSettings() {
    prices.clear();
    const std::string setting =
        PartnerVersion::ConfigManager::appConfig().GetString("LuckyWheelPrices");
    // A part that is not a number becomes 0 instead of being dropped, so that the prices after it
    // stay on their own segments.
    for (const std::string& part : SplitSetting(setting))
        prices.push_back(ParseSettingInt(part).value_or(0));
    // A short list would leave segments without a prize; they pay nothing rather than fail.
    if (prices.size() < SEGMENTS) {
        Log::Error("remote setting \"LuckyWheelPrices\" has " + std::to_string(prices.size()) +
                   " prizes, the wheel has 16");
        prices.resize(SEGMENTS, 0);
    }
}

// Uses the same PrizeFor as EndSpin, so a label shows what its segment pays under the current
// flags.
void LuckyWheel::InitValues() {
    const bool dbl = Flag(CommonScript::DOUBLE_REWARD), sponsor = Flag(CommonScript::SPONSORSHIP);
    for (std::size_t k = 0; k < valueTexts.size() && k < prices.size(); ++k)
        SetText(valueTexts[k], CommonScript::GetMoneyString(PrizeFor(prices[k], dbl, sponsor)));
}

void LuckyWheel::OnEnable() {
    FitWheel();
    hoursDelay =
        static_cast<int>(PartnerVersion::ConfigManager::appConfig().GetFloat("LuckyWheelTime"));
    const bool reduced = Flag(CommonScript::REDUCED_TIMER);
    if (Label* l = txtCounterReduced.get()) l->gameObject().SetActive(reduced);
    if (Label* l = txtCounterReduced2.get()) l->gameObject().SetActive(reduced);
    // The flags may have changed since the wheel was built.
    InitValues();

    spinResult = 0;
    startIndex = 0;
    // A duration past the target means that no spin is running; spinning() and Update both test
    // this.
    spinDuration = targetSpinDuration + 1.0f;
    Show(selectBg, false);
    highlightLeft_ = 0.0f;
    SetWheelAngle(0.0f);
    rays_ = 0.0f;
    TurnTo(tLineAnim, 0.0f);

    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // Loaded before SetActiveSpin, which starts the countdown from lastSpin when no spin is
    // available.
    lastSpin = cmn->LoadDateTime("lastSpin");
    MenuController* menu = MenuController::i();
    SetActiveSpin(menu ? menu->SpinAvailable()
                       : SpinReady(lastSpin, engine().clock.Now(), reduced));
    // Read when the wheel is shown, so a spin that reaches the next threshold widens the range at
    // the next showing.
    maxRange = MaxRangeFor(engine().store().GetInt("LUCKY_WHEEL_PRICES_WON"));
}

void LuckyWheel::OnDisable() {
    Show(btnActive, false);
    Show(btnInactive, false);
    Show(btnVideo, false);
}

void LuckyWheel::SetActiveSpin(bool available) {
    Show(btnActive, false);
    Show(btnInactive, false);
    Show(btnVideo, false);
    Show(available ? btnActive : btnInactive, true);
    // UpdateCountdown may call back with true if the wait is already over. That call does not
    // start another countdown, so the two methods cannot go round in circles.
    if (!available) UpdateCountdown();
}

bool LuckyWheel::waitingShown() const {
    const GameObject* wait = btnInactive.get();
    const GameObject* video = btnVideo.get();
    return (wait && wait->activeSelf()) || (video && video->activeSelf());
}

void LuckyWheel::UpdateCountdown() {
    const std::int64_t now = engine().clock.Now().ToSeconds();
    // With a delay of 6 hours and a spin one hour ago this is 5 hours. Under the reduced timer the
    // two extra labels show that full 05:00:00, and the main counters show 02:00:00 after 3 hours
    // are taken off.
    std::int64_t remaining = lastSpin.ToSeconds() + std::int64_t(hoursDelay) * 3600 - now;
    if (Flag(CommonScript::REDUCED_TIMER)) {
        const std::string full = CountdownText(remaining);
        SetText(txtCounterReduced, full);
        SetText(txtCounterReduced2, full);
        remaining -= 3 * 3600;
    }
    const std::string text = CountdownText(remaining);
    SetText(txtCounter, text);
    SetText(txtCounter2, text);
    if (remaining < 0) SetActiveSpin(true);
}

void LuckyWheel::Update() {
    if (waitingShown()) UpdateCountdown();

    const float dt = time().unscaledDeltaTime;
    rays_ -= 20.0f * dt;
    TurnTo(tLineAnim, rays_);
    // The frame that passes the target still sets the angle, and SmoothStep holds it at
    // targetAngle, so the wheel stands exactly on its segment when EndSpin runs. From then on the
    // condition is false, and EndSpin runs once for a spin.
    if (spinDuration <= targetSpinDuration) {
        spinDuration += dt;
        SetWheelAngle(SmoothStep(startAngle, targetAngle, spinDuration / targetSpinDuration));
        if (spinDuration > targetSpinDuration) EndSpin();
    }
    if (highlightLeft_ > 0.0f) {
        // The swing shrinks with the time left and reaches 0 with it, so the last frame sets the
        // scale to 1.
        highlightLeft_ = std::max(0.0f, highlightLeft_ - dt);
        if (GameObject* g = selectBg.get()) {
            // A few soft beats of the won segment, settling at full size.
            const float beat =
                std::sin(highlightLeft_ * 9.0f) * highlightLeft_ / prizeHighlightAnim;
            g->transform().localScale = glm::vec3(1.0f + 0.06f * beat);
        }
    }
}

void LuckyWheel::SetWheelAngle(float degrees) {
    angle_ = degrees;
    TurnTo(tWheel, degrees);
}

// The result is fixed here, before the wheel moves; Update only plays the turn, and EndSpin pays.
// The call does nothing while a spin runs, so the prize and the targets of a running spin cannot
// be replaced.
void LuckyWheel::Spin() {
    if (spinning()) return;
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    cmn->CancelNotification(CommonScript::NOTIF_SPIN);

    const int a = engine().random.Range(0, maxRange);
    moveArrow = true;
    // The drawn step is added to where the last spin ended. On the first spin after showing, step
    // 5 gives startIndex 5 and spinResult 5. If step 10 follows, startIndex is 15 and spinResult
    // 20, and EndSpin pays segment 20 % 16 = 4.
    startIndex = (startIndex + priceIDs[static_cast<std::size_t>(a)]) % SEGMENTS;
    spinResult += startIndex;
    spinVal = startIndex;

    if (LuckyWheelArrow* pointer = arrow ? arrow->GetComponent<LuckyWheelArrow>() : nullptr)
        pointer->Play();
    spinDuration = 0.0f;
    startAngle = angle_;
    // Five full turns less the steps to go. The first example spin ends at 1800 - 5 * 22.5 =
    // 1687.5 degrees and the second at 1687.5 + 1800 - 337.5 = 3150, which is 140 steps and puts
    // segment 4 under the pointer. The angle is not wrapped, so it has to stay in line with
    // spinResult.
    targetAngle = angle_ + 1800.0f - angleStep * static_cast<float>(spinVal);
    Show(btnActive, false);
    Show(selectBg, false);

    cmn->AddStatistic("LUCKY_WHEEL_PRICES_WON");
    const int spins = engine().store().GetInt("LUCKY_WHEEL_PRICES_WON");
    CommonScript::CustomAnal("LuckyWheel", {{"spin", std::to_string(spins)}});

    const DateTime now = engine().clock.Now();
    cmn->ScheduleNotification(CommonScript::NOTIF_SPIN,
                              now.AddSeconds(std::int64_t(hoursDelay) * 3600),
                              LocalizationManager::i().GetText("NOTIF_SPIN"), "NOTIF_SPIN");
}

void LuckyWheel::EndSpin() {
    Show(selectBg, true);
    highlightLeft_ = prizeHighlightAnim;
    moveArrow = false;
    CommonScript* cmn = CommonScript::i();
    if (cmn) {
        const int price = prices[static_cast<std::size_t>(spinResult % SEGMENTS)];
        const int prize =
            PrizeFor(price, Flag(CommonScript::DOUBLE_REWARD), Flag(CommonScript::SPONSORSHIP));
        cmn->EarnMoney(prize);
        if (MenuController* menu = MenuController::i()) menu->UpdatePlayerMoney();
        const DateTime now = engine().clock.Now();
        // Stored together with the prize when the wheel stops, so the wait counts from the end of
        // the spin.
        cmn->SaveDateTime("lastSpin", now);
        lastSpin = now;
    }
    if (sndPrize) UIAudioManager::Instance().Play(sndPrize, 1.0f);
    // Has to follow the update of lastSpin: with the old time the countdown would be below zero
    // and bring the spin button straight back.
    SetActiveSpin(false);
    startIndex = spinVal;
}

void LuckyWheel::AE_ArrowReachedOriginalPos() {
    // The pointer also reports rest while a new spin is on its way; moveArrow stays true until
    // EndSpin, and such reports are ignored.
    if (moveArrow) return;
    if (LuckyWheelArrow* pointer = arrow ? arrow->GetComponent<LuckyWheelArrow>() : nullptr)
        pointer->Stop();
}

void LuckyWheelArrow::Update() {
    LuckyWheel* wheel = luckyWheel.get();
    if (!wheel) return;
    const float step = wheel->angleStep;
    const float travelled = wheel->wheelAngle() / step;
    // The count of whole steps turned so far. A change means that a peg has passed; several pegs
    // within one frame still give one tick.
    const int peg = static_cast<int>(std::floor(travelled));
    if (playing_ && peg != lastPeg_ && sndTick) UIAudioManager::Instance().Play(sndTick, 0.6f);
    // Kept up to date while the pointer is stopped too, so Play does not begin with a tick for an
    // old position.
    lastPeg_ = peg;
    if (playing_ && wheel->spinning()) {
        // Caught by a peg and let go as the wheel turns on: the tilt falls off across a step.
        const float frac = travelled - static_cast<float>(peg);
        // At 50 degrees the wheel has turned 2.22 steps, so frac is 0.22 and the tilt is 28 * 0.78
        // * 0.78, about 17 degrees.
        tilt_ = maxTilt * (1.0f - frac) * (1.0f - frac);
    } else {
        // Swing back to rest; once there the pointer stops.
        tilt_ = std::max(0.0f, tilt_ - 160.0f * time().unscaledDeltaTime);
        // At 160 degrees a second the full tilt of 28 is gone in under 0.2 seconds. The wheel is
        // told on each frame at rest until it stops the pointer.
        if (tilt_ == 0.0f && playing_) wheel->AE_ArrowReachedOriginalPos();
    }
    transform().localRotation = glm::angleAxis(glm::radians(tilt_), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace sk
