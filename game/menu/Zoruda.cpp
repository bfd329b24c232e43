/*
 * Runs a paid series of matches against drawn opponents, with rewards for wins and an end after
 * too many losses. Init registers the screen, loads pictures and calendar and paints the stored
 * state through UpdateUIInstant; before that, OnEnable does nothing. Progress is kept in the
 * engine's store behind Run(), which carries it from PlayButtonClicked to LastMatchSequence after
 * the match. Timed changes are coroutines that raise the menu's animation flag, and the button
 * handlers ignore clicks while it is up. ClaimSequence pays the reached rewards and clears the
 * run.
 */
#include "game/menu/Zoruda.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "game/actors/PlayerBadge.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/MenuController.h"
#include "game/menu/ZorudaMultipleLocalizedTexts.h"
#include "game/menu/ZorudaProgressBar.h"
#include "game/menu/ZorudaRemainingTime.h"
#include "game/menu/ZorudaRewardObject.h"
#include "game/state/CommonScript.h"
#include "game/state/DigitPattern.h"
#include "game/ui/BetterCG.h"
#include "game/ui/DelayedCall.h"
#include "game/ui/UIAudioManager.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Widgets.h"

namespace sk {

// The part fields bind plain game objects; TakeParts later looks up the components on them. The
// audio source is optional because Init adds one if it is absent.
const ScreenBinding<Zoruda> Zoruda::kBinding{
    Field("zorudaCG", &Zoruda::zorudaCG),
    Field("TitleCG", &Zoruda::TitleCG),
    Field("ProgressBarCG", &Zoruda::ProgressBarCG),
    Field("RewardsCG", &Zoruda::RewardsCG),
    Field("otherMainContentCG", &Zoruda::otherMainContentCG),
    Field("btnInfo", &Zoruda::btnInfo),
    Field("tapToContinue", &Zoruda::tapToContinue),
    Field("totalRewards", &Zoruda::totalRewards),
    Field("mainContentCG", &Zoruda::mainContentCG),
    Field("instructionsCG", &Zoruda::instructionsCG),
    Field("btnActivate", &Zoruda::btnActivate),
    Field("btnPlay", &Zoruda::btnPlay),
    Field("btnClaim", &Zoruda::btnClaim),
    Field("activateZoruda", &Zoruda::activateZoruda),
    Field("zorudaVenueText", &Zoruda::zorudaVenueText),
    Field("zorudaNextVenueText", &Zoruda::zorudaNextVenueText),
    Field("winsText", &Zoruda::winsText),
    Field("lossCrosses", &Zoruda::lossCrosses),
    Field("totalRewardsMoney", &Zoruda::totalRewardsMoney),
    Field("totalRewardsBottles", &Zoruda::totalRewardsBottles),
    Field("opponentBadge", &Zoruda::partOpponentBadge),
    Field("progressBar", &Zoruda::partProgressBar),
    Field("rewardTiles", &Zoruda::partRewardTiles),
    Field("zorudaRemainingTime", &Zoruda::partRemainingTime),
    Field("instructionsText", &Zoruda::partInstructions),
    Field("audioSourceCounting", &Zoruda::audioSourceCounting).Optional(),
    Op("ToggleInfo", &Zoruda::ToggleInfo),
    Op("ActivateButtonClicked", &Zoruda::ActivateButtonClicked),
    Op("PlayButtonClicked", &Zoruda::PlayButtonClicked),
    Op("ClaimClicked", &Zoruda::ClaimClicked),
};

namespace {

const ScreenClass<Zoruda> kZorudaClass{"Zoruda"};

// Class-wide values of one running game.
struct ZorudaShared {
    Ref<Zoruda> screen;
    int currentVenue = 0;
    bool fromMenu = true;
    bool animation = false;  // stands in for the menu's flag while there is no menu
};

// Held by the current engine and handed out by reference, so an assignment such as CurrentVenue()
// = next changes the shared value.
ZorudaShared& Shared() {
    return Engine::Current()->Service<ZorudaShared>();
}

MenuController* Menu() {
    return MenuController::i();
}

std::string Text(const std::string& key) {
    return LocalizationManager::i().GetText(key);
}

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) g->SetActive(on);
}

void SetAlpha(const Ref<BetterCG>& group, float alpha) {
    if (BetterCG* g = group.get()) g->SetAlpha(alpha);
}

TaskHandle Fade(const Ref<BetterCG>& group, float start, float end, float duration) {
    // Without a group the handle is empty, and the sequences pass it to WaitFor all the same.
    if (BetterCG* g = group.get()) return g->Fade(start, end, duration);
    return {};
}

// Totals: the number in "### ###"; an empty bottle total reads "0".
std::string TotalText(std::int64_t value) {
    std::string s = FormatDigitPattern(value, "### ###");
    if (s.find_first_not_of(' ') == std::string::npos) return "0";
    return s;
}

}  // namespace

// ---- class-wide --------------------------------------------------------------------------

Zoruda* Zoruda::i() {
    // Null until Init has registered a screen and again after that screen is destroyed, which is
    // what OnEnable tests.
    return Shared().screen.get();
}

