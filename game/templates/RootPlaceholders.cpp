// Stand-ins for the menu root and the match root until their own templates exist. They do
// what the game state needs of a root (take the overlay away, report the screen asked for)
// and show which root is live, so the first-run path can be walked in automation:
// tutorial match, "Placeholder.FinishMatch", character creation, "Placeholder.CreateCharacter",
// main menu. The menu stand-in is playable: over a court it offers a quick match (surface
// and difficulty) and the four drills, and on character creation a button that keeps the
// default name.
#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/SetLocalizedText.h"
#include "game/menu/CustomizeCharacter.h"
#include "game/state/CommonScript.h"
#include "game/templates/CourtVisuals.h"
#include "game/templates/MatchInterfaceParts.h"
#include "game/templates/MatchTemplateParts.h"
#include "game/templates/StateScenes.h"

namespace sk {

namespace {

// Creates a canvas named "Canvas" under the root and centres a 64-point label in it.
// BuildMenuPlaceholder later finds that canvas by this name to hang its cards on, so the name has
// to stay in step with that lookup.
Label& RootLabel(Engine& engine, GameObject& root, const std::string& text) {
    GameObject& canvas = CreateCanvas(engine, "Canvas", 0, &root);
    return CreateLabel(engine, canvas, "txtRoot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 120},
                       text, 64.0f);
}

// The menu's backdrop: a slow turn round the court of the next match.
class MenuOrbit : public Component {
public:
    // The two horizontal half-axes and the camera height. At 3 degrees a second a full turn takes
    // 120 seconds.
    float across = 8.5f, along = 16.5f, height = 6.5f, speed = 3.0f;  // degrees a second
    void Update() override {
        angle_ += speed * engine().time.deltaTime;
        // An ellipse inside the arena walls, above the run-off.
        const float a = glm::radians(angle_);
        // The angle is measured from the negative z axis: at the starting 35 degrees the camera
        // stands near x = 8.5 * 0.574 = 4.9 and z = -16.5 * 0.819 = -13.5. The position is set
        // before LookAt, which aims from where the camera now stands.
        transform().localPosition = {across * std::sin(a), height, -along * std::cos(a)};
        transform().LookAt({0.0f, 0.0f, 0.0f});
    }

private:
    float angle_ = 35.0f;
};

// Holds the menu's choices and copies them to CommonScript only when a match is started. The
// widgets are filled in from outside by BuildMenuScreens and BuildMenuPlaceholder, so each use
// tests its Ref first.
class MenuRootPlaceholder : public Component, public MenuRootHooks {
public:
    // Only 5 swaps the main card for character creation. Modes 0, 1 and 15 all leave the main card
    // up and differ just in the label text and the value reported to automation.
    int mode = 0;
    Ref<Label> label;
    Ref<GameObject> mainCard, createCard, court;
    Ref<Label> money, playerName;
    // The index in each array is the value the button passes to PickSurface or PickDifficulty,
    // which is how Refresh knows which button to mark.
    std::array<Ref<Button>, 4> surfaceButtons;
    std::array<Ref<Button>, 3> difficultyButtons;
    // The surface runs from 0 to 3 and the difficulty from 0 to 2. These defaults stand when there
    // is no CommonScript for Awake to read.
    int surface = 0, difficulty = 1;

