/*
 * Guides the player through the main menu and the career pages in one long coroutine, started on
 * awakening unless the store says the walk is already done. Each stage sets a step number, fades
 * texts and copies of menu buttons in, and then waits for a tap, a timeout or a press on the
 * career button. The copies and the highlight frame are laid over the real menu by canvas
 * coordinates, and a demonstration cup is driven with throwaway data. Near the end the walk hands
 * control back to the menu root and stores its completion, so an interrupted walk starts again
 * from the beginning.
 */
#include "game/menu/MenuOnboarding.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/MenuController.h"
#include "game/menu/ScriptCup.h"
#include "game/state/CupData.h"
#include "game/ui/BetterCG.h"
#include "game/ui/kit/Screens.h"

namespace sk {

// Set on awakening and cleared on destruction, so it is null while no walkthrough exists.
MenuOnboarding* MenuOnboarding::Instance = nullptr;

namespace {

const ScreenClass<MenuOnboarding> kMenuOnboardingClass{"MenuOnboarding"};

// What the walk asks of the menu root around it; without one (the walk alone) nothing.
namespace onboarding_root {

bool LeagueEnabled(Engine&) {
    MenuController* mc = MenuController::i();
    return mc && mc->ZorudaEnabled;
}

// Hides the main menu buttons and fades the career pages in over duration seconds.
TaskHandle ShowCareerPages(Engine&, float duration) {
    MenuController* mc = MenuController::i();
    if (!mc) return {};
    if (GameObject* m = mc->menuBtns.get()) m->SetActive(false);
    TaskHandle fade;
    for (GameObject* page : {mc->careerBtns.get(), mc->careerScroll.get()}) {
        if (!page) continue;
        page->SetActive(true);
        BetterCG* cg = page->GetComponent<BetterCG>();
        if (!cg) cg = &page->AddComponent<BetterCG>();
        cg->SetAlpha(0.0f);
        fade = cg->Fade(0.0f, 1.0f, duration);
    }
    return fade;
}

// Career mode, then the menu root's Back, which returns to the main menu.
void BackToMainMenu(Engine&) {
    MenuController* mc = MenuController::i();
    if (!mc) return;
    // Back acts on the current mode, so career mode is set first; the mode is then read again to
    // see whether Back went through.
    mc->SetMode(MenuController::MODE_CAREER);
    mc->BackClicked();
    if (mc->Mode() == MenuController::MODE_MAIN_MENU) return;
    // Back refuses while a career animation is flagged; the walk still ends on the menu.
    for (GameObject* page : {mc->careerBtns.get(), mc->careerScroll.get(), mc->btnBack.get()})
        if (page) page->SetActive(false);
    if (GameObject* m = mc->menuBtns.get()) m->SetActive(true);
    mc->SetMode(MenuController::MODE_MAIN_MENU);
}

}  // namespace onboarding_root
}  // namespace

// The names are plain strings, so renaming a member does not rename its entry here.
const ScreenBinding<MenuOnboarding> MenuOnboarding::kBinding{
    Field("go", &MenuOnboarding::go),
    Field("shade", &MenuOnboarding::shade),
    Field("welcomeMessage", &MenuOnboarding::welcomeMessage),
    Field("tapToContinue", &MenuOnboarding::tapToContinue),
    Field("menuText1", &MenuOnboarding::menuText1),
    Field("menuText2", &MenuOnboarding::menuText2),
    Field("button_training", &MenuOnboarding::button_training),
    Field("button_quickPlay", &MenuOnboarding::button_quickPlay),
    Field("button_career", &MenuOnboarding::button_career),
    Field("buttonHighlight", &MenuOnboarding::buttonHighlight),
    Field("cup", &MenuOnboarding::cup),
    Field("careerText1", &MenuOnboarding::careerText1),
    Field("careerText2", &MenuOnboarding::careerText2),
    Field("careerText3", &MenuOnboarding::careerText3),
    Field("careerText4", &MenuOnboarding::careerText4),
    Field("careerText5", &MenuOnboarding::careerText5),
    Field("careerText6", &MenuOnboarding::careerText6),
    Field("sipka", &MenuOnboarding::sipka),
    Field("plusBonus", &MenuOnboarding::plusBonus),
    Field("menuCG", &MenuOnboarding::menuCG),
    Field("careerCG", &MenuOnboarding::careerCG),
    Op("ClickedCareer", &MenuOnboarding::ClickedCareer),
};

// A release ends the wait at once. The timeout counts only while the tap prompt is invisible: past
// TAP_TIMEOUT with the prompt at alpha 1 the walk keeps waiting, at alpha 0 it moves on.
bool MenuOnboarding::TapWaitOver(bool pointerReleased, float waited, float promptAlpha) {
    return pointerReleased || (waited > TAP_TIMEOUT && promptAlpha <= 0.0f);
}

// Converts a canvas size to the frame's own units and then adds the border, so the border itself
// is not scaled: 200 by 100 at scale 2 with border 10 gives 110 by 60. A zero scale counts as 1 to
// avoid dividing by zero.
glm::vec2 MenuOnboarding::HighlightSize(glm::vec2 elementSize, glm::vec2 frameScale, float border) {
    const glm::vec2 scale{frameScale.x != 0.0f ? frameScale.x : 1.0f,
                          frameScale.y != 0.0f ? frameScale.y : 1.0f};
    return elementSize / scale + glm::vec2(border, border);
}

void MenuOnboarding::Awake() {
    Instance = this;
    // The callback reads the static Instance and captures nothing, so it stays valid after this
    // object is destroyed and then reports no value.
    engine().automation.RegisterValue("onboarding.step", [](Engine&) -> std::optional<std::string> {
        if (!Instance) return std::nullopt;
        return std::to_string(Instance->step);
    });
    if (!onboardingCG) onboardingCG = GetComponent<BetterCG>();
    if (MenuController* mc = MenuController::i(); mc && !zorudaBtn) zorudaBtn = mc->zorudaBtn;
    if (engine().store().GetInt("MenuOnboardingCompleted") != 0) return;
    // The league button stays hidden during the walk; step 14 brings it back if the league is
    // enabled.
    if (GameObject* league = zorudaBtn.get()) league->SetActive(false);
    if (GameObject* g = go.get()) g->SetActive(true);
    StartCoroutine(Walkthrough());
}

void MenuOnboarding::OnDestroy() {
    // Compared first, so destroying an older walkthrough does not wipe out a newer one that has
    // already registered itself.
    if (Instance == this) Instance = nullptr;
}

void MenuOnboarding::ClickedCareer() {
    careerClicked = true;
}

Task MenuOnboarding::WaitForTap() {
    float waited = 0.0f;
    while (true) {
        // The frame passes before the input is read, so the release that ended one wait cannot end
        // the next one as well.
        co_await NextFrame();
        waited += engine().time.unscaledDeltaTime;
        // A missing prompt counts as invisible, which leaves the timeout active.
        const BetterCG* prompt = tapToContinue.get();
        if (TapWaitOver(engine().input.GetMouseButtonUp(0), waited,
                        prompt ? prompt->alpha() : 0.0f))
            co_return;
    }
}

// Lays a copy over the real menu tile. When the tile is missing or inactive, the copy keeps the
// place its layout gave it.
void MenuOnboarding::PlaceOver(BetterCG* copy, const char* tileName) {
    MenuController* mc = MenuController::i();
    GameObject* menu = mc ? mc->menuBtns.get() : nullptr;
    GameObject* tile = menu ? menu->FindDeep(tileName) : nullptr;
    auto* from = tile && tile->activeInHierarchy() ? tile->GetComponent<RectTransform>() : nullptr;
    auto* rt = copy ? copy->GetComponent<RectTransform>() : nullptr;
    if (!from || !rt) return;
    // The copy lies in the walkthrough's own box: place it by canvas coordinates.
    const Rect box = from->CanvasRect();
    const RectTransform* parent = rt->parentRect();
    const Rect parentBox = parent ? parent->CanvasRect() : Rect{};
    const glm::vec2 scale = rt->parentCanvasScale();
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    // Measured from the parent's lower left corner, hence the zero anchors and the centred pivot.
    // A tile centred at (300, 200) in a parent starting at (100, 50) with scale 2 lands at (100,
    // 75).
    rt->anchoredPosition = (box.center() - parentBox.min()) / scale;
    rt->sizeDelta = glm::vec2(box.width, box.height) / scale;
}

// Reads where the element is now, so a copy must go through PlaceOver before it is framed.
void MenuOnboarding::Highlight(BetterCG* element, float border) {
    BetterCG* frame = buttonHighlight.get();
    if (!element || !frame) return;
    auto* target = element->GetComponent<RectTransform>();
    auto* rt = frame->GetComponent<RectTransform>();
    if (!target || !rt) return;
    // The frame lies in the walkthrough's own box: place it by canvas coordinates.
    const Rect box = target->CanvasRect();
    const RectTransform* parent = rt->parentRect();
    const Rect parentBox = parent ? parent->CanvasRect() : Rect{};
    const glm::vec2 parentScale = rt->parentCanvasScale();
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = (box.center() - parentBox.min()) / parentScale;
    // The position uses the parent's scale, but the size uses the frame's own, since the frame may
    // be scaled itself.
    rt->sizeDelta = HighlightSize({box.width, box.height}, rt->canvasScale(), border);
}

ScriptCup* MenuOnboarding::Card() const {
    BetterCG* c = cup.get();
    return c ? c->GetComponent<ScriptCup>() : nullptr;
}

namespace {

// A missing group gives an empty handle, so the walk carries on without it. The optional second
// group fades along with the first after a delay of its own.
TaskHandle FadeIn(BetterCG* g, float d, float delay = 0.0f, BetterCG* with = nullptr,
                  float withDelay = 0.0f) {
    return g ? g->Fade(0.0f, 1.0f, d, delay, with, withDelay) : TaskHandle{};
}
TaskHandle FadeOut(BetterCG* g, float d, float delay = 0.0f, BetterCG* with = nullptr) {
    return g ? g->Fade(1.0f, 0.0f, d, delay, with, 0.0f) : TaskHandle{};
}
void SetLine(BetterCG* g, const std::string& key) {
    if (!g) return;
    Label* l = g->GetComponent<Label>();
    // The label may sit on the group itself or on a descendant named "Label".
    if (!l)
        if (GameObject* child = g->gameObject().FindDeep("Label")) l = child->GetComponent<Label>();
    if (l) l->SetText(TextCase::ToUpper(LocalizationManager::i().GetText(key)));
}

}  // namespace

// Fades that are not awaited run alongside the lines after them; awaited ones hold the walk back.
// The step number is what the automation value reports.
Task MenuOnboarding::Walkthrough() {
    Engine& e = engine();
    BetterCG* frame = buttonHighlight.get();
    const float d = 1.0f;

    // 1. Dim the menu and welcome the player.
    step = 1;
    co_await WaitFor(shade.get() ? shade->Fade(0.0f, 0.9f, 1.0f) : TaskHandle{});
    co_await WaitFor(FadeIn(welcomeMessage.get(), 0.2f));
    // Not awaited, so a tap already counts while the prompt is still fading in.
    FadeIn(tapToContinue.get(), 1.0f);
    co_await WaitForTap();
    // 2.
    step = 2;
    // With the prompt gone, the waits in the two menu steps can also end by timeout.
    FadeOut(tapToContinue.get(), 1.0f);
    co_await WaitFor(FadeOut(welcomeMessage.get(), 0.2f));

    // 3. and 4. Training, then quick play: two lines and the lit button each.
    struct MenuStep {
        const char* line1;
        const char* line2;
        BetterCG* button;
        const char* tile;
    };
    const MenuStep menuSteps[] = {{"OB_2_1", "OB_2_2", button_training.get(), "btnTraining"},
                                  {"OB_3_1", "OB_3_2", button_quickPlay.get(), "btnQuickPlay"}};
    for (int k = 0; k < 2; ++k) {
        const MenuStep& s = menuSteps[k];
        step = 3 + k;
        PlaceOver(s.button, s.tile);
        SetLine(menuText1.get(), s.line1);
        SetLine(menuText2.get(), s.line2);
        Highlight(s.button, MENU_BORDER);
        FadeIn(menuText1.get(), 0.5f);
        FadeIn(menuText2.get(), 0.5f, 0.1f);
        // The frame starts 0.4 s after the button, so the button is nearly opaque before it is
        // outlined.
        co_await WaitFor(FadeIn(s.button, 0.5f, 0.0f, frame, 0.4f));
        co_await WaitForTap();
        if (k == 0) {
            FadeOut(menuText1.get(), 0.5f);
            FadeOut(menuText2.get(), 0.5f, 0.1f);
            // Text and button leave together here. The second line ends at 0.6 s, inside the extra
            // 0.2 s waited below, so it is gone before its text is replaced.
            co_await WaitFor(FadeOut(s.button, 0.5f, 0.0f, frame));
        } else {
            FadeOut(menuText1.get(), 0.5f);
            co_await WaitFor(FadeOut(menuText2.get(), 0.5f, 0.1f));
            co_await WaitFor(FadeOut(s.button, 0.5f, 0.0f, frame));
        }
        co_await RealSeconds(0.2);
    }

    // 5. The career button waits for the player's own tap.
    step = 5;
    PlaceOver(button_career.get(), "btnCareer");
    SetLine(menuText1.get(), "OB_4_1");
    SetLine(menuText2.get(), "OB_4_2");
    Highlight(button_career.get(), MENU_BORDER);
    FadeIn(menuText1.get(), 0.5f);
    co_await WaitFor(FadeIn(menuText2.get(), 0.5f, 0.1f));
    co_await WaitFor(FadeIn(button_career.get(), 0.5f, 0.0f, frame, 0.4f));
    // Cleared only once everything is visible, so an earlier press does not count. This wait has
    // no timeout.
    careerClicked = false;
    co_await Until([this] { return careerClicked; });
    FadeOut(menuText1.get(), 0.5f);
    co_await WaitFor(FadeOut(menuText2.get(), 0.5f, 0.1f));
    co_await WaitFor(FadeOut(button_career.get(), 0.5f, 0.0f, frame));

    // 6. The career pages come up under the walkthrough.
    step = 6;
    if (BetterCG* b = button_career.get())
        if (auto* button = b->gameObject().GetComponentInChildren<Button>())
            button->interactable = false;
    co_await WaitFor(onboarding_root::ShowCareerPages(e, 1.0f));

    // 7. The demonstration cup, still locked, then its lock goes.
    step = 7;
    // The demonstration data lives in the coroutine and is passed with id -1, so no real cup is
    // touched. It is reused for both wins further down.
    CupData demo("", 0, 0, 0, 0, 0, false, 0, false, 0, 0);
    if (ScriptCup* card = Card()) {
        card->isDummy = true;
        card->UpdateValues(demo, -1);
        // The lock parts are forced visible, whatever the refresh left, so that there is something
        // to fade out.
        for (BetterCG* lock : {card->lockedFg.get(), card->cupLockedIcon.get()})
            if (lock) {
                lock->gameObject().SetActive(true);
                lock->SetAlpha(1.0f);
            }
    }
    Highlight(cup.get(), CUP_BORDER);
    co_await WaitFor(FadeIn(cup.get(), 0.5f, 0.0f, frame, 0.4f));
    co_await RealSeconds(1.0);
    if (ScriptCup* card = Card()) {
        card->FadeOutLock(1.0f);
        card->FadeOutLockFg(1.0f);
    }
    co_await RealSeconds(1.0);

    // 8. – 10. How a cup is played.
    step = 8;
    co_await WaitFor(FadeIn(careerText1.get(), d));
    FadeIn(tapToContinue.get(), 1.0f);
    co_await WaitForTap();
    // Earlier lines are dimmed to 0.3 and not removed, so they stay on screen while the next one
    // takes the attention.
    co_await WaitFor(careerText1.get() ? careerText1->Fade(1.0f, 0.3f, d) : TaskHandle{});
    step = 9;
    FadeIn(careerText2.get(), d);
    FadeIn(sipka.get(), d);
    co_await WaitForTap();
    FadeOut(sipka.get(), 0.7f * d);
    co_await WaitFor(careerText2.get() ? careerText2->Fade(1.0f, 0.3f, d) : TaskHandle{});
    step = 10;
    FadeIn(careerText3.get(), d);
    co_await WaitForTap();
    for (BetterCG* t : {careerText1.get(), careerText2.get(), careerText3.get()})
        if (t) t->Fade(t->alpha(), 0.0f, d);
    // The one-second delay equals the fade above, so the new text begins when the old ones are
    // gone.
    co_await WaitFor(FadeIn(careerText4.get(), d, 1.0f));

    // 11. and 12. A cup won without a loss, its bonus, then the icon of a plain win.
    step = 11;
    cupCompletion = 2;
    if (ScriptCup* card = Card()) {
        demo.Completition = 2;
        card->UpdateValues(demo, -1);
        // Started on the card and not awaited, so the bonus text comes in while the celebration
        // plays.
        card->StartCoroutine(card->PlayCompletedAnimation());
    }
    co_await WaitFor(FadeIn(plusBonus.get(), d));
    co_await WaitForTap();
    step = 12;
    FadeOut(plusBonus.get(), d);
    cupCompletion = 1;
    if (ScriptCup* card = Card()) {
        // The marks of the flawless win are removed first, so the plain win is not shown on top of
        // them.
        if (GameObject* g = card->cupIconFinished.get()) g->SetActive(false);
        if (GameObject* g = card->goldFrame.get()) g->SetActive(false);
        demo.Completition = 1;
        card->UpdateValues(demo, -1);  // plays its "ExchangeIcon"
    }
    co_await WaitFor(FadeOut(careerText4.get(), d));

    // 13. and 14.
    step = 13;
    FadeIn(careerText5.get(), d);
    co_await WaitForTap();
    co_await WaitFor(FadeOut(cup.get(), 0.5f, 0.0f, frame));
    co_await WaitFor(FadeOut(careerText5.get(), d));
    step = 14;
    if (onboarding_root::LeagueEnabled(e))
        if (GameObject* league = zorudaBtn.get()) league->SetActive(true);
    co_await WaitFor(FadeOut(careerCG.get(), 0.5f));

    // 15. Back to the main menu; from here on the walk counts as done.
    step = 15;
    // Made transparent before the menu is switched on, so it fades in at the end of this step
    // instead of popping up.
    if (BetterCG* m = menuCG.get()) m->SetAlpha(0.0f);
    // The card's celebration flagged a menu animation; the walk's own are over now.
    if (MenuController* mc = MenuController::i()) mc->uiAnimation = false;
    onboarding_root::BackToMainMenu(e);
    // Stored before the last text, so quitting during step 16 does not bring the whole walk back.
    e.store().SetInt("MenuOnboardingCompleted", 1);
    Log::Info("menu onboarding completed");
    co_await WaitFor(FadeIn(menuCG.get(), 0.5f));

    // 16.
    step = 16;
    FadeIn(careerText6.get(), d);
    co_await WaitForTap();
    // Undoes the fade from step 14, so the group is not left transparent after the walk.
    if (BetterCG* c = careerCG.get()) c->SetAlpha(1.0f);
    co_await WaitFor(FadeOut(onboardingCG.get(), 1.0f));
    // Set before the object is switched off, so the reported step shows that the walk has
    // finished.
    step = 17;
    gameObject().SetActive(false);
}

}  // namespace sk
