// The menu root's career operations: building the cup cards, opening the career on the right
// page, the tier and slam unlocks with their animations, the lock banner and the page dots.
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/CareerButtons.h"
#include "game/menu/CareerPictures.h"
#include "game/menu/CareerRules.h"
#include "game/menu/MenuController.h"
#include "game/menu/ScriptCup.h"
#include "game/state/CommonScript.h"
#include "game/ui/BetterCG.h"
#include "game/ui/CriticalAspectRatioScaler.h"
#include "game/ui/DelayedCall.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

using CareerRules::Unlock;

// Cup ids double as positions in the card list, because InitCareer appends the twelve tier cards
// before the slams. An id of -1 or one past the end gives null, so callers test the pointer and
// not the index.
ScriptCup* Card(const std::vector<Ref<ScriptCup>>& cards, int index) {
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<std::size_t>(index)].get();
}

// Marks in the store that a cup's celebration has already played; id 5 gives
// "CupCardPlayedCompletedAnimation_5". Changing the text would make old celebrations play again.
std::string CompletedKey(int id) {
    return "CupCardPlayedCompletedAnimation_" + std::to_string(id);
}

// Adds a fader on first use, so the result is null only when the object itself is null.
BetterCG* Fader(GameObject* g) {
    if (!g) return nullptr;
    BetterCG* f = g->GetComponent<BetterCG>();
    return f ? f : &g->AddComponent<BetterCG>();
}

}  // namespace

// ---- building --------------------------------------------------------------------------------

void MenuController::InitCareer() {
    CommonScript* cmn = CommonScript::i();
    CareerPictures::Fill(engine(), *this);
    // The career layout hands over its parts (the holders of the cards and the banner).
    if (GameObject* pages = careerBtns.get())
        if (CareerButtons* b = pages->GetComponent<CareerButtons>()) b->HandOverParts(*this);
    // Pictures and layout parts are set again on each call, but the cards are built once. A filled
    // list ends the method here, so a repeated call adds no duplicates. The parts must be handed
    // over before this point, because the holders are read just below.
    if (!cmn || !scriptCup.empty()) return;

    GameObject* holder = cupParent.get();
    for (int tier = 0; tier < 3 && holder; ++tier) {
        // A row per tier under the holder; without rows the cards go straight under it.
        GameObject* row = holder;
        if (tier < static_cast<int>(holder->children().size()))
            row = holder->children()[static_cast<std::size_t>(tier)].get();
        for (int j = 0; j < 4; ++j) {
            // Four cups per tier: tier 2, j 1 is cup 9. The unlock sequences rely on the same
            // numbering.
            const int k = 4 * tier + j;
            ScriptCup& card = LoadScreen<ScriptCup>(engine(), *row, "ui/" + cupCardTemplate);
            card.gameObject().name = "cup" + std::to_string(k);
            scriptCup.emplace_back(&card);
            card.UpdateValues(cmn->cupData[static_cast<std::size_t>(k)], k);
        }
    }
    if (GameObject* slams = slamParent.get()) {
        int k = CareerRules::FIRST_SLAM;
        // Slam cards already stand in the layout, so they are collected instead of loaded. The id
        // advances only for children that carry a ScriptCup, so a decoration between them uses up
        // no id, and the check against CUP_COUNT keeps surplus children from reading past the cup
        // data.
        for (const auto& child : slams->children()) {
            if (k >= CareerRules::CUP_COUNT) break;
            ScriptCup* card = child->GetComponent<ScriptCup>();
            if (!card) continue;
            card->slam = true;
            scriptCup.emplace_back(card);
            card->UpdateValues(cmn->cupData[static_cast<std::size_t>(k)], k);
            ++k;
        }
    }
    // A negative tier means that no tier is locked any more. Otherwise the banner is only placed
    // here; ShowCareer writes its text.
    if (cmn->GetLockedCupTier() < 0) {
        if (GameObject* b = careerLockBanner.get()) b->SetActive(false);
    } else {
        PositionCareerLockBanner();
    }
}

// ---- queries ---------------------------------------------------------------------------------

int MenuController::GetFinishedCups(int _tier) const {
    CommonScript* cmn = CommonScript::i();
    // Tiers 0 to 2 are the cup rows and 3 stands for the slams, as GetFinishedSlams uses it. Any
    // other tier, or missing game state, counts as zero finished cups.
    if (!cmn || _tier < 0 || _tier > 3) return 0;
    return CareerRules::FinishedCups(cmn->cupData, _tier);
}

int MenuController::GetFinishedSlams() const {
    return GetFinishedCups(3);
}

// ---- refreshing and opening ------------------------------------------------------------------

