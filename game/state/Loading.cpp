/*
 * Runs the start-up sequence: Awake settles the language, Start launches the fade and the main
 * scene load, and Update publishes the ball's time. That time is kept with the engine, not in the
 * component, so reading it needs no Loading object.
 */
#include "game/state/Loading.h"

#include "engine/core/Engine.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {
struct LoadingState {
    float animationStep = 0.0f;
};
}  // namespace

float& Loading::AnimationStep() {
    if (Engine* e = Engine::Current()) return e->Service<LoadingState>().animationStep;
    static float orphan = 0.0f;
    return orphan;
}

void Loading::Awake() {
    KeyValueStore& store = engine().store();
    // The device language is consulted until "localized" is 1; after that the stored choice
    // stands, even if the device's language changes.
    if (store.GetInt("localized") != 1) {
        const int lang = CommonScript::LanguageFromDevice(
            LocalizationManager::GetApplicationSystemLanguage(), true);
        store.SetInt("language", lang);
        store.SetInt("localized", 1);
    }
    language = store.GetInt("language");
    // Must come before the label asks for "LOADING", or the text would be looked up before this
    // language is set.
    SetLanguage(language);
    if (Label* label = txtLoading.get())
        label->SetText(LocalizationManager::i().GetText("LOADING"));
}

void Loading::SetLanguage(int _lang) {
    if (_lang < 0 || _lang >= static_cast<int>(LocalizationManager::LANGUAGE_NAMES.size())) return;
    LocalizationManager::i().init(
        LocalizationManager::LANGUAGE_NAMES[static_cast<std::size_t>(_lang)]);
}

void Loading::Start() {
    StartCoroutine(LoadMainScene());
}

void Loading::Update() {
    if (BallSpinner* ball = ballAnimator.get()) AnimationStep() = ball->normalizedTime();
}

Task Loading::LoadMainScene() {
    // The load begins after the fade-in and a short pause, so the loading screen is visible first.
    if (BetterCG* group = loading.get()) co_await WaitFor(group->Fade(0.0f, 1.0f, 0.4f));
    co_await RealSeconds(0.2);
    std::shared_ptr<Engine::SceneLoad> load = engine().LoadSceneAsync(MAIN_SCENE);
    Engine::SceneLoad* progress = load.get();  // kept alive by load, a local of this sequence
    co_await Until([progress] { return progress->done; });
}

}  // namespace sk