int& Zoruda::CurrentVenue() {
    return Shared().currentVenue;
}

bool& Zoruda::FromMenu() {
    // The menu root keeps it: it clears it when it opens on the league after a match.
    if (MenuController* menu = Menu()) return menu->zorudaFromMenu;
    return Shared().fromMenu;
}

bool Zoruda::MenuAnimation() {
    // This flag is the lock for the whole screen: info, activate, play and claim return at once
    // while it is set. A sequence that sets it must clear it on each path to its end.
    if (MenuController* menu = Menu()) return menu->uiAnimation;
    return Shared().animation;
}

void Zoruda::SetMenuAnimation(bool value) {
    if (MenuController* menu = Menu()) menu->uiAnimation = value;
    // Written even when there is a menu, so the fallback already agrees if the menu goes away.
    Shared().animation = value;
}

ZorudaRun Zoruda::Run() {
    // Builds a new object over the store at each call; the progress belongs to the store, not to
    // this object.
    return ZorudaRun(Engine::Current()->store());
}

// ---- set-up and the calendar ---------------------------------------------------------------

void Zoruda::TakeParts() {
    // Fills a field only while it is empty, deducing the component type from the field, so a
    // reference set earlier is kept and a repeated Init does no harm.
    auto take = [](auto& field, const Ref<GameObject>& part) {
        using C = std::remove_pointer_t<decltype(field.get())>;
        if (!field && part) field = part->GetComponent<C>();
    };
    take(progressBar, partProgressBar);
    take(opponentBadge, partOpponentBadge);
    take(zorudaRemainingTime, partRemainingTime);
    take(instructionsText, partInstructions);
    // A part without the component still gets an empty entry, so tile k keeps lining up with
    // reward k.
    if (rewardTiles.empty())
        for (const Ref<GameObject>& tile : partRewardTiles)
            rewardTiles.emplace_back(tile ? tile->GetComponent<ZorudaRewardObject>() : nullptr);
    if (ZorudaProgressBar* bar = progressBar.get())
        if (!rewardTiles.empty()) bar->rewardObjects = rewardTiles;
}

MenuController* Zoruda::menu() const {
    return Menu();
}

void Zoruda::LoadPictures() {
    Engine& e = engine();
    if (badgeSprites.empty()) {
        // Sized so that the badge constants can be used as indices; slots between the two filled
        // ones stay null.
        badgeSprites.resize(BADGE_LEAGUE + 1);
        badgeSprites[BADGE_NONE] = kit::Picture(e, "sprites/menu/league/badge_none");
        badgeSprites[BADGE_LEAGUE] = kit::Picture(e, "sprites/menu/league/badge_league");
    }
    if (playerSprites.empty()) {
        for (int k = 0; k < CommonScript::ROSTER_SIZE; ++k) {
            // Padded to two digits, so 7 loads portrait_07 and 12 loads portrait_12. The sprites
            // go in by roster index and must stay in that order.
            const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
            playerSprites.push_back(kit::Picture(e, "sprites/menu/career/portrait_" + n));
        }
    }
    if (!playerSprite_silhouette)
        playerSprite_silhouette = kit::Picture(e, "sprites/menu/career/portrait_silhouette");
}

void Zoruda::Init() {
    // The order below matters. TakeParts must find the components before anything is drawn through
    // them, and the calendar must be read before the current venue is worked out. UpdateUIInstant
    // comes last because it draws from both.
    Shared().screen = Ref<Zoruda>(this);
    LoadPictures();
    TakeParts();
    // The main menu's league button may carry a countdown of its own.
    if (!menuRemainingTime)
        if (MenuController* m = Menu(); m && m->zorudaBtn)
            menuRemainingTime = m->zorudaBtn->GetComponentInChildren<ZorudaRemainingTime>(true);
    // Covers a layout that binds no source, so LerpText has one to play the counting sound on.
    if (!audioSourceCounting) audioSourceCounting = &gameObject().AddComponent<AudioSource>();
    auto clip = [this](std::shared_ptr<AudioClip>& c, const char* path) {
        if (!c) c = engine().audio.LoadClip(path);
    };
    clip(clipMoneyCounting, "sounds/money_counting");
    clip(clipBadgeFlip, "sounds/badge_flip");
    clip(clipReachedReward, "sounds/reward_reached");
    if (venueswtf.empty()) ReadVenuesAsset();
    CurrentVenue() = GetCurrentVenue();
    UpdateUIInstant();
}

void Zoruda::OnDestroy() {
    // Clears the registration only if it is still this screen's; another one that has registered
    // since then stays in place.
    if (Shared().screen.get() == this) Shared().screen = {};
}

void Zoruda::ReadVenuesAsset() {
    // Text that is already set is used as it is, and the file is loaded only when there is none.
    // On either failure venueswtf stays empty, which the venue labels and the countdown both check
    // for.
    if (venuesAsset.empty()) {
        auto text = engine().resources.LoadText(ZorudaCalendar::VENUES_PATH);
        if (!text) {
            Log::Error(std::string("league: no venue calendar ") + ZorudaCalendar::VENUES_PATH);
            return;
        }
        venuesAsset = *text;
    }
    venueswtf = ZorudaCalendar::ReadVenues(venuesAsset);
    if (venueswtf.empty()) Log::Error("league: the venue calendar holds no venue");
}

