/*
 * Fills one career cup card from a CupData record and runs its tap, unlock and win behaviour.
 * UpdateValues is the entry point: it copies the record into the card, then derives colours,
 * labels, trophy, locks and icon from it, so the slam and isDummy flags must be set beforehand.
 * Clicked reads the copied state to charge the entry fee and open the roster. Animations go
 * through Play, which runs one coroutine at a time and, on a hidden card, jumps to the clip's end
 * state instead. The menu learns that a win animation is over through CupAnimationEnded.
 */
#include "game/menu/ScriptCup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/CareerPictures.h"
#include "game/menu/CareerRules.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/BetterCG.h"
#include "game/ui/DelayedCall.h"
#include "game/ui/Tween.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

std::string Text(const std::string& key) {
    return LocalizationManager::i().GetText(key);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty, since an empty string is found at every
// position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void Show(const Ref<Image>& img, bool on) {
    if (Image* i = img.get()) i->gameObject().SetActive(on);
}

// Adds a fade group when the image has none, so callers get null only if the image itself is
// missing.
BetterCG* GroupOf(const Ref<Image>& img) {
    Image* i = img.get();
    if (!i) return nullptr;
    BetterCG* g = i->GetComponent<BetterCG>();
    return g ? g : &i->gameObject().AddComponent<BetterCG>();
}

const ScreenClass<ScriptCup> kScriptCupClass{"ScriptCup"};

}  // namespace

// The court backgrounds, the three state icons, lockedFg and cupLockedIcon are not bound here;
// EnsureParts finds or loads them.
const ScreenBinding<ScriptCup> ScriptCup::kBinding{
    Field("txtLocation", &ScriptCup::txtLocation),
    Field("txtSurface", &ScriptCup::txtSurface),
    Field("txtEntry", &ScriptCup::txtEntry),
    Field("txtEntryValue", &ScriptCup::txtEntryValue),
    Field("txtPrize", &ScriptCup::txtPrize),
    Field("txtPrizeValue", &ScriptCup::txtPrizeValue),
    Field("txtLocked", &ScriptCup::txtLocked),
    Field("sprBg", &ScriptCup::sprBg),
    Field("sprCorner", &ScriptCup::sprCorner),
    Field("sprIcon", &ScriptCup::sprIcon),
    Field("lightShaft", &ScriptCup::lightShaft),
    Field("sprTrophy", &ScriptCup::sprTrophy),
    Field("sprLockedFg", &ScriptCup::sprLockedFg),
    Field("sprLockedIcon", &ScriptCup::sprLockedIcon),
    Field("slamLocked", &ScriptCup::slamLocked),
    Field("cupIconFinished", &ScriptCup::cupIconFinished),
    Field("goldFrame", &ScriptCup::goldFrame),
    Op("Clicked", &ScriptCup::Clicked),
};

MenuController* ScriptCup::menu() const {
    return MenuController::i();
}

// Only a dummy card fills itself, with the first cup's data under id 0. Other cards stay empty
// until UpdateValues is called on them.
void ScriptCup::Awake() {
    EnsureParts();
    if (isDummy) {
        if (CommonScript* cmn = CommonScript::i()) UpdateValues(cmn->cupData[0], 0);
    }
}

// Pictures and fade groups, taken on first use: a card under a hidden screen is filled
// before it ever wakes.
void ScriptCup::EnsureParts() {
    // Both Awake and UpdateValues call this, in whichever order they come, and the flag lets the
    // work happen once.
    if (partsReady_) return;
    partsReady_ = true;
    lastLang = LocalizationManager::i().currentLanguageIndex();
    // A sprite that is already set is kept; only the empty slots are loaded.
    for (int c = 0; c < 4; ++c)
        if (!buttonSprites[static_cast<std::size_t>(c)])
            buttonSprites[static_cast<std::size_t>(c)] =
                CareerPictures::Get(engine(), "card_bg_" + std::to_string(c));
    if (!ball_icon) ball_icon = CareerPictures::Get(engine(), "icon_ball");
    if (!rematch_icon) rematch_icon = CareerPictures::Get(engine(), "icon_rematch");
    if (!done_icon) done_icon = CareerPictures::Get(engine(), "icon_done");
    // The groups are first looked up by child name, then replaced by those of the bound images
    // where these exist. A card with neither keeps null groups, which the lock code tolerates.
    if (GameObject* l = gameObject().Find("locked")) {
        lockedFg = l->GetComponent<BetterCG>() ? l->GetComponent<BetterCG>()
                                               : &l->AddComponent<BetterCG>();
        if (GameObject* icon = l->Find("locked_icon"))
            cupLockedIcon = icon->GetComponent<BetterCG>() ? icon->GetComponent<BetterCG>()
                                                           : &icon->AddComponent<BetterCG>();
    }
    if (sprLockedFg) lockedFg = GroupOf(sprLockedFg);
    if (sprLockedIcon) cupLockedIcon = GroupOf(sprLockedIcon);
}

