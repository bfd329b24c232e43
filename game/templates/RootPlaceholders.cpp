// Stand-ins for the menu root and the match root until their own templates exist. They do
// what the game state needs of a root (take the overlay away, report the screen asked for)
// and show which root is live, so the first-run path can be walked in automation:
// tutorial match, "Placeholder.FinishMatch", character creation, "Placeholder.CreateCharacter",
// main menu.
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "game/state/CommonScript.h"
#include "game/templates/StateScenes.h"

namespace sk {

namespace {

Label& RootLabel(Engine& engine, GameObject& root, const std::string& text) {
    GameObject& canvas = CreateCanvas(engine, "Canvas", 0, &root);
    return CreateLabel(engine, canvas, "txtRoot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 120},
                       text, 64.0f);
}

class MenuRootPlaceholder : public Component, public MenuRootHooks {
public:
    int mode = 0;
    Ref<Label> label;

    void Awake() override {
        if (CommonScript* cmn = CommonScript::i()) {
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
    void SetStartMode(int startMode) override {
        // The daily reward lies on top of the main menu; the other modes are screens.
        mode = (startMode == 1 || startMode == 5 || startMode == 15) ? startMode : 0;
        Show();
    }
    void Show() {
        Log::Info("menu root: placeholder in mode " + std::to_string(mode));
        if (Label* l = label.get())
            l->SetText(mode == 5 ? "MENU: CREATE YOUR CHARACTER"
                                 : "MENU (MODE " + std::to_string(mode) + ")");
    }

private:
    Task FadeIn() {
        CommonScript* cmn = CommonScript::i();
        if (!cmn) co_return;
        if (BetterCG* c = cmn->loadingContent.get())
            co_await WaitFor(c->Fade(1.0f, 0.0f, 0.2f, 0.9f));
        if (BetterCG* f = cmn->loadingForeground.get())
            co_await WaitFor(f->Fade(1.0f, 0.0f, 0.4f, 0.1f));
    }
};

class MatchRootPlaceholder : public Component {
public:
    bool tutorial = false;
    bool finishing = false;

    void Awake() override {
        tutorial = engine().store().GetInt("tutorial_1") != 1;
        if (CommonScript* cmn = CommonScript::i()) {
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
        if (finishing) return;
        finishing = true;
        CommonScript* cmn = CommonScript::i();
        if (!cmn) return;
        if (tutorial) {
            cmn->startMode = 5;
            engine().store().SetInt("tutorial_1", 1);
            CommonScript::CustomAnal("TutorialCompleted");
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

GameObject& BuildMenuPlaceholder(Engine& engine, GameObject* parent) {
    GameObject& root = engine.CreateObject("MenuController", parent);
    auto& menu = root.AddComponent<MenuRootPlaceholder>();
    menu.label = &RootLabel(engine, root, "MENU");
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
std::string CreateCharacter(Engine& engine, const Automation::Args& args) {
    MenuRootPlaceholder* menu = LiveMenu();
    CommonScript* cmn = CommonScript::i();
    if (!menu || !cmn) return "no placeholder menu root is live";
    if (menu->mode != 5) return "the menu is not on character creation";
    if (args.size() >= 1) cmn->player.forename = args[0].substr(0, 7);
    if (args.size() >= 2) {
        std::string code = args[1].substr(0, 3);
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        cmn->player.surename = code;
    }
    cmn->SavePlayerProfile();
    engine.store().SetInt("CharacterCreated", 1);
    cmn->SaveDateTime("lastReward", engine.clock.Now().AddDays(-1));
    cmn->SaveDateTime("lastBoost", engine.clock.Now().AddDays(-1));
    menu->mode = 0;
    menu->Show();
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
                                           match->Finish(args.empty() || args[0] != "lose");
                                           return {};
                                       });
    }
}

void RegisterCourtPlaceholders(Engine& engine) {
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