int Zoruda::GetCurrentVenue() const {
    // A negative result is raised to 0, so an empty calendar also gives 0. Test the size of
    // venueswtf before indexing with it.
    return std::max(ZorudaCalendar::CurrentVenue(venueswtf, engine().clock.Now()), 0);
}

void Zoruda::UpdateRemainingTime() {
    // Unscaled time keeps the countdown running when the game's time scale is changed. The work
    // below, with its date parsing, is done about once a second, not in each frame.
    updateTimer += engine().time.unscaledDeltaTime;
    if (updateTimer < 1.0f) return;
    updateTimer = 0.0f;
    // The countdown runs to the start of the following venue; on the last one there is nothing to
    // count to.
    const int next = CurrentVenue() + 1;
    if (next <= 0 || next >= static_cast<int>(venueswtf.size())) return;  // the last venue
    auto start = ZorudaCalendar::ParseDate(venueswtf[static_cast<std::size_t>(next)].Date);
    if (!start) return;
    venueTime = *start;
    const DateTime now = engine().clock.Now();
    remainingDateTime = venueTime.ToSeconds() - now.ToSeconds();
    // The venue index moves on before the sequence starts, so the labels it refreshes already name
    // the new city. It advances by one venue per tick, and this tick shows no remaining time.
    if (venueTime < now) {
        CurrentVenue() = next;
        StartCoroutine(NewVenueSequence());
        return;
    }
    for (auto* display : {menuRemainingTime.get(), zorudaRemainingTime.get()})
        if (display) display->SetValue(remainingDateTime);
}

Task Zoruda::NewVenueSequence() {
    RefreshVenueLabels();
    // A run in progress is not wiped by the change of venue: Play gives way to Claim and the
    // stored wins stay. Without a run, the screen is reset while it is faded out.
    if (Run().Activated()) {
        SetActive(btnPlay, false);
        SetActive(btnClaim, true);
        co_return;
    }
    SetMenuAnimation(true);
    co_await WaitFor(Fade(zorudaCG, 1.0f, 0.0f, 1.0f));
    ResetEverything();
    co_await WaitFor(Fade(zorudaCG, 0.0f, 1.0f, 1.0f));
    SetMenuAnimation(false);
}

// ---- building the screen --------------------------------------------------------------------

void Zoruda::RefreshVenueLabels() {
    const int n = static_cast<int>(venueswtf.size());
    // The inner max keeps the upper bound from falling below 0 when the list is empty, since
    // std::clamp needs its bounds in order. That is why this may stand before the test for n == 0.
    const int now = std::clamp(CurrentVenue(), 0, std::max(n - 1, 0));
    if (n == 0) return;
    if (Label* l = zorudaVenueText.get())
        l->SetText(TextCase::ToUpper(venueswtf[static_cast<std::size_t>(now)].City));
    if (now + 1 < n)
        if (Label* l = zorudaNextVenueText.get())
            l->SetText(Text("NEXT_VENUE") + ": " +
                       TextCase::ToUpper(venueswtf[static_cast<std::size_t>(now + 1)].City));
}

void Zoruda::RefreshEntryLabel() {
    CommonScript* cmn = CommonScript::i();
    if (Label* l = activateZoruda.get())
        l->SetText(TextCase::ToUpper(Text("ENTRY")) + ": <sprite=0> " +
                   std::to_string(cmn ? cmn->GetZorudaEntryPrice() : 0));
}

void Zoruda::ShowNoOpponent() {
    if (PlayerBadge* badge = opponentBadge.get()) {
        // Puts back the full size, as a flip works by squeezing the badge's width to nothing.
        badge->gameObject().transform().localScale = glm::vec3(1.0f);
        badge->SetValues(BADGE_NONE, -1, Text("NEXT_OPPONENT"), "");
    }
}

void Zoruda::ShowOpponent(int rosterIndex) {
    PlayerBadge* badge = opponentBadge.get();
    CommonScript* cmn = CommonScript::i();
    if (!badge) return;
    // An index outside the roster, such as one from a run that has no opponent yet, falls back to
    // the empty badge.
    if (!cmn || rosterIndex < 0 || rosterIndex >= static_cast<int>(cmn->uniquePlayers.size())) {
        ShowNoOpponent();
        return;
    }
    const PlayerData& p = cmn->uniquePlayers[static_cast<std::size_t>(rosterIndex)];
    badge->SetValues(BADGE_LEAGUE, rosterIndex, p.forename, p.surename);
}

void Zoruda::ShowLosses(int count) {
    for (std::size_t k = 0; k < lossCrosses.size(); ++k) {
        // Count 1 lights cross 0 alone, and zero or a negative count hides them all. The scale is
        // reset because CrossFadeIn enlarges a cross while stamping it on.
        SetActive(lossCrosses[k], static_cast<int>(k) < count);
        if (GameObject* g = lossCrosses[k].get()) g->transform().localScale = glm::vec3(1.0f);
    }
}

