// Match result window: the outcome for the mode played, the money count and the way on.
#include "game/menu/Result.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/SetLocalizedText.h"
#include "game/localization/TextCase.h"
#include "game/match/GameController.h"
#include "game/menu/ResultIcon.h"
#include "game/state/CommonScript.h"
#include "game/ui/BetterCG.h"
#include "game/ui/DelayedCall.h"
#include "game/ui/TextParent.h"

namespace sk {

namespace {

// The league's run counters in the store; a write keeps them in their ranges.
constexpr int kLeagueMaxWins = 10;
constexpr int kLeagueMaxLosses = 3;
constexpr int kLeagueLastMatchLost = 1;
constexpr int kLeagueLastMatchWon = 2;

// The value returned is the stored one, after the limit: a loss counter already at 3 stays at 3
// and returns 3.
int AddLeagueCounter(KeyValueStore& store, const char* key, int maxValue) {
    const int value = std::clamp(store.GetInt(key) + 1, 0, maxValue);
    store.SetInt(key, value);
    return value;
}

std::string Text(const std::string& key) {
    return LocalizationManager::i().GetText(key);
}

// Replays an object's animation from its first layer's default state.
void PlayAnimation(GameObject* object) {
    if (!object) return;
    Animator* anim = object->GetComponent<Animator>();
    if (!anim) return;
    const AnimatorController* c = anim->controller();
    if (!c || c->layers.empty()) return;
    const AnimLayerDef& layer = c->layers.front();
    // The controller's data may name no valid default state; then nothing is played.
    if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size()))
        return;
    anim->Play(layer.states[static_cast<std::size_t>(layer.defaultState)].name, 0, 0.0f);
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Any value other than easy or hard is reported as medium.
const char* DifficultyName(int difficulty) {
    switch (difficulty) {
        case CommonScript::DIFFICULTY_EASY:
            return "easy";
        case CommonScript::DIFFICULTY_HARD:
            return "hard";
        default:
            return "medium";
    }
}

}  // namespace

// Starting picture: the white sheet covers everything, and title, buttons and icon are transparent
// until Appear brings them in.
void Result::Awake() {
    // Without a window group set from outside, the one on this object is used; CupWonPage fades
    // it.
    if (!alphaWindow) alphaWindow = GetComponent<BetterCG>();
    if (BetterCG* g = alphaTitle.get()) g->SetAlpha(0.0f);
    if (BetterCG* g = alphaButtons.get()) g->SetAlpha(0.0f);
    if (BetterCG* g = icon.get()) g->SetAlpha(0.0f);
    if (BetterCG* g = alphaWhiteBg.get()) g->SetAlpha(1.0f);
}

// The match above the window goes first, then the one CommonScript knows. It can be null, and
// Retry and Next then work through CommonScript itself.
GameController* Result::Match() const {
    if (GameController* gc = gameObject().GetComponentInParent<GameController>()) return gc;
    CommonScript* cmn = CommonScript::i();
    return cmn ? cmn->gameController() : nullptr;
}

bool Result::TutorialRunning() const {
    if (GameController* gc = Match()) return gc->tutorialActive;
    // Without a match root, the same test the match root makes at its creation.
    return engine().store().GetInt("tutorial_1") != 1;
}

bool Result::shown() const {
    return gameObject().activeInHierarchy();
}

// Reads back the label that SetTitle writes to, or gives an empty string when there is none.
std::string Result::titleText() const {
    if (!alphaTitle) return "";
    Label* label = alphaTitle->gameObject().GetComponentInChildren<Label>(true);
    return label ? label->text() : "";
}

void Result::SetTitle(const std::string& key) {
    if (!alphaTitle) return;
    Label* label = alphaTitle->gameObject().GetComponentInChildren<Label>(true);
    if (!label) return;
    // A localizer on the label would put its own key back the next time it shows.
    if (auto* localizer = label->GetComponent<SetLocalizedText>()) {
        localizer->StringID = key;
        // An empty key is stored in the localizer too, but the text is then cleared below instead
        // of being looked up.
        if (!key.empty()) {
            localizer->LocalizeText();
            return;
        }
    }
    label->SetText(key.empty() ? std::string() : Text(key));
}

// Changes the picture only; the icon becomes visible later, in ShowIcon.
void Result::SetIcon(const std::shared_ptr<Sprite>& picture) {
    if (!icon) return;
    if (Image* image = icon->GetComponent<Image>()) image->sprite = picture;
}

