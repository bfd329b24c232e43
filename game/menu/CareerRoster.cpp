/*
 * Shows the draw of the active cup as a strip with one badge per round, and starts its match.
 * OnEnable leaves early without a valid cup; otherwise it gets the pictures, has Refresh lay
 * everything out transparent, and starts Intro to fade it in step by step. Refresh sets
 * tournamentProgress, matchTier and lead_ before it calls RebuildBadges and StripX, which depend
 * on them. Scrolling stays off until ShowScroll has finished. StartGame passes the cup's choices
 * to CommonScript before the menu loads the game.
 */
#include "game/menu/CareerRoster.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/actors/PlayerBadge.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/CareerPictures.h"
#include "game/menu/CareerRules.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/BetterCG.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

// Badges are this far apart on the strip; the first one's middle sits 350 from its start.
constexpr float kBadgeStep = 470.0f;
constexpr int kMaxBadges = 20;

std::string Text(const std::string& key) {
    return LocalizationManager::i().GetText(key);
}

// Works in place and goes on after the inserted text, so what must not be empty but with may
// contain it.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void FadeIn(const Ref<BetterCG>& g, float dur) {
    if (BetterCG* b = g.get()) b->Fade(0.0f, 1.0f, dur);
}
void FadeOut(const Ref<BetterCG>& g, float dur) {
    if (BetterCG* b = g.get()) b->Fade(1.0f, 0.0f, dur);
}
void SetAlpha(const Ref<BetterCG>& g, float a) {
    if (BetterCG* b = g.get()) b->SetAlpha(a);
}

const ScreenClass<CareerRoster> kCareerRosterClass{"CareerRoster"};
const ScreenClass<RosterBadge> kRosterBadgeClass{"RosterBadge"};

}  // namespace

const ScreenBinding<RosterBadge> RosterBadge::kBinding{
    Field<RosterBadge, Ref<Image>>("sprBadge", &RosterBadge::sprBadge),
    Field<RosterBadge, Ref<Image>>("sprPlayer", &RosterBadge::sprPlayer),
    Field<RosterBadge, Ref<Label>>("txtName", &RosterBadge::txtName),
    Field<RosterBadge, Ref<Image>>("light", &RosterBadge::light),
};

// The operations "NextClicked" and "PrevClicked" run ShowNextRound and ShowPreviousRound. The
// methods that bear those names are tied to the arrows' press in Awake instead.
const ScreenBinding<CareerRoster> CareerRoster::kBinding{
    Field("alphaTitle", &CareerRoster::alphaTitle),
    Field("alphaButtons", &CareerRoster::alphaButtons),
    Field("alphaBtnNext", &CareerRoster::alphaBtnNext),
    Field("alphaBtnPrev", &CareerRoster::alphaBtnPrev),
    Field("txtGoal", &CareerRoster::txtGoal),
    Field("txtCupTitle1", &CareerRoster::txtCupTitle1),
    Field("txtCupTitle2", &CareerRoster::txtCupTitle2),
    Field("scrollRect", &CareerRoster::scrollRect),
    Field("btnNext", &CareerRoster::btnNext),
    Field("btnPrev", &CareerRoster::btnPrev),
    Op("StartGame", &CareerRoster::StartGame),
    Op("NextClicked", &CareerRoster::ShowNextRound),
    Op("PrevClicked", &CareerRoster::ShowPreviousRound),
};

void CareerRoster::Awake() {
    if (ScrollRect* s = scrollRect.get()) scrollContent = s->content;
    // The arrows' press and release mark them held.
    if (GameObject* g = btnNext.get())
        if (Button* b = g->GetComponent<Button>()) {
            // The listeners hold a Ref and check it on each call, so a press that comes after the
            // roster has gone does nothing.
            Ref<CareerRoster> self(this);
            b->onPointerDown.AddListener([self] {
                if (CareerRoster* r = self.get()) r->NextClicked();
            });
            b->onPointerUp.AddListener([self] {
                if (CareerRoster* r = self.get()) r->NextReleased();
            });
        }
    if (GameObject* g = btnPrev.get())
        if (Button* b = g->GetComponent<Button>()) {
            Ref<CareerRoster> self(this);
            b->onPointerDown.AddListener([self] {
                if (CareerRoster* r = self.get()) r->PrevClicked();
            });
            b->onPointerUp.AddListener([self] {
                if (CareerRoster* r = self.get()) r->PrevReleased();
            });
        }
}

