// The match root's interface, in 1920 x 1080 canvas units: scoreboard, boost button and bar,
// vignette, pause button, game messages and the deuce banner, the intro panel, the coin toss,
// the drills' panels, the tutorial's hint, the pause panel, the forfeit question, the result
// window and the full-screen cover. Buttons call the match's own operations.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/SetLocalizedText.h"
#include "game/match/CoinToss.h"
#include "game/match/GameController.h"
#include "game/match/Tutorial.h"
#include "game/menu/PauseMenu.h"
#include "game/menu/Result.h"
#include "game/menu/ResultIcon.h"
#include "game/templates/MatchTemplateParts.h"
#include "game/ui/AnimatedUI.h"
#include "game/ui/BetterCG.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/GameLogoAnim.h"
#include "game/ui/TextParent.h"

namespace sk::match_templates {

namespace {

using V2 = glm::vec2;
using V4 = glm::vec4;

const V2 kMid{0.5f, 0.5f};
const V2 kAll0{0.0f, 0.0f};
const V2 kAll1{1.0f, 1.0f};
const V2 kTopLeft{0.0f, 1.0f};
const V4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const V4 kPanel{0.04f, 0.07f, 0.14f, 0.92f};
const V4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const V4 kGold{0.98f, 0.78f, 0.16f, 1.0f};
const V4 kButton{0.98f, 0.82f, 0.2f, 1.0f};

// A label whose text is a localization key.
Label& Localized(Engine& e, GameObject& parent, const std::string& name, V2 aMin, V2 aMax, V2 pos,
                 V2 size, const std::string& key, float fontSize,
                 CASE_TYPE caseType = CASE_TYPE::UPPER, V4 colour = kWhite) {
    Label& l = CreateLabel(e, parent, name, aMin, aMax, pos, size, "", fontSize, colour);
    auto& loc = l.gameObject().AddComponent<SetLocalizedText>();
    loc.StringID = key;
    loc.caseType = caseType;
    return l;
}

// A button with a localized caption that runs action on a click.
Button& Action(Engine& e, GameObject& parent, const std::string& name, V2 anchor, V2 pos, V2 size,
               const std::string& key, std::function<void()> action, V4 colour = kButton) {
    Button& b = CreateButton(e, parent, name, anchor, anchor, pos, size, "", 40.0f, colour);
    if (Image* img = b.GetComponent<Image>()) img->cornerRadius = 18.0f;
    if (Label* l = b.gameObject().GetComponentInChildren<Label>(true)) {
        l->bold = true;
        auto& loc = l->gameObject().AddComponent<SetLocalizedText>();
        loc.StringID = key;
        loc.caseType = CASE_TYPE::UPPER;
    }
    b.onClick.AddListener(std::move(action));
    return b;
}

// Calls op on the match once it is clicked (the controller may be gone by then).
std::function<void()> On(GameController& gc, void (GameController::*op)()) {
    Ref<GameController> ref(&gc);
    return [ref, op] {
        if (GameController* g = ref.get()) (g->*op)();
    };
}

GameObject& FullScreen(Engine& e, GameObject& parent, const std::string& name, V4 colour) {
    Image& img = CreateImage(e, parent, name, kAll0, kAll1, {0, 0}, {0, 0}, colour);
    return img.gameObject();
}

GameObject& Window(Engine& e, GameObject& parent, const std::string& name, V2 size,
                   V2 pos = {0, 0}) {
    Image& img = CreateImage(e, parent, name, kMid, kMid, pos, size, kPanel);
    img.cornerRadius = 28.0f;
    return img.gameObject();
}

void BuildScoreTable(Engine& e, GameObject& canvas, GameController& gc) {
    RectTransform& table =
        CreateRect(e, canvas, "scoreTable", kTopLeft, kTopLeft, {30, -30}, {650, 130}, kTopLeft);
    // It waits off screen and slides in after the toss.
    table.transform().localPosition.x = -720.0f;
    GameObject& t = table.gameObject();
    for (int r = 1; r <= 2; ++r) {
        const float y = -65.0f * static_cast<float>(r - 1);
        const std::string row = std::to_string(r);
        CreateImage(e, t, "serving_" + row, kTopLeft, kTopLeft, {0, y}, {14, 60}, kGold, kTopLeft);
        Image& name = CreateImage(e, t, "name_" + row, kTopLeft, kTopLeft, {18, y}, {210, 60},
                                  kPanel, kTopLeft);
        Label& nl =
            CreateLabel(e, name.gameObject(), "Text", kAll0, kAll1, {0, 0}, {-16, 0}, "", 36.0f);
        nl.bold = true;
        nl.alignment = Label::Align::Left;
        for (int c = 1; c <= 6; ++c) {
            const std::string cell = "score_" + row + "_" + std::to_string(c);
            Image& img = CreateImage(e, t, cell, kTopLeft, kTopLeft,
                                     {232.0f + 64.0f * static_cast<float>(c - 1), y}, {60, 60},
                                     kPanel, kTopLeft);
            Label& l =
                CreateLabel(e, img.gameObject(), "Text", kAll0, kAll1, {0, 0}, {0, 0}, "", 34.0f);
            l.bold = true;
        }
    }
    gc.scoreTable = &t;

    GameObject& banner = CreateImage(e, canvas, "scoreMessage", {0.5f, 1.0f}, {0.5f, 1.0f},
                                     {0, -190}, {420, 90}, kPanel)
                             .gameObject();
    auto& bannerUI = banner.AddComponent<AnimatedUI>();
    bannerUI.hidePos = {0.0f, 60.0f, 0.0f};
    bannerUI.fadeIn = true;
    bannerUI.duration = 0.3f;
    gc.scoreMessage = &bannerUI;
    Label& deuce =
        CreateLabel(e, banner, "scoreMessageTxt", kAll0, kAll1, {0, 0}, {0, 0}, "DEUCE", 48.0f);
    deuce.bold = true;
    gc.scoreMessageTxt = &deuce;
}

void BuildMessages(Engine& e, GameObject& canvas, GameController& gc) {
    auto animate = [](GameObject& o) -> AnimatedUI& {
        auto& ui = o.AddComponent<AnimatedUI>();
        ui.hidePos = {0.0f, 80.0f, 0.0f};
        ui.fadeIn = true;
        ui.fadeOut = true;
        ui.moveOnHide = true;
        ui.duration = 0.3f;
        return ui;
    };
    Image& bg = CreateImage(e, canvas, "messageBg", kMid, kMid, {0, 300}, {820, 110}, kPanel);
    bg.cornerRadius = 24.0f;
    gc.messageBg = &animate(bg.gameObject());
    Label& txt = CreateLabel(e, canvas, "messageTxt", kMid, kMid, {0, 300}, {800, 100}, "", 60.0f);
    txt.bold = true;
    gc.messageTxt = &animate(txt.gameObject());
}

void BuildBoost(Engine& e, GameObject& canvas, GameController& gc) {
    // Four gold edges while a bottle is being spent.
    struct Edge {
        const char* name;
        V2 aMin, aMax, size;
    };
    const Edge edges[] = {{"vignetteTop", {0, 1}, {1, 1}, {0, 90}},
                          {"vignetteBottom", {0, 0}, {1, 0}, {0, 90}},
                          {"vignetteLeft", {0, 0}, {0, 1}, {90, 0}},
                          {"vignetteRight", {1, 0}, {1, 1}, {90, 0}}};
    for (const Edge& edge : edges) {
        Image& img = CreateImage(e, canvas, edge.name, edge.aMin, edge.aMax, {0, 0}, edge.size,
                                 {1.0f, 0.8f, 0.2f, 0.28f});
        img.raycastTarget = false;
        img.gameObject().SetActive(false);
        gc.objVignette.emplace_back(&img.gameObject());
    }

    Image& bar = CreateImage(e, canvas, "boostBar", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {620, 36},
                             kPanel, {0.5f, 0.0f});
    bar.cornerRadius = 18.0f;
    Image& fill = CreateImage(e, bar.gameObject(), "boostProgressBar", {0.0f, 0.5f}, {0.0f, 0.5f},
                              {8, 0}, {604, 20}, kGold, {0.0f, 0.5f});
    fill.cornerRadius = 10.0f;
    gc.boostBar = &bar.gameObject();
    gc.boostProgressBar = &fill.gameObject();

    Button& btn = CreateButton(e, canvas, "boostBtn", {1, 0}, {1, 0}, {-40, 40}, {190, 190}, "",
                               40.0f, {0, 0, 0, 0});
    btn.GetComponent<RectTransform>()->pivot = {1.0f, 0.0f};
    btn.transform().localPosition.x = 400.0f;  // slides in with the scoreboard
    btn.onClick.AddListener(On(gc, &GameController::ApplyBoost));
    GameObject& b = btn.gameObject();
    Image& on = CreateImage(e, b, "boostActive", kAll0, kAll1, {0, 0}, {0, 0}, kGold);
    on.cornerRadius = 95.0f;
    on.raycastTarget = false;
    Image& off = CreateImage(e, b, "boostInactive", kAll0, kAll1, {0, 0}, {0, 0},
                             {0.45f, 0.45f, 0.5f, 0.9f});
    off.cornerRadius = 95.0f;
    off.raycastTarget = false;
    Image& bottle = CreateImage(e, b, "bottle", kMid, kMid, {0, 0}, {56, 110}, kWhite);
    bottle.cornerRadius = 20.0f;
    bottle.raycastTarget = false;
    Label& count = CreateLabel(e, b, "boostCount", {1, 1}, {1, 1}, {-20, -20}, {70, 60}, "0", 40.0f,
                               {0.05f, 0.05f, 0.1f, 1.0f});
    count.bold = true;
    gc.boostBtn = &b;
    gc.boostActive = &on.gameObject();
    gc.boostInactive = &off.gameObject();
    gc.boostCount = &count;
}

void BuildPauseButton(Engine& e, GameObject& canvas, GameController& gc) {
    Button& btn = CreateButton(e, canvas, "btnPause", {1, 1}, {1, 1}, {-30, -30}, {110, 110}, "II",
                               50.0f, kPanel, kWhite);
    btn.GetComponent<RectTransform>()->pivot = {1.0f, 1.0f};
    if (Image* img = btn.GetComponent<Image>()) img->cornerRadius = 55.0f;
    btn.onClick.AddListener(On(gc, &GameController::Pause));
    btn.gameObject().SetActive(false);  // shown at the first serve set-up
    gc.btnPause = &btn.gameObject();
}

void BuildIntro(Engine& e, GameObject& canvas, GameController& gc) {
    RectTransform& panel = CreateRect(e, canvas, "introTable", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 120},
                                      {1500, 360}, {0.5f, 0.0f});
    GameObject& t = panel.gameObject();
    t.AddComponent<BetterCG>();
    auto& anim = t.AddComponent<GameLogoAnim>();
    const V4 bands[3] = {{0.04f, 0.07f, 0.14f, 0.9f}, {0.1f, 0.22f, 0.45f, 0.9f}, kGold};
    for (int k = 0; k < 3; ++k) {
        Image& bg = CreateImage(e, t, "bg" + std::to_string(k + 1), kAll0, {1, 0},
                                {0, 10.0f + 110.0f * static_cast<float>(k)}, {0, 100}, bands[k],
                                {0.5f, 0.0f});
        if (k == 2) anim.bg3 = &bg.gameObject();
    }
    RectTransform& logo = CreateRect(e, t, "logo", kAll0, kAll1, {0, 0}, {0, 0});
    logo.gameObject().AddComponent<BetterCG>();
    Label& brand = CreateLabel(e, logo.gameObject(), "txtLogo", {0.5f, 1}, {0.5f, 1}, {0, -40},
                               {900, 80}, "SKORVELL TENNIS", 56.0f, {0.05f, 0.08f, 0.15f, 1.0f});
    brand.bold = true;
    gc.txtIntroLocation = &CreateLabel(e, logo.gameObject(), "txtIntroLocation", {0.5f, 0},
                                       {0.5f, 0}, {0, 160}, {1200, 80}, "", 44.0f);
    gc.txtIntroMatchTier = &CreateLabel(e, logo.gameObject(), "txtIntroMatchTier", {0.5f, 0},
                                        {0.5f, 0}, {0, 60}, {1200, 80}, "", 40.0f);
    // The human on the left, the opponent on the right.
    RectTransform& title2 = CreateRect(e, t, "title2", {0, 1}, {0, 1}, {60, 40}, {600, 90}, {0, 0});
    anim.introTitle2 = &title2.gameObject().AddComponent<BetterCG>();
    Label& n2 = CreateLabel(e, title2.gameObject(), "txtIntroName2", kAll0, kAll1, {0, 0}, {0, 0},
                            "", 52.0f);
    n2.alignment = Label::Align::Left;
    RectTransform& title1 =
        CreateRect(e, t, "title1", {1, 1}, {1, 1}, {-60, 40}, {600, 90}, {1, 0});
    anim.introTitle1 = &title1.gameObject().AddComponent<BetterCG>();
    Label& n1 = CreateLabel(e, title1.gameObject(), "txtIntroName1", kAll0, kAll1, {0, 0}, {0, 0},
                            "", 52.0f);
    n1.alignment = Label::Align::Right;
    anim.name1 = &n1;
    anim.name2 = &n2;
    gc.txtIntroName1 = &n1;
    gc.txtIntroName2 = &n2;
    gc.introTable = &t;
    t.SetActive(false);
}

void BuildCoinToss(Engine& e, GameObject& canvas, GameController& gc) {
    GameObject& w = Window(e, canvas, "coinToss", {900, 640});
    CoinToss& toss = w.AddComponent<CoinToss>();
    Localized(e, w, "txtTitle", {0.5f, 1}, {0.5f, 1}, {0, -60}, {800, 80}, "COIN_TOSS", 52.0f);
    Image& coin = CreateImage(e, w, "coin", kMid, kMid, {0, 80}, {220, 220}, kGold);
    coin.cornerRadius = 110.0f;
    toss.coin = &coin.gameObject();
    toss.txt1 = &CreateLabel(e, w, "txt1", kMid, kMid, {0, -90}, {800, 70}, "", 44.0f);
    Ref<CoinToss> ref(&toss);
    toss.btn1 = &Action(e, w, "btn1", {0.5f, 0}, {-200, 90}, {340, 110}, "HEADS", [ref] {
                     if (CoinToss* c = ref.get()) c->Heads();
                 }).gameObject();
    toss.btn2 = &Action(e, w, "btn2", {0.5f, 0}, {200, 90}, {340, 110}, "TAILS", [ref] {
                     if (CoinToss* c = ref.get()) c->Tails();
                 }).gameObject();
    gc.coinToss = &w;
    w.SetActive(false);
}

void BuildTraining(Engine& e, GameObject& canvas, GameController& gc) {
    GameObject& instr = Window(e, canvas, "trainingInstructions", {1000, 560});
    gc.txtTrainingType = &CreateLabel(e, instr, "txtTrainingType", {0.5f, 1}, {0.5f, 1}, {0, -70},
                                      {900, 80}, "", 54.0f);
    Localized(e, instr, "txtInstructions", kMid, kMid, {0, 20}, {880, 200}, "HIT_ALL_GREEN_BOXES",
              40.0f, CASE_TYPE::UPPER_FIRST);
    Action(e, instr, "btnStart", {0.5f, 0}, {0, 90}, {360, 110}, "PLAY",
           On(gc, &GameController::StartTraining));
    gc.trainingInstructions = &instr;
    instr.SetActive(false);

    Image& progress = CreateImage(e, canvas, "trainingProgress", {0.5f, 1}, {0.5f, 1}, {0, -30},
                                  {260, 90}, kPanel, {0.5f, 1});
    progress.cornerRadius = 20.0f;
    gc.txtTrainingProgress = &CreateLabel(e, progress.gameObject(), "txtTrainingProgress", kAll0,
                                          kAll1, {0, 0}, {0, 0}, "0/0", 46.0f);
    gc.trainingProgress = &progress.gameObject();
    progress.gameObject().SetActive(false);

    GameObject& done = Window(e, canvas, "trainingCompleted", {1000, 600});
    Localized(e, done, "txtTitle", {0.5f, 1}, {0.5f, 1}, {0, -70}, {900, 80}, "TRAINING_COMPLETED",
              54.0f);
    gc.txtTrainingCompletedStat = &CreateLabel(e, done, "txtTrainingCompletedStat", kMid, kMid,
                                               {0, 60}, {880, 80}, "", 48.0f, kGold);
    gc.txtTrainingStatResult =
        &CreateLabel(e, done, "txtTrainingStatResult", kMid, kMid, {0, -40}, {880, 80}, "", 40.0f);
    Action(e, done, "btnFinish", {0.5f, 0}, {0, 90}, {360, 110}, "CONTINUE",
           On(gc, &GameController::FinishTraining));
    gc.trainingCompleted = &done;
    done.SetActive(false);
}

void BuildTutorial(Engine& e, GameObject& canvas, GameController& gc) {
    RectTransform& panel = CreateRect(e, canvas, "tutorial", kAll0, kAll1, {0, 0}, {0, 0});
    GameObject& p = panel.gameObject();
    Tutorial& tut = p.AddComponent<Tutorial>();
    Image& back =
        CreateImage(e, p, "txtBg", {0.5f, 1}, {0.5f, 1}, {0, -150}, {1300, 150}, kPanel, {0.5f, 1});
    back.cornerRadius = 24.0f;
    back.raycastTarget = false;
    tut.txt = &CreateLabel(e, back.gameObject(), "txt", kAll0, kAll1, {0, 0}, {-40, 0}, "", 44.0f);
    RectTransform& bounds = CreateRect(e, p, "bounds", kMid, kMid, {0, -80}, {360, 520});
    tut.bounds = &bounds;
    Image& trail =
        CreateImage(e, p, "trail", kMid, kMid, {0, 0}, {40, 0}, {1, 1, 1, 0.5f}, {0.5f, 0});
    trail.raycastTarget = false;
    trail.gameObject().AddComponent<BetterCG>();
    tut.trail = &trail;
    Image& ball =
        CreateImage(e, p, "ball", kMid, kMid, {0, 0}, {70, 70}, {0.85f, 0.95f, 0.2f, 1.0f});
    ball.cornerRadius = 35.0f;
    ball.raycastTarget = false;
    tut.ball = &ball;
    tut.ballAlpha = &ball.gameObject().AddComponent<BetterCG>();
    Image& hand = CreateImage(e, p, "sprHand", kMid, kMid, {0, 0}, {110, 140}, kWhite);
    hand.cornerRadius = 40.0f;
    hand.raycastTarget = false;
    tut.sprHand = &hand;
    gc.tutorial = &tut;
    p.SetActive(false);
}

ButtonToggle& Switch(Engine& e, GameObject& parent, const std::string& name, V2 pos,
                     const std::string& key) {
    Button& b = CreateButton(e, parent, name, {0.5f, 0}, {0.5f, 0}, pos, {300, 90}, "", 34.0f,
                             kPanel, kWhite);
    GameObject& g = b.gameObject();
    if (Label* l = g.GetComponentInChildren<Label>(true)) {
        auto& loc = l->gameObject().AddComponent<SetLocalizedText>();
        loc.StringID = key;
        loc.caseType = CASE_TYPE::UPPER;
        l->color = kWhite;
    }
    auto& toggle = g.AddComponent<ButtonToggle>();
    toggle.addEventAutomatically = false;  // the panel flips it and then reads it
    toggle.changeObject = true;
    Image& on =
        CreateImage(e, g, "on", {1, 0.5f}, {1, 0.5f}, {-24, 0}, {30, 30}, {0.3f, 0.9f, 0.4f, 1});
    on.cornerRadius = 15.0f;
    on.raycastTarget = false;
    Image& off =
        CreateImage(e, g, "off", {1, 0.5f}, {1, 0.5f}, {-24, 0}, {30, 30}, {0.5f, 0.5f, 0.5f, 1});
    off.cornerRadius = 15.0f;
    off.raycastTarget = false;
    toggle.go1 = &on.gameObject();
    toggle.go0 = &off.gameObject();
    return toggle;
}

void BuildPauseMenu(Engine& e, GameObject& canvas, GameController& gc) {
    GameObject& dim = FullScreen(e, canvas, "pauseMenu", kDim);
    PauseMenu& menu = dim.AddComponent<PauseMenu>();
    GameObject& w = Window(e, dim, "window", {760, 820});
    Localized(e, w, "txtTitle", {0.5f, 1}, {0.5f, 1}, {0, -70}, {700, 90}, "PAUSE", 60.0f);
    RectTransform& column =
        CreateRect(e, w, "buttons", {0.5f, 1}, {0.5f, 1}, {0, -140}, {420, 420}, {0.5f, 1});
    auto& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 24.0f;
    layout.childAlignment = ChildAlignment::UpperCenter;
    menu.vlgroup = &layout;
    menu.btnResume = &Action(e, column.gameObject(), "btnResume", kTopLeft, {0, 0}, {420, 110},
                             "RESUME", On(gc, &GameController::Resume))
                          .gameObject();
    menu.btnRetry = &Action(e, column.gameObject(), "btnRetry", kTopLeft, {0, 0}, {420, 110},
                            "RETRY", On(gc, &GameController::Retry))
                         .gameObject();
    menu.btnForfeit = &Action(e, column.gameObject(), "btnForfeit", kTopLeft, {0, 0}, {420, 110},
                              "FORFEIT", On(gc, &GameController::Forfeit))
                           .gameObject();
    ButtonToggle& sounds = Switch(e, w, "btnSounds", {-170, 70}, "SOUNDS");
    ButtonToggle& music = Switch(e, w, "btnMusic", {170, 70}, "MUSIC");
    menu.btnSounds = &sounds;
    menu.btnMusic = &music;
    Ref<PauseMenu> ref(&menu);
    Ref<ButtonToggle> s(&sounds), m(&music);
    sounds.GetComponent<Button>()->onClick.AddListener([ref, s] {
        if (ButtonToggle* t = s.get()) t->Toggle();
        if (PauseMenu* p = ref.get()) p->SoundsClicked();
    });
    music.GetComponent<Button>()->onClick.AddListener([ref, m] {
        if (ButtonToggle* t = m.get()) t->Toggle();
        if (PauseMenu* p = ref.get()) p->MusicClicked();
    });
    gc.pauseMenu = &dim;
    dim.SetActive(false);
}

void BuildForfeit(Engine& e, GameObject& canvas, GameController& gc) {
    GameObject& dim = FullScreen(e, canvas, "forfeitConfirmWindow", kDim);
    GameObject& w = Window(e, dim, "window", {900, 520});
    Localized(e, w, "txtTitle", {0.5f, 1}, {0.5f, 1}, {0, -70}, {820, 90}, "FORFEIT", 56.0f);
    Localized(e, w, "txtQuestion", kMid, kMid, {0, 30}, {820, 120}, "ARE_YOU_SURE", 42.0f,
              CASE_TYPE::UPPER_FIRST);
    Action(e, w, "btnYes", {0.5f, 0}, {-190, 90}, {320, 110}, "YES",
           On(gc, &GameController::Forfeit_Yes));
    Action(e, w, "btnNo", {0.5f, 0}, {190, 90}, {320, 110}, "NO",
           On(gc, &GameController::Forfeit_No));
    gc.forfeitConfirmWindow = &dim;
    dim.SetActive(false);
}

BetterCG& Group(Engine& e, GameObject& parent, const std::string& name, V2 pos, V2 size) {
    RectTransform& rt = CreateRect(e, parent, name, kMid, kMid, pos, size);
    return rt.gameObject().AddComponent<BetterCG>();
}

std::shared_ptr<Sprite> Picture(Engine& e, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    if (auto file = e.resources.Resolve(name + ".png")) s->file = *file;
    return s;
}

void BuildResult(Engine& e, GameObject& canvas, GameController& gc) {
    GameObject& dim = FullScreen(e, canvas, "result", kDim);
    dim.AddComponent<BetterCG>();
    Result& r = dim.AddComponent<Result>();
    GameObject& w = Window(e, dim, "window", {1100, 860});

    BetterCG& white = Group(e, w, "whiteBg", {0, 0}, {1100, 860});
    CreateImage(e, white.gameObject(), "flash", kAll0, kAll1, {0, 0}, {0, 0}, kWhite)
        .raycastTarget = false;
    r.alphaWhiteBg = &white;
    BetterCG& title = Group(e, w, "title", {0, 340}, {1000, 100});
    Label& titleText = CreateLabel(e, title.gameObject(), "txtTitle", kAll0, kAll1, {0, 0}, {0, 0},
                                   "", 68.0f, kGold);
    titleText.bold = true;
    r.alphaTitle = &title;

    BetterCG& icon = Group(e, w, "icon", {0, 130}, {260, 260});
    Image& iconImage = icon.gameObject().AddComponent<Image>();
    iconImage.preserveAspect = true;
    ResultIcon& light = icon.gameObject().AddComponent<ResultIcon>();
    BetterCG& glow = Group(e, icon.gameObject(), "light", {0, 0}, {380, 380});
    glow.gameObject().AddComponent<Image>().color = {1.0f, 0.9f, 0.4f, 0.5f};
    glow.gameObject().SetActive(false);
    light.light = &glow;
    r.icon = &icon;
    BetterCG& slamIcon = Group(e, w, "iconSlamEnded", {0, 130}, {260, 260});
    slamIcon.gameObject().AddComponent<Image>();
    slamIcon.gameObject().SetActive(false);
    r.icon_SlamEnded = &slamIcon;
    GameObject& slamText = Group(e, w, "textSlamEnded", {0, -20}, {900, 70}).gameObject();
    Localized(e, slamText, "txt", kAll0, kAll1, {0, 0}, {0, 0}, "YOU_ENDED_IN", 40.0f,
              CASE_TYPE::UPPER_FIRST);
    slamText.SetActive(false);
    r.text_SlamEnded = &slamText;

    GameObject& congrats = Group(e, w, "message_Congratulations", {0, -20}, {900, 70}).gameObject();
    Localized(e, congrats, "txt", kAll0, kAll1, {0, 0}, {0, 0}, "CONGRATULATION", 44.0f);
    congrats.SetActive(false);
    r.message_Congratulations = &congrats;
    GameObject& perfect = Group(e, w, "message_EndedPerfectRun", {0, -20}, {900, 70}).gameObject();
    Localized(e, perfect, "txt", kAll0, kAll1, {0, 0}, {0, 0}, "PERFECT_RUN", 44.0f);
    r.perfectRunIcon =
        &CreateImage(e, perfect, "perfectRunIcon", {1, 0.5f}, {1, 0.5f}, {60, 0}, {90, 90}, kWhite);
    perfect.SetActive(false);
    r.message_EndedPerfectRun = &perfect;
    GameObject& slamEnded = Group(e, w, "message_SlamEnded", {0, -80}, {900, 70}).gameObject();
    TextParent& tp = slamEnded.AddComponent<TextParent>();
    tp.text = &CreateLabel(e, slamEnded, "txt", kAll0, kAll1, {0, 0}, {0, 0}, "", 44.0f, kGold);
    slamEnded.SetActive(false);
    r.message_SlamEnded = &tp;

    r.labelMoneyWin = &Localized(e, w, "labelMoneyWin", kMid, kMid, {-160, -160}, {400, 70},
                                 "MONEY_WON", 40.0f, CASE_TYPE::UPPER, kGold);
    r.txtMoneyWin =
        &CreateLabel(e, w, "txtMoneyWin", kMid, kMid, {200, -160}, {400, 70}, "0", 48.0f);
    r.txtPointsWin =
        &CreateLabel(e, w, "txtPointsWin", kMid, kMid, {200, -230}, {400, 60}, "0", 36.0f);
    Label& league =
        CreateLabel(e, w, "txtZorudaProgress", kMid, kMid, {200, -160}, {400, 70}, "", 48.0f);
    league.gameObject().SetActive(false);
    r.txtZorudaProgress = &league;

    BetterCG& buttons = Group(e, w, "buttons", {0, -340}, {1000, 120});
    Ref<Result> ref(&r);
    r.btnRetry =
        &Action(e, buttons.gameObject(), "btnRetry", kMid, {-220, 0}, {360, 110}, "RETRY", [ref] {
             if (Result* res = ref.get()) res->Retry();
         }).gameObject();
    Action(e, buttons.gameObject(), "btnNext", kMid, {220, 0}, {360, 110}, "NEXT", [ref] {
        if (Result* res = ref.get()) res->Next();
    });
    r.alphaButtons = &buttons;

    r.icon_match_won = Picture(e, "sprites/icon_match_won");
    r.icon_match_lost = Picture(e, "sprites/icon_match_lost");
    r.icon_slam_won = Picture(e, "sprites/icon_slam_won");
    gc.result = &r;
    dim.SetActive(false);  // the match shows it at the end
}

}  // namespace

void BuildMatchInterface(Engine& e, GameObject& root, GameController& gc) {
    GameObject& canvas = CreateCanvas(e, "Canvas", 10, &root);
    BuildScoreTable(e, canvas, gc);
    BuildBoost(e, canvas, gc);
    BuildPauseButton(e, canvas, gc);
    BuildMessages(e, canvas, gc);
    BuildIntro(e, canvas, gc);
    BuildCoinToss(e, canvas, gc);
    BuildTraining(e, canvas, gc);
    BuildTutorial(e, canvas, gc);
    BuildPauseMenu(e, canvas, gc);
    BuildForfeit(e, canvas, gc);
    BuildResult(e, canvas, gc);

    // The full-screen cover of the match's own cuts; it never catches the pointer.
    Image& cover = CreateImage(e, canvas, "foreground", kAll0, kAll1, {0, 0}, {0, 0},
                               {0.02f, 0.03f, 0.06f, 1.0f});
    cover.raycastTarget = false;
    BetterCG& fg = cover.gameObject().AddComponent<BetterCG>();
    AddGroup(cover.gameObject()).alpha = 0.0f;
    gc.foreground = &fg;
}

}  // namespace sk::match_templates
