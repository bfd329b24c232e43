// Start-up of the game state controller, root switching, sound output and the touch flag.
#include "game/state/CommonScript.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/SaveNotice.h"

namespace sk {

namespace {

// What lives once per running game: the remembered controller and the class-wide switches.
struct CommonState {
    Ref<CommonScript> instance;
    bool music = true;
    bool sounds = true;
    bool menuSounds = true;
};

// Each engine has its own state through its service. What is written while no engine is current
// lands in the static fallback and does not reach an engine's state later.
CommonState& State() {
    if (Engine* e = Engine::Current()) return e->Service<CommonState>();
    static CommonState orphan;  // no game running: switches still read as on
    return orphan;
}

}  // namespace

CommonScript* CommonScript::i() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    CommonState& s = State();
    // A remembered controller that is being destroyed is passed over, and the search by object
    // name takes its place. The find is remembered, so later calls skip the search.
    if (CommonScript* c = s.instance.get(); c && !c->destroying()) return c;
    if (GameObject* g = e->FindAnywhere("Common"))
        if (auto* c = g->GetComponent<CommonScript>()) {
            s.instance = c;
            return c;
        }
    return nullptr;
}

// Returned by reference, so an assignment through the call changes the shared switch, as in Awake.
// Storing the value is a separate step.
bool& CommonScript::music() {
    return State().music;
}
bool& CommonScript::sounds() {
    return State().sounds;
}
bool& CommonScript::menuSounds() {
    return State().menuSounds;
}

void CommonScript::RememberInstance() {
    State().instance = this;
}

MenuRootHooks* CommonScript::menuHooks() const {
    GameObject* g = menuRoot_.get();
    return g ? g->GetComponent<MenuRootHooks>() : nullptr;
}

// Tests run from the latest date back, so the first hit is the current period: 1 July fails the
// August test, passes 15 June and gives 2. 1 January to 14 May gives 0, and 15 August to the end
// of the year gives 3.
int CommonScript::DefaultCourtFor(const DateTime& now) {
    const int y = now.year;
    if (now >= DateTime{y, 8, 15, 0, 0, 0}) return 3;
    if (now >= DateTime{y, 6, 15, 0, 0, 0}) return 2;
    if (now >= DateTime{y, 5, 15, 0, 0, 0}) return 1;
    return 0;
}

// The result is used as a position in LANGUAGE_NAMES by SetLanguage, so the numbers here must
// follow that order. A language not listed gives 0.
int CommonScript::LanguageFromDevice(const std::string& languageName, bool withRussian) {
    if (languageName == "German") return 1;
    if (languageName == "Spanish") return 2;
    if (languageName == "French") return 3;
    if (languageName == "Italian") return 4;
    if (languageName == "Portuguese") return 5;
    if (languageName == "Russian" && withRussian) return 6;
    return 0;
}

void CommonScript::Awake() {
    KeyValueStore& store = engine().store();
    // Tells the player about trouble with his saves, over whatever screen is up.
    gameObject().AddComponent<SaveNotice>();

    InitCrossPromo();
    // Replaces whole rows of the cup table, so it must come before LoadCupData, which lays the
    // stored progress over them.
    InitCupData();
    InitDeals();
    // Has to precede LoadCupData at the end, which reads the VIP_COACH flag to decide whether all
    // cups are unlocked.
    LoadDeals();
    analyticsDefaults = {{"version", engine().device.appVersion}};
    if (GetCurrentVersion() > GetLastVersion()) MigrateFromLastVersion();
    SetLastVersion();
    FillRacketPrices();
    activeCourt = DefaultCourtFor(engine().clock.Now());
    engine().time.targetFrameRate = 60;
    CollectAudioSources();
    InitCustomizeData();

    // Any value but 1 counts as a new game: defaults are written and the menu is set to open with
    // character creation.
    if (store.GetInt("CharacterCreated") == 1) {
        music() = store.GetInt("music") == 1;
        sounds() = store.GetInt("sounds") == 1;
        menuSounds() = store.GetInt("menuSounds") == 1;
        LoadPlayerProfile();
        startMode = 0;
    } else {
        music() = sounds() = menuSounds() = true;
        store.SetInt("music", 1);
        store.SetInt("sounds", 1);
        store.SetInt("menuSounds", 1);
        InitPlayerProfile();
        activeCup = -1;
        startMode = 5;
        // LoadCupData reads the table back from the store at the end of Awake, so a new game must
        // store its starting values first.
        SaveCupData();
        // One day in the past, so the lucky wheel can be spun at once.
        SaveDateTime("lastSpin", engine().clock.Now().AddDays(-1));
    }

    // Normally the loading scene settled the language already; this one knows no Russian.
    if (store.GetInt("localized") != 1) {
        // Once localized is stored, the device language is no longer asked for here, and a later
        // change of it leaves the game's language alone.
        int lang = LanguageFromDevice(LocalizationManager::GetApplicationSystemLanguage(), false);
        store.SetInt("localized", 1);
        store.SetInt("language", lang);
    }
    language = store.GetInt("language");
    SetLanguage(language);

    RememberInstance();
    InitPlayers();
    LoadCupData();
}

void CommonScript::Start() {
    KeyValueStore& store = engine().store();
    if (store.GetInt("firstStart") != 1) store.SetInt("firstStart", 1);
    if (store.GetInt("tutorial_1") == 1)
        LoadMenu(startMode);
    else
        LoadGame();  // the first match is the tutorial
    LoadBoost();
}

void CommonScript::Update() {
    const Input& in = engine().input;
    isInput = in.touchCount() > 0 || in.GetMouseButton(0);
}