void Zoruda::SetWinsText(const std::string& text) {
    if (Label* l = winsText.get()) l->SetText(text);
}

void Zoruda::UpdateUIInstant() {
    // Paints the stored state with no animation. LastMatchSequence may afterwards set wins or
    // losses one step back in order to replay the last result.
    ZorudaRun run = Run();
    const bool activated = run.Activated();
    if (ZorudaProgressBar* bar = progressBar.get()) bar->SetProgressInstant(run.Wins());
    RefreshVenueLabels();
    RefreshEntryLabel();
    GenerateRewards();
    if (activated) {
        SetAlpha(RewardsCG, 1.0f);
        ShowOpponent(run.CurrentOpponent());
        SetWinsText(std::to_string(run.Wins()));
        ShowLosses(run.Losses());
    } else {
        ShowNoOpponent();
        SetWinsText("-");
        ShowLosses(0);
        SetAlpha(RewardsCG, 0.0f);
    }
    SetAlpha(TitleCG, activated ? 0.0f : 1.0f);
    // First the plain choice by whether a run is active; the tests further down then override it
    // for a run that has ended, so they must come after.
    SetActive(btnActivate, !activated);
    SetActive(btnPlay, activated);
    SetActive(btnClaim, false);
    const int wins = run.Wins(), losses = run.Losses();
    if (activated &&
        (wins == ZorudaRun::MAX_WINS || (losses == ZorudaRun::MAX_LOSSES && wins > 0))) {
        SetActive(btnPlay, false);
        SetActive(btnActivate, false);
        SetActive(btnClaim, true);
    }
    if (losses == ZorudaRun::MAX_LOSSES && wins == 0) SetActive(btnClaim, false);
    SetActive(mainContentCG, true);
    SetActive(instructionsCG, false);
}

void Zoruda::OnEnable() {
    // Once registered, each return to the screen checks for a match result to play out and
    // refreshes the texts that may have changed meanwhile.
    if (!i()) return;  // not initialised by a menu yet
    StartCoroutine(LastMatchSequence());
    RefreshEntryLabel();
    RefreshVenueLabels();
}

// ---- rewards -----------------------------------------------------------------------------------

void Zoruda::GenerateRewards() {
    CommonScript* cmn = CommonScript::i();
    auto settings = ZorudaRewardSettings::FromRemoteSettings();
    // The rewards are worked out again from the run's stored seed and the number of cups won, so
    // no reward list has to be saved. Without settings the list is empty, and the sums below come
    // to 0.
    rewards = settings ? GenerateZorudaRewards(Run().RewardsSeed(),
                                               cmn ? cmn->GetWonCupsCount() : 0, *settings)
                       : ZorudaRewards{};
    if (ZorudaProgressBar* bar = progressBar.get()) bar->SetPrices(rewards);
}

int Zoruda::GetReachedRewardsCount() const {
    const ZorudaProgressBar* bar = progressBar.get();
    // Without a bar the count is derived from the wins; with one, it is the number of tiles marked
    // as reached.
    if (!bar) return ZorudaRun::ReachedTiles(Run().Wins());
    int n = 0;
    for (const auto& tile : bar->rewardObjects)
        if (const ZorudaRewardObject* t = tile.get(); t && t->Reached) ++n;
    return n;
}

int Zoruda::GetRewardMoney() const {
    int sum = 0;
    // Bounded by both counts, so more reached tiles than rewards cannot read past the list. Two
    // reached tiles add up rewards 0 and 1.
    for (int k = 0; k < GetReachedRewardsCount() && k < static_cast<int>(rewards.size()); ++k)
        sum += rewards[static_cast<std::size_t>(k)].money;
    return sum;
}

int Zoruda::GetRewardBottles() const {
    int sum = 0;
    for (int k = 0; k < GetReachedRewardsCount() && k < static_cast<int>(rewards.size()); ++k)
        sum += rewards[static_cast<std::size_t>(k)].bottles;
    return sum;
}

// ---- reset -------------------------------------------------------------------------------------

void Zoruda::ResetEverything() {
    // Clears the stored run and the screen together. The change is immediate, so the sequences
    // call it while zorudaCG is faded out. Opponent and seed stay stored, but nothing shows them
    // without an active run, and the next activation draws both anew.
    ZorudaRun run = Run();
    run.SetLastMatchStatus(LAST_MATCH_NONE);
    run.SetActivated(false);
    run.SetWins(0);
    run.SetLosses(0);
    SetAlpha(RewardsCG, 0.0f);
    SetAlpha(TitleCG, 1.0f);
    if (ZorudaProgressBar* bar = progressBar.get()) bar->ResetProgress();
    SetWinsText("-");
    ShowLosses(0);
    ShowNoOpponent();
    SetActive(btnActivate, true);
    SetActive(btnClaim, false);
    SetActive(btnPlay, false);
}

// ---- info
// ----------------------------------------------------------------------------------------