// Settles the match in one pass: picks title, icon and pay for the mode, credits the money, moves
// the career on, then starts the timed appearance. All rewards are given before the first
// animation step, so leaving early loses nothing. Without CommonScript nothing is shown or paid.
void Result::ShowResult(bool _win) {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) {
        Log::Warn("result: no game state controller");
        return;
    }
    KeyValueStore& store = engine().store();

    // 1. The window.
    if (Image* badge = perfectRunIcon.get()) {
        const auto& icons = cmn->perfect_tournament_icons;
        const int lang = cmn->language;
        if (lang >= 0 && lang < static_cast<int>(icons.size()))
            badge->sprite = icons[static_cast<std::size_t>(lang)];
    }
    // Hidden by default; a lost local cup match and a quick play match outside a drill turn it
    // back on.
    SetActive(btnRetry.get(), false);
    win = _win;
    gameObject().SetActive(true);
    countDone_ = false;

    // Asked once and kept, because the branch below writes tutorial_1, which TutorialRunning may
    // read. Steps 8 and 9 need the answer from before that write.
    const bool tutorial = TutorialRunning();
    int money = 0;
    if (tutorial) {
        // 2. The first-run match: always a win, whatever the score.
        cmn->startMode = 5;
        store.SetInt("tutorial_1", 1);
        CommonScript::CustomAnal("TutorialCompleted");
        money = cmn->deals[CommonScript::DOUBLE_REWARD] ? 400 : 200;
        SetTitle("MATCH_WON");
        SetIcon(icon_match_won);
    } else if (cmn->gameType == CommonScript::GAME_ZORUDA) {
        // 3. League: wins and losses count, nothing is paid.
        LeagueResult(_win);
    } else if (cmn->gameType == CommonScript::GAME_CAREER) {
        // 4. Career.
        CareerResult(_win, money);
    } else {
        // 5. Quick play or a drill.
        SetTitle(_win ? "MATCH_WON" : (cmn->training ? "" : "MATCH_LOST"));
        SetIcon(_win ? icon_match_won : icon_match_lost);
        if (!cmn->training) {
            SetActive(btnRetry.get(), true);
            CommonScript::CustomAnal("QUICKPLAY_COMPLETED",
                                     {{"Win", _win ? "true" : "false"},
                                      {"difficulty", DifficultyName(cmn->difficulty)}});
        }
        const int r = cmn->GetQuickPlayReward(_win);
        // The bonus is a percentage in whole numbers and its fraction is dropped: a reward of 150
        // with a bonus of 15 pays 150 + 22 = 172.
        money = r + r * cmn->GetWinBonus() / 100;
    }
    // 6. A drill pays nothing.
    if (cmn->training) money = 0;

    // 7. Credited at once; the display counts up to it afterwards.
    if (Label* l = txtMoneyWin.get()) l->SetText(CommonScript::GetMoneyString(0));
    if (Label* l = txtPointsWin.get()) l->SetText("0");
    moneyWin = money;
    wonAmount = money;
    cmn->EarnMoney(money);

    // 8. The menu animates the new money when it opens again.
    const bool paidMode =
        cmn->gameType == CommonScript::GAME_CAREER || cmn->gameType == CommonScript::GAME_QUICK;
    // The tutorial's pay is left out here although it was credited above, and a league match
    // writes 0.
    store.SetInt("AddNewMoneyAnimation", paidMode && !tutorial ? money : 0);

    // 9.
    if (cmn->gameType == CommonScript::GAME_CAREER && !tutorial) ProgresCareer(_win);

    // A second call restarts the appearance instead of running two at once.
    if (appearTask_) appearTask_.Stop();
    appearTask_ = StartCoroutine(Appear());
}