    // Starts from the last match's settings, clamped because both values are compared with button
    // indices: an activeCourt of 7 would otherwise leave no surface marked. The loading overlay is
    // set fully opaque before FadeIn starts, so that the fade begins from a covered screen.
    void Awake() override {
        if (CommonScript* cmn = CommonScript::i()) {
            surface = std::clamp(cmn->activeCourt, 0, 3);
            difficulty = std::clamp(cmn->difficulty, 0, 2);
            if (BetterCG* c = cmn->loadingContent.get()) c->SetAlpha(1.0f);
            if (BetterCG* f = cmn->loadingForeground.get()) {
                f->SetAlpha(1.0f);
                f->gameObject().SetActive(true);
            }
            StartCoroutine(FadeIn());
        }
        Show();
    }
    void Start() override {
        if (CommonScript* cmn = CommonScript::i()) cmn->playMusic();
    }
    // Modes outside 1, 5 and 15 fall back to 0, so a start mode of 2 opens the plain main menu and
    // automation reads 0.
    void SetStartMode(int startMode) override {
        // The daily reward lies on top of the main menu; the other modes are screens.
        mode = (startMode == 1 || startMode == 5 || startMode == 15) ? startMode : 0;
        Show();
    }
    // Brings label, cards and marks in line with the current mode. Whoever changes the mode must
    // call it afterwards, as SetStartMode and CreateCharacter do.
    void Show() {
        Log::Info("menu root: placeholder in mode " + std::to_string(mode));
        if (Label* l = label.get())
            l->SetText(mode == 5 ? "MENU: CREATE YOUR CHARACTER"
                                 : "MENU (MODE " + std::to_string(mode) + ")");
        if (GameObject* g = mainCard.get()) g->SetActive(mode != 5);
        if (GameObject* g = createCard.get()) g->SetActive(mode == 5);
        Refresh();
    }
    // Keeps the names the player has (or gives the ones asked for) and opens the main menu.
    void CreateCharacter(const std::string* forename, const std::string* code) {
        // A null pointer keeps the name the player already has, while a given one is cut by the
        // CustomizeCharacter rules first. The names have to be set before SavePlayerProfile for
        // the saved profile to carry them.
        CommonScript* cmn = CommonScript::i();
        if (!cmn) return;
        if (forename) cmn->player.forename = CustomizeCharacter::CutForename(*forename);
        if (code) cmn->player.surename = CustomizeCharacter::CutSurname(*code);
        cmn->SavePlayerProfile();
        engine().store().SetInt("CharacterCreated", 1);
        // Both timers are set to one day before the current clock time, so a day has already
        // passed on each when the main menu opens.
        cmn->SaveDateTime("lastReward", engine().clock.Now().AddDays(-1));
        cmn->SaveDateTime("lastBoost", engine().clock.Now().AddDays(-1));
        mode = 0;
        Show();
    }
    void PickSurface(int s) {
        // The court is rebuilt only when the choice changes, so pressing the marked button again
        // does not destroy and build the same model. The comparison has to come before the new
        // value is stored.
        if (s != surface) ShowCourt(s);
        surface = s;
        Refresh();
    }
    // The backdrop shows the court picked.
    void ShowCourt(int s) {
        // The old court is destroyed before the next one is built, and the reference is cleared so
        // that it does not stay on the old model if the template cannot be loaded.
        if (GameObject* old = court.get()) engine().Destroy(old);
        court.reset();
        // Surfaces count from 0 but their models from court_1: surface 0 loads "Courts/court_1"
        // and surface 3 loads "Courts/court_4". "Courts/court_0" is never a backdrop here.
        const std::string path = "Courts/court_" + std::to_string(std::clamp(s, 0, 3) + 1);
        if (const Template* t = engine().resources.LoadTemplate(path))
            court = &t->build(engine(), &gameObject());
    }
    void PickDifficulty(int d) {
        difficulty = d;
        Refresh();
    }
    void PlayQuick() {
        CommonScript* cmn = CommonScript::i();
        // A second press while the screen is fading out would start another ToMatch and load the
        // match twice. The flag is shared with PlayDrill, so a drill cannot be started on top of a
        // quick match either, and it is not cleared again on this root.
        if (!cmn || starting_) return;
        starting_ = true;
        // Everything the match is to be started with is written before the coroutine runs, since
        // ToMatch itself only covers the screen and calls LoadGame.
        cmn->training = false;
        cmn->gameType = CommonScript::GAME_QUICK;
        cmn->activeCourt = surface;
        cmn->difficulty = difficulty;
        cmn->enemyID = engine().random.Range(0, CommonScript::ROSTER_SIZE);
        StartCoroutine(ToMatch());
    }
    // The type is the drill button's index, 0 to 3. Unlike PlayQuick, this leaves activeCourt,
    // difficulty and enemyID in CommonScript as they were, so the surface marked in the menu is
    // not carried over.
    void PlayDrill(int type) {
        CommonScript* cmn = CommonScript::i();
        if (!cmn || starting_) return;
        starting_ = true;
        cmn->gameType = CommonScript::GAME_TRAINING;
        cmn->training = true;
        cmn->trainingType = type;
        StartCoroutine(ToMatch());
    }

private:
    bool starting_ = false;