bool Zoruda::ConsumeBack() {
    // True tells the caller that the back press was used up here. During an animation ToggleInfo
    // does nothing, yet the press still counts as used.
    if (!InstructionsShown()) return false;
    ToggleInfo();
    return true;
}

bool Zoruda::InstructionsShown() const {
    const GameObject* g = instructionsCG.get();
    return g && g->activeSelf();
}

void Zoruda::ToggleInfo() {
    if (MenuAnimation()) return;
    const bool instructions = !InstructionsShown();
    SetActive(instructionsCG, instructions);
    SetActive(mainContentCG, !instructions);
    // The title belongs to the instructions and to a screen without a run, so closing the
    // instructions during a run hides it again.
    SetAlpha(TitleCG, instructions || !Run().Activated() ? 1.0f : 0.0f);
    if (instructions) CommonScript::CustomAnal("ShowInfo");
}

// ---- buying a run and playing
// --------------------------------------------------------------------

void Zoruda::ActivateButtonClicked() {
    if (MenuAnimation()) return;
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    const int fee = cmn->GetZorudaEntryPrice();
    // Money equal to the fee is enough. The check comes before anything is changed, so a refusal
    // leaves the run and the balance alone.
    if (cmn->playerMoney < fee) {
        if (MenuController* menu = Menu()) menu->OpenNoMoney();
        return;
    }
    ZorudaRun run = Run();
    // Keeps an active run from being charged a second time and from having its seed replaced.
    if (run.Activated()) return;
    run.SetCurrentRunVenueIndex(GetCurrentVenue());
    // The balance is changed directly, so it still has to be passed on: through the menu if there
    // is one, otherwise straight into the store.
    cmn->playerMoney -= fee;
    if (MenuController* menu = Menu())
        menu->UpdatePlayerMoney();
    else
        engine().store().SetInt("playerMoney", cmn->playerMoney);
    run.SetActivated(true);
    // The seed must be stored before GenerateRewards, which reads it back from the run. It is
    // drawn once per run so that later rebuilds start from the same number.
    run.SetRewardsSeed(engine().random.Range(0, 10000000));
    GenerateRewards();
    SetActive(btnActivate, false);
    // Play is visible before an opponent has been drawn; the animation flag raised by the sequence
    // below holds off clicks until the flip has chosen one.
    SetActive(btnPlay, true);
    SetWinsText("0");
    StartCoroutine(ActivationSequence());
}

Task Zoruda::ActivationSequence() {
    SetAlpha(RewardsCG, 0.0f);
    SetAlpha(TitleCG, 1.0f);
    SetMenuAnimation(true);
    Fade(TitleCG, 1.0f, 0.0f, 1.0f);
    co_await RealSeconds(0.5);
    std::vector<Ref<BetterCG>> tiles;
    if (ZorudaProgressBar* bar = progressBar.get())
        for (auto& tile : bar->rewardObjects)
            if (ZorudaRewardObject* t = tile.get())
                if (BetterCG* cg = t->gameObject().GetComponent<BetterCG>()) {
                    // Each tile is made transparent before the whole group is shown, otherwise all
                    // of them would flash up at once.
                    cg->SetAlpha(0.0f);
                    tiles.emplace_back(cg);
                }
    SetAlpha(RewardsCG, 1.0f);
    for (auto& tile : tiles) {
        // A new tile starts every 0.45 s while a fade takes 0.5 s, so neighbours overlap slightly.
        // The tiles are kept as references and looked up again, since one may be gone after a
        // wait.
        if (BetterCG* cg = tile.get()) cg->Fade(0.0f, 1.0f, 0.5f);
        co_await RealSeconds(0.45);
    }
    co_await RealSeconds(1.0);
    co_await OpponentFlip();
    SetMenuAnimation(false);
}

float Zoruda::FlipCurve(float t) {
    // Eases in and out: the badge turns slowly at the ends, fast through its edge.
    t = std::clamp(t, 0.0f, 1.0f);
    // Gives 0 at 0, 0.156 at a quarter, 0.5 at half and 1 at 1, with no slope at either end.
    return t * t * (3.0f - 2.0f * t);
}

Task Zoruda::OpponentFlip() {
    UIAudioManager::Instance().Play(clipBadgeFlip, 1.4f);
    Ref<PlayerBadge> badge = opponentBadge;
    // The starting width is kept so that the badge returns to its own size, whatever that was.
    const float s = badge ? badge->gameObject().transform().localScale.x : 1.0f;
    auto setScale = [&badge](float x) {
        if (PlayerBadge* b = badge.get()) b->gameObject().transform().localScale.x = x;
    };
    float t = 0.0f;
    while (t < 1.5f) {
        setScale(s * (1.0f - FlipCurve(t / 1.5f)));
        // The counter runs at 6 a second up to 1.5, so each half of the flip takes a quarter of a
        // second.
        t += 6.0f * engine().time.unscaledDeltaTime;
        co_await NextFrame();
    }
    // The loop can stop short of the curve's end, so the width is set to exactly 0. The opponent
    // is swapped at this moment, while the badge cannot be seen.
    setScale(0.0f);
    GenerateNewOpponent();
    t = 0.0f;
    while (t < 1.5f) {
        setScale(s * FlipCurve(t / 1.5f));
        t += 6.0f * engine().time.unscaledDeltaTime;
        co_await NextFrame();
    }
    setScale(s);
}

