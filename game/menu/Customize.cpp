// The outfit screen. What is tried on lives only on the preview model; only confirming (or
// putting on a grand slam kit) changes what the player wears, stored at once.
#include "game/menu/Customize.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/HumanoidRig.h"
#include "game/actors/PlayerVisual.h"
#include "game/actors/PlayerVisualMenu.h"
#include "game/actors/RacketModel.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/MenuController.h"
#include "game/menu/PreviewStage.h"
#include "game/menu/SlamOutfitButton.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Theme.h"

namespace sk {

// Set in Awake and cleared in OnDestroy, so it is null while no screen exists.
Customize* Customize::Instance = nullptr;

const ScreenBinding<Customize> Customize::kBinding{
    Field("content", &Customize::content),
    Field("sprBtn", &Customize::sprBtn),
    Field("swatches", &Customize::swatches),
    Field("previewSlot", &Customize::previewSlot),
    Field("window", &Customize::window),
    Op("CapNext", &Customize::CapNext),
    Op("CapPrev", &Customize::CapPrev),
    Op("ShirtNext", &Customize::ShirtNext),
    Op("ShirtPrev", &Customize::ShirtPrev),
    Op("TrousersNext", &Customize::TrousersNext),
    Op("TrousersPrev", &Customize::TrousersPrev),
    Op("ShoesNext", &Customize::ShoesNext),
    Op("ShoesPrev", &Customize::ShoesPrev),
    Op("WristbandNext", &Customize::WristbandNext),
    Op("WristbandPrev", &Customize::WristbandPrev),
    Op("SocksNext", &Customize::SocksNext),
    Op("SocksPrev", &Customize::SocksPrev),
    Op("SkinNext", &Customize::SkinNext),
    Op("SkinPrev", &Customize::SkinPrev),
    Op("ConfirmCap", &Customize::ConfirmCap),
    Op("ConfirmShirt", &Customize::ConfirmShirt),
    Op("ConfirmShorts", &Customize::ConfirmShorts),
    Op("ConfirmShoes", &Customize::ConfirmShoes),
    Op("SetSlamOutfit1", &Customize::SetSlamOutfit1),
    Op("SetSlamOutfit2", &Customize::SetSlamOutfit2),
    Op("SetSlamOutfit3", &Customize::SetSlamOutfit3),
    Op("SetSlamOutfit4", &Customize::SetSlamOutfit4),
};

namespace {

const ScreenClass<Customize> kCustomizeClass{"Customize"};

constexpr glm::vec3 kStageAt{0.0f, -80.0f, 0.0f};
// Sets both the height the stage has to show and how far the figure is lowered on its mount, so
// the two stay in step.
constexpr float kFigureHeight = 1.8f;
// Confirm indexes this by row, so the order must follow the ROW_ constants.
constexpr const char* kBought[Customize::ROWS] = {"CAPS_BOUGHT", "SHIRTS_BOUGHT", "SHORTS_BOUGHT",
                                                  "SNEAKERS_BOUGHT"};
const glm::vec4 kUseText{0.57f, 0.57f, 0.57f, 1.0f};

// Returns the row's ownership list, where 1 marks an item as owned. A row other than the first
// three falls to the shoes, as in Preview and Stored.
CommonScript::OutfitArray* Owned(CommonScript& c, int row) {
    switch (row) {
        case Customize::ROW_CAP:
            return &c.caps;
        case Customize::ROW_SHIRT:
            return &c.shirts;
        case Customize::ROW_SHORTS:
            return &c.shorts;
        default:
            return &c.shoes;
    }
}

// The button in a colour of its own with a deeper edge; text the words' colour.
void Paint(Image* button, glm::vec4 face, glm::vec4 text) {
    if (auto* look = button ? button->GetComponent<ButtonLook>() : nullptr)
        look->SetColours(face, glm::vec4(glm::vec3(face) * 0.62f, 1.0f), text);
}

// The remainder of a negative number is negative in C++, hence the second step: index -1 of 5
// gives -1, then 4. An empty list gives 0 instead of a division by zero.
int Wrap(int index, int count) {
    return count > 0 ? ((index % count) + count) % count : 0;
}

}  // namespace

MenuController* Customize::menu() const {
    return MenuController::i();
}

// The table is in row order and turns a row into the mask area that SetClothColor paints. A row
// out of range is clamped to the nearest one.
int Customize::Area(int row) {
    static constexpr int areas[ROWS] = {PlayerVisual::MASK_CAP, PlayerVisual::MASK_TRICKO,
                                        PlayerVisual::MASK_GATE, PlayerVisual::MASK_TOPANKY};
    return areas[std::clamp(row, 0, ROWS - 1)];
}

// Hands out a reference, so the same call reads what is tried on and changes it.
int& Customize::Preview(int row) {
    switch (row) {
        case ROW_CAP:
            return capSelected;
        case ROW_SHIRT:
            return shirtSelected;
        case ROW_SHORTS:
            return shortsSelected;
        default:
            return shoesSelected;
    }
}

// Refers straight to the player's worn item, so assigning to it changes the outfit in memory;
// SaveCustomizeData has to follow. Without a CommonScript the reference is to a shared spare int,
// which keeps callers valid but is not part of the player's data.
int& Customize::Stored(int row) {
    static int none = 0;
    CommonScript* c = CommonScript::i();
    if (!c) return none;
    switch (row) {
        case ROW_CAP:
            return c->capSelected;
        case ROW_SHIRT:
            return c->shirtSelected;
        case ROW_SHORTS:
            return c->shortsSelected;
        default:
            return c->shoesSelected;
    }
}

// Steps until it meets an item that isn't locked, wrapping at both ends. An item tied to a slam is
// passed over until that cup has been won; a slamID outside the cup range means no lock. After
// OUTFIT_ITEMS tries without success the index comes back unchanged, so the loop always ends.
int Customize::NextItem(int index, int step) {
    const CommonScript* c = CommonScript::i();
    const int n = CommonScript::OUTFIT_ITEMS;
    int k = index;
    for (int tries = 0; tries < n; ++tries) {
        k = Wrap(k + step, n);
        // Without game data no lock can be checked, so the first neighbour is taken.
        if (!c) return k;
        const CustomizeItem& item = c->customizeData[static_cast<std::size_t>(k)];
        const bool locked = item.slamID >= 0 && item.slamID < CommonScript::CUP_COUNT &&
                            c->cupData[static_cast<std::size_t>(item.slamID)].Completition <= 0;
        if (!locked) return k;
    }
    return index;
}

// Collects the buttons' captions and the slam buttons, then builds the preview figure once.
// OnEnable and OnDisable later only switch it on and off.
void Customize::Awake() {
    Instance = this;
    txtBtn.clear();
    for (auto& b : sprBtn) {
        GameObject* caption = b.get() ? b->gameObject().Find("Label") : nullptr;
        // A button without a caption still adds an empty entry, because txtBtn must keep the same
        // index as sprBtn and the row.
        txtBtn.emplace_back(caption ? caption->GetComponent<Label>() : nullptr);
    }
    slamButton.clear();
    for (SlamOutfitButton* s : gameObject().GetComponentsInChildren<SlamOutfitButton>(true)) {
        // The size is read before the button is added, so the first one found gets cup 12, the
        // next 13 and so on. UpdateRibbons relies on this same order.
        s->slamID = 12 + static_cast<int>(slamButton.size());
        slamButton.emplace_back(s);
    }

    // The preview: the player's own figure with the racket in use, turned to the camera.
    Engine& e = engine();
    PreviewStage& stage = PreviewStage::Build(e, "customizeRenderingObjects", kStageAt);
    stage.slot = previewSlot;
    stage.height = kFigureHeight + 0.15f;
    GameObject& figure = e.CreateObject("player", stage.mount.get());
    // Lowers the figure by half its height and a little more, 0.94 in all.
    figure.transform().localPosition = {0.0f, -kFigureHeight * 0.5f - 0.04f, 0.0f};
    figure.transform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    PlayerVisual& visual = figure.AddComponent<PlayerVisual>();
    visual.LoadGameTextures();
    HumanoidOptions look;
    look.cap = true;
    GameObject& rig = BuildHumanoid(e, &figure, look);
    // A rig without this socket simply gets no racket.
    if (GameObject* socket = rig.FindDeep("RacketSocket")) BuildRacketModel(e, *socket);
    PlayerVisualMenu& pvm = figure.AddComponent<PlayerVisualMenu>();
    pvm.pv = &visual;
    // The callback keeps a Ref and tests it on each call, so a repaint with no screen behind the
    // Ref does nothing.
    Ref<Customize> self(this);
    pvm.onRepainted = [self] {
        if (Customize* c = self.get()) c->UpdatePlayerTexture();
    };
    playerVisual = &visual;
    // The other lifecycle methods reach the whole stage through this, to show, hide and finally
    // destroy it.
    customizeRenderingObjects = &stage.gameObject();
}

void Customize::OnDestroy() {
    // Another screen's Awake may have taken Instance over already; that one must not be cleared.
    if (Instance == this) Instance = nullptr;
    if (GameObject* set = customizeRenderingObjects.get()) engine().Destroy(set);
}

// Covers the four rows that can be confirmed. The indices that Tint steps are not reset here.
void Customize::ResetPreviews() {
    for (int row = 0; row < ROWS; ++row) Preview(row) = Stored(row);
}

// The order matters: the previews are reset first because PaintRow reads them, and the texture is
// applied after all rows have their colours. The slam buttons refresh before the ribbons, which
// depend on whether each lock is showing.
void Customize::OnEnable() {
    if (GameObject* set = customizeRenderingObjects.get()) set->SetActive(true);
    if (RectTransform* c = content.get()) c->anchoredPosition.x = 0.0f;
    ResetPreviews();
    for (int row = 0; row < ROWS; ++row) PaintRow(row);
    UpdatePlayerTexture();
    for (auto& b : slamButton)
        if (SlamOutfitButton* s = b.get()) s->Refresh();
    UpdateRibbons(-1);
}

// Whatever was tried on but not confirmed is dropped, and the model goes back to the stored
// outfit.
void Customize::OnDisable() {
    if (GameObject* set = customizeRenderingObjects.get()) set->SetActive(false);
    ResetPreviews();
    for (int row = 0; row < ROWS; ++row) PaintRow(row);
    UpdatePlayerTexture();
}

// Only hands the row's colour to the visual. The caller must follow with UpdatePlayerTexture,
// which applies it; painting several rows first needs just one such call.
void Customize::PaintRow(int row) {
    const CommonScript* c = CommonScript::i();
    PlayerVisual* v = playerVisual.get();
    // Keeps an index outside the item list from reading past customizeData.
    const int k = std::clamp(Preview(row), 0, CommonScript::OUTFIT_ITEMS - 1);
    if (c && v) v->SetClothColor(Area(row), c->customizeData[static_cast<std::size_t>(k)]);
}

// Changes the preview alone; the stored choice waits for Confirm.
void Customize::Browse(int row, int step) {
    Preview(row) = NextItem(Preview(row), step);
    PaintRow(row);
    UpdatePlayerTexture();
}

// Steps a colour index the caller owns and paints it at once. Skin uses its own palette, every
// other area shares the shirt colours. An empty palette returns early, as Wrap would give 0 and
// there is no element 0 to read.
void Customize::Tint(int& index, int step, int area) {
    const CommonScript* c = CommonScript::i();
    if (!c) return;
    const auto& colours = area == PlayerVisual::MASK_SKIN ? c->skinColors : c->shirtColors;
    if (colours.empty()) return;
    index = Wrap(index + step, static_cast<int>(colours.size()));
    if (PlayerVisual* v = playerVisual.get())
        v->SetClothColor(area, colours[static_cast<std::size_t>(index)]);
    UpdatePlayerTexture();
}

// Also refreshes the row buttons, so each change of the preview brings captions and swatches up to
// date with it.
void Customize::UpdatePlayerTexture() {
    if (PlayerVisual* v = playerVisual.get()) v->ApplyVisual();
    UpdateButtons();
}

// Each row's button follows the previewed item: USING if it is the one worn, USE if it is owned,
// otherwise the price on orange.
void Customize::UpdateButtons() {
    CommonScript* c = CommonScript::i();
    if (!c) return;
    const Theme& theme = Theme::Of(engine());
    auto& loc = LocalizationManager::i();
    for (int row = 0; row < ROWS; ++row) {
        const auto r = static_cast<std::size_t>(row);
        Image* btn = r < sprBtn.size() ? sprBtn[r].get() : nullptr;
        Label* txt = r < txtBtn.size() ? txtBtn[r].get() : nullptr;
        const int k = std::clamp(Preview(row), 0, CommonScript::OUTFIT_ITEMS - 1);
        const bool owned = (*Owned(*c, row))[static_cast<std::size_t>(k)] == 1;
        // The worn item counts even when it isn't marked as owned. That happens with a slam kit,
        // since SetSlamOutfit stores it without touching the ownership lists.
        if (k == Stored(row) || owned) {
            Paint(btn, theme.Colour("inkRaised"), kUseText);
            if (txt)
                txt->SetText(TextCase::ToUpper(loc.GetText(k == Stored(row) ? "USING" : "USE")));
        } else {
            Paint(btn, theme.Colour("orange"), glm::vec4(1.0f));
            if (txt) txt->SetText(CommonScript::GetMoneyString(customizeCost));
        }
        if (r < swatches.size())
            if (Image* s = swatches[r].get()) {
                const CustomizeItem& item = c->customizeData[static_cast<std::size_t>(k)];
                // Items tied to a slam show gold in place of their own colour.
                s->color = item.slamID >= 0 ? theme.Colour("gold") : item.color;
            }
    }
}

// Puts on the previewed item, buying it first if needed. Confirming what is already worn ends
// before anything is written. An owned item costs nothing; an unowned one is paid for, marked as
// owned and worn in one go. With too little money the no-money window opens and the outfit stays
// as it was.
void Customize::Confirm(int row) {
    CommonScript* c = CommonScript::i();
    if (!c) return;
    const int k = std::clamp(Preview(row), 0, CommonScript::OUTFIT_ITEMS - 1);
    if (k == Stored(row)) return;
    // Opened before the first change and alive until the method returns, so payment, statistic and
    // saved outfit all fall within it.
    KeyValueStore::Transaction event(engine().store());
    auto& owned = (*Owned(*c, row))[static_cast<std::size_t>(k)];
    if (owned == 1) {
        Stored(row) = k;
    } else if (c->playerMoney < customizeCost) {
        if (MenuController* m = menu()) m->OpenNoMoney();
    } else {
        c->SpentMoney(customizeCost);
        c->AddStatistic(kBought[row]);
        // This is a reference into the player's ownership list, so the purchase is recorded there
        // and goes in before the save below.
        owned = 1;
        Stored(row) = k;
        if (MenuController* m = menu()) m->UpdatePlayerMoney();
    }
    c->SaveCustomizeData();
    UpdateButtons();
    UpdateRibbons(-1);
}

// Slam 0 to 3 stands for cup 12 to 15 and item 10 to 13: slam 2 checks cup 14 and puts item 12 in
// all four rows. The cup must be won unless the VIP_COACH deal is held. No money is taken, and
// there is no separate confirmation.
void Customize::SetSlamOutfit(int slam) {
    CommonScript* c = CommonScript::i();
    if (!c || slam < 0 || slam > 3) return;
    const bool won = c->cupData[static_cast<std::size_t>(12 + slam)].Completition > 0;
    if (!won && !c->deals[CommonScript::VIP_COACH]) return;
    KeyValueStore::Transaction event(engine().store());
    for (int row = 0; row < ROWS; ++row) {
        Preview(row) = 10 + slam;
        // Preview and stored choice change together, and before UpdatePlayerTexture, so the row
        // buttons come out as USING.
        Stored(row) = 10 + slam;
        PaintRow(row);
    }
    UpdatePlayerTexture();
    c->SaveCustomizeData();
    UpdateRibbons(slam);
}

// A button with its lock showing gets neither ribbon. Of the others, the one at index slam shows
// the using ribbon and the rest show the use ribbon; -1 matches none, so all of them offer use.
void Customize::UpdateRibbons(int slam) {
    for (std::size_t i = 0; i < slamButton.size(); ++i) {
        SlamOutfitButton* b = slamButton[i].get();
        if (!b) continue;
        const bool lockedShown = b->locked && b->locked->activeSelf();
        if (GameObject* r = b->ribbon_using.get())
            r->SetActive(!lockedShown && static_cast<int>(i) == slam);
        if (GameObject* r = b->ribbon_use.get())
            r->SetActive(!lockedShown && static_cast<int>(i) != slam);
    }
}

// Turns 20 degrees per second, a full circle in 18 seconds. Unscaled time keeps it turning
// whatever the game's time scale is.
void Customize::Update() {
    // Left alone, the model turns slowly so the whole outfit can be seen.
    if (PlayerVisual* v = playerVisual.get())
        v->transform().localRotation =
            glm::angleAxis(glm::radians(engine().time.unscaledDeltaTime * 20.0f),
                           glm::vec3(0.0f, 1.0f, 0.0f)) *
            v->transform().localRotation;
}

// Runs each frame, so the split between window and preview follows a change of screen size.
void Customize::LateUpdate() {
    FitToScreen();
}

// Does nothing until the root, the window and the preview slot are all there, since Split takes
// them by dereference.
void Customize::FitToScreen() {
    auto* root = gameObject().GetComponent<RectTransform>();
    if (root && window && previewSlot) PreviewStage::Split(*root, *window, *previewSlot);
}

}  // namespace sk
