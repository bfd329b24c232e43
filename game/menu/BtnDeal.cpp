// A deals card: its faces, the flip between them and the free daily bottle.
#include "game/menu/BtnDeal.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/Deals.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/ButtonTween.h"
#include "game/ui/UIAudioManager.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

// Replaces each occurrence of from. The search goes on after the inserted text, so a replacement
// that contains from is not expanded again. from must not be empty: an empty string is found at
// every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Accepts null, so the result of Claim can be passed straight in when a layout has no such child.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

const ScreenBinding<BtnDeal> BtnDeal::kBinding{
    Field("front", &BtnDeal::front),
    Field("back", &BtnDeal::back),
    Field("picture", &BtnDeal::picture),
    Field("txtTitle", &BtnDeal::txtTitle),
    Field("txtSubtitle", &BtnDeal::txtSubtitle),
    Field("statePill", &BtnDeal::statePill),
    Field("txt_backInfo", &BtnDeal::txt_backInfo),
    Op("DealClicked", &BtnDeal::DealClicked),
    Op("ToggleInfo", &BtnDeal::ToggleInfo),
};

namespace {
const ScreenClass<BtnDeal> kBtnDealClass{"BtnDeal"};
}  // namespace

std::string BtnDeal::FrontKey(const std::string& name, int line) {
    // The quick play bonus keeps its longer name in the texts.
    const std::string base = name == "QP_BONUS" ? "QUICKPLAY_BONUS" : name;
    return base + "_" + std::to_string(line);
}

void BtnDeal::Awake() {
    // The state label is not among the bound fields; it is taken from inside the pill, so it stays
    // empty on a card without one.
    if (GameObject* pill = statePill.get()) txtState = pill->GetComponentInChildren<Label>(true);
    sndFlip = engine().audio.LoadClip("sounds/badge_flip");
}

int BtnDeal::FlagIndex(const std::string& name) {
    // The order is the order of CommonScript's deals array: UpdateOneShot reads the flag at the
    // index found here, so "QP_BONUS" stands for deals[3]. A name moved in one place must move in
    // the other.
    static const char* const flags[CommonScript::DEALS_COUNT] = {
        "DOUBLE_REWARD", "SPONSORSHIP", "VIP_COACH",    "QP_BONUS",
        "REDUCED_TIMER", "ENERGY_SOAK", "SPECIAL_OFFER"};
    for (int k = 0; k < CommonScript::DEALS_COUNT; ++k)
        if (name == flags[k]) return k;
    return -1;
}

std::string BtnDeal::BackText(const std::string& name) {
    const LocalizationManager& loc = LocalizationManager::i();
    std::string text;
    if (name == ONE_SHOT) {
        // The bottle has a complete text of its own and does not get the line shared by the
        // bonuses.
        text = loc.GetText("INFO_ONE_SHOT");
    } else {
        text = loc.GetText("INFO_" + name) + loc.GetText("INFO_ALL_BONUS");
        // Takes out the space before each middle dot (two bytes in UTF-8).
        text = ReplaceAll(text, " \xC2\xB7", "\xC2\xB7");
    }
    // The texts carry line breaks as a backslash followed by n; the label needs real newlines.
    return ReplaceAll(text, "\\n", "\n");
}

bool BtnDeal::FreeBoostAvailableAt(const DateTime& lastBoost, const DateTime& now) {
    // Compares dates, not elapsed time: a bottle claimed at 23:59 is free again at 00:01.
    return !(lastBoost.Date() == now.Date());
}

// The menu's answer goes first. Without a menu the saved "lastBoost" decides, and without
// CommonScript there is nothing to claim from, so the answer is no.
bool BtnDeal::FreeBoostAvailable() const {
    if (const MenuController* menu = MenuController::i()) return menu->FreeBoostAvailable();
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return false;
    return FreeBoostAvailableAt(cmn->LoadDateTime("lastBoost"), engine().clock.Now());
}

