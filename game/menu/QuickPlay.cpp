// The quick play screen. Every option row shows its choice in the chosen surface's colour, so
// the whole card takes the look of the court the match will be played on.
#include "game/menu/QuickPlay.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Theme.h"

namespace sk {

// BackClicked goes straight to the menu controller; the other operations are handled by this
// screen.
const ScreenBinding<QuickPlay> QuickPlay::kBinding{
    Field("btnsDiff", &QuickPlay::btnsDiff),
    Field("btnsSurface", &QuickPlay::btnsSurface),
    Field("btnsGames", &QuickPlay::btnsGames),
    Field("btnsSets", &QuickPlay::btnsSets),
    Field("enemyAvatar", &QuickPlay::enemyAvatar),
    Field("enemyName", &QuickPlay::enemyName),
    Field("txtPrize", &QuickPlay::txtPrize),
    Field("txtQuickBonus", &QuickPlay::txtQuickBonus),
    Op("ClickedDiff", &QuickPlay::ClickedDiff),
    Op("ClickedSurf", &QuickPlay::ClickedSurf),
    Op("ClickedGames", &QuickPlay::ClickedGames),
    Op("ClickedSets", &QuickPlay::ClickedSets),
    Op("EnemyNext", &QuickPlay::EnemyNext),
    Op("EnemyPrev", &QuickPlay::EnemyPrev),
    Op("StartQuickPlay", &QuickPlay::StartQuickPlay),
    Op("BackClicked", &QuickPlay::menu, &MenuController::BackClicked),
};

namespace {

const ScreenClass<QuickPlay> kQuickPlayClass{"QuickPlay"};

// Theme colours of the selected option on each court, in court order.
constexpr const char* kSurfaceColour[4] = {"surfaceHard", "surfaceClay", "surfaceGrass",
                                           "surfaceHard2"};

// The result has to be above zero, because EnemyNext and EnemyPrev use it as a divisor. A missing
// or empty player list therefore falls back to ROSTER_SIZE.
int RosterSize() {
    const CommonScript* cmn = CommonScript::i();
    const int n = cmn ? static_cast<int>(cmn->uniquePlayers.size()) : 0;
    return n > 0 ? n : CommonScript::ROSTER_SIZE;
}

}  // namespace

MenuController* QuickPlay::menu() const {
    return MenuController::i();
}

// The surface is settled before the first Update call, because Select colours each row by it. The
// Update calls also copy the starting choices into CommonScript, so a match can be started without
// touching a row.
void QuickPlay::Awake() {
    CommonScript* cmn = CommonScript::i();
    enemySelected = engine().random.Range(0, RosterSize());
    surface = cmn ? std::clamp(cmn->activeCourt, 0, 3) : 0;
    // A starting look for the selected option; UpdateSurface replaces it when the court has a
    // sprite of its own.
    if (!buttonSprites.empty()) selectSprite = buttonSprites[0];
    UpdateDifficulty(difficulty);
    UpdateSurface(surface);
    UpdateGames(games);
    UpdateSets(sets);
    ShowEnemy();
}

// The prize and the bonus are asked for again on each show, since both come from CommonScript and
// may have changed while the screen was hidden.
void QuickPlay::OnEnable() {
    UpdatePrize();
    if (Label* l = txtQuickBonus.get()) {
        const CommonScript* cmn = CommonScript::i();
        l->SetText(std::to_string(cmn ? cmn->GetWinBonus() : 0) + "%");
    }
}

// Paints one row: the option at index selected gets the court's colour, the rest the neutral one.
// An index outside the row leaves every option unselected.
void QuickPlay::Select(std::vector<Ref<Image>>& row, int selected) {
    const Theme& theme = Theme::Of(engine());
    const glm::vec4 on = theme.Colour(kSurfaceColour[std::clamp(surface, 0, 3)]);
    const glm::vec4 off = theme.Colour("inkRaised");
    const glm::vec4 offEdge = theme.Colour("inkDeep");
    for (std::size_t k = 0; k < row.size(); ++k) {
        Image* img = row[k].get();
        if (!img) continue;
        const bool isOn = static_cast<int>(k) == selected;
        // Without a sprite for its state an option keeps the picture it has, and only the colours
        // tell it apart.
        if (isOn && selectSprite)
            img->sprite = selectSprite;
        else if (!isOn && unselectSprite)
            img->sprite = unselectSprite;
        // The edge of the selected button is its face colour at 62 percent with full alpha: a face
        // of (1.0, 0.5, 0.2) gets an edge of (0.62, 0.31, 0.124).
        if (auto* look = img->GetComponent<ButtonLook>())
            look->SetColours(isOn ? on : off,
                             isOn ? glm::vec4(glm::vec3(on) * 0.62f, 1.0f) : offEdge,
                             glm::vec4(1.0f));
    }
}

// The choice is written to CommonScript before UpdatePrize, which asks that object for the reward.
void QuickPlay::UpdateDifficulty(int id) {
    difficulty = id;
    if (CommonScript* cmn = CommonScript::i()) cmn->difficulty = id;
    Select(btnsDiff, id);
    UpdatePrize();
}

// The field and the sprite change before any row is painted, as Select uses both. The court
// reaches CommonScript only in StartQuickPlay, unlike the other choices, which are written at
// once.
void QuickPlay::UpdateSurface(int id) {
    surface = id;
    // A court without a sprite in the list keeps the previous selected look.
    if (id >= 0 && static_cast<std::size_t>(id) < buttonSprites.size())
        selectSprite = buttonSprites[static_cast<std::size_t>(id)];
    Select(btnsSurface, id);
    // Run again with their current values, only so that the other three rows take the new court's
    // colour and sprite.
    UpdateDifficulty(difficulty);
    UpdateGames(games);
    UpdateSets(sets);
}

// Here id is the number of games itself, counted from 1, while the buttons are counted from 0: one
// game lights button 0.
void QuickPlay::UpdateGames(int id) {
    games = id;
    if (CommonScript* cmn = CommonScript::i()) cmn->games = id;
    Select(btnsGames, id - 1);
    UpdatePrize();
}

// Here id is the button index, counted from 0, and CommonScript holds the number of sets: button 0
// means 1 set, button 1 means 2.
void QuickPlay::UpdateSets(int id) {
    sets = id;
    if (CommonScript* cmn = CommonScript::i()) cmn->sets = id + 1;
    Select(btnsSets, id);
    UpdatePrize();
}

// Shows what a win would pay with the choices now in CommonScript; without that object the old
// text stays.
void QuickPlay::UpdatePrize() {
    Label* l = txtPrize.get();
    const CommonScript* cmn = CommonScript::i();
    if (!l || !cmn) return;
    l->SetText(LocalizationManager::i().GetText("PRIZE") + ": " +
               CommonScript::GetMoneyString(cmn->GetQuickPlayReward(true)));
}

// The portrait and the name come from two separate lists, so each index is checked against its own
// list and one can be shown without the other.
void QuickPlay::ShowEnemy() {
    const CommonScript* cmn = CommonScript::i();
    if (MenuController* m = menu())
        if (Image* a = enemyAvatar.get())
            if (enemySelected >= 0 &&
                static_cast<std::size_t>(enemySelected) < m->playerSprites.size())
                a->sprite = m->playerSprites[static_cast<std::size_t>(enemySelected)];
    if (!cmn || enemySelected < 0 ||
        static_cast<std::size_t>(enemySelected) >= cmn->uniquePlayers.size())
        return;
    const PlayerData& p = cmn->uniquePlayers[static_cast<std::size_t>(enemySelected)];
    if (Label* l = enemyName.get()) l->SetText(p.forename + " <b>" + p.surename + "</b>");
}

void QuickPlay::EnemyNext() {
    // Past the last opponent the choice wraps to the first: with 8 players, 7 leads to 0.
    enemySelected = (enemySelected + 1) % RosterSize();
    ShowEnemy();
}

void QuickPlay::EnemyPrev() {
    const int n = RosterSize();
    // The size is added before the remainder because % keeps a negative sign in C++: with 8
    // players, 0 gives (0 - 1 + 8) % 8 = 7.
    enemySelected = (enemySelected - 1 + n) % n;
    ShowEnemy();
}

// Difficulty, games and sets are already in CommonScript from the Update calls, so only the
// opponent, the game type and the court are added here.
void QuickPlay::StartQuickPlay() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    cmn->enemyID = enemySelected;
    cmn->gameType = CommonScript::GAME_QUICK;
    cmn->activeCourt = surface;
    // Stays empty in the report when the chosen index has no entry in the player list.
    std::string enemy;
    if (enemySelected >= 0 && static_cast<std::size_t>(enemySelected) < cmn->uniquePlayers.size())
        enemy = cmn->uniquePlayers[static_cast<std::size_t>(enemySelected)].surename;
    CommonScript::CustomAnal(
        "QuickPlay",
        {{"difficulty", difficulty == 0   ? "easy"
                        : difficulty == 1 ? "medium"
                                          : "hard"},
         {"surface",
          CommonScript::surfaceAnalTitle[static_cast<std::size_t>(std::clamp(surface, 0, 3))]},
         {"set", std::to_string(cmn->sets)},
         {"game", std::to_string(cmn->games)},
         {"enemy", enemy}});
    // Loading comes last, when the match settings are complete.
    if (MenuController* m = menu()) m->LoadGame();
}

}  // namespace sk