void Zoruda::GenerateNewOpponent() {
    ZorudaRun run = Run();
    CommonScript* cmn = CommonScript::i();
    const int rosterSize = cmn && !cmn->uniquePlayers.empty()
                               ? static_cast<int>(cmn->uniquePlayers.size())
                               : CommonScript::ROSTER_SIZE;
    // The difficulty follows the present wins, so the result of the last match must be stored
    // before this is called.
    run.SetDifficulty(ZorudaRun::DifficultyForWins(run.Wins()));
    const int next = ZorudaRun::DrawOpponent(engine().random, rosterSize, run.CurrentOpponent());
    // Stored before it is shown: PlayButtonClicked takes the opponent from the run, not from the
    // badge.
    run.SetCurrentOpponent(next);
    ShowOpponent(next);
}

void Zoruda::PlayButtonClicked() {
    if (MenuAnimation()) return;
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    ZorudaRun run = Run();
    // The match is set up from the stored run, so it meets the opponent and difficulty settled at
    // the last flip. All of this has to be in CommonScript before LoadGame.
    cmn->difficulty = run.Difficulty();
    cmn->enemyID = run.CurrentOpponent();
    cmn->gameType = CommonScript::GAME_ZORUDA;
    cmn->activeCourt = engine().random.Range(0, 4);
    cmn->games = 2;
    cmn->sets = 2;
    // Counted as lost unless the match reports back: closing the app mid-match is a loss.
    DelayedCall::Call([] { Run().SetLastMatchStatus(LAST_MATCH_UNFINISHED); }, 1.0f);
    if (MenuController* menu = Menu()) menu->LoadGame();
}

// ---- after a match
// -------------------------------------------------------------------------------

Task Zoruda::CrossFadeIn(int index) {
    // A loss beyond the crosses on the screen, or an index of -1, simply shows no stamp.
    if (index < 0 || index >= static_cast<int>(lossCrosses.size())) co_return;
    Ref<GameObject> cross = lossCrosses[static_cast<std::size_t>(index)];
    if (!cross) co_return;
    cross->SetActive(true);
    BetterCG* cg = cross->GetComponent<BetterCG>();
    if (cg) cg->Fade(0.0f, 1.0f, 0.3f);
    // Stamped on: from twice its size down to its own in 0.3 s.
    for (float t = 0.0f; t < 0.3f && cross; t += engine().time.unscaledDeltaTime) {
        const float u = t / 0.3f;
        // Scale 2 at the start, 1.5 after 0.15 s, then close to 1; the line after the loop sets it
        // exactly. The loop also ends if the cross disappears during a wait.
        cross->transform().localScale = glm::vec3(2.0f - FlipCurve(u));
        co_await NextFrame();
    }
    if (cross) cross->transform().localScale = glm::vec3(1.0f);
}

Task Zoruda::LastMatchSequence() {
    ZorudaRun run = Run();
    int status = run.LastMatchStatus();
    // Nothing to replay, as on a plain visit from the menu.
    if (status == LAST_MATCH_NONE) {
        FromMenu() = true;
        co_return;
    }
    SetMenuAnimation(true);
    if (status == LAST_MATCH_LOST) {
        // The result is already counted in the store, so the screen is first set one step back and
        // the change is then played. With 2 losses stored, one cross shows and index 1 is stamped
        // on later; with 3 wins, the bar starts at 2.
        ShowLosses(run.Losses() - 1);
    } else if (status == LAST_MATCH_WON) {
        if (ZorudaProgressBar* bar = progressBar.get()) bar->SetProgressInstant(run.Wins() - 1);
        SetWinsText(std::to_string(std::max(run.Wins() - 1, 0)));
    }
    // The mark set when play began is still there, so the match never reported a result and the
    // loss is counted here. The status becomes LOST in the store as well, so another pass would
    // replay the loss but not add it again. From here on it is handled as an ordinary loss.
    const bool unfinished = status == LAST_MATCH_UNFINISHED;
    if (unfinished) {
        run.SetLastMatchStatus(LAST_MATCH_LOST);
        run.SetLosses(run.Losses() + 1);
        ShowLosses(run.Losses() - 1);
        status = LAST_MATCH_LOST;
    }
    if (status == LAST_MATCH_LOST) {
        co_await RealSeconds(unfinished ? 1.0 : 3.0);
        co_await CrossFadeIn(run.Losses() - 1);
        if (run.Losses() == ZorudaRun::MAX_LOSSES && run.Wins() >= 2) {
            ShowClaimBtn();
        } else if (run.Losses() == ZorudaRun::MAX_LOSSES) {
            co_await RealSeconds(1.0);
            // The stored run and the picture are reset between the two fades, so the player does
            // not see the parts jump.
            co_await WaitFor(Fade(zorudaCG, 1.0f, 0.0f, 1.0f));
            ResetEverything();
            co_await WaitFor(Fade(zorudaCG, 0.0f, 1.0f, 1.0f));
        } else {
            co_await RealSeconds(1.3);
            co_await OpponentFlip();
        }
    } else if (status == LAST_MATCH_WON) {
        // Waits 3 seconds when the screen opens straight after a match and 1 second when the
        // player comes from the menu.
        co_await RealSeconds(FromMenu() ? 1.0 : 3.0);
        const int wins = run.Wins();
        ZorudaProgressBar* bar = progressBar.get();
        if (bar) bar->SetProgress(wins);
        SetWinsText(std::to_string(wins));
        // At MAX_WINS the run is complete, so no further opponent is drawn.
        if (wins < ZorudaRun::MAX_WINS) {
            if (bar) co_await Until([bar] { return !bar->moving; });
            // Even win counts from 2 up get the longer pause before the flip: 4 wins wait 2.6 s, 3
            // wins wait 1 s.
            co_await RealSeconds(wins % 2 == 0 && wins >= 2 ? 2.6 : 1.0);
            co_await OpponentFlip();
        }
    }
    // Cleared at the end, so a win or a loss that lets the run go on stays on record until it has
    // been shown. The animation flag is dropped here too, after the flip has stored the next
    // opponent.
    Run().SetLastMatchStatus(LAST_MATCH_NONE);
    SetMenuAnimation(false);
    FromMenu() = true;
}

