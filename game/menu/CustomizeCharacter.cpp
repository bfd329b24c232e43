/*
 * Runs the form where the player enters a forename and a short surname code and steps through the
 * faces. Edits go into CommonScript's player at once: while the keyboard is open, LateUpdate
 * passes its text through the cutting rule for the current mode and copies the result to the
 * player, the label and back to the keyboard. Stepping the face also sets the race. Confirm cuts
 * the names once more, saves the profile, then goes back when editing or opens the main menu on
 * the first run. The stored CharacterCreated flag tells the two uses apart.
 */
#include "game/menu/CustomizeCharacter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/localization/Utf8Text.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/OnScreenKeyboard.h"
#include "game/ui/kit/Screens.h"

namespace sk {

namespace {

const ScreenClass<CustomizeCharacter> kCustomizeCharacterClass{"CustomizeCharacter"};

// The sprite gets its name even when no file is found, because ShowAvatar compares that name to
// decide whether the picture must change.
std::shared_ptr<Sprite> AvatarSprite(Engine& e, int k) {
    auto s = std::make_shared<Sprite>();
    s->name = CustomizeCharacter::AvatarPicture(k);
    if (auto file = e.resources.Resolve(s->name + ".png")) s->file = *file;
    return s;
}

// The faces to pick from: the menu root's list (filled here the first time), or without a
// menu root the pictures themselves.
int AvatarCount() {
    MenuController* mc = MenuController::i();
    return mc ? static_cast<int>(mc->allAvatars.size()) : CustomizeCharacter::AVATAR_COUNT;
}
std::shared_ptr<Sprite> Avatar(Engine& e, int k) {
    MenuController* mc = MenuController::i();
    // An index outside the menu's list, or a missing menu root, falls through to a sprite newly
    // made from the picture path.
    if (mc && k >= 0 && k < static_cast<int>(mc->allAvatars.size()))
        return mc->allAvatars[static_cast<std::size_t>(k)];
    return AvatarSprite(e, k);
}

}  // namespace

const ScreenBinding<CustomizeCharacter> CustomizeCharacter::kBinding{
    Field("txtTitle", &CustomizeCharacter::txtTitle),
    Field("txtCreate", &CustomizeCharacter::txtCreate),
    Field("txtFirstName", &CustomizeCharacter::txtFirstName),
    Field("txtLastName", &CustomizeCharacter::txtLastName),
    Field("txtNameBadge", &CustomizeCharacter::txtNameBadge),
    Field("sprRace", &CustomizeCharacter::sprRace),
    Field("keyboardArea", &CustomizeCharacter::keyboardArea),
    Field("window", &CustomizeCharacter::window),
    Op("FirstNameClicked", &CustomizeCharacter::FirstNameClicked),
    Op("LastNameClicked", &CustomizeCharacter::LastNameClicked),
    Op("NextRace", &CustomizeCharacter::NextRace),
    Op("PreviousRace", &CustomizeCharacter::PreviousRace),
    Op("Confirm", &CustomizeCharacter::Confirm),
};

std::string CustomizeCharacter::CutForename(std::string_view typed) {
    return Utf8Text::FirstCharacters(typed, FORENAME_LENGTH);
}

std::string CustomizeCharacter::CutSurname(std::string_view typed) {
    // Upper-casing comes before the cut, so a letter that grows when upper-cased cannot push the
    // code past three characters.
    return Utf8Text::FirstCharacters(TextCase::ToUpper(typed), SURNAME_LENGTH);
}

// The extra table begins where the roster ends, so the roster's size decides which entry a face
// gets: with 26 players, face 27 is extra 1, RACE_BLACK. Negative indexes are caught before the
// cast to an unsigned type; they and faces past the table get RACE_CAUCASIAN.
int CustomizeCharacter::RaceOfAvatar(int avatar, const std::vector<PlayerData>& roster) {
    if (avatar < 0) return PlayerData::RACE_CAUCASIAN;
    const auto k = static_cast<std::size_t>(avatar);
    if (k < roster.size()) return roster[k].race;
    const std::size_t extra = k - roster.size();
    return extra < EXTRA_AVATAR_RACES.size() ? EXTRA_AVATAR_RACES[extra]
                                             : PlayerData::RACE_CAUCASIAN;
}

// With 32 faces, 31 + 1 gives 0 and 0 - 1 gives 31. An index left beyond a shorter list also lands
// on 0, and an empty list gives 0.
int CustomizeCharacter::StepAvatar(int avatar, int step, int count) {
    if (count <= 0) return 0;
    const int next = avatar + step;
    if (next >= count) return 0;
    if (next < 0) return count - 1;
    return next;
}

// Pads to two digits: 7 ends in avatar_07, 12 in avatar_12. The path has no extension, since it
// doubles as the sprite's name; AvatarSprite adds .png for the file lookup.
std::string CustomizeCharacter::AvatarPicture(int k) {
    std::string n = std::to_string(k);
    if (n.size() < 2) n = "0" + n;
    return "sprites/menu/profile/avatar_" + n;
}

std::string CustomizeCharacter::BadgeName(const std::string& forename,
                                          const std::string& surename) {
    return forename + " <b>" + surename + "</b>";
}

void CustomizeCharacter::Awake() {
    if (GameObject* area = keyboardArea.get(); area && !keyboard)
        keyboard = &area->AddComponent<OnScreenKeyboard>();
    // Filled before the CommonScript check, so the list exists even if the rest of Awake is
    // skipped, and before ShowAvatar looks a face up in it. A list that already has entries is
    // left alone.
    if (MenuController* mc = MenuController::i(); mc && mc->allAvatars.empty())
        for (int k = 0; k < AVATAR_COUNT; ++k) mc->allAvatars.push_back(AvatarSprite(engine(), k));
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (Label* l = txtFirstName.get()) l->SetText(cmn->player.forename);
    if (Label* l = txtLastName.get()) l->SetText(cmn->player.surename);
    ShowAvatar();
    RefreshBadge();
}

void CustomizeCharacter::OnEnable() {
    // Read each time the screen is enabled, so the texts change from creating to editing once the
    // first Confirm has set the flag.
    const bool editing = engine().store().GetInt("CharacterCreated") == 1;
    const LocalizationManager& texts = LocalizationManager::i();
    if (Label* l = txtTitle.get())
        l->SetText(texts.GetText(editing ? "EDIT_CHARACTER" : "CREATE_CHARACTER"));
    if (Label* l = txtCreate.get()) l->SetText(texts.GetText(editing ? "EDIT" : "CREATE"));
    mode = M_MAIN;
}

// True means the press was spent on closing the keyboard. With no open keyboard it returns false
// and changes nothing.
bool CustomizeCharacter::ConsumeBack() {
    OnScreenKeyboard* k = keyboard.get();
    if (!k || !k->active()) return false;
    k->Done();
    mode = M_MAIN;
    return true;
}

void CustomizeCharacter::IsCreating(bool create) {
    if (Label* l = txtTitle.get()) l->SetText(create ? "CREATE CHARACTER" : "EDIT CHARACTER");
    if (Label* l = txtCreate.get()) l->SetText(create ? "CREATE" : "EDIT");
}

// Picks the name being typed and opens the keyboard on the label's present text. Without a
// keyboard the mode stays as it was, so LateUpdate has nothing to copy.
void CustomizeCharacter::OpenKeyboard(int forMode, Label* field) {
    OnScreenKeyboard* k = keyboard.get();
    if (!k) return;
    mode = forMode;
    // The filter uses the same cut as LateUpdate, so both hold the text to one limit.
    if (forMode == M_FIRST)
        k->filter = [](std::string_view t) { return CutForename(t); };
    else
        k->filter = [](std::string_view t) { return CutSurname(t); };
    const LocalizationManager& texts = LocalizationManager::i();
    k->Open(field ? field->text() : std::string(),
            TextCase::ToUpper(texts.GetText(forMode == M_FIRST ? "FIRST_NAME" : "LAST_NAME")),
            forMode == M_LAST);
}

void CustomizeCharacter::FirstNameClicked() {
    OpenKeyboard(M_FIRST, txtFirstName.get());
}

void CustomizeCharacter::LastNameClicked() {
    OpenKeyboard(M_LAST, txtLastName.get());
}

void CustomizeCharacter::LateUpdate() {
    OnScreenKeyboard* k = keyboard.get();
    CommonScript* cmn = CommonScript::i();
    if (k && k->active() && cmn && mode != M_MAIN) {
        // Typing "smith" in surname mode gives "SMI", which goes to the player, the label and the
        // keyboard alike.
        strName = mode == M_FIRST ? CutForename(k->text) : CutSurname(k->text);
        Label* field = mode == M_FIRST ? txtFirstName.get() : txtLastName.get();
        (mode == M_FIRST ? cmn->player.forename : cmn->player.surename) = strName;
        if (field && field->text() != strName) field->SetText(strName);
        // Written back so that further typing continues from the cut text, not from characters
        // that were dropped.
        k->text = strName;
    } else if (k && !k->active()) {
        // The keyboard can also close without going through ConsumeBack or Confirm; this ends the
        // typing mode in that case.
        mode = M_MAIN;
    }
    AvoidKeyboard(k && k->active());
    RefreshBadge();
}

void CustomizeCharacter::NextRace() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // The index must move first, as both ShowAvatar and RaceOfAvatar read the new one. The change
    // stays in memory here; Confirm saves the profile.
    cmn->player.avatar = StepAvatar(cmn->player.avatar, +1, AvatarCount());
    ShowAvatar();
    cmn->player.race = RaceOfAvatar(cmn->player.avatar, cmn->uniquePlayers);
    Log::Info("RACE- " + std::to_string(cmn->player.race));
}

