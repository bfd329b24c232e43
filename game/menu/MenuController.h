// The menu root: the one object that lives while the player is outside a match. It owns the
// screen mode, opens and closes the screens, runs Back (the on-screen button and the device
// back key), the money and bottle counters, the free-claim checks, the settings and the court
// behind the menu, and the fades of the loading overlay on the way in and out.
//
// Screens are layouts under the menu canvas, each named as its field here; a screen's
// behaviour class comes with its layout. A screen that wants a say in Back (a detail panel
// to close first, a spin that must finish) implements MenuBackHandler.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/services/Clock.h"
#include "game/state/MenuRootHooks.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class AnimatedText;
class BetterCG;
class ButtonToggle;
class CanvasRaycaster;
class Engine;
class GameObject;
class GreyscaleGroup;
class Image;
class Label;
class RectTransform;
class ScriptCup;
struct Sprite;

// Implemented by a screen's behaviour when Back should first act inside the screen.
class MenuBackHandler {
public:
    virtual ~MenuBackHandler() = default;
    // True when the screen used the Back itself (closed a panel, refused during a spin).
    virtual bool ConsumeBack() = 0;
};

class MenuController : public Component, public MenuRootHooks {
public:
    // Screen modes.
    static constexpr int MODE_MAIN_MENU = 0;
    static constexpr int MODE_CAREER = 1;
    static constexpr int MODE_QUICK_PLAY = 2;
    static constexpr int MODE_CUSTOMIZE = 3;
    static constexpr int MODE_CAREER_ROSTER = 4;
    static constexpr int MODE_CUSTOMIZE_PROFILE = 5;
    static constexpr int MODE_TRAINING = 6;
    static constexpr int MODE_SHOP = 7;
    static constexpr int MODE_LUCKY_WHEEL = 8;
    static constexpr int MODE_SETTINGS = 9;
    static constexpr int MODE_CREDITS = 10;
    static constexpr int MODE_INSTRUCTIONS = 11;
    static constexpr int MODE_LEADERBOARDS = 12;
    static constexpr int MODE_DAILY_REWARD = 13;
    static constexpr int MODE_DEALS = 14;
    static constexpr int MODE_ZORUDA = 15;
    static constexpr int MODE_COUNT = 16;
    static constexpr int LANGUAGES = 7;
    static constexpr int COURTS = 4;
    // Layout ids and onClick names of the root's own layouts (the frame, the main menu,
    // settings, instructions, credits, the no-money window).
    static const ScreenBinding<MenuController> kBinding;

    // The live menu root, or nullptr outside the menu.
    static MenuController* i();

    // One screen of the menu: the field it lands in and the layout file it is built from
    // (resources/ui/menu/<layout>.xml). A missing file gives an empty object of that name.
    struct ScreenEntry {
        const char* field;
        const char* layout;
        Ref<GameObject> MenuController::*member;
    };
    static const std::vector<ScreenEntry>& Screens();

    // What a mode shows and how plain Back leaves it.
    struct ModeEntry {
        Ref<GameObject> MenuController::*screen;  // nullptr: no screen of its own
        bool backShown;                           // the back button while in the mode
        const char* analytics;                    // event when opened, nullptr for none
    };
    static const std::array<ModeEntry, MODE_COUNT>& Modes();
    // The modes that dim the 3D court behind them.
    static bool BackdropShown(int mode);

    // Template switches.
    bool ZorudaEnabled = true;
    bool UseNewCustomization = true;
    bool uiAnimation = true;

    bool removeBackAfterReward = true;
    // The league's "entered from the main menu" flag: false when the menu opens on the
    // league right after a league match. The league screen reads and resets it.
    bool zorudaFromMenu = true;
    bool moveToSlams = false;
    int careerPage = 0;
    std::vector<Ref<ScriptCup>> scriptCup;
    std::vector<int> completedCupsIDS;
    glm::vec2 touchPos{-1.0f, -1.0f}, lastTouchPos{-1.0f, -1.0f};
    // The court model behind the menu.
    Ref<GameObject> activeCourt;

    // Counters.
    Ref<Label> txtPlayerMoney;
    Ref<AnimatedText> moneyAnimatedText;
    Ref<Label> txtBottles;
    Ref<AnimatedText> bottlesAnimatedText;
    Ref<Label> txtForename, txtSurename;