void BtnDeal::OnEnable() {
    // The keys, the picture and the state below all depend on IAPName. A card enabled before it
    // has a name climbs to the nearest parent with a Deals component and has it name its cards.
    if (IAPName.empty())
        for (GameObject* g = gameObject().parent(); g; g = g->parent())
            if (Deals* deals = g->GetComponent<Deals>()) {
                deals->NameCards();
                break;
            }
    const LocalizationManager& loc = LocalizationManager::i();
    if (Label* l = txtTitle.get()) l->SetText(TextCase::ToUpper(loc.GetText(FrontKey(IAPName, 1))));
    if (Label* l = txtSubtitle.get()) l->SetText(loc.GetText(FrontKey(IAPName, 2)));
    if (Image* image = picture.get()) {
        std::string file = "sprites/menu/wheel/deal_" + IAPName;
        // Picture files are in lower case: "VIP_COACH" becomes
        // "sprites/menu/wheel/deal_vip_coach". The cast to unsigned char is needed because tolower
        // is undefined for negative values.
        for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto sprite = std::make_shared<Sprite>();
        sprite->name = file;
        // When the picture is not found the sprite still gets its name, but no file.
        if (auto found = engine().resources.Resolve(file + ".png")) sprite->file = *found;
        image->sprite = sprite;
    }
    // A flip cut off by leaving the screen must not keep the card from flipping again.
    StopCoroutine(flip_);
    animating = false;
    showingInfo = false;
    // Opens on the front whatever was showing before: full width for the front, zero width, which
    // is edge-on, for the back.
    SetFaceScale(front, 1.0f);
    SetFrontFeedback(true);
    SetFaceScale(back, 0.0f);
    if (Label* info = txt_backInfo.get()) info->SetText(BackText(IAPName));
    UpdateOneShot();
}

void BtnDeal::OnDisable() {
    animating = false;
}

// Looks up a child of the front by its path; null when the front or the child is missing.
GameObject* BtnDeal::Claim(const char* path) const {
    GameObject* face = front.get();
    return face ? face->Find(path) : nullptr;
}

// Works out btnState afresh and dresses the front to match. DealClicked and FlipIfOwned act on
// that state, so this has to run whenever the bottle or a flag changes.
void BtnDeal::UpdateOneShot() {
    const LocalizationManager& loc = LocalizationManager::i();
    CommonScript* cmn = CommonScript::i();
    if (isOneShot()) {
        Show(Claim("btnClaim"), true);
        Show(Claim("btnClaim/iconNoWifi"), false);
        if (FreeBoostAvailable()) {
            btnState = DEAL_FREE;
            Show(Claim("btnClaim/icon"), false);
            Show(Claim("btnClaim/Text1"), true);
            Show(Claim("btnClaim/Text2"), true);
            if (GameObject* t = Claim("btnClaim/Text2"))
                if (Label* l = t->GetComponent<Label>()) l->SetText(loc.GetText("TAP_TO_CLAIM"));
        } else {
            // No rewarded video in this game: nothing to do until tomorrow.
            btnState = DEAL_NA;
            Show(Claim("btnClaim/iconNoWifi"), true);
            Show(Claim("btnClaim/icon"), false);
            Show(Claim("btnClaim/Text1"), false);
            Show(Claim("btnClaim/Text2"), false);
        }
        // The claim group says it all on this card.
        if (GameObject* pill = statePill.get()) pill->SetActive(false);
    } else {
        const int flag = FlagIndex(IAPName);
        // Without CommonScript, or with a name FlagIndex does not know, the bonus counts as not
        // active.
        const bool on = cmn && flag >= 0 && cmn->deals[static_cast<std::size_t>(flag)];
        btnState = on ? DEAL_OWNED : DEAL_NA;
        if (Label* l = txtState.get()) {
            l->SetText(loc.GetText(on ? "ACTIVE" : "NOT_ACTIVE"));
            if (Image* face = statePill ? statePill->GetComponent<Image>() : nullptr)
                face->color = on ? glm::vec4(0.24f, 0.82f, 0.46f, 1.0f)
                                 : glm::vec4(0.075f, 0.15f, 0.28f, 1.0f);
        }
        // A bonus has nothing to claim on its card, so the whole claim group goes and the pill
        // tells the state.
        Show(Claim("btnClaim"), false);
    }
    // The menu shows the bottles as well and is refreshed along with the card, which matters after
    // a claim.
    if (MenuController* menu = MenuController::i()) {
        menu->UpdateBottles(false);
        menu->UpdateFreeBoostVykricniky();
    }
}