void CustomizeCharacter::PreviousRace() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    cmn->player.avatar = StepAvatar(cmn->player.avatar, -1, AvatarCount());
    ShowAvatar();
    cmn->player.race = RaceOfAvatar(cmn->player.avatar, cmn->uniquePlayers);
    Log::Info("RACE- " + std::to_string(cmn->player.race));
}

void CustomizeCharacter::Confirm() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (OnScreenKeyboard* k = keyboard.get()) k->Close();
    mode = M_MAIN;
    const Label* first = txtFirstName.get();
    const Label* last = txtLastName.get();
    // The labels are the source here. If one is missing, the name LateUpdate last put into the
    // player stays.
    if (first) cmn->player.forename = CutForename(first->text());
    if (last) cmn->player.surename = CutSurname(last->text());
    cmn->SavePlayerProfile();
    MenuController* mc = MenuController::i();
    if (mc) {
        if (Label* l = mc->txtForename.get()) l->SetText(cmn->player.forename);
        if (Label* l = mc->txtSurename.get()) l->SetText(cmn->player.surename);
    }

    KeyValueStore& store = engine().store();
    // Editing ends here, so the menu change, the starting dates and the onboarding below belong to
    // the first confirmation.
    if (store.GetInt("CharacterCreated") == 1) {
        if (mc) mc->BackClicked();
        return;
    }
    // Used for both lastReward and lastBoost, which therefore start out as if last taken a day
    // ago.
    const DateTime yesterday = engine().clock.Now().AddDays(-1);
    gameObject().SetActive(false);
    if (mc) {
        if (GameObject* m = mc->menuBtns.get()) m->SetActive(true);
        mc->SetMode(MenuController::MODE_MAIN_MENU);
    }
    store.SetInt("CharacterCreated", 1);
    cmn->SaveDateTime("lastReward", yesterday);
    if (mc)
        if (GameObject* walk = mc->objMenuOnboarding.get()) walk->SetActive(true);
    cmn->SaveDateTime("lastBoost", yesterday);
}

