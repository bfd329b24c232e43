// The training screen. A skill is trained in its drill; this screen only shows the levels,
// takes the price and starts the drill, and the menu comes back to it when the drill ends.
#include "game/menu/Training.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/SetLocalizedText.h"
#include "game/localization/TextCase.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"

namespace sk {

// Shows four skill rows and a detail panel, and turns a choice into a paid drill. Awake parks the
// panel out of view, and OnEnable repaints levels and prices from CommonScript. Practice fills the
// panel and, through SelectSkill, stores the choice in trainingType, which StartTraining reads
// back when it charges and loads the game. Opening and closing only set table2show; Update does
// the sliding and switches the panel off once it is down.
const ScreenBinding<Training> Training::kBinding{
    Field("buttons", &Training::buttons),
    Field("sprBarValue", &Training::sprBarValue),
    Field("sprBarUpgrade", &Training::sprBarUpgrade),
    Field("barPriceTexts", &Training::barPriceTexts),
    Field("txtTrainingType", &Training::txtTrainingType),
    Field("txtCost", &Training::txtCost),
    Field("window2Content", &Training::window2Content),
    Op("Practice1", &Training::Practice1),
    Op("Practice2", &Training::Practice2),
    Op("Practice3", &Training::Practice3),
    Op("Practice4", &Training::Practice4),
    Op("StartTraining", &Training::StartTraining),
    Op("TrainingBack", &Training::TrainingBack),
    Op("HideTable2", &Training::HideTable2),
};

namespace {

const ScreenClass<Training> kTrainingClass{"Training"};

// Same order as the player's stats and as Practice1 to Practice4, since one skill index serves all
// of them.
constexpr const char* kSkillKeys[4] = {"ACCURACY", "POWER", "ENDURANCE", "SPEED"};
const glm::vec4 kCompletedTint{0.30588236f, 0.7137255f, 0.39215687f, 1.0f};

void SetKey(Label* label, const char* key) {
    if (!label) return;
    // Where the label carries its own localization component, the key goes there too; otherwise
    // the component would keep naming the old text.
    if (auto* loc = label->gameObject().GetComponent<SetLocalizedText>()) {
        loc->StringID = key;
        loc->LocalizeText();
    } else {
        label->SetText(LocalizationManager::i().GetText(key));
    }
}

void SetBar(Image* bar, float level) {
    // Each level adds a fifth of the length: level 0 leaves a sliver of 0.005 and level 5 gives
    // 1.005.
    if (bar) bar->transform().localScale.x = level * 0.2f + 0.005f;
}

template <class T>
T* At(const std::vector<Ref<T>>& v, int k) {
    // A list shorter than four rows yields null here instead of a read past its end; callers test
    // the pointer.
    return k >= 0 && static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)].get()
                                                            : nullptr;
}

std::string Upper(const std::string& s) {
    return TextCase::ToUpper(s);
}

}  // namespace

MenuController* Training::menu() const {
    return MenuController::i();
}

int Training::Level(int skill) {
    const CommonScript* cmn = CommonScript::i();
    // No profile or an unknown skill reads as level 0. Callers may therefore index by the result
    // once they have ruled out MAX_LEVEL.
    if (!cmn || skill < 0 || static_cast<std::size_t>(skill) >= cmn->player.stats.size()) return 0;
    return std::clamp(cmn->player.stats[static_cast<std::size_t>(skill)], 0, MAX_LEVEL);
}

void Training::Awake() {
    // The word on each skill's button is the button's own caption.
    buttonLabels.clear();
    // A button without a caption still adds an empty entry, so an index into buttonLabels stays
    // the skill index.
    for (auto& b : buttons) {
        GameObject* caption = b.get() ? b->gameObject().Find("Label") : nullptr;
        buttonLabels.emplace_back(caption ? caption->GetComponent<Label>() : nullptr);
    }
    // The panel rests below the screen until a skill is picked.
    if (RectTransform* w = window2Content.get()) {
        // The laid-out position is the open one, so it must be read before the panel is moved 900
        // units down.
        window2ShowPos = w->anchoredPosition;
        window2HidePos = {w->anchoredPosition.x, w->anchoredPosition.y - 900.0f};
        w->anchoredPosition = window2HidePos;
        w->gameObject().SetActive(false);
    }
    ShowFreePrices();
}

void Training::OnEnable() {
    ShowLevels();
}

void Training::ShowFreePrices() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (cmn->deals[CommonScript::SPONSORSHIP] || cmn->deals[CommonScript::SPECIAL_OFFER]) {
        // Zeroes the shared price table itself, not just the labels, so Practice shows "FREE" and
        // StartTraining charges 0 from the same values.
        cmn->trainingCost.fill(0);
        for (auto& t : barPriceTexts) SetKey(t.get(), "FREE");
        return;
    }
    // Otherwise each row names the price of its own next level.
    for (int k = 0; k < 4; ++k)
        if (Label* t = At(barPriceTexts, k)) {
            // Prices are indexed by the level already reached: at level 2, trainingCost[2] pays
            // for the step to 3. A finished skill has no next step and shows an empty text.
            const int level = Level(k);
            t->SetText(level >= MAX_LEVEL
                           ? std::string()
                           : CommonScript::GetMoneyString(
                                 cmn->trainingCost[static_cast<std::size_t>(level)]));
        }
}