    // Rewrites the money, the name and the button colours from the current state. It is called
    // after each change instead of every frame, so a new way of changing one of these needs its
    // own call.
    void Refresh() {
        using namespace match_ui;
        CommonScript* cmn = CommonScript::i();
        if (!cmn) return;
        if (Label* m = money.get()) m->SetText(CommonScript::GetMoneyString(cmn->playerMoney));
        if (Label* n = playerName.get())
            n->SetText(cmn->player.forename + " <b>" + cmn->player.surename + "</b>");
        Engine& e = engine();
        // Colours one button as chosen or not: the "face" child, the button's own image behind it
        // in the deeper shade, and the caption, which turns dark to stay readable on gold.
        auto mark = [&e](Button* b, bool on) {
            if (!b) return;
            if (GameObject* face = b->gameObject().Find("face"))
                if (auto* img = face->GetComponent<Image>())
                    img->color = on ? Pal(e).gold : Pal(e).blue;
            if (auto* img = b->GetComponent<Image>())
                img->color = on ? Pal(e).goldDeep : Pal(e).blueDeep;
            if (GameObject* cap = b->gameObject().Find("Label"))
                if (auto* l = cap->GetComponent<Label>())
                    l->color = on ? Pal(e).textDark : Pal(e).white;
        };
        for (std::size_t k = 0; k < surfaceButtons.size(); ++k)
            mark(surfaceButtons[k].get(), static_cast<int>(k) == surface);
        for (std::size_t k = 0; k < difficultyButtons.size(); ++k)
            mark(difficultyButtons[k].get(), static_cast<int>(k) == difficulty);
    }
    // Fades the loading content first and waits for it to end before the foreground starts, so the
    // menu is not revealed while the content is still on screen.
    Task FadeIn() {
        CommonScript* cmn = CommonScript::i();
        if (!cmn) co_return;
        if (BetterCG* c = cmn->loadingContent.get())
            co_await WaitFor(c->Fade(1.0f, 0.0f, 0.2f, 0.9f));
        if (BetterCG* f = cmn->loadingForeground.get())
            co_await WaitFor(f->Fade(1.0f, 0.0f, 0.4f, 0.1f));
    }
    // The counterpart of FadeIn: the foreground object is activated before its fade so that it can
    // be seen, and LoadGame comes after the wait so that the change of scene happens behind it.
    // With no foreground the match loads at once.
    Task ToMatch() {
        CommonScript* cmn = CommonScript::i();
        if (!cmn) co_return;
        if (BetterCG* c = cmn->loadingContent.get()) c->SetAlpha(1.0f);
        if (BetterCG* f = cmn->loadingForeground.get()) {
            f->gameObject().SetActive(true);
            co_await WaitFor(f->Fade(0.0f, 1.0f, 0.3f));
        }
        cmn->LoadGame();
    }
};

// Stands for a whole match: nothing is played, and Finish is what ends it.
class MatchRootPlaceholder : public Component {
public:
    bool tutorial = false;
    bool finishing = false;

    void Awake() override {
        // Any stored value other than 1 counts as a tutorial still to be played. The answer is
        // kept in a field because Finish writes the same key.
        tutorial = engine().store().GetInt("tutorial_1") != 1;
        if (CommonScript* cmn = CommonScript::i()) {
            // Clears the mode left by an earlier match. Finish overwrites it for the tutorial,
            // Zoruda and career cases, so after a quick match or a drill BackToMenu passes 0.
            cmn->startMode = 0;
            if (BetterCG* c = cmn->loadingContent.get()) c->SetAlpha(1.0f);
            if (BetterCG* f = cmn->loadingForeground.get()) {
                f->SetAlpha(1.0f);
                f->gameObject().SetActive(true);
                f->Fade(1.0f, 0.0f, 1.0f, 1.0f);
            }
        }
        Log::Info(std::string("match root: placeholder") + (tutorial ? " (tutorial)" : ""));
    }