// Gives 0 when the strip or its parent is missing, and lead_ then becomes 0 too.
float CareerRoster::StripParentWidth() const {
    const RectTransform* strip = scrollContent.get();
    const RectTransform* parent = strip ? strip->parentRect() : nullptr;
    return parent ? parent->rect().width : 0.0f;
}

void CareerRoster::OnEnable() {
    CommonScript* cmn = CommonScript::i();
    // Refresh uses the cup as an index without checking it again, so a bad one has to stop here.
    if (!cmn || cmn->activeCup < 0 || cmn->activeCup >= CommonScript::CUP_COUNT) return;
    // The reminder is set on the first valid showing only; later showings of the same roster leave
    // it alone.
    if (!remindersSet_) {
        remindersSet_ = true;
        menuController = MenuController::i();
        const int cup = cmn->activeCup;
        std::string text = Text("NOTIF_CUP");
        // A cup with an empty location key puts its own title into the text instead.
        const char* location = CareerRules::LocationKey(cup);
        ReplaceAll(text, "[X]",
                   *location ? Text(location) : cmn->cupData[static_cast<std::size_t>(cup)].Title);
        // The pending match reminder is cancelled first, so the new one replaces it rather than
        // joining it.
        cmn->CancelNotification(CommonScript::NOTIF_MATCH);
        cmn->ScheduleNotification(CommonScript::NOTIF_MATCH, engine().clock.Now(), text,
                                  "NOTIF_MATCH");
    }
    if (playerSprites.empty()) {
        if (MenuController* m = MenuController::i()) {
            // Filling the menu root first means the lists copied below are complete, and both
            // share the same sprites.
            CareerPictures::Fill(engine(), *m);
            playerSprites = m->playerSprites;
            playerSprite_silhouette = m->playerSprite_silhouette;
            badgeSprites = m->badgeSprites;
        } else {
            // Without a menu root the same pictures are fetched directly. The extra zero keeps two
            // digits: 7 gives "portrait_07" and 12 gives "portrait_12".
            for (int k = 0; k < CommonScript::ROSTER_SIZE; ++k)
                playerSprites.push_back(CareerPictures::Get(
                    engine(),
                    std::string(k < 10 ? "portrait_0" : "portrait_") + std::to_string(k)));
            playerSprite_silhouette = CareerPictures::Get(engine(), "portrait_silhouette");
            for (int k = 0; k < 6; ++k)
                badgeSprites.push_back(CareerPictures::Get(engine(), "badge_" + std::to_string(k)));
        }
    }
    // Refresh sets the parts transparent and Intro fades them in, so the order cannot be swapped.
    Refresh();
    StartCoroutine(Intro());
}