    // Settings.
    Ref<Image> langIcon;
    std::array<std::shared_ptr<Sprite>, LANGUAGES> langIconSprites;
    Ref<ButtonToggle> btnMusic, btnSounds, btnMenuSounds;
    Ref<Label> txtLanguage;

    Ref<GameObject> objVykricnikLuckyWheel;
    Ref<GameObject> objVykricnikDeals;
    Ref<GameObject> objNoMoney;
    std::vector<Ref<BetterCG>> screensCG;
    Ref<CanvasRaycaster> canvasRaycaster;

    // The frame around every screen: the screens lie in screens, between the backdrop and
    // the top bar.
    Ref<GameObject> canvas;
    Ref<GameObject> frame, screens;
    Ref<Label> txtMoneyPopup, txtBottlesPopup;
    Ref<GameObject> menuScroll;
    Ref<GameObject> btnBack;
    Ref<GameObject> background;

    // Screens (fields named as the layouts' objects).
    Ref<GameObject> menuBtns;
    Ref<GameObject> careerBtns, careerScroll;
    Ref<GameObject> quickPlay;
    Ref<GameObject> customization, newCustomization;
    Ref<GameObject> careerRoster;
    Ref<GameObject> customizeCharacter;
    Ref<GameObject> training;
    Ref<GameObject> shop;
    Ref<GameObject> luckyWheel, luckyWheelTitle;
    Ref<GameObject> settings;
    Ref<GameObject> credits;
    Ref<GameObject> instructions;
    Ref<GameObject> leaderboards;
    Ref<GameObject> dailyReward;
    Ref<GameObject> dealBtns;
    Ref<GameObject> zoruda;
    Ref<GameObject> objMenuOnboarding;
    Ref<GameObject> messageHub;
    Ref<GameObject> rateUs;

    // League button on the main menu.
    Ref<GameObject> zorudaBtn;
    Ref<GreyscaleGroup> zorudaBtnGreyScale;
    Ref<Label> zorudaBtnGreyScaleText;
    Ref<RectTransform> menuContent;

    // Career parts (filled by the career screens).
    Ref<GameObject> careerLockBanner;
    Ref<Label> txtCareerLockBanner;
    Ref<RectTransform> cupButtons;
    Ref<GameObject> cupParent, slamParent;
    std::shared_ptr<Sprite> careerScrollSprite0, careerScrollSprite1;
    std::string cupCardTemplate = "parts/CupCard.xml";

    // Pictures other screens read: roster portraits, the silhouette, badge frames, avatars.
    std::vector<std::shared_ptr<Sprite>> playerSprites;
    std::shared_ptr<Sprite> playerSprite_silhouette;
    std::vector<std::shared_ptr<Sprite>> badgeSprites;
    std::vector<std::shared_ptr<Sprite>> allAvatars;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // MenuRootHooks.
    void SetStartMode(int startMode) override;
    void ShowMoneyEarned(const std::string& moneyText, int amountToAdd) override;
    void ShowBottlesGained(int storedCount, const std::string& popupText) override;
    void RefreshCareer() override;

    int Mode() const { return mode_; }
    void SetMode(int m);

    void BackClicked();
    void CareerClicked();

    // Counters.
    void UpdatePlayerMoney();
    void UpdateBottles(bool force);
    void DoMoneyAnimation(int amountToAdd);
    void LerpAndUpdatePlayerMoney();
    void LerpBottlesToCurrent();
    Task LerpMoneyToCurrent();
    Task LerpBottlesSequence();
    // The count-up's text at t seconds of 0.5 (what the counter shows that frame).
    static int LerpValue(int start, int final, float t);
    // The number in a counter text: every character but digits and "." dropped.
    static int ParseCounter(const std::string& text);

    void OpenNoMoney();
    void CloseNoMoney();
    bool NoMoneyOpen() const;
    void ToggleInput(bool flag);

    // Free claims.
    bool SpinAvailable() const;
    bool RewardAvailable() const;
    bool FreeBoostAvailable() const;
    void UpdateSpinFocus();
    void UpdateFreeBoostVykricniky();
    void UpdateZorudaLockedInMenu();
    bool ZorudaUnlocked() const;

