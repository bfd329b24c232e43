/*
 * Runs the main menu: mode_ says which screen is current, and two static tables lead from modes
 * and field names to the screen objects. OpenMode hides one screen, shows another, sets the back
 * button and ends in SetMode; BackClicked leads out again, after overlays and the screen itself
 * have had their turn. Money and bottles live in CommonScript; the menu shows them, writes them to
 * the store and counts up gains in coroutines that start from the number on the label. Awake
 * registers the menu for i() and prepares its objects, and Start then refreshes language, sound
 * and the markers for free claims.
 */
#include "game/menu/MenuController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/Zoruda.h"
#include "game/state/CommonScript.h"
#include "game/state/DigitPattern.h"
#include "game/templates/StateScenes.h"
#include "game/ui/AnimatedText.h"
#include "game/ui/BetterCG.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/GreyscaleGroup.h"

namespace sk {

namespace {

// Held inside a function so that it is built on first use, whatever order the program's globals
// are set up in.
Ref<MenuController>& Live() {
    static Ref<MenuController> live;
    return live;
}

bool Open(const Ref<GameObject>& obj) {
    GameObject* g = obj.get();
    return g && g->activeSelf();
}

}  // namespace

MenuController* MenuController::i() {
    return Live().get();
}

// The first name is what Screen looks up, and the second names the layout, so the two may differ:
// the field "leaderboards" uses the layout "Statistics". Moving a row changes what covers what.
const std::vector<MenuController::ScreenEntry>& MenuController::Screens() {
    using M = MenuController;
    // Field name, layout file. Drawn in this order: later screens lie on top.
    static const std::vector<ScreenEntry> screens{
        {"menuBtns", "MainMenu", &M::menuBtns},
        {"careerBtns", "Career", &M::careerBtns},
        {"careerScroll", "CareerScroll", &M::careerScroll},
        {"careerRoster", "CareerRoster", &M::careerRoster},
        {"quickPlay", "QuickPlay", &M::quickPlay},
        {"training", "Training", &M::training},
        {"leaderboards", "Statistics", &M::leaderboards},
        {"customization", "Customization", &M::customization},
        {"newCustomization", "NewCustomization", &M::newCustomization},
        {"shop", "Shop", &M::shop},
        {"luckyWheelTitle", "LuckyWheelTitle", &M::luckyWheelTitle},
        {"luckyWheel", "LuckyWheel", &M::luckyWheel},
        {"dealBtns", "Deals", &M::dealBtns},
        {"zoruda", "Zoruda", &M::zoruda},
        {"settings", "Settings", &M::settings},
        {"customizeCharacter", "CustomizeCharacter", &M::customizeCharacter},
        {"instructions", "Instructions", &M::instructions},
        {"credits", "Credits", &M::credits},
        {"dailyReward", "DailyReward", &M::dailyReward},
        {"messageHub", "MessageHub", &M::messageHub},
        {"rateUs", "RateUS", &M::rateUs},
        {"objMenuOnboarding", "MenuOnboarding", &M::objMenuOnboarding},
        {"objNoMoney", "NoMoney", &M::objNoMoney},
    };
    return screens;
}

// The row number is the mode number, so rows cannot be moved or left out without changing the MODE
// constants. A row holds the screen, whether Back is shown on it, and the name logged when it
// opens, or nullptr for no log entry.
const std::array<MenuController::ModeEntry, MenuController::MODE_COUNT>& MenuController::Modes() {
    using M = MenuController;
    static const std::array<ModeEntry, MODE_COUNT> modes{{
        {&M::menuBtns, false, nullptr},                // 0 main menu
        {&M::careerBtns, true, nullptr},               // 1 career
        {&M::quickPlay, true, nullptr},                // 2 quick play
        {&M::customization, true, nullptr},            // 3 outfits (see OutfitScreen)
        {&M::careerRoster, true, nullptr},             // 4 draw
        {&M::customizeCharacter, false, nullptr},      // 5 character creation
        {&M::training, true, nullptr},                 // 6 training
        {&M::shop, true, nullptr},                     // 7 shop
        {&M::luckyWheel, true, nullptr},               // 8 wheel
        {&M::settings, true, nullptr},                 // 9 settings
        {&M::credits, true, nullptr},                  // 10 credits
        {&M::instructions, true, "ShowInstructions"},  // 11 instructions
        {&M::leaderboards, true, "ShowStatistics"},    // 12 statistics
        {&M::dailyReward, true, nullptr},              // 13 daily reward
        {&M::dealBtns, true, "ShowDeals"},             // 14 deals
        {&M::zoruda, true, "ShowZoruda"},              // 15 league
    }};
    return modes;
}

bool MenuController::BackdropShown(int mode) {
    return mode == MODE_QUICK_PLAY || mode == MODE_CUSTOMIZE || mode == MODE_TRAINING ||
           mode == MODE_SHOP || mode == MODE_ZORUDA;
}

// ---- lifecycle -------------------------------------------------------------------------

void MenuController::Awake() {
    // Registered first, so that code called from the rest of Awake already finds this menu through
    // i().
    Live() = this;
    CommonScript* cmn = CommonScript::i();
    InitCareer();
    if (ZorudaEnabled)
        if (Zoruda* league = zoruda ? zoruda->GetComponent<Zoruda>() : nullptr) league->Init();
    Show(zorudaBtn, ZorudaEnabled);
    if (RectTransform* strip = menuContent.get())
        strip->sizeDelta.x = ZorudaEnabled ? 2550.0f : 2535.0f;
    if (cmn) {
        // The court hangs under the menu object, and activeCourt keeps hold of it for the court
        // switch and for leaving. With no court loaded activeCourt is left as it was.
        if (GameObject* court = cmn->LoadCourt(cmn->activeCourt)) {
            court->SetParent(&gameObject());
            activeCourt = court;
        }
    }
    if (cmn && langIcon)
        langIcon->sprite = langIconSprites[std::size_t(WrapLanguage(cmn->language))];
    ShowNames();
    if (cmn) {
        if (BetterCG* c = cmn->loadingContent.get()) c->SetAlpha(1.0f);
        if (BetterCG* f = cmn->loadingForeground.get()) {
            f->SetAlpha(1.0f);
            f->gameObject().SetActive(true);
        }
    }
    UpdatePlayerMoney();
    // The cover has just been made opaque, and this fades it out while the rest of Awake goes on.
    // The coroutine is started on CommonScript and uses nothing of this menu.
    if (cmn) cmn->StartCoroutine(UncoverOverlay());
    // The reward waits until the walkthrough is completed, so the two do not open on top of each
    // other.
    if (RewardAvailable() && engine().store().GetInt("MenuOnboardingCompleted") == 1)
        ShowDailyReward();
    Show(menuBtns, true);
    Show(messageHub, mode_ == MODE_MAIN_MENU);
    // A walkthrough the app was closed during runs again from its start.
    if (engine().store().GetInt("CharacterCreated") == 1 &&
        engine().store().GetInt("MenuOnboardingCompleted") == 0)
        Show(objMenuOnboarding, true);
    // Comes after the main menu was shown, because it has to replace it. The flag is cleared so
    // that the next menu starts normally.
    if (cmn && cmn->training) {
        StartTraining();
        SetMode(mode_);
        cmn->training = false;
        Show(menuBtns, false);
    }
}

void MenuController::Start() {
    CommonScript* cmn = CommonScript::i();
    OnLanguageChanged();
    // The language is applied first; music, switches, markers and counters follow, and the money
    // check can then put an older amount on the label that Awake filled.
    if (cmn) cmn->playMusic();
    ApplySoundLooks();
    UpdateSpinFocus();
    UpdateFreeBoostVykricniky();
    UpdateBottles(false);
    MoneyEarnedCheck();
    UpdateZorudaLockedInMenu();
}

void MenuController::OnDestroy() {
    // Another menu may have registered by now; its entry is left alone.
    if (Live().get() == this) Live().reset();
}

void MenuController::Update() {
    // While the no-money window is open the menu neither follows the pointer nor reacts to Back.
    // The league's remaining time below keeps running.
    if (!noMoneyOpen_) {
        TrackPointer();
        if (engine().input.backPressed()) {
            // Saved before Back is handled, since Back on the main menu quits the game.
            if (CommonScript* cmn = CommonScript::i()) cmn->SaveDeals();
            BackClicked();
        }
    }
    if (ZorudaEnabled)
        if (Zoruda* league = zoruda ? zoruda->GetComponent<Zoruda>() : nullptr)
            league->UpdateRemainingTime();
}

// The previous position is kept in lastTouchPos, so the difference of the two is the movement in
// this frame. The mouse button goes before touch. On release both become (-1, -1), which stands
// for no pointer and leaves no movement behind; the test on x makes this happen once.
void MenuController::TrackPointer() {
    const Input& in = engine().input;
    lastTouchPos = touchPos;
    if (in.GetMouseButton(0))
        touchPos = in.mousePosition();
    else if (in.touchCount() > 0)
        touchPos = in.GetTouch(0).position;
    else if (touchPos.x >= 0.0f)
        touchPos = lastTouchPos = {-1.0f, -1.0f};
}

// The daily reward is laid over the current screen and leaves mode_ as it is. A start mode without
// a case changes nothing.
void MenuController::SetStartMode(int startMode) {
    switch (startMode) {
        case MODE_CAREER:
            SetMode(MODE_CAREER);
            removeBackAfterReward = false;
            ShowCareer(false);
            break;
        case MODE_CUSTOMIZE_PROFILE:
            CustomizeCharacter();
            break;
        case MODE_DAILY_REWARD:
            ShowDailyReward();
            break;
        case MODE_ZORUDA:
            // Set before StartZoruda shows the screen, together with zorudaFromMenu, which records
            // that the league was not entered from the menu.
            SetMode(MODE_ZORUDA);
            zorudaFromMenu = false;
            StartZoruda();
            break;
        default:
            break;
    }
}

// Changes the number and what depends on it, the backdrop and the message hub. It opens and closes
// no screen, so callers have to do that themselves or use OpenMode.
void MenuController::SetMode(int m) {
    mode_ = m;
    Show(background, BackdropShown(m));
    // The message hub belongs to the main menu.
    Show(messageHub, m == MODE_MAIN_MENU);
}

// ---- helpers ---------------------------------------------------------------------------

void MenuController::Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

void MenuController::ShowBack(bool on) {
    Show(btnBack, on);
}

GameObject* MenuController::OutfitScreen() const {
    return (UseNewCustomization ? newCustomization : customization).get();
}

// The outfit mode is answered before the table is read, because its row names just one of the two
// possible screens. A mode out of range gives nullptr.
GameObject* MenuController::ScreenOf(int mode) const {
    if (mode < 0 || mode >= MODE_COUNT) return nullptr;
    if (mode == MODE_CUSTOMIZE) return OutfitScreen();
    const ModeEntry& e = Modes()[std::size_t(mode)];
    return e.screen ? (this->*e.screen).get() : nullptr;
}

// Searches by field name, not by layout name, and gives nullptr for an unknown name as well as for
// a screen that was not built.
GameObject* MenuController::Screen(const std::string& field) const {
    for (const ScreenEntry& s : Screens())
        if (field == s.field) return (this->*s.member).get();
    return nullptr;
}

// Opens a mode's screen from the table: hides what it replaces, sets the back button.
void MenuController::OpenMode(int mode, GameObject* hide) {
    // The mode is not range checked here, unlike in ScreenOf, so callers have to pass one of the
    // MODE constants.
    const ModeEntry& e = Modes()[std::size_t(mode)];
    // A null screen to hide leaves the old one visible underneath, as credits and instructions
    // want it.
    if (hide) hide->SetActive(false);
    if (GameObject* s = ScreenOf(mode)) s->SetActive(true);
    if (mode == MODE_LUCKY_WHEEL) Show(luckyWheelTitle, true);
    ShowBack(e.backShown);
    SetMode(mode);
    if (e.analytics) CommonScript::CustomAnal(e.analytics);
}

// Accepts a null screen, for a mode whose object is not there, and still brings the main menu
// back.
void MenuController::BackToMainMenu(GameObject* screen) {
    ShowBack(false);
    if (screen) screen->SetActive(false);
    Show(menuBtns, true);
    SetMode(MODE_MAIN_MENU);
}

void MenuController::ShowNames() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (Label* l = txtForename.get()) l->SetText(cmn->player.forename);
    if (Label* l = txtSurename.get()) l->SetText(cmn->player.surename);
}

