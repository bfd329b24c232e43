// The menu template: the root with its camera over the court, and the menu canvas holding
// the frame (resources/ui/menu/MenuController.xml) and every screen layout of
// MenuController::Screens(), each under the frame's "screens" group, named as its field and
// hidden but the main menu. A screen's behaviour comes with its layout (behaviour="…" on its
// root); a layout that does not exist yet gives an empty screen of that name.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/actors/HumanoidPose.h"
#include "game/menu/MenuController.h"
#include "game/state/CommonScript.h"
#include "game/templates/MatchTemplateParts.h"
#include "game/ui/AnimatedText.h"
#include "game/ui/BetterCG.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/GreyscaleElement.h"
#include "game/ui/GreyscaleGroup.h"
#include "game/ui/kit/CanvasFit.h"
#include "game/ui/kit/KitLayout.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Widgets.h"

namespace sk {

using M = MenuController;

const ScreenBinding<MenuController> MenuController::kBinding{
    // The frame.
    Field("frame", &M::frame).Optional(),
    Field("background", &M::background).Optional(),
    Field("screens", &M::screens).Optional(),
    Field("btnBack", &M::btnBack).Optional(),
    Field("txtPlayerMoney", &M::txtPlayerMoney).Optional(),
    Field("txtMoneyPopup", &M::txtMoneyPopup).Optional(),
    Field("txtBottles", &M::txtBottles).Optional(),
    Field("txtBottlesPopup", &M::txtBottlesPopup).Optional(),
    // The main menu.
    Field("menuBtns", &M::menuBtns).Optional(),
    Field("menuScroll", &M::menuScroll).Optional(),
    Field("txtForename", &M::txtForename).Optional(),
    Field("txtSurename", &M::txtSurename).Optional(),
    Field("zorudaBtn", &M::zorudaBtn).Optional(),
    Field("zorudaBtnGreyScaleText", &M::zorudaBtnGreyScaleText).Optional(),
    Field("objVykricnikLuckyWheel", &M::objVykricnikLuckyWheel).Optional(),
    Field("objVykricnikDeals", &M::objVykricnikDeals).Optional(),
    // Settings, instructions, credits, no money.
    Field("settings", &M::settings).Optional(),
    Field("langIcon", &M::langIcon).Optional(),
    Field("txtLanguage", &M::txtLanguage).Optional(),
    Field("btnMusic", &M::btnMusic).Optional(),
    Field("btnSounds", &M::btnSounds).Optional(),
    Field("btnMenuSounds", &M::btnMenuSounds).Optional(),
    Field("instructions", &M::instructions).Optional(),
    Field("credits", &M::credits).Optional(),
    Field("objNoMoney", &M::objNoMoney).Optional(),
    Op("BackClicked", &M::BackClicked),
    Op("CareerClicked", &M::CareerClicked),
    Op("StartQuickGame", &M::StartQuickGame),
    Op("StartZoruda", &M::StartZoruda),
    Op("StartTraining", &M::StartTraining),
    Op("ShopClicked", &M::ShopClicked),
    Op("ShowCustomization", &M::ShowCustomization),
    Op("ShowLuckyWheel", &M::ShowLuckyWheel),
    Op("StartDeals", &M::StartDeals),
    Op("ShowLeaderboards", &M::ShowLeaderboards),
    Op("ShowSettings", &M::ShowSettings),
    Op("CustomizeCharacter", &M::CustomizeCharacter),
    Op("ShowInstructions", &M::ShowInstructions),
    Op("HideInstructions", &M::HideInstructions),
    Op("ShowCredits", &M::ShowCredits),
    Op("HideCredits", &M::HideCredits),
    Op("ShowPrivacyPolicy", &M::ShowPrivacyPolicy),
    Op("NextLanguage", &M::NextLanguage),
    Op("PreviousLanguage", &M::PreviousLanguage),
    Op("ChangeMusic", &M::ChangeMusic),
    Op("ChangeSounds", &M::ChangeSounds),
    Op("ChangeMenuSounds", &M::ChangeMenuSounds),
    Op("LoadPreviousCourt", &M::LoadPreviousCourt),
    Op("LoadNextCourt", &M::LoadNextCourt),
    Op("OpenNoMoney", &M::OpenNoMoney),
    Op("CloseNoMoney", &M::CloseNoMoney),
};

namespace {

const ScreenClass<MenuController> kMenuControllerClass{"MenuController", ScreenAttach::Existing};

// The court behind the menu turns slowly under the camera.
class MenuOrbit : public Component {
public:
    float across = 8.5f, along = 16.5f, height = 6.5f, speed = 3.0f;  // degrees a second
    // Left alone this long, the camera eases to a stop and the court's figures hold still,
    // so a menu nobody touches costs no drawing; a touch sets everything going again.
    float restAfter = 12.0f, easeTime = 2.0f;