// Swaps the money display for the win counter. ShowResult's amount stays 0, as this method has no
// way to set it.
void Result::LeagueResult(bool _win) {
    CommonScript* cmn = CommonScript::i();
    KeyValueStore& store = engine().store();
    cmn->startMode = 15;
    SetTitle(_win ? "MATCH_WON" : "MATCH_LOST");
    SetIcon(_win ? icon_match_won : icon_match_lost);
    if (Label* l = txtZorudaProgress.get()) l->gameObject().SetActive(true);
    if (Label* l = txtMoneyWin.get()) l->gameObject().SetActive(false);
    // A loss leaves the win count alone and only reads it for the display; the loss goes to its
    // own counter.
    const int wins =
        _win ? AddLeagueCounter(store, "ZorudaWins", kLeagueMaxWins) : store.GetInt("ZorudaWins");
    if (!_win) AddLeagueCounter(store, "ZorudaLosses", kLeagueMaxLosses);
    if (Label* l = labelMoneyWin.get()) {
        l->SetText("   " + TextCase::ToUpper(Text("WINS")));
        l->color = glm::vec4(1.0f);
    }
    if (Label* l = txtZorudaProgress.get()) {
        const std::string now = std::to_string(wins) + "/10";
        if (_win) {
            // The win is counted in front of the player: the old count first.
            l->SetText(std::to_string(wins - 1) + "/10");
            // The delayed call keeps a Ref and tests it when it fires, since the label may be gone
            // 1.2 seconds later.
            Ref<Label> label(l);
            DelayedCall::Call(
                [label, now] {
                    if (label) label->SetText(now);
                },
                1.2f);
        } else {
            l->SetText(now);
        }
    }
    store.SetInt("ZorudaLastMatchStatus", _win ? kLeagueLastMatchWon : kLeagueLastMatchLost);
}

// Records the match in the cup and picks title, icon and pay, which goes back through money.
// PlayStatus counts the wins of the current run. Cups with an index above 11 are grand slams and
// take six wins; the others take five. ProgresCareer must run afterwards, as it reads the count
// raised here and then resets it.
void Result::CareerResult(bool _win, int& money) {
    CommonScript* cmn = CommonScript::i();
    const int c = cmn->activeCup;
    // Without a valid cup only the title and icon are set; money stays at 0 and no bonus is
    // applied.
    if (c < 0 || c >= CommonScript::CUP_COUNT) {
        Log::Warn("result: career match without a cup in progress (activeCup " + std::to_string(c) +
                  ")");
        SetTitle(_win ? "MATCH_WON" : "MATCH_LOST");
        SetIcon(_win ? icon_match_won : icon_match_lost);
        return;
    }
    CupData& cup = cmn->cupData[static_cast<std::size_t>(c)];
    if (_win)
        cup.PlayStatus += 1;
    else
        cup.WinStreak = false;

    // The win was added above, so the sixth slam win arrives here as 6: values 1 to 5 mean the run
    // goes on, and 6 takes the title.
    if (c > 11) {
        if (!_win) {
            CommonScript::CustomAnal("Slam", {{cup.Title, std::to_string(cup.PlayStatus)}});
            SetTitle("SLAM_ENDED");
            money = cup.MatchLost;
            SetIcon(icon_match_lost);
            if (TextParent* message = message_SlamEnded.get()) {
                messageObjectToShow = &message->gameObject();
                // The wins before the loss choose the message: a loss after two wins takes entry
                // 2, and counts beyond the list take its last entry.
                const int stage =
                    std::clamp(cup.PlayStatus, 0, static_cast<int>(finalStrings.size()) - 1);
                if (Label* l = message->text.get())
                    l->SetText(Text(finalStrings[static_cast<std::size_t>(stage)]));
            }
            // Makes ShowIcon bring up the ended-run icon and text in place of the usual icon.
            showIconSlamEnded = true;
        } else if (cup.PlayStatus < 6) {
            SetTitle("MATCH_WON");
            money = cup.MatchWin;
            SetIcon(icon_match_won);
        } else {
            CommonScript::CustomAnal("Slam", {{cup.Title, std::to_string(cup.PlayStatus)}});
            SetTitle("SLAM_WON");
            money = cup.Prize;
            SetIcon(icon_slam_won);
            messageObjectToShow = message_Congratulations;
        }
    } else if (!_win) {
        SetTitle("MATCH_LOST");
        money = cup.MatchLost;
        SetIcon(icon_match_lost);
        // Only a local cup match can be replayed from here; a lost slam match ends its run.
        if (!cmn->training) SetActive(btnRetry.get(), true);
    } else if (cup.PlayStatus > 4) {
        // The fifth win takes the cup; its own page follows after next.
        cmn->AddStatistic("CupWins");
        CommonScript::CustomAnal("Cup",
                                 {{cup.Title, std::to_string(engine().store().GetInt("CupWins"))},
                                  {"PerfectRun", cup.WinStreak ? "true" : "false"}});
        SetTitle("MATCH_WON");
        money = cup.Prize;
        SetIcon(icon_match_won);
        showCupResult = !showCupResult;
        // Copied now because ProgresCareer sets WinStreak back to true before the cup page is
        // shown.
        cupWasPerfect = cup.WinStreak;
    } else {
        SetTitle("MATCH_WON");
        money = cup.MatchWin;
        SetIcon(icon_match_won);
    }
    // The win bonus is applied to whichever amount was chosen above, the pay for a lost match
    // included.
    money = cmn->ApplyWinBonus(money);
}