void MenuController::ApplySoundLooks() {
    const std::array<std::pair<ButtonToggle*, bool>, 3> looks{{
        {btnMusic.get(), CommonScript::music()},
        {btnSounds.get(), CommonScript::sounds()},
        {btnMenuSounds.get(), CommonScript::menuSounds()},
    }};
    // The looks are set from the stored switches; a toggle missing from the layout is passed over.
    for (auto [b, on] : looks)
        if (b) b->SetStatus(on);
}

// ---- screens ---------------------------------------------------------------------------

void MenuController::CareerClicked() {
    ShowCareer(true);
}

void MenuController::StartQuickGame() {
    OpenMode(MODE_QUICK_PLAY, menuBtns.get());
}

void MenuController::ShowCustomization() {
    OpenMode(MODE_CUSTOMIZE, menuBtns.get());
}

void MenuController::CustomizeCharacter() {
    if (mode_ == MODE_SETTINGS) {
        OpenMode(MODE_CUSTOMIZE_PROFILE, settings.get());
        // The table hides Back on this screen, for the first creation of a character. Opened from
        // the settings it needs a way out, so Back is switched on again after OpenMode.
        ShowBack(true);
        CommonScript::CustomAnal("ShowPlayerEdit");
    } else {
        OpenMode(MODE_CUSTOMIZE_PROFILE, menuBtns.get());
    }
}