// Needs CommonScript and a valid activeCup, both checked by OnEnable.
void CareerRoster::Refresh() {
    CommonScript* cmn = CommonScript::i();
    const int cup = cmn->activeCup;
    const CupData& data = cmn->cupData[static_cast<std::size_t>(cup)];
    const bool slam = CareerRules::IsSlam(cup);

    transform().localScale = glm::vec3(1.0f);
    if (RectTransform* strip = scrollContent.get()) {
        // ShowScroll looks for this same BetterCG to fade the strip in, so one is added where the
        // layout has none.
        BetterCG* g = strip->GetComponent<BetterCG>();
        if (!g) g = &strip->gameObject().AddComponent<BetterCG>();
        g->SetAlpha(0.0f);
    }

    if (Label* goal = txtGoal.get()) {
        if (slam) {
            goal->SetText(Text("COMPLETE_TOURNAMENT") + "\n" + Text("ELIMINATION"));
        } else {
            std::string text = Text("WIN_ALL_MATCHES");
            ReplaceAll(text, "[X]", "5");
            goal->SetText(text);
        }
    }
    matchTier.clear();
    // Indexed by round: the hidden badges and the second title line take their names from here.
    for (const char* key : CareerRules::RoundKeys(slam)) matchTier.push_back(Text(key));

    EnableScroll(false);
    // Kept within the rounds because it serves as an index below: with 5 rounds, a PlayStatus of 5
    // becomes 4 and a negative one becomes 0.
    tournamentProgress = std::clamp(data.PlayStatus, 0, CareerRules::Rounds(slam) - 1);
    // Room before the first badge and after the last, so the strip's edges never pull a
    // round off the middle of the view.
    lead_ = std::max(0.0f, StripParentWidth() * 0.5f - 350.0f);
    // StripX subtracts lead_, so that had to be set first. A parent 1600 wide gives a lead of 800
    // - 350 = 450; one of 700 or less gives none.
    MoveStripTo(StripX(tournamentProgress));

    // Comes before the shading below, which works on the new badges.
    RebuildBadges(cup, slam);

    SetAlpha(alphaTitle, 0.0f);
    SetAlpha(alphaButtons, 0.0f);
    SetAlpha(alphaBtnNext, 0.0f);
    SetAlpha(alphaBtnPrev, 0.0f);
    for (int r = 0; r < static_cast<int>(playerBadge.size()); ++r)
        if (PlayerBadge* b = playerBadge[static_cast<std::size_t>(r)].get())
            b->ToggleShade(CareerRules::RoundWon(r, tournamentProgress));
    // Only the badge of the round to be played runs the mask animation.
    if (tournamentProgress < static_cast<int>(playerBadge.size()))
        if (PlayerBadge* b = playerBadge[static_cast<std::size_t>(tournamentProgress)].get())
            b->StartCoroutine(b->AnimateMask());
    moveLeft = moveRight = false;

    const std::string round = matchTier[static_cast<std::size_t>(tournamentProgress)];
    // The two labels read as one line, so this one ends in a dash and the round follows in the
    // other. A slam has its title before the words "GRAND_SLAM", a cup after "LOCAL_CUP".
    if (Label* t = txtCupTitle1.get())
        t->SetText(slam ? data.Title + " " + Text("GRAND_SLAM") + " - "
                        : Text("LOCAL_CUP") + " " + data.Title + " - ");
    if (Label* t = txtCupTitle2.get()) t->SetText("<b>" + round + "</b>");
}

void CareerRoster::RebuildBadges(int cup, bool slam) {
    (void)cup;
    CommonScript* cmn = CommonScript::i();
    for (std::size_t k = 0; k < playerBadge.size() && k < kMaxBadges; ++k)
        if (PlayerBadge* b = playerBadge[k].get()) {
            // Switched off before Destroy, so the old badge is out of sight even if its removal
            // takes effect later.
            b->gameObject().SetActive(false);
            engine().Destroy(&b->gameObject());
        }
    playerBadge.clear();
    RectTransform* strip = scrollContent.get();
    if (!strip) return;
    const int rounds = CareerRules::Rounds(slam);
    const RectTransform* view = strip->parentRect();
    // Leaves lead_ plus 350 on either side of the outer badges' middles. With a lead of 450 and 5
    // rounds the width is 900 + 700 + 1880 = 3480; the first middle is at 800 and the last at
    // 2680, again 800 from the end.
    strip->sizeDelta = {2.0f * lead_ + 700.0f + kBadgeStep * static_cast<float>(rounds - 1),
                        view ? view->rect().height : strip->sizeDelta.y};
    for (int r = 0; r < rounds; ++r) {
        RosterBadge& badge =
            LoadScreen<RosterBadge>(engine(), strip->gameObject(), playerBadgePrefab);
        badge.transform().localScale = glm::vec3(1.0f);
        // Along the strip's middle, 470 apart, the first one's middle 350 from its start.
        if (auto* rt = badge.GetComponent<RectTransform>()) {
            // Anchored to the strip's left edge at half height, so the x below counts from the
            // strip's start.
            rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {lead_ + 350.0f + kBadgeStep * static_cast<float>(r), 0.0f};
        }
        // A round still hidden gets id -1 and shows the round's name in place of a player.
        if (CareerRules::RoundHidden(r, tournamentProgress)) {
            badge.SetValues(r, -1, matchTier[static_cast<std::size_t>(r)], "");
        } else {
            // The opponents of the draw are saved by round as "rosterID0", "rosterID1" and so on.
            // A number outside the player list is treated as no player: id -1 and empty names.
            const int id = engine().store().GetInt("rosterID" + std::to_string(r));
            const PlayerData* p = id >= 0 && id < static_cast<int>(cmn->uniquePlayers.size())
                                      ? &cmn->uniquePlayers[static_cast<std::size_t>(id)]
                                      : nullptr;
            badge.SetValues(r, p ? id : -1, p ? p->forename : "", p ? p->surename : "");
        }
        // Added in round order, since Refresh finds a round's badge by its index and ShowNextRound
        // takes the last round from the list's size.
        playerBadge.emplace_back(&badge);
    }
}