// The perfect-run badge in the current language; the word-free one where none is drawn.
void ScriptCup::SetPerfectBadge() {
    GameObject* badge = cupIconFinished.get();
    Image* img = badge ? badge->GetComponent<Image>() : nullptr;
    if (!img) return;
    CommonScript* cmn = CommonScript::i();
    const int lang = LocalizationManager::i().currentLanguageIndex();
    lastLang = lang;
    // The language index is checked against the list first, because it may be negative or past the
    // last drawn badge. An entry without a picture file also falls through to the word-free badge.
    if (cmn && lang >= 0 && lang < static_cast<int>(cmn->perfect_tournament_icons.size())) {
        const auto& icon = cmn->perfect_tournament_icons[static_cast<std::size_t>(lang)];
        if (icon && !icon->file.empty()) {
            img->sprite = icon;
            return;
        }
    }
    img->sprite = CareerPictures::Get(engine(), "perfect_badge");
}

// Before the first UpdateValues the court and id hold only their defaults, so there is nothing to
// refresh yet. Afterwards the texts and pictures that depend on the language are set again.
void ScriptCup::OnEnable() {
    // The language may have changed while the card was hidden.
    if (!hasCup) return;
    if (slam) SetLockText();
    SetPerfectBadge();
    if (Label* l = txtSurface.get())
        l->SetText(TextCase::ToUpper(
            Text(CommonScript::surfaceTitle[static_cast<std::size_t>(court & 3)])));
}

std::string ScriptCup::FormatToMoney(int value) {
    return CommonScript::GetMoneyString(value);
}

void ScriptCup::SetLockText() {
    Label* l = txtLocked.get();
    if (!l) return;
    // The lock line depends on the id, so UpdateValues must have stored it before this runs. An
    // empty key means there is no text for this cup, and the label keeps what it had.
    const CareerRules::LockLine line = CareerRules::SlamLockLine(id);
    if (!*line.key) return;
    std::string text = Text(line.key);
    // With a location key, [X] becomes that place's translated name. Without one the sentence
    // takes numbers, and both [X] and [Y] become 3.
    if (*line.locationKey) {
        ReplaceAll(text, "[X]", Text(line.locationKey));
    } else {
        ReplaceAll(text, "[X]", "3");
        ReplaceAll(text, "[Y]", "3");
    }
    l->SetText(text);
}

// A null sprite leaves the current icon in place, so a picture that failed to load does not blank
// the card.
void ScriptCup::SetIcon(const std::shared_ptr<Sprite>& sprite) {
    Image* icon = sprIcon.get();
    if (!icon || !sprite) return;
    icon->sprite = sprite;
}