void MenuController::UpdateCareerMenu() {
    CommonScript* cmn = CommonScript::i();
    // Lowered here and raised again below only if a celebration starts. ShowCareer hands the
    // result to ChooseUnlock, so this refresh has to come before that choice.
    uiAnimation = false;
    // Emptied before the cards refresh and read after it, so the list holds only ids reported
    // during this refresh.
    completedCupsIDS.clear();
    if (!cmn) return;
    if (scriptCup.empty()) InitCareer();
    for (int k = 0; k < static_cast<int>(scriptCup.size()); ++k)
        if (ScriptCup* card = Card(scriptCup, k))
            card->UpdateValues(cmn->cupData[static_cast<std::size_t>(k)], k);
    KeyValueStore& store = engine().store();
    // The loop runs over a copy, so a change to the list while celebrations start cannot
    // invalidate it.
    for (int id : std::vector<int>(completedCupsIDS)) {
        ScriptCup* card = Card(scriptCup, id);
        if (!card) continue;
        if (store.HasKey(CompletedKey(id))) {
            card->SetCompletedGraphics();
            continue;
        }
        // Stored before the animation runs, so leaving the page halfway does not replay it next
        // time; the card then goes straight to its completed look.
        store.SetInt(CompletedKey(id), 1);
        uiAnimation = true;
        // Only ever raised here. ShowCareer clears it before the refresh, and CupAnimationEnded
        // uses it up once the celebration is over.
        if (CareerRules::MoveToSlamsAfter(cmn->cupData, id)) moveToSlams = true;
        // Run by the menu root, so it waits while the card is still hidden.
        StartCoroutine(card->PlayCompletedAnimation());
    }
    if (cmn->GetLockedCupTier() < 0) {
        if (GameObject* b = careerLockBanner.get()) b->SetActive(false);
    } else {
        PositionCareerLockBanner();
    }
}

// Opens the roster when the store names an active cup, otherwise the career pages. In the second
// case it refreshes the cards, picks the page to land on and then starts the unlock that is due,
// if there is one.
void MenuController::ShowCareer(bool fromMenu) {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    KeyValueStore& store = engine().store();
    const int lastCupPlayedID = store.GetInt("lastCupPlayedID", -1);
    // Must be cleared before UpdateCareerMenu, which may raise it again for a cup celebrated
    // during this opening.
    moveToSlams = false;
    const bool cupInProgress = store.GetInt("activeCup", -1) >= 0;
    // The pages come up before the cards refresh, so a celebration plays where it is seen.
    if (!cupInProgress) Show(careerBtns, true);
    UpdateCareerMenu();

    if (cupInProgress) {
        ShowCareerRoster();
    } else {
        const int lockedTier = cmn->GetLockedCupTier();
        if (lockedTier >= 0)
            if (Label* t = txtCareerLockBanner.get())
                t->SetText(CareerRules::LockBannerText(
                    LocalizationManager::i().GetText("WIN_CUP_UNLOCK"), lockedTier));
        if (GameObject* pages = careerBtns.get()) {
            // The pages go back to their left edge to agree with careerPage, which is reset to 0
            // below.
            if (auto* rt = pages->GetComponent<RectTransform>()) rt->anchoredPosition.x = 0.0f;
            pages->SetActive(true);
        }
        careerPage = 0;
        Show(careerScroll, true);
        SetMode(MODE_CAREER);

        CareerButtons* scroller = CareerButtons::Instance();
        const CareerRules::Page page =
            CareerRules::ChoosePage(cmn->cupData, fromMenu, lastCupPlayedID);
        if (page == CareerRules::Page::SlamsNow) {
            if (scroller) scroller->JumpToScreen(1, true);
        } else {
            if (page == CareerRules::Page::GlideToSlams && careerPage == 0) {
                if (scroller) {
                    // The scroll lock outlasts the two-second wait by half a second, so the player
                    // cannot swipe away before the glide has begun.
                    scroller->DisableScrollForSeconds(2.5f);
                    scroller->JumpToScreen(0, true);
                }
                // The menu is passed as a parameter and not captured: parameters are copied into
                // the coroutine's frame, while captures would die with the temporary lambda at the
                // first wait. The scroller is looked up again afterwards because it may have gone
                // by then.
                StartCoroutine([](MenuController* self) -> Task {
                    co_await Seconds(2.0);
                    if (CareerButtons* s = CareerButtons::Instance()) s->JumpToScreen(1, false);
                    (void)self;
                }(this));
            } else if (scroller) {
                scroller->JumpToScreen(0, true);
            }
            if (CareerRules::OpenFirstSlamFromMenu(cmn->cupData, fromMenu)) {
                if (ScriptCup* slam12 = Card(scriptCup, CareerRules::FIRST_SLAM))
                    slam12->UnlockSlam();
                if (scroller) scroller->JumpToScreen(1, false);
            }
        }

        // One value comes back, so at most one branch below runs. SlamOf is negative for anything
        // that is not a slam, which lets the tier unlocks fall through to the later tests.
        const Unlock unlock = CareerRules::ChooseUnlock(cmn->cupData, uiAnimation);
        if (const int slam = CareerRules::SlamOf(unlock); slam >= 0) {
            if (ScriptCup* card = Card(scriptCup, slam)) card->UnlockSlam();
            if (unlock == Unlock::Slam12 && scroller) scroller->JumpToScreen(1, false);
        } else if (unlock == Unlock::Tier2) {
            StartCoroutine(UnlockTier(2));
        } else if (unlock == Unlock::Tier1) {
            StartCoroutine(UnlockTier(1));
        } else if (unlock == Unlock::Tier0) {
            StartCoroutine(UnlockTier0());
        }
    }
    Show(menuBtns, false);
    ShowBack(true);
}