    // What the result screen does with the game state at the end of the tutorial, then the
    // way back to the menu.
    void Finish(bool win) {
        // Guards the reward: a second call during the fade back would otherwise pay the tutorial
        // money and load the menu again.
        if (finishing) return;
        finishing = true;
        CommonScript* cmn = CommonScript::i();
        if (!cmn) return;
        if (tutorial) {
            // The modes chosen here, 5, 15 and 1, are the ones MenuRootPlaceholder::SetStartMode
            // keeps. Mode 5 leads on to character creation.
            cmn->startMode = 5;
            engine().store().SetInt("tutorial_1", 1);
            CommonScript::CustomAnal("TutorialCompleted");
            // Pays 200, or 400 when the double reward deal is held.
            cmn->EarnMoney(cmn->deals[CommonScript::DOUBLE_REWARD] ? 400 : 200);
        } else {
            (void)win;  // the stand-in pays nothing outside the tutorial
            if (cmn->gameType == CommonScript::GAME_ZORUDA)
                cmn->startMode = 15;
            else if (cmn->gameType == CommonScript::GAME_CAREER)
                cmn->startMode = 1;
        }
        StartCoroutine(BackToMenu());
    }

private:
    Task BackToMenu() {
        CommonScript* cmn = CommonScript::i();
        if (!cmn) co_return;
        if (BetterCG* c = cmn->loadingContent.get()) c->SetAlpha(1.0f);
        if (BetterCG* f = cmn->loadingForeground.get()) co_await WaitFor(f->Fade(0.0f, 1.0f, 0.3f));
        cmn->LoadMenu(cmn->startMode);
    }
};

// The menu stand-in's backdrop and screens. The court is the one the next match uses.
void BuildMenuBackdrop(Engine& e, GameObject& root, MenuRootPlaceholder& menu) {
    CommonScript* cmn = CommonScript::i();
    // ShowCourt clamps the index just as Awake does for the marked button, so the backdrop and the
    // marks agree even when activeCourt is out of range.
    menu.ShowCourt(cmn ? cmn->activeCourt : 0);
    GameObject& cam = match_templates::AddSceneCamera(e, root, "MenuCamera");
    cam.GetComponent<Camera>()->fieldOfView = 45.0f;
    cam.AddComponent<MenuOrbit>();
    match_templates::AddSun(e, root);
}

void BuildMenuScreens(Engine& e, GameObject& canvas, MenuRootPlaceholder& menu) {
    using namespace match_ui;
    const V2 mid{0.5f, 0.5f};
    // The button callbacks outlive this function, so they capture this pointer by value. The
    // buttons hang under the same root as the menu component they point to.
    MenuRootPlaceholder* m = &menu;

    // Top bar: the player and the money.
    Card bar = MakeCard(e, canvas, "topBar", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -70}, {1100, 100},
                        Pal(e).inkGlass, 50.0f);
    menu.playerName = &Text(e, *bar.box, "txtPlayer", {0, 0}, {0.6f, 1}, {40, 0}, {-40, 0}, "",
                            44.0f, Pal(e).white, false);
    menu.playerName->alignment = Label::Align::Left;
    menu.money = &Text(e, *bar.box, "txtMoney", {0.6f, 0}, {1, 1}, {-40, 0}, {-40, 0}, "", 44.0f,
                       Pal(e).gold);
    menu.money->alignment = Label::Align::Right;

