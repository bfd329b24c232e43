// The tournament draw of the cup in progress: one badge per round (opponents already met and
// the current one with their portraits, later rounds as silhouettes with the round's name),
// the goal line, the cup's title with the current round, and the button that starts the match.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/actors/BadgePictures.h"
#include "game/actors/PlayerBadge.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class BetterCG;
class Label;
class MenuController;
class RectTransform;
class ScrollRect;

// A badge of the draw as its part builds it: the badge's own pictures and name bound by id.
class RosterBadge : public PlayerBadge {
public:
    static const ScreenBinding<RosterBadge> kBinding;
};

// The draw also holds the badges' pictures, so each badge under it finds them.
class CareerRoster : public Component, public BadgePictures {
public:
    // The part each badge is built from.
    std::string playerBadgePrefab = "ui/parts/RosterBadge.xml";
    std::vector<Ref<PlayerBadge>> playerBadge;
    Ref<BetterCG> alphaTitle, alphaButtons, alphaBtnNext, alphaBtnPrev;
    Ref<Label> txtGoal, txtCupTitle1, txtCupTitle2;
    Ref<RectTransform> scrollContent;
    Ref<ScrollRect> scrollRect;
    Ref<MenuController> menuController;
    int tournamentProgress = 0;
    std::vector<std::string> matchTier;
    bool moveLeft = false, moveRight = false;

    Ref<GameObject> btnNext, btnPrev;

    static const ScreenBinding<CareerRoster> kBinding;

    void Awake() override;
    void OnEnable() override;

    void StartGame();
    void ShowTitle(float dur);
    void ShowButtons(float dur);
    Task ShowScroll();
    void ShowBtnNext(float dur);
    void ShowBtnPrev(float dur);
    void HideBtnNext(float dur);
    void HideBtnPrev(float dur);
    void NextClicked() { moveRight = true; }
    void NextReleased() { moveRight = false; }
    void PrevClicked() { moveLeft = true; }
    void PrevReleased() { moveLeft = false; }
    // The arrows step the draw by one badge.
    void ShowNextRound();
    void ShowPreviousRound();

private:
    void Refresh();
    void RebuildBadges(int cup, bool slam);
    void EnableScroll(bool on);
    void MoveStripTo(float x);
    // Where the strip stands with round's badge in the middle of the view.
    float StripX(int round) const;
    Task Intro();
    Task Elasticity();
    float StripParentWidth() const;

    bool remindersSet_ = false;
    float stripTargetX_ = 0.0f;
    float lead_ = 0.0f;
};

}  // namespace sk