float CareerRoster::StripX(int round) const {
    // The badges sit lead_ further along the strip, so the strip must go that much further left to
    // bring a round to the same place.
    return CareerRules::DrawStripX(StripParentWidth(), round) - lead_;
}

void CareerRoster::MoveStripTo(float x) {
    stripTargetX_ = x;
    if (RectTransform* strip = scrollContent.get()) strip->anchoredPosition.x = x;
}

void CareerRoster::EnableScroll(bool on) {
    if (ScrollRect* s = scrollRect.get()) {
        s->SetEnabled(on);
        // Starts at 1 and falls to 0.1 when Elasticity ends, 4 real seconds after scrolling is
        // switched on.
        s->elasticity = 1.0f;
        if (on) StartCoroutine(Elasticity());
    }
}

Task CareerRoster::Elasticity() {
    co_await RealSeconds(4.0);
    // Looked up after the wait, as the scroll view may have gone in the meantime.
    if (ScrollRect* s = scrollRect.get()) s->elasticity = 0.1f;
}

// The draw's intro: title, then the badges and arrows, then the start button.
Task CareerRoster::Intro() {
    co_await RealSeconds(0.1);
    ShowTitle(0.4f);
    co_await RealSeconds(0.2);
    // Started as a coroutine of its own and not awaited, so the buttons do not wait for the strip.
    // The title starts at 0.1 seconds, the strip at 0.3 and the buttons at 0.8.
    StartCoroutine(ShowScroll());
    co_await RealSeconds(0.5);
    ShowButtons(0.4f);
}

void CareerRoster::ShowTitle(float dur) {
    FadeIn(alphaTitle, dur);
}
void CareerRoster::ShowButtons(float dur) {
    FadeIn(alphaButtons, dur);
}
void CareerRoster::ShowBtnNext(float dur) {
    FadeIn(alphaBtnNext, dur);
}
void CareerRoster::ShowBtnPrev(float dur) {
    FadeIn(alphaBtnPrev, dur);
}
void CareerRoster::HideBtnNext(float dur) {
    FadeOut(alphaBtnNext, dur);
}
void CareerRoster::HideBtnPrev(float dur) {
    FadeOut(alphaBtnPrev, dur);
}

// Fades in the arrows and the strip together, waits for the strip's fade, and allows scrolling one
// real second after it.
Task CareerRoster::ShowScroll() {
    ShowBtnNext(0.3f);
    ShowBtnPrev(0.3f);
    if (RectTransform* strip = scrollContent.get())
        if (BetterCG* g = strip->GetComponent<BetterCG>())
            co_await WaitFor(g->Fade(0.0f, 1.0f, 0.5f, 0.2f));
    co_await RealSeconds(1.0);
    EnableScroll(true);
}

void CareerRoster::ShowNextRound() {
    if (RectTransform* strip = scrollContent.get()) {
        // The strip moves left to show later rounds, so the last round has the smallest x and max
        // stops the step there. From -1000 with the last at -1200, a step would reach -1470 and is
        // held at -1200.
        const float last = StripX(static_cast<int>(playerBadge.size()) - 1);
        strip->anchoredPosition.x = std::max(last, strip->anchoredPosition.x - kBadgeStep);
    }
}

void CareerRoster::ShowPreviousRound() {
    if (RectTransform* strip = scrollContent.get()) {
        const float first = StripX(0);
        // The mirror of ShowNextRound: the first round has the largest x, so min holds the strip
        // there.
        strip->anchoredPosition.x = std::min(first, strip->anchoredPosition.x + kBadgeStep);
    }
}

void CareerRoster::StartGame() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn || cmn->activeCup < 0) return;
    // Saved in the store as well as used from CommonScript below.
    engine().store().SetInt("activeCup", cmn->activeCup);
    cmn->gameType = CommonScript::GAME_CAREER;
    cmn->activeCourt = cmn->cupData[static_cast<std::size_t>(cmn->activeCup)].CourtType;
    // Comes last, so that the game type and the court are set when loading begins.
    if (MenuController* m = MenuController::i()) m->LoadGame();
}

}  // namespace sk