// ---- the claim
// -----------------------------------------------------------------------------------

void Zoruda::ShowClaimBtn() {
    SetActive(btnPlay, false);
    SetActive(btnClaim, true);
}

void Zoruda::ClaimClicked() {
    if (MenuAnimation()) return;
    // Hidden at once, so the button offers no second claim while the sequence runs.
    SetActive(btnClaim, false);
    StartCoroutine(ClaimSequence());
}

Task Zoruda::ProgressBarFlip() {
    // "ProgressBaroFlip": the bar turns over once and comes forward a little, in place.
    Ref<BetterCG> group = ProgressBarCG;
    if (!group) co_return;
    Transform& tr = group->gameObject().transform();
    // Taken once as the base of both phases; scaling the live value in each frame would compound.
    const glm::vec3 scale = tr.localScale;
    const float flip = 0.6f, grow = 0.5f;
    for (float t = 0.0f; t < flip && group; t += engine().time.unscaledDeltaTime) {
        // The height follows the size of a cosine: full at the start, flat at 0.3 s and full again
        // at 0.6 s.
        tr.localScale.y = scale.y * std::abs(std::cos(t / flip * 3.14159265f));
        co_await NextFrame();
    }
    for (float t = 0.0f; t <= grow && group; t += engine().time.unscaledDeltaTime) {
        // Sets the whole scale from the base, which also clears what the flip left in the height.
        // The bar ends about 6 per cent larger and stays so; ClaimSequence puts the old scale
        // back.
        tr.localScale = scale * (1.0f + 0.06f * FlipCurve(t / grow));
        co_await NextFrame();
    }
}