void CustomizeCharacter::AvoidKeyboard(bool open) {
    RectTransform* card = window.get();
    if (!card) return;
    // The home position is taken once, on the first call with a card, before any lift has moved
    // it.
    if (!homeKnown_) {
        windowHome_ = card->anchoredPosition;
        homeKnown_ = true;
    }
    glm::vec2 target = windowHome_;
    GameObject* area = keyboardArea.get();
    auto* keys = area ? area->GetComponent<RectTransform>() : nullptr;
    const RectTransform* screen = card->parentRect();
    if (open && keys && screen) {
        // Canvas units: how far the card's foot lies under the keyboard's top, and how far
        // its head may rise while staying clear of the counters along the top.
        card->anchoredPosition = windowHome_;
        // Measured with the card put back home. Otherwise the previous frame's lift would count in
        // the measurement and the card would jump between two positions.
        const Rect box = card->CanvasRect();
        const Rect top = screen->CanvasRect();
        const float under = keys->CanvasRect().max().y - box.y;
        const float room = top.max().y - 130.0f - box.max().y;
        // The card rises until its foot is 20 above the keys, but no further than the room
        // overhead. With the keys' top at 500, the foot at 300 and room 250, the lift is 220; with
        // room 150 it is 150. The floor of zero keeps the card from being pushed down.
        const float lift = std::max(0.0f, std::min(under + 20.0f, room));
        // The lift is in canvas units and anchoredPosition in the parent's: at a parent scale of
        // 0.5, a lift of 220 adds 440.
        target.y += lift / card->parentCanvasScale().y;
    }
    // Also undoes the move made for measuring, and brings the card home once the keyboard is
    // closed.
    if (card->anchoredPosition != target) card->anchoredPosition = target;
}

void CustomizeCharacter::RefreshBadge() {
    CommonScript* cmn = CommonScript::i();
    Label* badge = txtNameBadge.get();
    if (!cmn || !badge) return;
    std::string name = BadgeName(cmn->player.forename, cmn->player.surename);
    // This runs each frame, so the label is set just when the name has changed.
    if (badge->text() != name) badge->SetText(std::move(name));
}

void CustomizeCharacter::ShowAvatar() {
    CommonScript* cmn = CommonScript::i();
    Image* picture = sprRace.get();
    if (!cmn || !picture) return;
    // Comparing names avoids replacing the sprite when the same face is shown again.
    if (!picture->sprite || picture->sprite->name != AvatarPicture(cmn->player.avatar))
        picture->sprite = Avatar(engine(), cmn->player.avatar);
}

}  // namespace sk