    void Update() override {
        const float dt = engine().time.unscaledDeltaTime;
        const CommonScript* cmn = CommonScript::i();
        idle_ = cmn && cmn->isInput ? 0.0f : idle_ + dt;
        const float move = std::clamp(1.0f - (idle_ - restAfter) / easeTime, 0.0f, 1.0f);
        Hold(move <= 0.0f);
        if (move <= 0.0f) return;
        angle_ += speed * move * dt;
        const float a = glm::radians(angle_);
        transform().localPosition = {across * std::sin(a), height, -along * std::cos(a)};
        transform().LookAt({0.0f, 0.0f, 0.0f});
    }

private:
    // Stops or restarts the posing of the figures on the court behind the menu.
    void Hold(bool still) {
        const MenuController* menu = MenuController::i();
        GameObject* court = menu ? menu->activeCourt.get() : nullptr;
        if (still == held_ && court == heldCourt_) return;
        held_ = still;
        heldCourt_ = court;
        if (!court) return;
        for (HumanoidPose* p : court->GetComponentsInChildren<HumanoidPose>(true))
            p->SetEnabled(!still);
        for (Animator* a : court->GetComponentsInChildren<Animator>(true)) a->SetEnabled(!still);
    }

    float angle_ = 35.0f;
    float idle_ = 0.0f;
    bool held_ = false;
    GameObject* heldCourt_ = nullptr;
};

// Builds one layout under parent; the root's own layouts bind to the menu root, the others
// to the class their root names. Returns the layout's root, or an empty stretched object
// named name when the file is missing or cannot be built.
GameObject& BuildScreen(Engine& e, GameObject& parent, MenuController& menu,
                        const std::string& path, const std::string& name) {
    GameObject* root = nullptr;
    if (e.resources.Resolve(path)) {
        LayoutResult r = LoadKitLayout(e, parent, path);
        std::vector<LayoutFault> faults = r.faults;
        if (r.root) {
            const std::string& behaviour = r.scopes[0].behaviour;
            if (behaviour == "MenuController") {
                MenuController::kBinding.Bind(&menu, r, 0, behaviour, faults);
            } else if (!behaviour.empty()) {
                if (const ScreenClassInfo* info = ScreenClasses::All().Find(behaviour))
                    info->bind(r, 0, info->attach == ScreenAttach::New, faults);
                else
                    faults.push_back({path, r.scopes[0].line, "behaviour",
                                      "no screen class \"" + behaviour + "\""});
            }
            BindParts(r, faults);
            root = r.root;
        }
        LogFaults(faults);
    }
    if (!root) {
        root = &e.CreateObject(name, &parent);
        root->AddComponent<RectTransform>().Stretch();
    }
    root->name = name;
    return *root;
}

// The pop-up over a counter.
Ref<AnimatedText> Popup(Label* label) {
    if (!label) return {};
    auto& a = label->gameObject().AddComponent<AnimatedText>();
    a.text = label;
    label->gameObject().SetActive(false);
    return &a;
}

// The league button's grey look: every picture on it greys together.
void MakeLockLook(MenuController& menu) {
    GameObject* btn = menu.zorudaBtn.get();
    if (!btn) return;
    auto& group = btn->AddComponent<GreyscaleGroup>();
    for (Image* img : btn->GetComponentsInChildren<Image>(true)) {
        if (menu.zorudaBtnGreyScaleText && img->gameObject().GetComponentInChildren<Label>(true) ==
                                               menu.zorudaBtnGreyScaleText.get())
            continue;
        auto& el = img->gameObject().AddComponent<GreyscaleElement>();
        el.type = GreyscaleType::Color;
        el.color = {0.42f, 0.44f, 0.5f, 1.0f};
        group.elements.emplace_back(&el);
    }
    menu.zorudaBtnGreyScale = &group;
}

}  // namespace

GameObject& MenuController::BuildTemplate(Engine& e, GameObject* parent) {
    GameObject& root = e.CreateObject("MenuController", parent);
    MenuController& menu = root.AddComponent<MenuController>();
    // Nothing animates when the menu opens: cards and league buttons take taps at once.
    menu.uiAnimation = false;
    // The outfit screen is the one of colours and slam kits: what it dresses is what the
    // player wears in his matches. The inventory screen is built too and takes its place when
    // this is set.
    menu.UseNewCustomization = false;

    GameObject& cam = match_templates::AddSceneCamera(e, root, "MenuCamera");
    cam.GetComponent<Camera>()->fieldOfView = 45.0f;
    cam.AddComponent<MenuOrbit>();
    match_templates::AddSun(e, root);

    GameObject& canvas = CreateCanvas(e, "Canvas", 10, &root);
    canvas.AddComponent<CanvasFit>();
    menu.canvas = &canvas;
    menu.canvasRaycaster = &canvas.AddComponent<CanvasRaycaster>();

    GameObject& frame = BuildScreen(e, canvas, menu, "ui/menu/MenuController.xml", "frame");
    menu.frame = &frame;
    if (!menu.screens) menu.screens = &frame;
    if (BetterCG* cg = frame.GetComponent<BetterCG>()) menu.screensCG.emplace_back(cg);
    for (const ScreenEntry& s : Screens()) {
        // The no-money window lies over everything, the frame's counters included.
        GameObject& under = std::string(s.field) == "objNoMoney" ? canvas : *menu.screens;
        GameObject& screen =
            BuildScreen(e, under, menu, std::string("ui/menu/") + s.layout + ".xml", s.field);
        menu.*s.member = &screen;
        screen.SetActive(std::string(s.field) == "menuBtns");
    }
    menu.moneyAnimatedText = Popup(menu.txtMoneyPopup.get());
    menu.bottlesAnimatedText = Popup(menu.txtBottlesPopup.get());
    if (GameObject* scroll = menu.menuScroll.get())
        if (GameObject* content = scroll->Find("Viewport/Content"))
            menu.menuContent = content->GetComponent<RectTransform>();
    MakeLockLook(menu);
    for (int k = 0; k < LANGUAGES; ++k)
        menu.langIconSprites[std::size_t(k)] =
            kit::Picture(e, "sprites/menu/main/flag_" + std::to_string(k));
    return root;
}

}  // namespace sk

namespace sk {

void MenuController::Register(Engine& engine) {
    engine.resources.RegisterTemplate("MenuController", &MenuController::BuildTemplate);
    Automation& a = engine.automation;
    a.RegisterValue("menuMode", [](Engine&) -> std::optional<std::string> {
        MenuController* menu = MenuController::i();
        return menu ? std::optional<std::string>(std::to_string(menu->Mode())) : std::nullopt;
    });
    a.RegisterCall("MenuController.UnlockAllItems", [](Engine&, const Automation::Args&) {
        MenuController* menu = MenuController::i();
        if (!menu) return std::string("no menu root is live");
        menu->UnlockAllItems();
        return std::string();
    });
    a.RegisterCall("MenuController.ResetStats", [](Engine&, const Automation::Args&) {
        MenuController* menu = MenuController::i();
        if (!menu) return std::string("no menu root is live");
        menu->ResetStats();
        return std::string();
    });
}

}  // namespace sk