// Closes a run that has ended and saves the cups. A local cup ends only by its fifth win: after a
// loss PlayStatus keeps its wins and the cup stays active. A slam ends by its sixth win or by any
// loss.
void Result::ProgresCareer(bool _win) {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    const int c = cmn->activeCup;
    if (c >= 0 && c < CommonScript::CUP_COUNT) {
        CupData& cup = cmn->cupData[static_cast<std::size_t>(c)];
        bool finished = false;
        DateTime reminderAt = engine().clock.Now();
        if (c <= 11 && cup.PlayStatus >= 5) {
            // A local cup won.
            cup.PlayStatus = 0;
            // A run without a loss gives 2 and any other win gives 1, but a cup already at 2 is
            // not lowered by a later, imperfect win.
            if (cup.WinStreak)
                cup.Completition = 2;
            else if (cup.Completition == 0)
                cup.Completition = 1;
            // The next run of this cup starts as unbeaten; CareerResult clears the flag at the
            // first loss.
            cup.WinStreak = true;
            finished = true;
        } else if (c > 11 && _win && cup.PlayStatus >= 6) {
            // A grand slam won.
            if (cup.Completition == 0) cmn->AddStatistic("SLAM_SETS_UNLOCKED");
            cup.Completition = 2;
            cup.PlayStatus = 0;
            finished = true;
        } else if (c > 11 && !_win) {
            // A lost grand slam match ends the run; the fee is due again.
            cup.PlayStatus = 0;
            finished = true;
            // After a lost slam the reminder is set 6 hours ahead (21600 seconds); after a won cup
            // it keeps the present time.
            reminderAt = reminderAt.AddSeconds(6 * 3600);
        }
        if (finished) {
            cmn->activeCup = -1;
            // The earlier reminder is removed first, so that only the new one is pending.
            cmn->CancelNotification(CommonScript::NOTIF_MATCH);
            cmn->ScheduleNotification(CommonScript::NOTIF_MATCH, reminderAt,
                                      Text("NOTIF_ANOTHER_MATCH"), "NOTIF_MATCH");
        }
    }
    cmn->SaveCupData();  // "activeCup" first, then the table
    cmn->startMode = 1;
}

// Uncovers the window, then brings in title, money and buttons at their key times. The buttons do
// not wait for the count, so the player can move on while it is still running.
Task Result::Appear() {
    // Key frames on real time: the match may still be in slow motion.
    float at = 0.0f;
    // Keys are measured from the start of the sequence, and only the difference is waited: keys of
    // 0.5 and 0.8 wait 0.5 and then 0.3. A key earlier than the last one waits 0 and does not turn
    // the time back.
    auto until = [&at](float key) {
        const float wait = std::max(0.0f, key - at);
        at = std::max(at, key);
        return RealSeconds(wait);
    };
    co_await until(keyWhiteBg);
    HideWhiteBg(0.4f);
    co_await until(keyTitle);
    ShowTitle(0.3f);
    co_await until(keyMoney);
    LerpMoney();
    co_await until(keyButtons);
    ShowButtons(0.3f);
    // LerpMoneySequence sets this flag after it has called ShowIcon, so the light does not come on
    // before the icon.
    co_await Until([this] { return countDone_; });
    if (icon)
        if (ResultIcon* light = icon->gameObject().GetComponentInChildren<ResultIcon>(true))
            light->ShowLight();
}

void Result::ShowTitle(float dur) {
    if (BetterCG* g = alphaTitle.get()) g->Fade(0.0f, 1.0f, dur);
}

void Result::ShowButtons(float dur) {
    if (BetterCG* g = alphaButtons.get()) g->Fade(0.0f, 1.0f, dur);
}

// An ended slam run has its own icon and text, and the usual icon then stays hidden.
void Result::ShowIcon(float dur) {
    if (showIconSlamEnded) {
        if (BetterCG* g = icon_SlamEnded.get()) {
            // Made transparent before it is switched on, so that it does not flash at full
            // strength ahead of the fade.
            g->SetAlpha(0.0f);
            g->gameObject().SetActive(true);
            PlayAnimation(&g->gameObject());
        }
        if (GameObject* t = text_SlamEnded.get()) {
            t->SetActive(true);
            PlayAnimation(t);
        }
        if (BetterCG* g = icon_SlamEnded.get()) g->Fade(0.0f, 1.0f, dur);
        return;
    }
    if (BetterCG* g = icon.get()) {
        g->gameObject().SetActive(true);
        PlayAnimation(&g->gameObject());
        g->Fade(0.0f, 1.0f, dur);
    }
}