    // Quick match: surface, difficulty, play; the drills under it.
    Card main =
        MakeCard(e, canvas, "mainCard", mid, mid, {0, -60}, {1300, 760}, Pal(e).inkGlass, 36.0f);
    menu.mainCard = main.box;
    // Adds a heading across the top of a card, y units from its upper edge. The text starts empty
    // because SetLocalizedText is given the key to supply it, in upper case.
    auto title = [&](GameObject& parent, const char* name, float y, const char* key, float size) {
        Label& l = Text(e, parent, name, {0, 1}, {1, 1}, {0, y}, {-80, 70}, "", size, Pal(e).gold);
        auto& loc = l.gameObject().AddComponent<SetLocalizedText>();
        loc.StringID = key;
        loc.caseType = CASE_TYPE::UPPER;
    };
    title(*main.box, "txtQuick", -60, "QUICK_MATCH", 56.0f);
    title(*main.box, "txtSurface", -140, "SURFACE", 32.0f);
    const char* surfaces[4] = {"SURF_HARD", "SURF_CLAY", "SURF_GRASS", "SURF_HARD"};
    const CourtVisualsData& looks = GetCourtVisualsData(e);
    for (int k = 0; k < 4; ++k) {
        ButtonStyle st = Secondary(e);
        st.fontSize = 30.0f;
        // The four centres fall at -435, -145, 145 and 435, so buttons 270 wide stand
        // symmetrically with gaps of 20. The drill row below uses the same spacing.
        Button& b = RaisedButton(
            e, *main.box, "btnSurface" + std::to_string(k), {0.5f, 1}, {0.5f, 1},
            {-435.0f + 290.0f * static_cast<float>(k), -215}, {270, 96}, surfaces[k],
            [m, k] { m->PickSurface(k); }, st);
        // The look is taken at k + 1, the same shift as in ShowCourt, so the swatch shows the
        // colours of the court that the button loads.
        menu.surfaceButtons[static_cast<std::size_t>(k)] = &b;
        // The court's own colours under its name: the two hard courts differ.
        const CourtLook& look = looks.courts[static_cast<std::size_t>(k + 1)];
        Image& runoff = CreateImage(e, b.gameObject(), "swatch", {0.5f, 0}, {0.5f, 0}, {0, 20},
                                    {150, 16}, look.runoff);
        runoff.cornerRadius = 8.0f;
        // The swatch and its inner strip lie over the button, so neither takes the pointer and a
        // press on the colours still reaches the button.
        runoff.raycastTarget = false;
        Image& inner = CreateImage(e, runoff.gameObject(), "court", {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {80, 16}, look.court);
        inner.raycastTarget = false;
        // Lifts the caption by 10 to make room for the swatch near the button's lower edge.
        if (GameObject* cap = b.gameObject().Find("Label"))
            if (auto* rt = cap->GetComponent<RectTransform>()) rt->anchoredPosition.y += 10.0f;
    }
    title(*main.box, "txtDifficulty", -295, "DIFFICULTY", 32.0f);
    const char* levels[3] = {"EASY", "MEDIUM", "HARD"};
    for (int k = 0; k < 3; ++k) {
        ButtonStyle st = Secondary(e);
        st.fontSize = 36.0f;
        // The three centres are -390, 0 and 390, which leaves gaps of 30 between buttons 360 wide.
        menu.difficultyButtons[static_cast<std::size_t>(k)] = &RaisedButton(
            e, *main.box, "btnDifficulty" + std::to_string(k), {0.5f, 1}, {0.5f, 1},
            {-390.0f + 390.0f * static_cast<float>(k), -370}, {360, 90}, levels[k],
            [m, k] { m->PickDifficulty(k); }, st);
    }
    RaisedButton(e, *main.box, "btnPlay", {0.5f, 1}, {0.5f, 1}, {0, -485}, {560, 110}, "PLAY",
                 [m] { m->PlayQuick(); });
    title(*main.box, "txtTraining", -585, "TRAINING", 32.0f);
    const char* drills[4] = {"POWER", "ACCURACY", "SPEED", "ENDURANCE"};
    for (int k = 0; k < 4; ++k) {
        ButtonStyle st = Secondary(e);
        st.fontSize = 32.0f;
        RaisedButton(
            e, *main.box, "btnDrill" + std::to_string(k), {0.5f, 1}, {0.5f, 1},
            {-435.0f + 290.0f * static_cast<float>(k), -670}, {270, 84}, drills[k],
            [m, k] { m->PlayDrill(k); }, st);
    }

    // Character creation: the name the game gave and a button that keeps it.
    Card create =
        MakeCard(e, canvas, "createCard", mid, mid, {0, -40}, {1000, 420}, Pal(e).inkGlass, 36.0f);
    menu.createCard = create.box;
    title(*create.box, "txtCreate", -80, "CREATE_CHARACTER", 56.0f);
    RaisedButton(e, *create.box, "btnCreate", {0.5f, 0}, {0.5f, 0}, {0, 90}, {520, 110}, "CREATE",
                 [m] { m->CreateCharacter(nullptr, nullptr); });
}

GameObject& BuildMenuPlaceholder(Engine& engine, GameObject* parent) {
    GameObject& root = engine.CreateObject("MenuController", parent);
    // The order matters: the component must exist before the builders fill its references, and
    // RootLabel must run before the lookup of "Canvas", whose result is dereferenced without a
    // test.
    auto& menu = root.AddComponent<MenuRootPlaceholder>();
    // The plain label names the mode for whoever reads the tree; the cards are what shows.
    menu.label = &RootLabel(engine, root, "MENU");
    // Show goes on updating the text of the hidden label, so the mode can still be read from the
    // object tree.
    menu.label->gameObject().SetActive(false);
    BuildMenuBackdrop(engine, root, menu);
    GameObject& canvas = *root.Find("Canvas");
    canvas.AddComponent<match_ui::MatchCanvasFit>();
    BuildMenuScreens(engine, canvas, menu);
    return root;
}

GameObject& BuildMatchPlaceholder(Engine& engine, GameObject* parent) {
    GameObject& root = engine.CreateObject("GameController", parent);
    root.AddComponent<MatchRootPlaceholder>();
    RootLabel(engine, root,
              engine.store().GetInt("tutorial_1") != 1 ? "MATCH (TUTORIAL)" : "MATCH");
    return root;
}

MenuRootPlaceholder* LiveMenu() {
    CommonScript* cmn = CommonScript::i();
    return cmn ? cmn->menuController<MenuRootPlaceholder>() : nullptr;
}

MatchRootPlaceholder* LiveMatch() {
    CommonScript* cmn = CommonScript::i();
    return cmn ? cmn->gameController<MatchRootPlaceholder>() : nullptr;
}

// Character creation's confirm on a first run: the names, the profile, the flag and the two
// timers that make the daily reward and the free bottle available at once.
std::string CreateCharacter(Engine&, const Automation::Args& args) {
    // A returned text says why the call was refused, and an empty one means it was done. The mode
    // test keeps a script from resetting the names and timers from another menu screen.
    MenuRootPlaceholder* menu = LiveMenu();
    if (!menu || !CommonScript::i()) return "no placeholder menu root is live";
    if (menu->mode != 5) return "the menu is not on character creation";
    // The first argument is the forename and the second the surname. One that is left out becomes
    // null and keeps the present name.
    menu->CreateCharacter(args.size() >= 1 ? &args[0] : nullptr,
                          args.size() >= 2 ? &args[1] : nullptr);
    return {};
}

}  // namespace

void RegisterRootPlaceholders(Engine& engine) {
    Resources& res = engine.resources;
    if (!res.LoadTemplate("MenuController")) {
        res.RegisterTemplate("MenuController", BuildMenuPlaceholder);
        engine.automation.RegisterValue("menuMode", [](Engine&) -> std::optional<std::string> {
            MenuRootPlaceholder* menu = LiveMenu();
            return menu ? std::optional<std::string>(std::to_string(menu->mode)) : std::nullopt;
        });
        engine.automation.RegisterCall("Placeholder.CreateCharacter", CreateCharacter);
    }
    if (!res.LoadTemplate("GameController")) {
        res.RegisterTemplate("GameController", BuildMatchPlaceholder);
        engine.automation.RegisterCall("Placeholder.FinishMatch",
                                       [](Engine&, const Automation::Args& args) -> std::string {
                                           MatchRootPlaceholder* match = LiveMatch();
                                           if (!match) return "no placeholder match root is live";
                                           // Only the exact word "lose" passes false; no argument
                                           // or any other word counts as a win.
                                           match->Finish(args.empty() || args[0] != "lose");
                                           return {};
                                       });
    }
}

void RegisterCourtPlaceholders(Engine& engine) {
    // Fills in just the missing ones of court_0 to court_4, each as an empty court with a "Ground"
    // child. The number is captured by value because the builder runs long after the loop has
    // ended.
    for (int k = 0; k <= 4; ++k) {
        const std::string path = "Courts/court_" + std::to_string(k);
        if (engine.resources.LoadTemplate(path)) continue;
        engine.resources.RegisterTemplate(path, [k](Engine& e, GameObject* parent) -> GameObject& {
            GameObject& court = e.CreateObject("court_" + std::to_string(k), parent);
            e.CreateObject("Ground", &court);
            return court;
        });
    }
}

}  // namespace sk