// A tap claims the free bottle, or turns an active bonus to its explanation. With DEAL_NA it does
// nothing; the separate ToggleInfo operation turns the card in any state.
void BtnDeal::DealClicked() {
    if (isOneShot() && btnState == DEAL_FREE) {
        ClaimFree();
        return;
    }
    FlipIfOwned();
}

void BtnDeal::ClaimFree() {
    if (btnState != DEAL_FREE) return;
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    cmn->bigBottle += 1;
    cmn->SaveBoost();
    // Written before UpdateOneShot, which asks again whether a bottle is free; without a menu that
    // answer comes from this date.
    cmn->SaveDateTime("lastBoost", engine().clock.Now());
    CommonScript::CustomAnal("OneShot", {{"freeClaim", "request"}});
    UpdateOneShot();
}

// Turns from front to back only: a card already showing its info is left as it is.
bool BtnDeal::FlipIfOwned() {
    if (btnState != DEAL_OWNED || showingInfo) return false;
    ToggleInfo();
    return true;
}

void BtnDeal::ToggleInfo() {
    // A second tap during a flip is dropped, so two flips never pull at the same faces.
    if (animating) return;
    animating = true;
    if (!showingInfo) CommonScript::CustomAnal("ShowInfo", {{"id", IAPName}});
    if (sndFlip) UIAudioManager::Instance().Play(sndFlip, 1.0f);
    // showingInfo still names the face now in view, so its opposite is the face to turn to.
    flip_ = StartCoroutine(Flip(!showingInfo));
}

// Narrows the face in view to nothing, then widens the other. animTargetDuration is the time of
// one half, so 0.15 makes a flip of 0.3 seconds. It runs on unscaled time and is therefore not
// slowed by the game's time scale.
Task BtnDeal::Flip(bool toBack) {
    const Ref<GameObject> first = toBack ? front : back;
    const Ref<GameObject> second = toBack ? back : front;
    if (toBack) SetFrontFeedback(false);
    // Keeps the divisions below from dividing by zero when the duration is set to 0.
    const float half = std::max(animTargetDuration, 1e-3f);
    for (float t = 0.0f; t < half;) {
        co_await NextFrame();
        t += time().unscaledDeltaTime;
        SetFaceScale(first, 1.0f - std::min(t / half, 1.0f));
    }
    for (float t = 0.0f; t < half;) {
        co_await NextFrame();
        t += time().unscaledDeltaTime;
        SetFaceScale(second, std::min(t / half, 1.0f));
    }
    // Changed only once the new face is fully open, so until then showingInfo names the old one.
    showingInfo = toBack;
    // The front's button tween went off before the turn to the back and returns when the front is
    // open again.
    if (!toBack) SetFrontFeedback(true);
    animating = false;
}

void BtnDeal::Update() {
    if (time().frameCount % 30 != 0) return;
    xScale30FramesInPast = FaceScale(front);
    // Every 30th frame, a card with both faces edge-on and no flip running, which would be
    // invisible, gets its front back.
    if (!animating && FaceScale(front) == 0.0f && FaceScale(back) == 0.0f) {
        SetFaceScale(front, 1.0f);
        SetFaceScale(back, 0.0f);
        showingInfo = false;
    }
}

void BtnDeal::SetFaceScale(const Ref<GameObject>& face, float x) {
    if (GameObject* g = face.get()) g->transform().localScale = {x, 1.0f, 1.0f};
}

float BtnDeal::FaceScale(const Ref<GameObject>& face) const {
    const GameObject* g = face.get();
    // A missing face reads as open, so Update does not take it for a closed one.
    return g ? g->transform().localScale.x : 1.0f;
}

void BtnDeal::SetFrontFeedback(bool on) {
    if (GameObject* g = front.get())
        if (ButtonTween* tween = g->GetComponent<ButtonTween>()) tween->SetEnabled(on);
}

}  // namespace sk
