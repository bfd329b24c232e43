// The league screen of the menu: the venue of the week with its countdown, buying a run,
// the next opponent, the win bar with its five reward tiles, the losses, the claim of the
// reached rewards and the reset of a run that earned none.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/services/Clock.h"
#include "game/actors/BadgePictures.h"
#include "game/menu/MenuController.h"
#include "game/menu/ZorudaReward.h"
#include "game/menu/ZorudaRun.h"
#include "game/menu/ZorudaVenue.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class AudioSource;
class BetterCG;
class GameObject;
class Label;
class PlayerBadge;
class ZorudaProgressBar;
class ZorudaMultipleLocalizedTexts;
class ZorudaRemainingTime;
class ZorudaRewardObject;

// The screen also holds the opponent badge's pictures (league frames, roster portraits).
class Zoruda : public Component, public MenuBackHandler, public BadgePictures {
public:
    static constexpr int LAST_MATCH_NONE = ZorudaRun::LAST_MATCH_NONE;
    static constexpr int LAST_MATCH_LOST = ZorudaRun::LAST_MATCH_LOST;
    static constexpr int LAST_MATCH_WON = ZorudaRun::LAST_MATCH_WON;
    static constexpr int LAST_MATCH_UNFINISHED = ZorudaRun::LAST_MATCH_UNFINISHED;
    // Badge frames: the anonymous look before a run, the league's frame for an opponent.
    static constexpr int BADGE_NONE = 0;
    static constexpr int BADGE_LEAGUE = 6;

    // The league screen of the running menu (set by Init), or nullptr.
    static Zoruda* i();
    // Index of the venue on now; recomputed when a menu is created, advanced by the countdown.
    static int& CurrentVenue();
    // The screen was opened from the main menu, not on the way back from a league match.
    static bool& FromMenu();
    // The menu root's "an animation runs" flag (a flag of its own while there is no menu).
    static bool MenuAnimation();
    static void SetMenuAnimation(bool value);
    // The run as stored.
    static ZorudaRun Run();

    // The calendar.
    std::vector<ZorudaVenue> venueswtf;
    std::string venuesAsset;  // its text form; read from the venue file when empty
    ZorudaRewards rewards{};
    std::int64_t remainingDateTime = 0;  // seconds to the next venue
    DateTime venueTime;
    float updateTimer = 0.0f;

    // Widgets.
    Ref<ZorudaProgressBar> progressBar;
    Ref<ZorudaRemainingTime> menuRemainingTime, zorudaRemainingTime;
    Ref<BetterCG> zorudaCG, TitleCG, ProgressBarCG, RewardsCG, otherMainContentCG, btnInfo,
        tapToContinue, totalRewards;
    Ref<GameObject> mainContentCG, instructionsCG;
    Ref<GameObject> btnActivate, btnPlay, btnClaim;
    Ref<Label> activateZoruda, zorudaVenueText, zorudaNextVenueText, winsText;
    std::vector<Ref<GameObject>> lossCrosses;
    Ref<Label> totalRewardsMoney, totalRewardsBottles;
    Ref<PlayerBadge> opponentBadge;
    // The win bar's tiles as the layout lays them out; handed to the bar at Init.
    std::vector<Ref<ZorudaRewardObject>> rewardTiles;
    Ref<ZorudaMultipleLocalizedTexts> instructionsText;
    Ref<AudioSource> audioSourceCounting;
    std::shared_ptr<AudioClip> clipMoneyCounting, clipBadgeFlip, clipReachedReward;

    static const ScreenBinding<Zoruda> kBinding;
    // The layout's parts with a behaviour of their own (bound after the screen), whose
    // components Init takes.
    Ref<GameObject> partProgressBar, partOpponentBadge, partRemainingTime, partInstructions;
    std::vector<Ref<GameObject>> partRewardTiles;

    // Called by the menu root when it is created.
    void Init();
    // Every frame (menu root): the countdown, ticking once a second.
    void UpdateRemainingTime();
    // The info button and the menu's Back: main content or the instructions.
    void ToggleInfo();
    bool InstructionsShown() const;
    // The menu's Back while the instructions are shown closes them.
    bool ConsumeBack() override;
    void ActivateButtonClicked();
    void PlayButtonClicked();
    void ClaimClicked();
    void ShowClaimBtn();

    int GetCurrentVenue() const;
    void GenerateRewards();
    int GetReachedRewardsCount() const;
    int GetRewardMoney() const;
    int GetRewardBottles() const;
    void ResetEverything();
    void ReadVenuesAsset();

    void OnEnable() override;
    void OnDestroy() override;

    // The opponent flip: the badge turns away, the next opponent is drawn, it turns back.
    Task OpponentFlip();
    void GenerateNewOpponent();

private:
    void UpdateUIInstant();
    void LoadPictures();
    void TakeParts();
    MenuController* menu() const;
    void RefreshEntryLabel();
    void RefreshVenueLabels();
    void ShowNoOpponent();
    void ShowOpponent(int rosterIndex);
    void ShowLosses(int count);
    void SetWinsText(const std::string& text);
    Task NewVenueSequence();
    Task ActivationSequence();
    Task LastMatchSequence();
    Task ClaimSequence();
    Task LerpText(int money, int bottles, float seconds);
    Task FadeAudioSourceVolume(float start, float end);
    Task CrossFadeIn(int index);
    Task ProgressBarFlip();
    // The badge's flip shape on [0, 1].
    static float FlipCurve(float t);
};

}  // namespace sk