void MenuController::StartTraining() {
    OpenMode(MODE_TRAINING, menuBtns.get());
}

void MenuController::ShopClicked() {
    OpenMode(MODE_SHOP, menuBtns.get());
}

void MenuController::ShowLuckyWheel() {
    OpenMode(MODE_LUCKY_WHEEL, menuBtns.get());
}

void MenuController::ShowSettings() {
    OpenMode(MODE_SETTINGS, menuBtns.get());
}

void MenuController::ShowInstructions() {
    // Read before OpenMode, which sets the button from the table. Putting the old state back
    // leaves the button as it was on the screen below.
    const bool back = btnBack && btnBack->activeSelf();
    OpenMode(MODE_INSTRUCTIONS, nullptr);
    ShowBack(back);
}

void MenuController::ShowLeaderboards() {
    OpenMode(MODE_LEADERBOARDS, menuBtns.get());
}

void MenuController::StartDeals() {
    OpenMode(MODE_DEALS, menuBtns.get());
}

void MenuController::StartZoruda() {
    OpenMode(MODE_ZORUDA, menuBtns.get());
}

void MenuController::ShowDailyReward() {
    // Remembers whether the panel was opened over the main menu, which has no back button;
    // BackClicked then hides the button along with the panel.
    removeBackAfterReward = (mode_ == MODE_MAIN_MENU);
    if (CommonScript* cmn = CommonScript::i()) {
        cmn->AddEnergySoakBottle();
        cmn->AddOfferBottle();
    }
    GameObject* panel = dailyReward.get();
    // The bottles above are added even when there is no panel to show.
    if (!panel) return;
    panel->SetActive(true);
    if (BetterCG* cg = panel->GetComponent<BetterCG>()) cg->Fade(0.0f, 1.0f, 1.0f);
}

