// The lucky wheel: one free spin per waiting period, sixteen money segments, and the
// segments a spin can land on widen with the number of spins made so far.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/Clock.h"
#include "game/menu/MenuController.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class AudioClip;
class Engine;
class GameObject;
class Label;

class LuckyWheel : public Component, public MenuBackHandler {
public:
    static constexpr int SEGMENTS = 16;
    // Landing steps in the order a spin may use them: the first nine are the small prizes.
    static constexpr std::array<int, SEGMENTS> PRICE_IDS{5,  10, 15, 3,  8, 13, 1,  6,
                                                         11, 4,  9,  14, 2, 7,  12, 0};

    static const ScreenBinding<LuckyWheel> kBinding;

    // Prize labels, label k on segment k.
    std::vector<Ref<Label>> valueTexts;
    std::vector<int> prices;
    std::array<int, SEGMENTS> priceIDs = PRICE_IDS;
    int maxRange = 9;
    Ref<GameObject> tWheel;
    Ref<GameObject> tLineAnim;
    Ref<GameObject> arrow;
    bool moveArrow = true;
    Ref<GameObject> selectBg;
    Ref<GameObject> btnActive, btnInactive, btnVideo;
    Ref<Label> txtCounter, txtCounter2;
    Ref<Label> txtCounterReduced, txtCounterReduced2;
    float angleStep = 22.5f;
    float targetSpinDuration = 4.0f;
    float spinDuration = 5.0f;
    float startAngle = 0.0f, targetAngle = 0.0f;
    int startIndex = 0, spinVal = 0, spinResult = 0;
    int hoursDelay = 6;
    DateTime lastSpin;
    // The wheel with its pointer, scaled to fill the screen's short side.
    Ref<GameObject> wheelArea;
    // The spin button and the waiting panel, kept just under the wheel whatever its scale.
    Ref<GameObject> controls;
    // The won segment's highlight pulses for this long (real seconds) after a spin.
    float prizeHighlightAnim = 0.0f;
    std::shared_ptr<AudioClip> sndPrize;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Spin();
    void SetActiveSpin(bool available);
    void AE_ArrowReachedOriginalPos();
    void ApplyRemoteSettings();
    void InitValues();

    bool spinning() const { return spinDuration <= targetSpinDuration; }
    // Back waits for a running spin to end.
    bool ConsumeBack() override { return spinning(); }
    // The wheel's turn in degrees; the wheel turns clockwise on screen by it. Segment k sits
    // k steps clockwise of the pointer on the unturned wheel, so a turn of five full turns
    // less k steps stops with segment k under the pointer.
    float wheelAngle() const { return angle_; }
    // The segment under the pointer at a wheel angle.
    static int SegmentAt(float angle, float angleStep = 22.5f);
    // What scenarios can check: whether the wheel is turning ("wheel.spinning") and whether
    // the menu's money counter shows the stored money ("menu.moneyShownIsStored").
    static void RegisterValues(Engine& engine);
    // A spin is free again six hours after the last one, three with the reduced timer.
    static bool SpinReady(const DateTime& lastSpin, const DateTime& now, bool reducedTimer);
    // How many leading entries of the landing steps a spin may use after `spins` spins.
    static int MaxRangeFor(int spins);
    // The money a segment pays (and its label shows) with the bonus flags of the player.
    static int PrizeFor(int price, bool doubleReward, bool sponsorship);
    // "HH:MM:SS" of a span; the hours are the whole hours left, so a wait longer than a
    // day reads 30:00:00 and not 06:00:00. Nothing left reads 00:00:00.
    static std::string CountdownText(std::int64_t seconds);

private:
    void EndSpin();
    void UpdateCountdown();
    void SetWheelAngle(float degrees);
    void PlaceValueTexts();
    void FitWheel();
    bool waitingShown() const;

    float angle_ = 0.0f;
    float rays_ = 0.0f;
    float highlightLeft_ = 0.0f;
};

// The pointer: kicks back at every peg that passes under it while the wheel moves, ticks,
// and tells the wheel when it has settled at rest after the spin.
class LuckyWheelArrow : public Component {
public:
    Ref<LuckyWheel> luckyWheel;
    float maxTilt = 28.0f;  // degrees at a peg
    std::shared_ptr<AudioClip> sndTick;

    void Update() override;
    float tilt() const { return tilt_; }
    bool playing() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

private:
    float tilt_ = 0.0f;
    bool playing_ = false;
    int lastPeg_ = 0;
};

}  // namespace sk