void MenuController::ShowCareerRoster() {
    Show(careerBtns, false);
    Show(careerScroll, false);
    Show(careerRoster, true);
    ShowBack(true);
    SetMode(MODE_CAREER_ROSTER);
}

// ---- unlock sequences ------------------------------------------------------------------------

Task MenuController::UnlockTier0() {
    CommonScript* cmn = CommonScript::i();
    // Also stops a repeated run: the first one clears the lock before its first wait, so a later
    // one finds cup 0 open and ends.
    if (!cmn || !cmn->cupData[0].Locked) co_return;
    uiAnimation = true;
    Show(careerLockBanner, false);
    for (int k = 0; k < 4; ++k) cmn->cupData[static_cast<std::size_t>(k)].Locked = false;
    // Saved before any animation, so quitting during the sequence still leaves the cups open.
    cmn->SaveCupData();
    co_await RealSeconds(0.5);

    for (int k = 0; k < 4; ++k)
        if (ScriptCup* card = Card(scriptCup, k)) {
            // The card holds its own copy of the cup data, so unlocking the shared data alone
            // would leave the card locked.
            card->cupData.Locked = false;
            card->locked = false;
            card->PlayUnlockAnimation();
        }
    UpdateLockBanner();
    const ScriptCup* first = Card(scriptCup, 0);
    // All four cards start in the same frame, so the length of one covers the row. Without a card
    // the wait is zero.
    co_await RealSeconds(first ? first->UnlockAnimationLength() : 0.0f);
    uiAnimation = false;
}

Task MenuController::UnlockTier(int _tier) {
    CommonScript* cmn = CommonScript::i();
    if (!cmn || _tier < 0 || _tier > 2) co_return;
    // Raised before the first wait, so the menu counts as animating even while the rating prompt
    // is still open.
    uiAnimation = true;
    co_await Until([this] {
        const GameObject* rating = rateUs.get();
        return !rating || !rating->activeInHierarchy();
    });
    co_await RealSeconds(0.4);

    const int first = 4 * _tier;
    // Checked after the waits, since the tier may have been opened in the meantime. The flag has
    // to be lowered on this way out too, or the menu would stay marked as animating.
    if (!cmn->cupData[static_cast<std::size_t>(first)].Locked) {
        uiAnimation = false;
        co_return;
    }
    Show(careerLockBanner, _tier > 0);
    for (int k = first; k < first + 4; ++k)
        cmn->cupData[static_cast<std::size_t>(k)].Locked = false;
    cmn->SaveCupData();
    co_await RealSeconds(0.5);

    // The banner lifts off its row and fades in a quarter of a second.
    BetterCG* banner = Fader(careerLockBanner.get());
    float elapsed = 0.0f;
    // The fader is fetched again each frame because the banner may disappear during a wait.
    // Elapsed grows at four times real time: a 0.05 s frame adds 0.2, so alpha runs 0.8, 0.6 and
    // so on, reaching zero after about five frames. Unscaled time keeps it moving while the game
    // is paused. Tier 0 skips the loop, its banner being hidden already.
    while (_tier > 0 && (banner = Fader(careerLockBanner.get())) && banner->alpha() > 0.0f) {
        const float dt = time().unscaledDeltaTime;
        elapsed += 4.0f * dt;
        banner->SetAlpha(std::max(0.0f, 1.0f - elapsed));
        if (auto* rt = banner->GetComponent<RectTransform>()) rt->anchoredPosition.y += 2.0f * dt;
        co_await NextFrame();
    }

    for (int k = first; k < first + 4; ++k)
        if (ScriptCup* card = Card(scriptCup, k)) {
            card->cupData.Locked = false;
            card->locked = false;
            card->PlayUnlockAnimation();
        }
    UpdateLockBanner();
    const ScriptCup* card0 = Card(scriptCup, 0);
    co_await RealSeconds(card0 ? card0->UnlockAnimationLength() : 0.0f);
    uiAnimation = false;
}