void MenuController::HideDailyReward() {
    Show(dailyReward, false);
}

bool MenuController::DailyRewardOpen() const {
    return Open(dailyReward);
}

void MenuController::HideCredits() {
    Show(credits, false);
    // The settings were left visible under the credits, so the mode is all that has to go back.
    SetMode(MODE_SETTINGS);
}

void MenuController::HideInstructions() {
    Show(instructions, false);
    SetMode(MODE_SETTINGS);
}

void MenuController::ShowCredits() {
    const bool back = btnBack && btnBack->activeSelf();
    OpenMode(MODE_CREDITS, nullptr);
    ShowBack(back);
}

// An empty string means that the page was not found among the resources; ShowPrivacyPolicy then
// logs a warning and opens nothing.
std::string MenuController::PrivacyPolicyUrl(Engine& engine) {
    const std::optional<std::string> file = engine.resources.Resolve(PRIVACY_POLICY_PATH);
    return file ? FileUrl(*file) : std::string();
}

std::string MenuController::StorePageUrl(Engine& engine) {
    // The setting is looked up only when LoadGameConfiguration returns an empty result. Otherwise,
    // and when the setting is missing or empty, the built-in page is used.
    const std::string* v = LoadGameConfiguration(engine).empty()
                               ? engine.Service<GameConfiguration>().settings.Find("StorePage")
                               : nullptr;
    return v && !v->empty() ? *v : std::string(DEFAULT_STORE_PAGE);
}

std::string MenuController::SupportMailUrl(Engine& engine) {
    const std::string* v = LoadGameConfiguration(engine).empty()
                               ? engine.Service<GameConfiguration>().settings.Find("SupportMail")
                               : nullptr;
    const std::string address = v && !v->empty() ? *v : std::string(DEFAULT_SUPPORT_MAIL);
    // Subject and body are escaped because a space or an & in them would break up the link.
    // UrlEscape leaves @ as it is, so the address stays readable.
    return "mailto:" + UrlEscape(address) + "?subject=" + UrlEscape(engine.device.productName) +
           "&body=" + UrlEscape("Your message to developer");
}

