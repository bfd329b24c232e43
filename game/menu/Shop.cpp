// The racket shop. Browsing only changes what the display racket shows; confirming buys or
// chooses a model, and is one store event with the money it costs.
#include "game/menu/Shop.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Racket.h"
#include "game/actors/RacketModel.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/MenuController.h"
#include "game/menu/PreviewStage.h"
#include "game/menu/ShopBar.h"
#include "game/state/CommonScript.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Theme.h"

namespace sk {

// Each row has a Next, a Prev and a Confirm operation. Awake reads confirmBtns and racketSlot, so
// they must be bound before it runs; the bars and button captions are collected there.
const ScreenBinding<Shop> Shop::kBinding{
    Field("nameTexts", &Shop::nameTexts),
    Field("confirmBtns", &Shop::confirmBtns),
    Field("racketSlot", &Shop::racketSlot),
    Field("window", &Shop::window),
    Op("FrameNext", &Shop::FrameNext),
    Op("FramePrev", &Shop::FramePrev),
    Op("GripNext", &Shop::GripNext),
    Op("GripPrev", &Shop::GripPrev),
    Op("StringsNext", &Shop::StringsNext),
    Op("StringsPrev", &Shop::StringsPrev),
    Op("DampenerNext", &Shop::DampenerNext),
    Op("DampenerPrev", &Shop::DampenerPrev),
    Op("ConfirmFrame", &Shop::ConfirmFrame),
    Op("ConfirmGrip", &Shop::ConfirmGrip),
    Op("ConfirmStrings", &Shop::ConfirmStrings),
    Op("ConfirmDampener", &Shop::ConfirmDampener),
};

namespace {

const ScreenClass<Shop> kShopClass{"Shop"};

// The display stands far below the court, out of the menu camera's view; its own camera
// draws it over the interface.
constexpr glm::vec3 kDisplayAt{0.0f, -60.0f, 0.0f};
constexpr float kRacketLength = 0.7f;
constexpr float kRacketMiddle = 0.245f;  // from the grip: half way from butt to head
// Stat bases by stat: accuracy, power, endurance, speed.
constexpr int kBase[4] = {3, 5, 2, 4};
// Indexed by row, so the order has to follow the ROW_ constants.
constexpr const char* kRowAnalytics[Shop::ROWS] = {"Frame", "Grip", "Strings", "Dampener"};

// Gives the row's ownership list, where 0 is not owned, 1 owned and 2 in use. Null comes back only
// for an unknown row, so loops over 0 to ROWS - 1 may dereference the result.
std::array<int, CommonScript::RACKET_MODELS>* Owned(CommonScript& c, int row) {
    switch (row) {
        case Shop::ROW_FRAME:
            return &c.playerFrames;
        case Shop::ROW_GRIP:
            return &c.playerGrips;
        case Shop::ROW_STRINGS:
            return &c.playerStrings;
        case Shop::ROW_DAMPENER:
            return &c.playerDampeners;
        default:
            return nullptr;
    }
}

// The selected index repeats what the 2 in the ownership list says, so both must be changed
// together, as Confirm does.
int* Selected(CommonScript& c, int row) {
    switch (row) {
        case Shop::ROW_FRAME:
            return &c.frameSelected;
        case Shop::ROW_GRIP:
            return &c.gripSelected;
        case Shop::ROW_STRINGS:
            return &c.stringsSelected;
        case Shop::ROW_DAMPENER:
            return &c.dampenerSelected;
        default:
            return nullptr;
    }
}

const CommonScript::PartNames& Names(int row) {
    switch (row) {
        case Shop::ROW_FRAME:
            return CommonScript::strFrameType;
        case Shop::ROW_GRIP:
            return CommonScript::strGripType;
        case Shop::ROW_STRINGS:
            return CommonScript::strStringsType;
        default:
            return CommonScript::strDampenerType;
    }
}

// The button in a colour of its own, with a deeper edge and white words.
void Paint(Image* button, glm::vec4 face) {
    // The edge takes 62 % of each colour channel at full opacity: a channel of 0.5 becomes 0.31. A
    // missing button or one without a ButtonLook is left alone.
    if (auto* look = button ? button->GetComponent<ButtonLook>() : nullptr)
        look->SetColours(face, glm::vec4(glm::vec3(face) * 0.62f, 1.0f), glm::vec4(1.0f));
}

}  // namespace

MenuController* Shop::menu() const {
    return MenuController::i();
}

// An unknown row or model, or missing game state, counts as not owned.
int Shop::Ownership(int row, int model) {
    CommonScript* c = CommonScript::i();
    auto* owned = c ? Owned(*c, row) : nullptr;
    if (!owned || model < 0 || model >= MODELS) return 0;
    return (*owned)[static_cast<std::size_t>(model)];
}

int Shop::Price(int row, int model) {
    const CommonScript* c = CommonScript::i();
    if (!c || model < 0 || model >= MODELS) return 0;
    const auto m = static_cast<std::size_t>(model);
    switch (row) {
        case ROW_FRAME:
            return c->framePrice[m];
        case ROW_GRIP:
            return c->gripPrice[m];
        case ROW_STRINGS:
            return c->stringsPrice[m];
        default:
            return c->dampenerPrice[m];
    }
}

// Returns a reference so that Step can change the browsed model through it. These members hold
// only what is on display; the player's choice lives in CommonScript.
int& Shop::Preview(int row) {
    switch (row) {
        case ROW_FRAME:
            return frame;
        case ROW_GRIP:
            return grip;
        case ROW_STRINGS:
            return strings;
        default:
            return dampener;
    }
}

void Shop::Awake() {
    // The stat bars are parts with a behaviour of their own, bound after this screen.
    bars.clear();
    // UpdateBarValues gives bar s the value of stat s, so the bars must be found in the order
    // accuracy, power, endurance, speed. Inactive ones are included so that a hidden bar does not
    // shift the others.
    for (ShopBar* b : gameObject().GetComponentsInChildren<ShopBar>(true)) bars.emplace_back(b);
    // The button labels are the buttons' own captions.
    confirmBtnsTexts.clear();
    // An entry is added even when a button or its caption is missing, so that the index still
    // equals the row.
    for (auto& b : confirmBtns) {
        GameObject* caption = b.get() ? b->gameObject().Find("Label") : nullptr;
        confirmBtnsTexts.emplace_back(caption ? caption->GetComponent<Label>() : nullptr);
    }
    // The racket area catches the finger that turns the racket.
    if (RectTransform* slot = racketSlot.get())
        if (auto* b = slot->gameObject().GetComponent<Button>()) {
            // The listeners hold a Ref and check it, since the button could call them after the
            // shop is gone.
            Ref<Shop> self(this);
            b->onPointerDown.AddListener([self] {
                if (Shop* s = self.get()) s->ActiveRotate();
            });
            b->onPointerUp.AddListener([self] {
                if (Shop* s = self.get()) s->DeactiveRotate();
            });
        }
    // The display set: its own camera over the interface and the racket in front of it.
    PreviewStage& stage = PreviewStage::Build(engine(), "shopRenderingObjects", kDisplayAt);
    stage.slot = racketSlot;
    stage.height = kRacketLength;
    Racket& r = BuildRacketModel(engine(), *stage.mount);
    r.inShop = true;
    // Turning about its middle, not its grip.
    r.transform().localPosition = {0.0f, -kRacketMiddle, 0.0f};
    racket = &r;
    GameObject& set = stage.gameObject();
    shopRenderingObjects = &set;
}

// The display set was built by this screen through the engine, so it is removed along with it.
void Shop::OnDestroy() {
    if (GameObject* set = shopRenderingObjects.get()) engine().Destroy(set);
}

// Opening from both Start and OnEnable ends in the same state, since Open rebuilds the preview
// from the saved selection each time.
void Shop::Start() {
    Open();
}

void Shop::OnEnable() {
    Open();
}

// The release of a finger may not arrive once the screen is hidden, so the turn is ended here. The
// display set has to be switched off separately from the screen.
void Shop::OnDisable() {
    rotate = false;
    if (GameObject* set = shopRenderingObjects.get()) set->SetActive(false);
}

void Shop::Open() {
    // Exactly one model of each kind is in use: a save without it takes the selected one.
    if (CommonScript* c = CommonScript::i())
        for (int row = 0; row < ROWS; ++row) {
            auto& owned = *Owned(*c, row);
            // If a row holds no 2, the selected model gets it: with selection 0, a list starting
            // 0, 0 then starts 2, 0. The clamp keeps a selection outside the list from indexing
            // past it.
            if (std::find(owned.begin(), owned.end(), 2) == owned.end())
                owned[static_cast<std::size_t>(std::clamp(*Selected(*c, row), 0, MODELS - 1))] = 2;
        }
    if (GameObject* set = shopRenderingObjects.get()) set->SetActive(true);
    // Starting at the two-second threshold lets the idle spin ease in at once instead of after a
    // wait.
    inactiveCounter = 2.0f;
    if (CommonScript* c = CommonScript::i()) {
        // Models browsed but not confirmed are dropped here, as the preview returns to the parts
        // in use.
        frame = c->frameSelected;
        grip = c->gripSelected;
        strings = c->stringsSelected;
        dampener = c->dampenerSelected;
    }
    if (Racket* r = racket.get()) r->SetStats(grip, frame, strings, dampener);
    UpdateTexts();
}

void Shop::Step(int row, int by) {
    int& m = Preview(row);
    // Wraps both ways. The second addition is needed because % keeps the sign in C++: from 0 by -1
    // the first remainder is -1, which becomes MODELS - 1.
    m = ((m + by) % MODELS + MODELS) % MODELS;
    if (Racket* r = racket.get()) {
        r->CollectParts();
        switch (row) {
            case ROW_FRAME:
                r->SetFrame(m);
                break;
            case ROW_GRIP:
                r->SetGrip(m);
                break;
            case ROW_STRINGS:
                r->SetStrings(m);
                break;
            default:
                r->SetDampener(m);
                break;
        }
    }
    UpdateTexts();
}

void Shop::UpdateTexts() {
    auto& loc = LocalizationManager::i();
    const Theme& theme = Theme::Of(engine());
    for (int row = 0; row < ROWS; ++row) {
        const int m = Preview(row);
        const auto k = static_cast<std::size_t>(row);
        if (k < nameTexts.size())
            if (Label* l = nameTexts[k].get())
                l->SetText(TextCase::ToUpper(
                    loc.GetText(TextCase::ToUpper(Names(row)[static_cast<std::size_t>(m)]))));
        Image* btn = k < confirmBtns.size() ? confirmBtns[k].get() : nullptr;
        Label* txt = k < confirmBtnsTexts.size() ? confirmBtnsTexts[k].get() : nullptr;
        // The button says what confirming would do: gold with the price to buy, blue to use an
        // owned model, green for the one in use.
        switch (Ownership(row, m)) {
            case 0:
                Paint(btn, theme.Colour("gold"));
                if (txt) txt->SetText(CommonScript::GetMoneyString(Price(row, m)));
                break;
            case 1:
                Paint(btn, theme.Colour("blue"));
                if (txt) txt->SetText(TextCase::ToUpper(loc.GetText("USE")));
                break;
            default:
                Paint(btn, theme.Colour("green"));
                if (txt) txt->SetText(TextCase::ToUpper(loc.GetText("USING")));
                break;
        }
    }
    UpdateBarValues();
}

void Shop::UpdateBarValues() {
    const CommonScript* c = CommonScript::i();
    if (!c) return;
    for (int s = 0; s < 4 && static_cast<std::size_t>(s) < bars.size(); ++s) {
        const int p = static_cast<std::size_t>(s) < c->player.stats.size()
                          ? c->player.stats[static_cast<std::size_t>(s)]
                          : 0;
        // Both values share the player's part and the base, so the bar's difference comes from the
        // racket alone. For accuracy with a racket value of 10 and 3 player points, the sum is 10
        // + 18 + 3 = 31.
        const int current = c->GetRacketStat(s) + 6 * p + kBase[s];
        const int preview = c->GetRacketStat(s, frame, grip, strings, dampener) + 6 * p + kBase[s];
        if (ShopBar* b = bars[static_cast<std::size_t>(s)].get()) b->SetBarValue(current, preview);
    }
}

void Shop::Confirm(int row) {
    CommonScript* c = CommonScript::i();
    if (!c) return;
    auto* owned = Owned(*c, row);
    int* selected = Selected(*c, row);
    const int m = Preview(row);
    const auto mi = static_cast<std::size_t>(m);
    // The transaction lives until the function returns, so the payment and the SaveRacketData call
    // at the end fall into the same store event.
    KeyValueStore::Transaction event(engine().store());
    auto use = [&] {
        // The old model steps down to owned before the new one is marked, which keeps a single 2
        // in the row: 2, 1, 0 with model 1 confirmed becomes 1, 2, 0.
        for (int& v : *owned)
            if (v == 2) v = 1;
        (*owned)[mi] = 2;
        *selected = m;
    };
    // A model already in use has state 2 and passes both branches, so nothing is bought or
    // switched.
    const int state = (*owned)[mi];
    if (state == 1) {
        use();
    } else if (state == 0) {
        const int price = Price(row, m);
        // Exactly the price is enough. When the money is short, the function returns before the
        // ownership, selection or money is touched.
        if (c->playerMoney < price) {
            if (MenuController* mc = menu()) mc->OpenNoMoney();
            UpdateTexts();
            return;
        }
        c->SpentMoney(price);
        use();
        if (MenuController* mc = menu()) mc->UpdatePlayerMoney();
        CommonScript::CustomAnal("Shop", {{kRowAnalytics[row], std::to_string(m)}});
    }
    UpdateTexts();
    c->SaveRacketData();
}

void Shop::Update() {
    Racket* r = racket.get();
    if (!r) return;
    const MenuController* mc = menu();
    const float dt = engine().time.unscaledDeltaTime;
    Transform& t = r->transform();
    // A finger lifted anywhere ends the turn, whatever the routing made of the drag.
    if (rotate && mc && mc->touchPos.x < 0.0f) rotate = false;
    // A negative x marks the absence of a touch. Both positions must be valid, or the first frame
    // of a drag would turn the racket by a meaningless distance.
    if (rotate && mc && mc->touchPos.x >= 0.0f && mc->lastTouchPos.x >= 0.0f) {
        const glm::vec2 d = mc->touchPos - mc->lastTouchPos;
        // Horizontal and vertical movement both turn the racket about the vertical axis, 0.3
        // degrees per unit: a move of (40, -10) gives 9 degrees.
        t.localRotation =
            glm::angleAxis(glm::radians(0.3f * (d.x + d.y)), glm::vec3(0, 1, 0)) * t.localRotation;
        inactiveCounter = 0.0f;
    } else {
        inactiveCounter += dt;
        if (inactiveCounter > 2.0f) {
            // The idle spin starts after two seconds and gains speed over the next five: at 4.5 s
            // it turns 30 degrees per second, and from 7 s on the full 60. Scaling by dt makes the
            // speed independent of the frame rate.
            const float ease = std::clamp((inactiveCounter - 2.0f) * 0.2f, 0.0f, 1.0f);
            t.localRotation = glm::angleAxis(glm::radians(dt * 60.0f * ease), glm::vec3(0, 1, 0)) *
                              t.localRotation;
        }
    }
}

void Shop::LateUpdate() {
    FitToScreen();
}

// Called from LateUpdate on each frame, so the split between window and racket area follows a
// change of screen size. It needs the root, the window and the slot, and does nothing if one is
// missing.
void Shop::FitToScreen() {
    auto* root = gameObject().GetComponent<RectTransform>();
    if (root && window && racketSlot) PreviewStage::Split(*root, *window, *racketSlot);
}

}  // namespace sk