void Training::ShowLevels() {
    for (int k = 0; k < 4; ++k) {
        const int level = Level(k);
        const bool done = level >= MAX_LEVEL;
        if (Image* b = At(buttons, k)) {
            if (done) {
                if (spr_greyButton) b->sprite = spr_greyButton;
                // The second colour is the tint's RGB at 62 per cent with alpha left at 1, so its
                // green goes from 0.714 to 0.443.
                if (auto* look = b->GetComponent<ButtonLook>())
                    look->SetColours(kCompletedTint,
                                     glm::vec4(glm::vec3(kCompletedTint) * 0.62f, 1.0f),
                                     glm::vec4(1.0f));
            }
        }
        SetKey(At(buttonLabels, k), done ? "COMPLETED" : "TRAIN");
        if (Label* l = At(buttonLabels, k)) l->wrap = false;  // one word: shrink, never break
        SetBar(At(sprBarValue, k), static_cast<float>(level));
        if (Image* u = At(sprBarUpgrade, k)) u->gameObject().SetActive(false);
    }
    ShowFreePrices();
}

void Training::Practice(int skill) {
    const int level = Level(skill);
    // A finished skill stops here, before the panel opens and before its level could be used as a
    // price index.
    if (level > 4) return;
    const CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    auto& loc = LocalizationManager::i();
    // The skill must be 0 to 3, as kSkillKeys is indexed with it directly.
    if (Label* t = txtTrainingType.get()) t->SetText(Upper(loc.GetText(kSkillKeys[skill])));
    const int price = cmn->trainingCost[static_cast<std::size_t>(level)];
    if (Label* c = txtCost.get())
        c->SetText(price == 0 ? Upper(loc.GetText("FREE")) : CommonScript::GetMoneyString(price));
    table2show = true;
    // The panel has to be active before it can slide, because Update skips an inactive one.
    if (RectTransform* w = window2Content.get()) w->gameObject().SetActive(true);
    SelectSkill(skill);
}

void Training::SelectSkill(int skill) {
    // StartTraining takes no argument and finds the chosen skill here.
    if (CommonScript* cmn = CommonScript::i()) cmn->trainingType = skill;
    const int level = Level(skill);
    if (level > 4) return;
    for (int k = 0; k < 4; ++k)
        if (Image* u = At(sprBarUpgrade, k)) u->gameObject().SetActive(k == skill);
    // Previews one level more: at level 2 the value bar is 0.405 long and this one 0.605.
    SetBar(At(sprBarUpgrade, skill), static_cast<float>(level + 1));
}

void Training::HideTable2() {
    // The panel stays active for now; Update lowers it and then switches it off.
    table2show = false;
    for (auto& u : sprBarUpgrade)
        if (Image* img = u.get()) img->gameObject().SetActive(false);
}

void Training::Update() {
    RectTransform* w = window2Content.get();
    if (!w || !w->gameObject().activeSelf()) return;
    const glm::vec2 target = table2show ? window2ShowPos : window2HidePos;
    // Covers a share of the remaining way per frame, about a sixth at 60 frames a second. The
    // clamp makes a long frame land on the target instead of overshooting.
    const float t = std::clamp(10.0f * engine().time.deltaTime, 0.0f, 1.0f);
    w->anchoredPosition.y += (target.y - w->anchoredPosition.y) * t;
    // The approach keeps shrinking and may never land exactly, so within 0.1 units counts as down.
    if (!table2show && std::abs(w->anchoredPosition.y - window2HidePos.y) < 0.1f)
        w->gameObject().SetActive(false);
}

void Training::StartTraining() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    const int level = Level(cmn->trainingType);
    if (level >= MAX_LEVEL) return;
    // Level and price are read again here instead of being kept from when the panel opened. Money
    // equal to the price is enough.
    const int price = cmn->trainingCost[static_cast<std::size_t>(level)];
    if (cmn->playerMoney < price) {
        if (MenuController* m = menu()) m->OpenNoMoney();
        return;
    }
    // Payment, the training flag and the game type are all set before LoadGame, so the game finds
    // its mode already chosen.
    cmn->SpentMoney(price);
    cmn->training = true;
    cmn->gameType = CommonScript::GAME_TRAINING;
    if (MenuController* m = menu()) m->LoadGame();
}

void Training::TrainingBack() {
    if (MenuController* m = menu()) m->BackClicked();
}

}  // namespace sk