// Works on bytes, not characters: a space becomes %20, and the two UTF-8 bytes of é become %C3%A9.
std::string MenuController::UrlEscape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes have to be unsigned: as a negative char, a byte from 0x80 up would give the shift
    // below an index in front of the table.
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
                           c == '@';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string MenuController::FileUrl(std::string_view path) {
    std::string out = "file://";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
                           c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void MenuController::ShowPrivacyPolicy() {
    const std::string url = PrivacyPolicyUrl(engine());
    if (url.empty()) {
        Log::Warn("privacy policy page missing: " + std::string(PRIVACY_POLICY_PATH));
        return;
    }
    engine().device.OpenURL(url);
}

void MenuController::OpenStorePage() {
    engine().device.OpenURL(StorePageUrl(engine()));
}

void MenuController::ContactSupport() {
    engine().device.OpenURL(SupportMailUrl(engine()));
}

// ---- Back ------------------------------------------------------------------------------

void MenuController::BackClicked() {
    // Career and league ignore Back while their animation runs, so it cannot remove the screen
    // halfway.
    if (uiAnimation && (mode_ == MODE_CAREER || mode_ == MODE_ZORUDA)) return;
    if (DailyRewardOpen()) {
        // The roster and the league need their back button after the reward is closed, so it stays
        // there whatever was remembered when the panel opened.
        if (Open(careerRoster) || Open(zoruda))
            removeBackAfterReward = false;
        else if (removeBackAfterReward)
            ShowBack(false);
        HideDailyReward();
        return;
    }
    // A screen may act on Back inside itself first (a detail panel, a spin, an info page).
    GameObject* screen = ScreenOf(mode_);
    // A handler that returns true has used up the press: the mode stays, and the lucky wheel does
    // so during a spin. The league button is refreshed first, as the switch is not reached.
    if (screen)
        if (auto* handler = screen->GetComponent<MenuBackHandler>())
            if (handler->ConsumeBack()) {
                UpdateZorudaLockedInMenu();
                return;
            }
    switch (mode_) {
        case MODE_MAIN_MENU:
            Log::Info("menu: back on the main menu quits");
            engine().Quit(0);
            return;
        case MODE_CAREER:
            Show(careerScroll, false);
            BackToMainMenu(careerBtns.get());
            break;
        case MODE_CAREER_ROSTER:
            // -1 stands for no active cup and is also the default for a missing entry. With a cup
            // active the roster leads to the main menu, without one to the career screen.
            if (engine().store().GetInt("activeCup", -1) != -1) {
                BackToMainMenu(careerRoster.get());
            } else {
                Show(careerRoster, false);
                ShowCareer(false);
                SetMode(MODE_CAREER);
            }
            break;
        case MODE_CUSTOMIZE_PROFILE:
            // Saved on the way out, so changes to the character are kept without a separate
            // button.
            if (CommonScript* cmn = CommonScript::i()) cmn->SavePlayerProfile();
            Show(customizeCharacter, false);
            Show(settings, true);
            ShowBack(true);
            SetMode(MODE_SETTINGS);
            break;
        case MODE_LUCKY_WHEEL:
            UpdateSpinFocus();
            Show(luckyWheelTitle, false);
            BackToMainMenu(luckyWheel.get());
            break;
        case MODE_CREDITS:
            HideCredits();
            break;
        case MODE_INSTRUCTIONS:
            HideInstructions();
            break;
        default:
            // 2, 3, 6, 7, 9, 12, 13, 14, 15: the mode's screen goes, the main menu comes.
            BackToMainMenu(screen);
            break;
    }
    // mode_ was changed in the switch, so this asks where Back has led to. The markers are
    // refreshed because the screen just left may have used up a free claim.
    if (mode_ == MODE_MAIN_MENU) {
        UpdateSpinFocus();
        UpdateFreeBoostVykricniky();
    }
    UpdateZorudaLockedInMenu();
}

// ---- counters --------------------------------------------------------------------------

void MenuController::UpdatePlayerMoney() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (Label* l = txtPlayerMoney.get()) l->SetText(CommonScript::GetMoneyString(cmn->playerMoney));
    engine().store().SetInt("playerMoney", cmn->playerMoney);
}

void MenuController::UpdateBottles(bool force) {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // During the pop-up the label still shows the old number on purpose, so an ordinary update
    // changes neither label nor store. The end of the count-up passes true to get past this.
    if (AnimatedText* a = bottlesAnimatedText.get(); a && a->Playing() && !force) return;
    if (Label* l = txtBottles.get()) l->SetText(std::to_string(cmn->bigBottle));
    engine().store().SetInt("bigBottle", cmn->bigBottle);
}

void MenuController::DoMoneyAnimation(int amountToAdd) {
    const std::string text = "+" + FormatDigitPattern(amountToAdd, "### ### ###");
    if (AnimatedText* a = moneyAnimatedText.get()) {
        // The pop-up rests switched off; it plays (and calls back) only while on.
        a->gameObject().SetActive(true);
        // The pop-up ends later, and the menu may be gone by then. The callback therefore holds a
        // Ref and asks it again instead of keeping a bare pointer.
        Ref<MenuController> self(this);
        a->Animate(text, [self] {
            if (MenuController* m = self.get()) m->LerpAndUpdatePlayerMoney();
        });
    } else {
        LerpAndUpdatePlayerMoney();
    }
}

// moneyText should be the amount before the gain, because the count-up reads its starting number
// from this label. amountToAdd only fills the pop-up; the count ends at CommonScript's
// playerMoney.
void MenuController::ShowMoneyEarned(const std::string& moneyText, int amountToAdd) {
    if (Label* l = txtPlayerMoney.get()) l->SetText(moneyText);
    DoMoneyAnimation(amountToAdd);
}

// storedCount is the number before the gain and the start of the count-up, which runs once the
// pop-up has ended, or at once if there is none.
void MenuController::ShowBottlesGained(int storedCount, const std::string& popupText) {
    if (Label* l = txtBottles.get()) l->SetText(std::to_string(storedCount));
    if (AnimatedText* a = bottlesAnimatedText.get()) {
        a->gameObject().SetActive(true);
        Ref<MenuController> self(this);
        a->Animate(popupText, [self] {
            if (MenuController* m = self.get()) m->LerpBottlesToCurrent();
        });
    } else {
        LerpBottlesToCurrent();
    }
}