void ScriptCup::UpdateValues(const CupData& data, int _id) {
    EnsureParts();
    CommonScript* cmn = CommonScript::i();
    prize = data.Prize;
    entry = data.Entry;
    cupData = data;
    id = _id;
    // The court indexes four-entry colour and sprite arrays, so it is forced into range here: a
    // CourtType of 7 becomes 3 and -1 becomes 0.
    court = std::clamp(data.CourtType, 0, 3);
    title = data.Title;
    tier = data.Tier;
    hasCup = true;
    const auto c = static_cast<std::size_t>(court);

    if (Label* l = txtLocation.get()) l->SetText(data.Title);
    if (Image* bg = sprBg.get(); bg && buttonSprites[c]) bg->sprite = buttonSprites[c];
    for (const Ref<Label>& l : {txtSurface, txtEntry, txtPrize})
        if (Label* label = l.get()) label->color = textColor[c];
    if (Image* corner = sprCorner.get()) corner->color = cornerColor[c];
    if (Image* shaft = lightShaft.get()) shaft->color = glm::vec4(glm::vec3(cornerColor[c]), 0.3f);

    if (Label* l = txtEntryValue.get()) l->SetText(FormatToMoney(data.Entry));
    // Only the label shows the prize adjusted for the current deals; the prize member keeps the
    // record's own amount.
    const int shown = cmn ? CareerRules::ShownPrize(data.Prize, cmn->deals) : data.Prize;
    if (Label* l = txtPrizeValue.get()) l->SetText(FormatToMoney(shown));
    if (Label* l = txtSurface.get())
        l->SetText(TextCase::ToUpper(Text(CommonScript::surfaceTitle[c])));

    if (Image* trophy = sprTrophy.get()) {
        // Slam trophies are numbered from the first slam id: FIRST_SLAM + 2 gives trophy_slam_2.
        // The clamp keeps a slam card with an id outside that range on an existing number.
        const std::string picture =
            slam ? "trophy_slam_" + std::to_string(std::clamp(id - CareerRules::FIRST_SLAM, 0, 3))
                 : std::string("trophy_cup");
        trophy->sprite = CareerPictures::Get(engine(), picture);
    }

    // The look decides the lock state, and Clicked relies on the locked member set from it.
    // ShowLocks has to run on each fill, because a card may be filled again with a different
    // state.
    const CareerRules::CardLook look = CareerRules::LookOf(data, slam, isDummy);
    locked = look.locked;
    ShowLocks(look.locked);
    Show(sprIcon, look.showIcon);
    if (look.locked && slam) SetLockText();
    if (data.Completition == 0) SetIcon(ball_icon);
    if (data.Completition == 1) {
        Play("ExchangeIcon");
        SetIcon(slam ? done_icon : rematch_icon);
    }
    // Below 2 the frame and badge are hidden, which also clears them when a card is refilled. From
    // 2 upwards this block leaves them as they are.
    if (data.Completition < 2) {
        if (GameObject* g = goldFrame.get()) g->SetActive(false);
        if (GameObject* g = cupIconFinished.get()) g->SetActive(false);
    }
    // The card only queues its id with the menu here; the win animation itself starts when
    // PlayCompletedAnimation is called.
    if (look.celebrate)
        if (MenuController* m = menu()) m->completedCupsIDS.push_back(id);
}

void ScriptCup::Clicked() {
    MenuController* m = menu();
    // Taps are ignored while the menu plays an animation, as well as on locked and dummy cards.
    // The menu may be absent, so it is tested before each use.
    if (locked || isDummy || (m && m->uiAnimation)) return;
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // Having exactly the fee is enough: with 250 and a fee of 250 the cup opens and 0 remains.
    // When the money is short, the function returns before any state changes.
    if (cmn->playerMoney < cupData.Entry) {
        if (m) m->OpenNoMoney();
        Log::Debug("nemas penias");
        return;
    }
    // Taken from the money in memory: it is stored with the counter's refresh.
    cmn->playerMoney -= cupData.Entry;
    if (m) m->UpdatePlayerMoney();
    // The court and cup are made active before the roster is created and its screen opened.
    cmn->activeCourt = court;
    cmn->activeCup = id;
    cmn->CreateRandomRoster();
    if (m) m->ShowCareerRoster();
    engine().store().SetInt("activeCup", id);
    engine().store().SetInt("lastCupPlayedID", id);
}

// The cup is opened and saved at once, while the picture follows a second later. A dummy card
// changes no saved data and only plays the animation.
void ScriptCup::UnlockSlam() {
    if (!isDummy) {
        if (CommonScript* cmn = CommonScript::i(); cmn && id >= 0 && id < CommonScript::CUP_COUNT) {
            cmn->cupData[static_cast<std::size_t>(id)].Locked = false;
            cmn->SaveCupData();
        }
        cupData.Locked = false;
        locked = false;
    }
    // The delayed call may fire after the card is gone, so it holds a Ref and checks it instead of
    // capturing this.
    Ref<ScriptCup> self(this);
    DelayedCall::Call(
        [self] {
            ScriptCup* card = self.get();
            if (!card) return;
            card->Play("LockLift");
            // The chained overlay is not part of the LockLift clip, so it is faded here. A hidden
            // card drops it straight away.
            if (BetterCG* g = card->slamLocked.get()) {
                if (card->isActiveAndEnabled())
                    g->Fade(1.0f, 0.0f, 1.2f, 1.0f);
                else
                    g->gameObject().SetActive(false);
            }
            card->ShowCornerIcon();
        },
        1.0f);
}

void ScriptCup::PlayUnlockAnimation() {
    Play("LockLift");
}

// Waits until the rating window is closed or absent, then 0.4 s of real time, before raising
// uiAnimation, which makes the cards ignore taps. The badge picture is set after Play, well before
// the clip reveals it.
Task ScriptCup::PlayCompletedAnimation() {
    co_await Until([this] {
        const MenuController* m = menu();
        const GameObject* rating = m ? m->rateUs.get() : nullptr;
        return !rating || !rating->activeInHierarchy();
    });
    co_await RealSeconds(0.4);
    if (MenuController* m = menu()) m->uiAnimation = true;
    Play("Completed");
    SetPerfectBadge();
}