void CommonScript::OnDestroy() {
    CommonState& s = State();
    // Another controller may have been remembered in the meantime; its entry must survive the end
    // of this one.
    if (s.instance.get() == this) s.instance.reset();
}

// The template pointer stays in cache after the first load, so later switches reuse it. A failed
// load leaves cache null, and the next switch tries again.
GameObject* CommonScript::CreateRoot(const Template*& cache, const char* path) {
    if (!cache) cache = engine().resources.LoadTemplate(path);
    if (!cache) {
        Log::Warn(std::string("no template ") + path + ": the game has no root");
        return nullptr;
    }
    const Template* tmpl = cache;
    // At the world origin with no rotation, before the root's components wake up.
    return engine().Build([tmpl](Engine& e, GameObject* parent) -> GameObject& {
        GameObject& root = tmpl->build(e, parent);
        root.transform().localPosition = glm::vec3(0.0f);
        root.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return root;
    });
}

void CommonScript::LoadMenu(int mode) {
    LoadMenu();
    // The hooks are a component of the new root, so the mode can be handed over only after it is
    // built. Without a root or hooks the mode is dropped.
    if (MenuRootHooks* hooks = menuHooks()) hooks->SetStartMode(mode);
}

void CommonScript::LoadMenu() {
    if (GameObject* g = gameRoot_.get()) engine().Destroy(g);
    // Cleared before the new root is built, so gameRoot() stops returning the old object at once
    // and stays null if no root follows.
    gameRoot_.reset();
    // Only one root at a time, even when a menu asks for a fresh menu.
    if (GameObject* m = menuRoot_.get()) engine().Destroy(m);
    menuRoot_.reset();
    if (GameObject* root = CreateRoot(menuTemplate_, "MenuController")) menuRoot_ = root;
}

void CommonScript::LoadGame() {
    // The music is stopped only when a menu was open; going from one match to another does not
    // touch it.
    if (GameObject* m = menuRoot_.get()) {
        StopMusic();
        engine().Destroy(m);
    }
    menuRoot_.reset();
    if (GameObject* g = gameRoot_.get()) engine().Destroy(g);
    gameRoot_.reset();
    if (GameObject* root = CreateRoot(gameTemplate_, "GameController")) gameRoot_ = root;
}

// Replaces the match alone: unlike LoadGame it leaves the menu root and the music as they are.
void CommonScript::RetryGame() {
    if (GameObject* g = gameRoot_.get()) engine().Destroy(g);
    gameRoot_.reset();
    if (GameObject* root = CreateRoot(gameTemplate_, "GameController")) gameRoot_ = root;
}

GameObject* CommonScript::LoadCourt(int courtID) {
    // Training takes court_0; otherwise the model number is one above the index, so courtID 2
    // loads court_3.
    const int number = training ? 0 : courtID + 1;
    const std::string path = "Courts/court_" + std::to_string(number);
    const Template* tmpl = engine().resources.LoadTemplate(path);
    if (!tmpl) {
        Log::Warn("no court model " + path);
        return nullptr;
    }
    return engine().Build([tmpl](Engine& e, GameObject* parent) -> GameObject& {
        GameObject& court = tmpl->build(e, parent);
        court.transform().localPosition = glm::vec3(0.0f);
        court.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return court;
    });
}

// Rebuilds the list in component order. That order decides the roles, so the music source must
// come first on the object and the effects source second.
void CommonScript::CollectAudioSources() {
    audioSource.clear();
    for (AudioSource* s : gameObject().GetComponents<AudioSource>()) audioSource.emplace_back(s);
}

void CommonScript::playMusic() {
    if (!music()) return;
    // A source that went missing is looked up again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        AudioSource* source = audioSource.empty() ? nullptr : audioSource[0].get();
        if (!source) {
            CollectAudioSources();
            continue;
        }
        // Lets callers ask for music repeatedly without restarting the tune.
        if (source->isPlaying()) return;
        source->clip = menuMusic;
        source->Play();
        return;
    }
}

// Does not look at the music switch, so it still silences the source after the switch was turned
// off.
void CommonScript::StopMusic() {
    if (!audioSource.empty())
        if (AudioSource* source = audioSource[0].get()) source->Stop();
}

void CommonScript::playSound(const std::shared_ptr<AudioClip>& clip, float volume) {
    // The first volume only fills the pitch parameter, which the other overload ignores.
    playSound(clip, volume, volume);
}

void CommonScript::playSound(const std::shared_ptr<AudioClip>& clip, float pitch, float volume) {
    (void)pitch;  // the mixer plays every effect at its own pitch
    if (!sounds()) return;
    // Looks the sources up once more when the effects source is missing; if it is still missing,
    // the sound is dropped without a fault.
    if (audioSource.size() < 2 || !audioSource[1]) CollectAudioSources();
    if (audioSource.size() < 2 || !audioSource[1]) return;
    audioSource[1]->PlayOneShot(clip, volume);
}

bool CommonScript::GetBool(const std::string& name) const {
    // Only a stored 1 is true; any other number reads as false.
    return engine().store().GetInt(name) == 1;
}

void CommonScript::SaveBool(const std::string& name, bool value) {
    engine().store().SetInt(name, value ? 1 : 0);
}

void CommonScript::SetLanguage(int lang) {
    // An index out of range keeps the current language. The language member is not changed here,
    // so the caller has to set it.
    if (lang < 0 || lang >= static_cast<int>(LocalizationManager::LANGUAGE_NAMES.size())) return;
    LocalizationManager::i().init(
        LocalizationManager::LANGUAGE_NAMES[static_cast<std::size_t>(lang)]);
}

}  // namespace sk