void MenuController::RefreshCareer() {
    UpdateCareerMenu();
}

void MenuController::LerpAndUpdatePlayerMoney() {
    // Stored before the count-up starts, so closing the game during it does not lose the amount.
    if (CommonScript* cmn = CommonScript::i())
        engine().store().SetInt("playerMoney", cmn->playerMoney);
    // A count-up still running is stopped first; otherwise two of them would write different
    // numbers to the same label. The new one starts from whatever number is showing.
    StopCoroutine(moneyLerp_);
    moneyLerp_ = StartCoroutine(LerpMoneyToCurrent());
}

void MenuController::LerpBottlesToCurrent() {
    StopCoroutine(bottlesLerp_);
    bottlesLerp_ = StartCoroutine(LerpBottlesSequence());
}

// Reads the digits and passes over other characters, so "1 250 000" gives 1250000 and "$1,234.50"
// gives 1234. Without a digit the result is 0. A minus sign is passed over too, so the result is
// not negative.
int MenuController::ParseCounter(const std::string& text) {
    long long v = 0;
    bool any = false;
    for (char c : text) {
        if (c == '.') break;  // a decimal point ends the integer part
        if (c < '0' || c > '9') continue;
        any = true;
        // Limited after each digit: v is at most 2147483647 before it is multiplied by 10, so the
        // long long cannot overflow and the cast to int fits.
        v = std::min<long long>(v * 10 + (c - '0'), 2147483647LL);
    }
    return any ? static_cast<int>(v) : 0;
}

// Reaches the end after half a second, the same 0.5 that ends the loops of both count-ups. From
// 100 to 200, t = 0.25 gives 150. The difference is taken in double, as two distant ints could
// overflow, and the cast cuts off fractions.
int MenuController::LerpValue(int start, int final, float t) {
    const double u = std::clamp(static_cast<double>(t) / 0.5, 0.0, 1.0);
    return static_cast<int>(start + (static_cast<double>(final) - start) * u);
}

Task MenuController::LerpMoneyToCurrent() {
    CommonScript* cmn = CommonScript::i();
    Label* label = txtPlayerMoney.get();
    if (!cmn || !label) co_return;
    // Taken once at the start: money that changes during the count-up is not followed here and
    // needs a new call.
    const int final = cmn->playerMoney;
    const int start = ParseCounter(label->text());
    for (float t = 0.0f; t < 0.5f; t += time().unscaledDeltaTime) {
        label->SetText(CommonScript::GetMoneyString(LerpValue(start, final, t)));
        co_await NextFrame();
    }
    // The loop ends before it has drawn the final amount, so that is written once more exactly.
    label->SetText(CommonScript::GetMoneyString(final));
}

Task MenuController::LerpBottlesSequence() {
    CommonScript* cmn = CommonScript::i();
    Label* label = txtBottles.get();
    if (!cmn) co_return;
    if (label) {
        const int final = cmn->bigBottle;
        const int start = ParseCounter(label->text());
        for (float t = 0.0f; t < 0.5f; t += time().unscaledDeltaTime) {
            label->SetText(std::to_string(LerpValue(start, final, t)));
            co_await NextFrame();
        }
    }
    // Forced, because the pop-up may still count as playing. It also stores the number when there
    // is no label.
    UpdateBottles(true);
}

void MenuController::MoneyEarnedCheck() {
    KeyValueStore& store = engine().store();
    const int earned = store.GetInt("AddNewMoneyAnimation");
    if (earned == 0) return;
    // Cleared right after reading, so the same gain is not played again the next time the menu
    // starts.
    store.SetInt("AddNewMoneyAnimation", 0);
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // playerMoney already includes the gain. With 1500 in hand and 300 earned the label goes back
    // to 1200, and two seconds later the pop-up shows 300 and the count runs up to 1500.
    if (Label* l = txtPlayerMoney.get())
        l->SetText(CommonScript::GetMoneyString(cmn->playerMoney - earned));
    StartCoroutine(MoneyEarnedLater(earned));
}

Task MenuController::MoneyEarnedLater(int earned) {
    co_await Seconds{2.0f};
    DoMoneyAnimation(earned);
}

// ---- no-money window ------------------------------------------------------------------

void MenuController::OpenNoMoney() {
    // A second call would start the dimming again from full brightness, and CloseNoMoney has the
    // matching guard for the way back.
    if (noMoneyOpen_) return;
    noMoneyOpen_ = true;
    for (auto& cg : screensCG)
        if (BetterCG* g = cg.get()) g->Fade(1.0f, 0.5f, 0.24f);
    Show(objNoMoney, true);
}