// Puts the card in its won state without animation; FinishClip uses it when the card is hidden.
void ScriptCup::SetCompletedGraphics() {
    SetPerfectBadge();
    if (GameObject* badge = cupIconFinished.get()) {
        badge->SetActive(true);
        badge->transform().localScale = glm::vec3(1.0f);
    }
    if (GameObject* g = goldFrame.get()) g->SetActive(true);
    AE_ChangeIcon();
}

void ScriptCup::AE_ChangeIcon() {
    const int c = cupData.Completition;
    SetIcon(c == 0 ? ball_icon : c == 1 ? rematch_icon : done_icon);
    if (c == 1) AE_CompletedAnimationEnded();
}

void ScriptCup::AE_CompletedAnimationEnded() {
    if (isDummy) return;
    if (MenuController* m = menu()) m->CupAnimationEnded();
}

void ScriptCup::FadeOutLock(float dur) {
    if (BetterCG* g = cupLockedIcon.get()) g->Fade(1.0f, 0.0f, dur);
}

void ScriptCup::FadeOutLockFg(float dur) {
    if (BetterCG* g = lockedFg.get()) g->Fade(1.0f, 0.0f, dur);
}

void ScriptCup::ShowCornerIcon() {
    Show(sprIcon, true);
}

// ---- the card's clips ----------------------------------------------------------------------

void ScriptCup::ShowLocks(bool on) {
    // A local card wears the veil and the padlock, a slam card its chained overlay.
    const bool local = on && !slam;
    // Alpha goes back to 1 even on parts being hidden, because earlier fades leave it at 0 and a
    // later lock would otherwise be invisible.
    if (BetterCG* g = lockedFg.get()) {
        g->gameObject().SetActive(local);
        g->SetAlpha(1.0f);
    }
    if (BetterCG* g = cupLockedIcon.get()) {
        g->gameObject().SetActive(local);
        g->SetAlpha(1.0f);
    }
    if (BetterCG* g = slamLocked.get()) {
        g->gameObject().SetActive(on && slam);
        g->SetAlpha(1.0f);
    }
}

// Must leave the card as the coroutine of the same name would. ExchangeIcon needs no branch, since
// UpdateValues sets the new icon itself.
void ScriptCup::FinishClip(const std::string& name) {
    if (name == "LockLift") {
        for (const Ref<BetterCG>& r : {lockedFg, cupLockedIcon})
            if (BetterCG* g = r.get()) g->gameObject().SetActive(false);
        ShowCornerIcon();
    } else if (name == "Completed") {
        SetCompletedGraphics();
        AE_CompletedAnimationEnded();
    }
    clip_.clear();
}

void ScriptCup::Play(const char* clipName) {
    // Restarting a clip ends the one before (the animation player plays one at a time).
    if (clipTask_.running()) StopCoroutine(clipTask_);
    // The name is stored before the coroutine starts, since the clip clears it when it ends.
    clip_ = clipName;
    const std::string name = clipName;
    // Going straight to the end state means the menu still gets its end report for a win on a
    // hidden card.
    if (!isActiveAndEnabled()) {
        FinishClip(name);
        return;
    }
    if (name == "LockLift") clipTask_ = StartCoroutine(LockLift());
    if (name == "ExchangeIcon") clipTask_ = StartCoroutine(ExchangeIcon());
    if (name == "Completed") clipTask_ = StartCoroutine(Completed());
}

// The padlock rises off the card and fades, the veil clears, the card gives a little bounce.
Task ScriptCup::LockLift() {
    BetterCG* icon = cupLockedIcon.get();
    BetterCG* veil = lockedFg.get();
    const glm::vec3 iconStart = icon ? icon->transform().localPosition : glm::vec3(0.0f);
    for (float t = 0.0f; t < LOCK_LIFT_LENGTH; t += time().unscaledDeltaTime) {
        const float u = t / LOCK_LIFT_LENGTH;
        // Parts are fetched from their Refs again on each frame, not held across the wait, and a
        // missing one is skipped. The padlock's fade is complete at u = 0.625, or 0.75 s of the
        // 1.2 s, ahead of the veil.
        if ((icon = cupLockedIcon.get())) {
            icon->transform().localPosition = iconStart + glm::vec3(0.0f, 90.0f * u * u, 0.0f);
            icon->SetAlpha(1.0f - Tween::SmoothWeight(std::min(1.0f, u * 1.6f)));
            icon->transform().localScale = glm::vec3(1.0f + 0.25f * u);
        }
        if ((veil = lockedFg.get())) veil->SetAlpha(1.0f - Tween::SmoothWeight(u));
        // Half a sine wave over the last 40 % of the clip: the scale is 1 at u = 0.6, peaks at
        // 1.06 at u = 0.8 and returns to 1.
        const float bounce = u > 0.6f ? std::sin((u - 0.6f) / 0.4f * 3.14159f) * 0.06f : 0.0f;
        transform().localScale = glm::vec3(1.0f + bounce);
        co_await NextFrame();
    }
    transform().localScale = glm::vec3(1.0f);
    if ((icon = cupLockedIcon.get())) {
        // The position and scale are restored before hiding, so that a card locked again shows its
        // padlock in the right place.
        icon->transform().localPosition = iconStart;
        icon->transform().localScale = glm::vec3(1.0f);
        icon->gameObject().SetActive(false);
    }
    if ((veil = lockedFg.get())) veil->gameObject().SetActive(false);
    ShowCornerIcon();
    clip_.clear();
}