Task Zoruda::ClaimSequence() {
    CommonScript* cmn = CommonScript::i();
    SetMenuAnimation(true);
    // 1–2: the rest of the screen steps back; the bar comes forward.
    Fade(otherMainContentCG, 1.0f, 0.0f, 1.0f);
    Fade(btnInfo, 1.0f, 0.0f, 1.0f);
    co_await RealSeconds(0.8);
    glm::vec3 barPos{0.0f}, barScale{1.0f};
    // Read before ProgressBarFlip starts, because that leaves the bar enlarged and these values
    // are what it returns to at the end.
    if (BetterCG* g = ProgressBarCG.get()) {
        barPos = g->gameObject().transform().localPosition;
        barScale = g->gameObject().transform().localScale;
    }
    StartCoroutine(ProgressBarFlip());
    // The flip is not awaited; its 1.1 seconds fit well within this pause.
    co_await RealSeconds(3.0);
    // 3–4: the totals, and every paid tile confirmed in turn.
    co_await WaitFor(Fade(totalRewards, 0.0f, 1.0f, 1.0f));
    // Fixed here, while the tiles are still marked and the wins still stored, so the totals
    // counted up on screen are the amounts paid later.
    const int money = GetRewardMoney();
    const int bottles = GetRewardBottles();
    const int reached = GetReachedRewardsCount();
    // The count-up lasts 0.8 s per reached tile to match the pace of the loop below: three tiles
    // take 2.4 s.
    StartCoroutine(LerpText(money, bottles, 0.8f * static_cast<float>(reached)));
    if (ZorudaProgressBar* bar = progressBar.get())
        for (int k = 0; k < reached && k < static_cast<int>(bar->rewardObjects.size()); ++k) {
            // Started without waiting for its end; the pause sets the rhythm, so one tile may
            // still be moving when the next begins.
            if (ZorudaRewardObject* t = bar->rewardObjects[static_cast<std::size_t>(k)].get())
                StartCoroutine(t->ConfirmReward());
            co_await RealSeconds(0.8);
        }
    // 5–6: paid on the player's touch.
    Fade(tapToContinue, 0.0f, 1.0f, 1.0f);
    Engine* e = &engine();
    // Checks the state of the button or the touch, not a new press, so a finger already held down
    // counts as well.
    co_await Until([e] { return e->input.GetMouseButton(0) || e->input.touchCount() > 0; });
    if (CommonScript::menuSounds() && cmn) UIAudioManager::Instance().Play(cmn->sndClick, 1.0f);
    if (cmn) {
        // Nothing is credited before the touch, and the run is still stored as active up to this
        // point. A claim broken off earlier therefore keeps its wins.
        cmn->EarnMoney(money);
        cmn->bigBottle += bottles;
        cmn->SaveBoost();
    }
    ZorudaRun run = Run();
    // Follows the payment directly, with no wait in between, so a paid run is not left open to
    // another claim.
    run.SetActivated(false);
    run.SetWins(0);
    run.SetLosses(0);
    co_await WaitFor(Fade(totalRewards, 1.0f, 0.0f, 0.5f));
    // 7–9: back to a screen without a run.
    Fade(tapToContinue, 1.0f, 0.0f, 0.5f);
    co_await RealSeconds(1.0);
    // Both fades start now and their handles are awaited afterwards, so together they take 1.5 s
    // and not 3.
    TaskHandle barOut = Fade(ProgressBarCG, 1.0f, 0.0f, 1.5f);
    TaskHandle rewardsOut = Fade(RewardsCG, 1.0f, 0.0f, 1.5f);
    co_await WaitFor(barOut);
    co_await WaitFor(rewardsOut);
    // The whole screen is made invisible while the bar goes back to its place and the texts and
    // buttons change; the fades below bring it back.
    SetAlpha(zorudaCG, 0.0f);
    if (BetterCG* g = ProgressBarCG.get()) {
        g->gameObject().transform().localPosition = barPos;
        g->gameObject().transform().localScale = barScale;
    }
    if (ZorudaProgressBar* bar = progressBar.get()) bar->ResetProgress();
    SetWinsText("-");
    ShowLosses(0);
    ShowNoOpponent();
    SetActive(btnActivate, true);
    SetActive(btnClaim, false);
    SetActive(btnPlay, false);
    // RewardsCG is left out on purpose: a screen without a run shows no rewards.
    for (const Ref<BetterCG>* g :
         {&ProgressBarCG, &TitleCG, &zorudaCG, &otherMainContentCG, &btnInfo})
        Fade(*g, 0.0f, 1.0f, 1.0f);
    // Clicks are allowed again 0.2 s before these fades are complete.
    co_await RealSeconds(0.8);
    SetMenuAnimation(false);
}

Task Zoruda::LerpText(int money, int bottles, float seconds) {
    // Settled once at the start, so a change of the sound setting during the count does not leave
    // the loop playing without its stop.
    const bool sound = CommonScript::menuSounds() && audioSourceCounting;
    if (sound) {
        AudioSource* src = audioSourceCounting.get();
        src->clip = clipMoneyCounting;
        src->loop = true;
        // Starts silent and is faded up to a quarter of full volume. The count begins only after
        // that fade.
        src->volume = 0.0f;
        src->Play();
        co_await FadeAudioSourceVolume(0.0f, 0.25f);
    }
    auto show = [this](std::int64_t m, std::int64_t b) {
        if (Label* l = totalRewardsMoney.get()) l->SetText(TotalText(m));
        if (Label* l = totalRewardsBottles.get()) l->SetText(TotalText(b));
    };
    // With no reached tile seconds is 0, the loop is skipped and nothing is divided by 0.
    for (float t = 0.0f; t < seconds; t += engine().time.unscaledDeltaTime) {
        show(static_cast<std::int64_t>(money * t / seconds),
             static_cast<std::int64_t>(bottles * t / seconds));
        co_await NextFrame();
    }
    // The loop ends before the full amount and its fractions are cut off, so the exact totals are
    // written last.
    show(money, bottles);
    // The source is tested again because it may have gone during the waits.
    if (sound && audioSourceCounting) {
        co_await FadeAudioSourceVolume(audioSourceCounting->volume, 0.0f);
        if (AudioSource* src = audioSourceCounting.get()) src->Stop();
    }
}

Task Zoruda::FadeAudioSourceVolume(float start, float end) {
    Ref<AudioSource> source = audioSourceCounting;
    if (!source) co_return;
    source->volume = start;
    bool first = true;
    while (source) {
        const float v = source->volume;
        // Each step covers a share of what is left, so the end is snapped to once within 0.1. From
        // 0 to 0.25 at 60 frames a second, that happens after six steps. The first flag grants one
        // step even when start and end are already that close, unless they are equal.
        if (v == end || (!first && std::abs(v - end) < 0.1f)) {
            source->volume = end;
            break;
        }
        source->volume = v + (end - v) * 10.0f * engine().time.unscaledDeltaTime;
        first = false;
        co_await NextFrame();
    }
}

}  // namespace sk