void MenuController::CloseNoMoney() {
    if (!noMoneyOpen_) return;
    noMoneyOpen_ = false;
    Show(objNoMoney, false);
    for (auto& cg : screensCG)
        if (BetterCG* g = cg.get()) g->Fade(0.5f, 1.0f, 0.24f);
}

bool MenuController::NoMoneyOpen() const {
    return noMoneyOpen_;
}

void MenuController::ToggleInput(bool flag) {
    // Acts on the canvas's raycaster, so it covers pointer input to the menu; the back key is read
    // in Update and still works.
    if (CanvasRaycaster* r = canvasRaycaster.get()) r->SetEnabled(flag);
}

// ---- free claims -----------------------------------------------------------------------

bool MenuController::SpinAvailable() const {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return false;
    // The same rule as LuckyWheel::SpinReady, which the wheel uses when there is no menu to ask;
    // the two have to be changed together.
    const int hours = cmn->deals[CommonScript::REDUCED_TIMER] ? 3 : 6;
    return cmn->LoadDateTime("lastSpin").AddSeconds(std::int64_t(hours) * 3600) <
           engine().clock.Now();
}

bool MenuController::RewardAvailable() const {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return false;
    // At 20 the reward is still offered; from 21 on it is not, whatever the date.
    if (engine().store().GetInt("reward") > 20) return false;
    // A claim on 5 March leaves nothing on 5 March, but a year later is another day.
    return !(cmn->LoadDateTime("lastReward").Date() == engine().clock.Now().Date());
}

bool MenuController::FreeBoostAvailable() const {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return false;
    // Compares calendar days and not hours: a boost taken at 23:50 is available again ten minutes
    // later.
    return !(cmn->LoadDateTime("lastBoost").Date() == engine().clock.Now().Date());
}

void MenuController::UpdateSpinFocus() {
    Show(objVykricnikLuckyWheel, SpinAvailable());
}

void MenuController::UpdateFreeBoostVykricniky() {
    Show(objVykricnikDeals, FreeBoostAvailable());
}

bool MenuController::ZorudaUnlocked() const {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return false;
    // More than 2 cups means three, the number put into the unlock text below. The VIP coach deal
    // opens the league without any.
    return cmn->deals[CommonScript::VIP_COACH] || cmn->GetWonCupsCount() > 2;
}

void MenuController::UpdateZorudaLockedInMenu() {
    const bool open = ZorudaUnlocked();
    if (GreyscaleGroup* g = zorudaBtnGreyScale.get()) g->SetGreyscale(!open);
    if (GameObject* b = zorudaBtn.get())
        if (auto* button = b->GetComponent<Button>()) button->interactable = open;
    if (Label* l = zorudaBtnGreyScaleText.get()) {
        // The label sits in a holder of its own, which is hidden once the league is open.
        if (GameObject* p = l->gameObject().parent()) p->SetActive(!open);
        std::string text = LocalizationManager::i().GetText("WIN_CUP_UNLOCK");
        auto replace = [&text](const std::string& from, const std::string& to) {
            const auto at = text.find(from);
            // Replaces the first occurrence only, and a translation without the placeholder stays
            // as it is.
            if (at != std::string::npos) text.replace(at, from.size(), to);
        };
        replace("[X]", "3");
        replace("[Y]", "1");
        l->SetText(text);
    }
}

// ---- settings --------------------------------------------------------------------------

void MenuController::NextLanguage() {
    if (CommonScript* cmn = CommonScript::i()) {
        // Wrapped after the step, so going on from the last language leads to the first.
        cmn->language = WrapLanguage(cmn->language + 1);
        OnLanguageChanged();
    }
}

void MenuController::PreviousLanguage() {
    if (CommonScript* cmn = CommonScript::i()) {
        cmn->language = WrapLanguage(cmn->language - 1);
        OnLanguageChanged();
    }
}

void MenuController::OnLanguageChanged() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // Wrapped again, because this also runs from Start with whatever number CommonScript holds,
    // and the result is used as an index into the icons.
    const int lang = WrapLanguage(cmn->language);
    if (Image* img = langIcon.get()) img->sprite = langIconSprites[std::size_t(lang)];
    engine().store().SetInt("language", lang);
    // Has to come before the lookup below, so that LANGUAGE_NAME is read in the new language.
    cmn->SetLanguage(lang);
    if (Label* l = txtLanguage.get()) l->SetText(LocalizationManager::i().GetText("LANGUAGE_NAME"));
    // Localized labels relabel as the language changes; the settings screen is shown again
    // so that what it fills itself (the language's name, the switches) follows too.
    if (mode_ == MODE_SETTINGS)
        if (GameObject* s = settings.get()) {
            s->SetActive(false);
            s->SetActive(true);
        }
    if (BetterCG* content = cmn->loadingContent.get()) {
        GameObject& g = content->gameObject();
        // Switched to the opposite state and back, so the overlay goes through a change and still
        // ends up as visible or hidden as before.
        const bool was = g.activeSelf();
        g.SetActive(!was);
        g.SetActive(was);
    }
    // The unlock text is put together in code from a translation, so it has to be built again for
    // the new language.
    UpdateZorudaLockedInMenu();
}

