// One cup of the career as a card: name, surface, entry fee and prize in its court's colours,
// the lock while the cup is shut, the completion icon, and the animations of unlocking and of
// a cup won. Tapping an unlocked card pays the entry fee and opens the cup's draw.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/state/CupData.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class BetterCG;
class Image;
class Label;
class MenuController;
struct Sprite;

class ScriptCup : public Component {
public:
    // The card's own clips (seconds): the lock lifting, the icon exchanged, the cup won.
    static constexpr float LOCK_LIFT_LENGTH = 1.2f;
    static constexpr float EXCHANGE_ICON_LENGTH = 0.6f;
    static constexpr float COMPLETED_LENGTH = 1.8f;

    bool isDummy = false;
    bool slam = false;
    // Surface, entry and prize labels; corner and light shaft; background: by court type.
    std::array<glm::vec4, 4> textColor{
        glm::vec4{0.80f, 0.90f, 1.00f, 1.0f}, glm::vec4{1.00f, 0.88f, 0.76f, 1.0f},
        glm::vec4{0.84f, 1.00f, 0.80f, 1.0f}, glm::vec4{0.86f, 0.87f, 1.00f, 1.0f}};
    std::array<glm::vec4, 4> cornerColor{
        glm::vec4{0.99f, 0.82f, 0.25f, 1.0f}, glm::vec4{1.00f, 0.95f, 0.82f, 1.0f},
        glm::vec4{0.99f, 0.90f, 0.30f, 1.0f}, glm::vec4{0.95f, 0.30f, 0.36f, 1.0f}};
    std::array<std::shared_ptr<Sprite>, 4> buttonSprites;
    std::shared_ptr<Sprite> ball_icon, rematch_icon, done_icon;

    Ref<Label> txtLocation, txtSurface, txtEntry, txtEntryValue, txtPrize, txtPrizeValue, txtLocked;
    Ref<Image> sprBg, sprCorner, sprIcon, lightShaft, sprTrophy;
    Ref<Image> sprLockedFg, sprLockedIcon;  // local cards
    Ref<BetterCG> slamLocked;               // slam cards
    Ref<GameObject> cupIconFinished, goldFrame;

    // State.
    CupData cupData;
    int id = -1;
    int court = 0;
    int tier = 0;
    std::string title;
    int entry = 250;
    int prize = 3200;
    bool locked = true;
    Ref<BetterCG> lockedFg, cupLockedIcon;
    int lastLang = -1;
    bool hasCup = false;

    static const ScreenBinding<ScriptCup> kBinding;

    void Awake() override;
    void OnEnable() override;

    void UpdateValues(const CupData& data, int _id);
    void Clicked();
    void UnlockSlam();
    // The tier unlock: the lock lifts off a local card.
    void PlayUnlockAnimation();
    float UnlockAnimationLength() const { return LOCK_LIFT_LENGTH; }
    Task PlayCompletedAnimation();
    void SetCompletedGraphics();
    void AE_ChangeIcon();
    void AE_CompletedAnimationEnded();
    void FadeOutLock(float dur);
    void FadeOutLockFg(float dur);
    void ShowCornerIcon();
    static std::string FormatToMoney(int value);
    // The name of the clip playing, "" when none (tests and the scenario dumps).
    const std::string& playingClip() const { return clip_; }

private:
    void Play(const char* clipName);
    // Where a clip ends: what a card shows when its clip cannot run (hidden).
    void FinishClip(const std::string& name);
    void ShowLocks(bool on);
    Task LockLift();
    Task ExchangeIcon();
    Task Completed();
    void EnsureParts();
    void SetLockText();
    void SetPerfectBadge();
    void SetIcon(const std::shared_ptr<Sprite>& sprite);
    MenuController* menu() const;

    TaskHandle clipTask_;
    bool partsReady_ = false;
    std::string clip_;
};

}  // namespace sk
