// Scene 1, the whole game: the settings table, the loading overlay the roots fade when they
// switch, and the long-lived "Common" object with the game state controller and its two
// sound sources. The roots themselves come from the "MenuController" and "GameController"
// templates.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/SetLocalizedText.h"
#include "game/state/BallSpinner.h"
#include "game/state/CommonScript.h"
#include "game/state/ConfigManager.h"
#include "game/state/LoadingInGame.h"
#include "game/state/ResetPrefs.h"
#include "game/templates/StateScenes.h"
#include "game/ui/BetterCG.h"

namespace sk {

namespace {

// Language codes in the order of the language index.
constexpr const char* kLanguageCodes[] = {"en", "de", "es", "fr", "it", "pt", "ru"};

void BuildConfig(Engine& engine, const GameConfiguration& config) {
    GameObject& object = engine.CreateObject("Config");
    auto& manager = object.AddComponent<PartnerVersion::ConfigManager>();
    manager.keys = config.settings.keys;
    manager.values = config.settings.values;
    object.AddComponent<PartnerVersion::RemoteSettingsRequest>();
}

struct Overlay {
    BetterCG* foreground;
    BetterCG* content;
};

// Drawn over everything; starts covering the screen, and the first root fades it out. It
// never catches the pointer, so a faded overlay cannot swallow taps.
Overlay BuildOverlay(Engine& engine) {
    const glm::vec2 all0{0.0f}, all1{1.0f}, mid{0.5f};
    GameObject& canvas = CreateCanvas(engine, "LoadingOverlay", 100);
    Image& fg = CreateImage(engine, canvas, "Foreground", all0, all1, {0, 0}, {0, 0},
                            {0.05f, 0.09f, 0.16f, 1.0f});
    fg.raycastTarget = false;
    auto& fgFade = fg.gameObject().AddComponent<BetterCG>();
    RectTransform& content =
        CreateRect(engine, fg.gameObject(), "Content", all0, all1, {0, 0}, {0, 0});
    auto& contentFade = content.gameObject().AddComponent<BetterCG>();
    Label& label = CreateLabel(engine, content.gameObject(), "txtLoading", mid, mid, {0, -150},
                               {900, 90}, "", 54.0f);
    label.bold = true;
    auto& localized = label.gameObject().AddComponent<SetLocalizedText>();
    localized.StringID = "LOADING";
    localized.caseType = CASE_TYPE::UPPER;
    Image& ball = CreateImage(engine, content.gameObject(), "Ball", mid, mid, {0, 40}, {120, 120},
                              {0.85f, 0.95f, 0.25f, 1.0f});
    ball.cornerRadius = 60.0f;
    auto& spinner = ball.gameObject().AddComponent<BallSpinner>();
    content.gameObject().AddComponent<LoadingInGame>().ballAnimator = &spinner;
    return {&fgFade, &contentFade};
}

std::shared_ptr<Sprite> BadgeSprite(Engine& engine, const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    if (auto file = engine.resources.Resolve(name + ".png")) sprite->file = *file;
    return sprite;
}

void BuildCommon(Engine& engine, const GameConfiguration& config, const Overlay& overlay) {
    GameObject& common = engine.CreateObject("Common");
    auto& music = common.AddComponent<AudioSource>();
    music.loop = true;
    music.volume = 0.5f;
    common.AddComponent<AudioSource>();
    auto& cmn = common.AddComponent<CommonScript>();
    cmn.menuMusic = engine.audio.LoadClip("sounds/menu_music");
    cmn.sndClick = engine.audio.LoadClip("sounds/click");
    cmn.loadingForeground = overlay.foreground;
    cmn.loadingContent = overlay.content;
    for (const char* code : kLanguageCodes)
        cmn.perfect_tournament_icons.push_back(
            BadgeSprite(engine, std::string("sprites/perfect_run_") + code));
    cmn.shirtColors = config.palettes.shirtColors;
    cmn.capColors = config.palettes.capColors;
    cmn.skinColors = config.palettes.skinColors;
    engine.CreateObject("Debug", &common).AddComponent<ResetPrefs>();
}

}  // namespace

void BuildMainScene(Engine& engine) {
    const std::string& error = LoadGameConfiguration(engine);
    const GameConfiguration& config = engine.Service<GameConfiguration>();
    if (!error.empty()) {
        // Boot stops before this; a test that loads the scene directly gets the same line.
        Log::Error(error);
        engine.Quit();
        return;
    }
    BuildConfig(engine, config);
    Overlay overlay = BuildOverlay(engine);
    BuildCommon(engine, config, overlay);
}

}  // namespace sk
