// The match result window: decides the outcome for the mode played (money, cup progress,
// league wins and losses, tutorial completion), shows title, icon and a counting money
// display, and offers retry and next.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Animator;
class BetterCG;
class GameController;
class Image;
class Label;
class TextParent;
struct Sprite;

class Result : public Component {
public:
    // Window parts.
    Ref<BetterCG> alphaWindow;  // the window's own group, taken at creation
    Ref<BetterCG> alphaTitle;   // group whose label is the title
    Ref<BetterCG> alphaButtons;
    Ref<BetterCG> icon;  // result icon (image and animation)
    Ref<BetterCG> alphaWhiteBg;
    Ref<BetterCG> icon_SlamEnded;
    Ref<GameObject> text_SlamEnded;  // with an animation
    Ref<GameObject> message_Congratulations;
    Ref<GameObject> message_EndedPerfectRun;
    Ref<TextParent> message_SlamEnded;
    Ref<Image> perfectRunIcon;
    Ref<Label> txtMoneyWin;
    Ref<Label> txtPointsWin;
    Ref<Label> txtZorudaProgress;
    Ref<Label> labelMoneyWin;
    Ref<GameObject> btnRetry;
    std::shared_ptr<Sprite> icon_match_won;
    std::shared_ptr<Sprite> icon_match_lost;
    std::shared_ptr<Sprite> icon_slam_won;

    // State.
    bool win = false;
    int moneyWin = 0;            // the amount paid
    int wonAmount = 0;           // the amount the display counts up to
    bool showCupResult = false;  // a local cup was just won; its page is still to come
    bool cupWasPerfect = false;
    bool showIconSlamEnded = false;
    Ref<GameObject> messageObjectToShow;
    std::array<std::string, 6> finalStrings{
        "ROUND_1", "ROUND_2", "ROUND_3", "ROUND_QUARTER_FINAL", "ROUND_SEMI_FINAL", "ROUND_FINAL"};

    void Awake() override;  // title, buttons, icon at alpha 0; white background at 1
    // The back key goes on as Next does, once the buttons have begun to show.
    void Update() override;

    // Called once by the match root when the match ends.
    void ShowResult(bool _win);
    // Key-frame calls of the window's appearance animation.
    void ShowTitle(float dur);
    void ShowButtons(float dur);
    void ShowIcon(float dur);
    void HideWhiteBg(float dur);
    void LerpMoney();
    // Buttons.
    void Retry();
    void Next();
    // Career bookkeeping after a career match.
    void ProgresCareer(bool _win);

    // The window's appearance animation: its key frames call HideWhiteBg, ShowTitle,
    // LerpMoney, ShowButtons and, once the count has shown the icon, ResultIcon.ShowLight.
    Task Appear();
    // Seconds of real time from showing the window to each key frame.
    float keyWhiteBg = 0.0f;
    float keyTitle = 0.2f;
    float keyMoney = 0.5f;
    float keyButtons = 1.0f;

    // The result is on screen (the window is shown).
    bool shown() const;
    // The money count and its icon step have run to their end.
    bool countDone() const { return countDone_; }
    // The title's text as shown.
    std::string titleText() const;

private:
    Task LerpMoneySequence();
    Task CupWonPage();
    void SetTitle(const std::string& key);
    void SetIcon(const std::shared_ptr<Sprite>& picture);
    // The live match root, or none (the window tested on its own).
    GameController* Match() const;
    bool TutorialRunning() const;
    void CareerResult(bool _win, int& money);
    void LeagueResult(bool _win);

    TaskHandle lerpTask_;
    TaskHandle appearTask_;
    TaskHandle cupPageTask_;
    bool countDone_ = false;
    bool leaving_ = false;
};

}  // namespace sk