void Result::HideWhiteBg(float dur) {
    if (BetterCG* g = alphaWhiteBg.get()) {
        g->gameObject().SetActive(true);
        g->Fade(1.0f, 0.0f, dur);
    }
}

// Also called by CupWonPage, so it first clears what an earlier count has shown: messages, icon
// and amount. It only replays the display of wonAmount; no money is credited here.
void Result::LerpMoney() {
    SetActive(message_Congratulations.get(), false);
    SetActive(message_EndedPerfectRun.get(), false);
    if (message_SlamEnded) message_SlamEnded->gameObject().SetActive(false);
    if (BetterCG* g = icon.get()) g->SetAlpha(0.0f);
    if (Label* l = txtMoneyWin.get()) l->SetText("0");
    // An earlier count is stopped, as two would write to the same label.
    if (lerpTask_) lerpTask_.Stop();
    countDone_ = false;
    lerpTask_ = StartCoroutine(LerpMoneySequence());
}

Task Result::LerpMoneySequence() {
    co_await RealSeconds(0.2);
    float p = 0.0f;
    // Shows a growing share of the amount, 3 percent more each step: for 200 the figure climbs by
    // about 6 at a time. The loop ends just short of the full share.
    while (p + 0.04f < 1.0f) {
        const int shownAmount = static_cast<int>(static_cast<float>(wonAmount) * p);
        if (Label* l = txtMoneyWin.get()) l->SetText(CommonScript::GetMoneyString(shownAmount));
        p += 0.03f;
        co_await RealSeconds(0.01);
    }
    // The exact amount is written separately, as the rounded steps do not reach it.
    if (Label* l = txtMoneyWin.get()) l->SetText(CommonScript::GetMoneyString(wonAmount));
    if (GameObject* message = messageObjectToShow.get()) {
        message->SetActive(true);
        PlayAnimation(message);
        co_await RealSeconds(0.8);
    }
    ShowIcon(0.2f);
    // Set last, after message and icon, since Appear waits for it before showing the light.
    countDone_ = true;
}

void Result::Retry() {
    // Shared with Next: whichever is chosen first wins, and later presses do nothing.
    if (leaving_) return;
    leaving_ = true;
    if (GameController* gc = Match()) {
        // The coroutine is started on the match controller, not on this window.
        gc->StartCoroutine(gc->RetryGame());
        return;
    }
    if (CommonScript* cmn = CommonScript::i()) cmn->RetryGame();
}

void Result::Update() {
    if (!engine().input.backPressed()) return;
    const BetterCG* buttons = alphaButtons.get();
    // The back key is ignored until the buttons have begun to fade in. Without a button group it
    // works at once.
    if (buttons && buttons->alpha() <= 0.0f) return;
    Next();
}

// Leaves for the menu, except after a cup win, where the first call opens the cup page and a
// second one leaves.
void Result::Next() {
    if (leaving_) return;
    if (showCupResult) {
        // Cleared before the page starts, so that the next press goes on to the menu.
        showCupResult = false;
        countDone_ = false;  // the page counts again
        if (cupPageTask_) cupPageTask_.Stop();
        cupPageTask_ = StartCoroutine(CupWonPage());
        return;
    }
    leaving_ = true;
    if (GameController* gc = Match()) {
        gc->StartCoroutine(gc->LoadMenu());
        return;
    }
    // Without a match, CommonScript loads the menu itself, in the start mode it holds; the
    // tutorial, league and career paths set that mode earlier.
    if (CommonScript* cmn = CommonScript::i()) cmn->LoadMenu(cmn->startMode);
}

// Reuses the same window for the cup: it fades out, changes the title and message while invisible,
// and fades in again as the count restarts. The amount counted is the one already paid.
Task Result::CupWonPage() {
    if (BetterCG* w = alphaWindow.get()) co_await WaitFor(w->Fade(1.0f, 0.0f, 0.5f));
    SetTitle("CUP_WON");
    messageObjectToShow = cupWasPerfect ? message_EndedPerfectRun : message_Congratulations;
    LerpMoney();
    if (BetterCG* w = alphaWindow.get()) co_await WaitFor(w->Fade(0.0f, 1.0f, 0.5f));
}

}  // namespace sk