void MenuController::ChangeMusic() {
    CommonScript* cmn = CommonScript::i();
    // A reference to the shared switch, so flipping it here changes it for the whole game; the
    // store below keeps it for the next start.
    bool& on = CommonScript::music();
    on = !on;
    if (cmn) on ? cmn->playMusic() : cmn->StopMusic();
    engine().store().SetInt("music", on ? 1 : 0);
}

void MenuController::ChangeSounds() {
    bool& on = CommonScript::sounds();
    on = !on;
    engine().store().SetInt("sounds", on ? 1 : 0);
}

void MenuController::ChangeMenuSounds() {
    bool& on = CommonScript::menuSounds();
    on = !on;
    engine().store().SetInt("menuSounds", on ? 1 : 0);
}

// ---- court -----------------------------------------------------------------------------

void MenuController::LoadPreviousCourt() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // The old court goes before the next one is loaded and activeCourt is overwritten; after that
    // there would be no handle left to destroy it.
    if (GameObject* old = activeCourt.get()) engine().Destroy(old);
    cmn->activeCourt = WrapCourt(cmn->activeCourt - 1);
    activeCourt = cmn->LoadCourt(cmn->activeCourt);
    if (GameObject* c = activeCourt.get()) c->SetParent(&gameObject());
}

void MenuController::LoadNextCourt() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    if (GameObject* old = activeCourt.get()) engine().Destroy(old);
    // The step is wrapped, so the court after the last one is the first.
    cmn->activeCourt = WrapCourt(cmn->activeCourt + 1);
    activeCourt = cmn->LoadCourt(cmn->activeCourt);
    if (GameObject* c = activeCourt.get()) c->SetParent(&gameObject());
}

// ---- leaving ---------------------------------------------------------------------------

Task MenuController::CoverOverlay() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) co_return;
    if (BetterCG* c = cmn->loadingContent.get()) c->SetAlpha(1.0f);
    if (BetterCG* f = cmn->loadingForeground.get()) {
        // Switched on before the fade, then waited for, so a caller that waits for this coroutine
        // goes on behind a closed cover.
        f->gameObject().SetActive(true);
        co_await WaitFor(f->Fade(0.0f, 1.0f, 0.3f));
    }
}

Task MenuController::UncoverOverlay() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) co_return;
    // One after the other: the content fades first, and the foreground behind it opens only when
    // that has finished.
    if (BetterCG* c = cmn->loadingContent.get()) co_await WaitFor(c->Fade(1.0f, 0.0f, 0.2f, 0.9f));
    if (BetterCG* f = cmn->loadingForeground.get())
        co_await WaitFor(f->Fade(1.0f, 0.0f, 0.4f, 0.1f));
}

void MenuController::LoadGame() {
    // A second tap during the fade would start a second departure. The flag is not reset, since
    // this menu is on its way out.
    if (leaving_) return;
    leaving_ = true;
    StartCoroutine(LeaveForMatch());
}

Task MenuController::LeaveForMatch() {
    co_await WaitFor(StartCoroutine(CoverOverlay()));
    // The court is removed only after the cover has closed, so it is not seen to vanish, and
    // before the match is loaded.
    if (GameObject* court = activeCourt.get()) engine().Destroy(court);
    if (CommonScript* cmn = CommonScript::i()) cmn->LoadGame();
}

// ---- maintenance -----------------------------------------------------------------------

void MenuController::UnlockAllItems() {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return;
    // Only parts at 0 are raised to 1; other values stay, so a part that is already marked
    // differently keeps its mark. The clothes below are all set to 1, whatever they held.
    for (auto* parts :
         {&cmn->playerFrames, &cmn->playerGrips, &cmn->playerStrings, &cmn->playerDampeners})
        for (int& v : *parts)
            if (v == 0) v = 1;
    for (auto* items : {&cmn->caps, &cmn->shirts, &cmn->shorts, &cmn->shoes}) items->fill(1);
    cmn->SavePlayerProfile();
    cmn->SaveCustomizeData();
}

void MenuController::ResetStats() {
    KeyValueStore& store = engine().store();
    for (const char* key : {"STAT_1", "STAT_2", "STAT_3", "STAT_4"}) store.SetInt(key, 0);
    // The zeros are in the store only; loading the profile again brings CommonScript's copy in
    // line with them.
    if (CommonScript* cmn = CommonScript::i()) cmn->LoadPlayerProfile();
}

}  // namespace sk