// Lowers the animation flag and, if the celebrated cup was one that leads on to the slams, scrolls
// there and unlocks the first slam a second later. Nothing more happens when that slam is already
// open.
void MenuController::CupAnimationEnded() {
    uiAnimation = false;
    CommonScript* cmn = CommonScript::i();
    if (!moveToSlams || !cmn || !cmn->cupData[CareerRules::FIRST_SLAM].Locked) return;
    if (CareerButtons* scroller = CareerButtons::Instance()) {
        scroller->DisableScrollForSeconds(2.0f);
        // Cleared on both paths, so one celebration causes a single move.
        moveToSlams = false;
        scroller->JumpToScreen(1, false);
    } else {
        moveToSlams = false;
    }
    // The delayed call keeps a Ref and tests it when it fires, since the card may be gone by then.
    // One second falls inside the two-second scroll lock.
    Ref<ScriptCup> slam12 = Card(scriptCup, CareerRules::FIRST_SLAM);
    DelayedCall::Call(
        [slam12] {
            if (ScriptCup* card = slam12.get()) card->UnlockSlam();
        },
        1.0f);
}

// ---- banner and dots -------------------------------------------------------------------------

void MenuController::PositionCareerLockBanner() {
    CommonScript* cmn = CommonScript::i();
    GameObject* banner = careerLockBanner.get();
    if (!cmn || !banner) return;
    const int tier = cmn->GetLockedCupTier();
    if (tier < 0) return;
    // The scaler runs first, so the box and the scale read below are up to date.
    if (RectTransform* holder = cupButtons.get())
        if (auto* scaler = holder->GetComponent<CriticalAspectRatioScaler>()) scaler->Resize();
    auto* rt = banner->GetComponent<RectTransform>();
    if (!rt) return;
    // Over the locked tier's row. The three rows share the holder's height, so the row pitch
    // comes from the holder's box even while the page is hidden and not laid out yet.
    if (GameObject* holder = cupParent.get())
        if (auto* box = holder->GetComponent<RectTransform>()) {
            const auto* rows = holder->GetComponent<VerticalLayoutGroup>();
            const float gap = rows ? rows->spacing : 0.0f;
            // Three rows and two gaps fill the height, so adding one more gap and dividing by
            // three gives row plus gap. Height 580 with gap 20 gives 600 / 3 = 200: tier 0 sits at
            // +200, tier 1 at 0 and tier 2 at -200.
            const float pitch = (box->rect().height + gap) / 3.0f;
            rt->anchoredPosition = {0.0f, pitch * static_cast<float>(1 - tier)};
            return;
        }
    // Used only when there is no card holder with a box to measure.
    const float s = cupButtons ? cupButtons->transform().localScale.y : 1.0f;
    rt->anchoredPosition = {0.0f, CareerRules::LockBannerY(tier, s)};
}

// Runs after a tier has been unlocked and moves the banner on to the next locked tier, or hides it
// when none is left.
void MenuController::UpdateLockBanner() {
    CommonScript* cmn = CommonScript::i();
    GameObject* banner = careerLockBanner.get();
    if (!cmn || !banner) return;
    const int tier = cmn->GetLockedCupTier();
    if (tier < 0) {
        banner->SetActive(false);
        return;
    }
    if (Label* t = txtCareerLockBanner.get())
        t->SetText(
            CareerRules::LockBannerText(LocalizationManager::i().GetText("WIN_CUP_UNLOCK"), tier));
    // Placing it anew also undoes the upward drift from the fade in UnlockTier.
    PositionCareerLockBanner();
    BetterCG* fader = Fader(banner);
    // Made transparent before it is switched on, so it does not flash at full strength. The
    // half-second fade starts after a delay of 2.5 seconds.
    fader->SetAlpha(0.0f);
    banner->SetActive(true);
    fader->Fade(0.0f, 1.0f, 0.5f, 2.5f);
}

void MenuController::SetCareerPage(int p, bool force) {
    (void)force;
    careerPage = p;
    UpdateCareerScrollGraphic(p);
}

void MenuController::UpdateCareerScrollGraphic(int page) {
    GameObject* dots = careerScroll.get();
    if (!dots) return;
    for (int k = 0; k < 2; ++k) {
        // The dots are named "1" and "2", one more than the page index.
        GameObject* dot = dots->Find(std::to_string(k + 1));
        if (!dot) continue;
        Image* img = dot->GetComponent<Image>();
        if (!img) continue;
        const auto& sprite = page == k ? careerScrollSprite0 : careerScrollSprite1;
        if (!sprite) continue;
        img->sprite = sprite;
        // The dot takes the size of its sprite, since the current-page sprite and the other one
        // may differ in size.
        if (auto* rt = dot->GetComponent<RectTransform>()) rt->sizeDelta = sprite->size;
    }
}

}  // namespace sk