    // Screens.
    void StartQuickGame();
    void ShowCustomization();
    void CustomizeCharacter();
    void StartTraining();
    void ShopClicked();
    void ShowLuckyWheel();
    void ShowSettings();
    void ShowInstructions();
    void ShowLeaderboards();
    void StartDeals();
    void StartZoruda();
    void ShowDailyReward();
    void HideDailyReward();
    bool DailyRewardOpen() const;
    void HideCredits();
    void HideInstructions();
    // The credits panel over the settings, with the privacy page's button.
    void ShowCredits();
    // The privacy page the game ships, opened as a local file in the system browser.
    void ShowPrivacyPolicy();
    void OpenStorePage();
    void ContactSupport();
    static constexpr const char* PRIVACY_POLICY_PATH = "privacy/PrivacyPolicy.html";
    static constexpr const char* DEFAULT_STORE_PAGE =
        "https://play.google.com/store/apps/details?id=com.skorvell.tennis";
    static constexpr const char* DEFAULT_SUPPORT_MAIL = "support@skorvell.com";
    static std::string PrivacyPolicyUrl(Engine& engine);
    // From the settings table ("StorePage", "SupportMail"), defaults when absent.
    static std::string StorePageUrl(Engine& engine);
    // "mailto:" with the product as subject and the greeting as body, %-escaped.
    static std::string SupportMailUrl(Engine& engine);
    static std::string UrlEscape(std::string_view text);
    static std::string FileUrl(std::string_view path);
    // The outfit screen in use (newCustomization or customization).
    GameObject* OutfitScreen() const;
    // The screen object of a mode, nullptr for none.
    GameObject* ScreenOf(int mode) const;
    // A loaded screen by field name ("quickPlay"), nullptr when unknown.
    GameObject* Screen(const std::string& field) const;

    // Settings.
    void NextLanguage();
    void PreviousLanguage();
    void OnLanguageChanged();
    static int WrapLanguage(int lang) { return ((lang % LANGUAGES) + LANGUAGES) % LANGUAGES; }
    void ChangeMusic();
    void ChangeSounds();
    void ChangeMenuSounds();

    // Background court.
    void LoadPreviousCourt();
    void LoadNextCourt();
    static int WrapCourt(int court) { return ((court % COURTS) + COURTS) % COURTS; }

    // Leaves the menu for the match the caller set up.
    void LoadGame();
    bool leaving() const { return leaving_; }

    // Maintenance.
    void UnlockAllItems();
    void ResetStats();

    // Career (game/menu/MenuControllerCareer.cpp).
    void InitCareer();
    void ShowCareer(bool fromMenu);
    void UpdateCareerMenu();
    int GetFinishedCups(int _tier) const;
    int GetFinishedSlams() const;
    Task UnlockTier0();
    Task UnlockTier(int _tier);
    void CupAnimationEnded();
    void ShowCareerRoster();
    void PositionCareerLockBanner();
    void UpdateLockBanner();
    void SetCareerPage(int p, bool force);
    void UpdateCareerScrollGraphic(int page);

    // The loading overlay: covered (content at 1, foreground faded in) before leaving,
    // uncovered (content then foreground faded out) once the menu is up.
    static Task CoverOverlay();
    static Task UncoverOverlay();

    // Builds the menu template under parent: the root, its camera, the canvas with the frame
    // and every screen of Screens() (hidden but the main menu).
    static GameObject& BuildTemplate(Engine& engine, GameObject* parent);
    // Registers the template as "MenuController" and the root's automation.
    static void Register(Engine& engine);

private:
    void Show(const Ref<GameObject>& obj, bool on);
    void ShowBack(bool on);
    void OpenMode(int mode, GameObject* hide);
    void BackToMainMenu(GameObject* screen);
    void MoneyEarnedCheck();
    Task MoneyEarnedLater(int earned);
    Task LeaveForMatch();
    Task NoMoneyFade(bool open);
    void TrackPointer();
    void ShowNames();
    void ApplySoundLooks();

    int mode_ = MODE_MAIN_MENU;
    bool noMoneyOpen_ = false;
    bool leaving_ = false;
    TaskHandle moneyLerp_, bottlesLerp_;
};

}  // namespace sk