// The icon shrinks away and comes back as the new one.
Task ScriptCup::ExchangeIcon() {
    Image* icon = sprIcon.get();
    for (float t = 0.0f; t < EXCHANGE_ICON_LENGTH; t += time().unscaledDeltaTime) {
        const float u = t / EXCHANGE_ICON_LENGTH;
        // The scale falls from 1 to 0.3 at half time and rises back to 1; at u = 0.25 it is 0.65.
        if ((icon = sprIcon.get()))
            icon->transform().localScale = glm::vec3(std::abs(1.0f - 2.0f * u) * 0.7f + 0.3f);
        co_await NextFrame();
    }
    if ((icon = sprIcon.get())) icon->transform().localScale = glm::vec3(1.0f);
    clip_.clear();
}

// The cup won: the card swells, the light shaft flares, the icon turns into the medal, the
// gold frame and the perfect badge pop in, and the card settles.
Task ScriptCup::Completed() {
    GameObject* frame = goldFrame.get();
    GameObject* badge = cupIconFinished.get();
    if (frame) frame->SetActive(false);
    if (badge) badge->SetActive(false);
    bool changed = false;
    for (float t = 0.0f; t < COMPLETED_LENGTH; t += time().unscaledDeltaTime) {
        const float u = t / COMPLETED_LENGTH;
        // The swell peaks at 1.12 near u = 0.36 and is over by u = 0.71, leaving the rest of the
        // clip for the badge.
        const float swell = std::sin(std::min(1.0f, u * 1.4f) * 3.14159f) * 0.12f;
        transform().localScale = glm::vec3(1.0f + swell);
        if (Image* shaft = lightShaft.get())
            shaft->color.a = 0.3f + 0.6f * std::sin(std::min(1.0f, u * 1.2f) * 3.14159f);
        if (Image* icon = sprIcon.get()) {
            // The icon turns like a coin by narrowing to nothing at u = 0.35 and widening again
            // until u = 0.55. The lower bound of 0.05 keeps its width above zero.
            const float spin = u < 0.35f ? 1.0f - u / 0.35f : std::min(1.0f, (u - 0.35f) / 0.2f);
            icon->transform().localScale = glm::vec3(std::max(0.05f, spin), 1.0f, 1.0f);
        }
        // The picture is swapped once, when the icon is at its narrowest, so the change is not
        // seen. The test is "at or past" because a frame rarely lands on 0.35 exactly.
        if (!changed && u >= 0.35f) {
            changed = true;
            AE_ChangeIcon();
            if ((frame = goldFrame.get())) frame->SetActive(true);
        }
        if (u >= 0.5f && (badge = cupIconFinished.get())) {
            badge->SetActive(true);
            // The badge grows from u = 0.5 to 0.7, running ahead of a straight line: halfway
            // through, the scale is 0.5 * 1.2 = 0.6.
            const float pop = std::min(1.0f, (u - 0.5f) / 0.2f);
            badge->transform().localScale =
                glm::vec3(pop * (1.0f + 0.2f * std::sin(pop * 3.14159f)));
        }
        co_await NextFrame();
    }
    // The last frame drawn lies somewhere before the end, so the resting values are written out
    // exactly.
    transform().localScale = glm::vec3(1.0f);
    if (Image* icon = sprIcon.get()) icon->transform().localScale = glm::vec3(1.0f);
    if (Image* shaft = lightShaft.get()) shaft->color.a = 0.3f;
    if ((badge = cupIconFinished.get())) badge->transform().localScale = glm::vec3(1.0f);
    clip_.clear();
    // Reported last, when the card is back at rest and clip_ is empty.
    AE_CompletedAnimationEnded();
}

}  // namespace sk
