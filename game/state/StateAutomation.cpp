// What scripts can reach of the game state: the controller's operations, the debug actions,
// its fields as a dump and as named values, and two verbs that edit the store and restart
// the game in place.
#include "game/state/StateAutomation.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "game/localization/LocalizationManager.h"
#include "game/state/CommonScript.h"
#include "game/state/Loading.h"
#include "game/state/ResetPrefs.h"
#include "game/state/SettingsTable.h"

namespace sk {

namespace {

using Args = Automation::Args;
using Value = std::optional<std::string>;

// A missing argument and one that is no whole number both give nullopt, so callers answer both
// with one usage line.
std::optional<int> IntArg(const Args& args, std::size_t i) {
    return i < args.size() ? ParseSettingInt(args[i]) : std::nullopt;
}

std::string Bool(bool b) {
    return b ? "1" : "0";
}

// The match root is asked first, so "match" wins if both roots are set.
std::string RootName(const CommonScript& cmn) {
    if (cmn.gameRoot()) return "match";
    if (cmn.menuRoot()) return "menu";
    return "none";
}

// Commas go between entries only: {1, 0, 2} becomes "1,0,2".
template <class T, std::size_t N>
std::string Join(const std::array<T, N>& values) {
    std::string out;
    for (std::size_t k = 0; k < N; ++k) out += (k ? "," : "") + std::to_string(values[k]);
    return out;
}

// Text of the "state" dump, one "name = value" line per entry or group. Without a controller it is
// a single line saying so, because nearly everything below is read from it.
std::string DumpState(Engine& engine) {
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return "CommonScript: none";
    const CommonScript& c = *cmn;
    std::ostringstream out;
    out << "CommonScript\n";
    out << "  root = " << RootName(c) << "\n";
    out << "  gameType = " << c.gameType << "\n";
    out << "  activeCourt = " << c.activeCourt << "\n";
    out << "  activeCup = " << c.activeCup << "\n";
    out << "  enemyID = " << c.enemyID << "\n";
    out << "  difficulty = " << c.difficulty << "\n";
    out << "  games = " << c.games << "\n";
    out << "  sets = " << c.sets << "\n";
    out << "  training = " << Bool(c.training) << "\n";
    out << "  trainingType = " << c.trainingType << "\n";
    out << "  startMode = " << c.startMode << "\n";
    // Shows the controller's index next to the code the localization manager holds, so a mismatch
    // between the two is visible.
    out << "  language = " << c.language << " (" << LocalizationManager::i().currentLanguage()
        << ")\n";
    out << "  music = " << Bool(CommonScript::music()) << "\n";
    out << "  sounds = " << Bool(CommonScript::sounds()) << "\n";
    out << "  menuSounds = " << Bool(CommonScript::menuSounds()) << "\n";
    out << "  isInput = " << Bool(c.isInput) << "\n";
    out << "  player = \"" << c.player.forename << "\" \"" << c.player.surename << "\" race "
        << c.player.race << " stats ";
    // An empty stats list leaves the line ending after "stats ", which is what a
    // default-constructed profile prints.
    for (std::size_t k = 0; k < c.player.stats.size(); ++k)
        out << (k ? "," : "") << c.player.stats[k];
    out << "\n";
    out << "  playerMoney = " << c.playerMoney << "\n";
    out << "  bigBottle = " << c.bigBottle << "\n";
    out << "  activeBoost = " << c.activeBoost << "\n";
    out << "  activeBoostType = " << c.activeBoostType << "\n";
    out << "  deals = ";
    // One digit per flag without separators, so the position in the string is the INDEX that
    // SetDeal takes.
    for (bool d : c.deals) out << (d ? '1' : '0');
    out << "\n";
    out << "  racket = frame " << c.frameSelected << " grip " << c.gripSelected << " strings "
        << c.stringsSelected << " dampener " << c.dampenerSelected << "\n";
    out << "  playerFrames = " << Join(c.playerFrames) << "\n";
    out << "  playerGrips = " << Join(c.playerGrips) << "\n";
    out << "  playerStrings = " << Join(c.playerStrings) << "\n";
    out << "  playerDampeners = " << Join(c.playerDampeners) << "\n";
    out << "  outfit = cap " << c.capSelected << " shirt " << c.shirtSelected << " shorts "
        << c.shortsSelected << " shoes " << c.shoesSelected << "\n";
    out << "  caps = " << Join(c.caps) << "\n";
    out << "  shirts = " << Join(c.shirts) << "\n";
    out << "  shorts = " << Join(c.shorts) << "\n";
    out << "  shoes = " << Join(c.shoes) << "\n";
    for (int k = 0; k < CommonScript::CUP_COUNT; ++k) {
        const CupData& cup = c.cupData[static_cast<std::size_t>(k)];
        out << "  cupData[" << k << "] = \"" << cup.Title << "\" locked " << Bool(cup.Locked)
            << " playStatus " << cup.PlayStatus << " Completition " << cup.Completition
            << " WinStreak " << Bool(cup.WinStreak) << "\n";
    }
    // These come from the engine's notification service, not from the controller, and cover
    // whatever ids are pending.
    for (const NotificationRequest& n : engine.notifications.pending())
        out << "  notification[" << n.id << "] = " << n.fireAt.ToIso()
            << (n.repeatDaily ? " daily" : "") << " \"" << n.text << "\"\n";
    return out.str();
}

void RegisterField(Engine& engine, const std::string& name,
                   std::function<std::string(CommonScript&)> read) {
    // The lambda outlives this function, so it takes ownership of the reader. The controller is
    // looked up at each query, so the value follows a scene change; without a controller the
    // result is nullopt rather than an invented value.
    engine.automation.RegisterValue(name, [read = std::move(read)](Engine&) -> Value {
        CommonScript* cmn = CommonScript::i();
        if (!cmn) return std::nullopt;
        return read(*cmn);
    });
}

// A call on the live controller; fails when the main scene is not running.
void Call(Engine& engine, const std::string& name,
          std::function<std::string(CommonScript&, Engine&, const Args&)> op) {
    // Adds the "CommonScript." prefix, so callers pass the bare operation name. The controller is
    // fetched when the call runs, which lets registration happen before the main scene exists and
    // avoids keeping a pointer across scene loads. An operation returns an empty string on success
    // and the error text otherwise.
    engine.automation.RegisterCall(
        "CommonScript." + name, [op = std::move(op)](Engine& e, const Args& args) -> std::string {
            CommonScript* cmn = CommonScript::i();
            if (!cmn) return "no CommonScript (the main scene is not loaded)";
            return op(*cmn, e, args);
        });
}

// set-store KEY VALUE [int|float|string]: without a type, whole numbers are stored as
// integers, other numbers as floats and anything else as a string.
Automation::VerbResult SetStore(Engine& engine, const Args& args) {
    // Must come before args[0] and args[1] are read.
    if (args.size() < 2 || args.size() > 3) return {"use: set-store KEY VALUE [int|float|string]"};
    const std::string& key = args[0];
    const std::string& value = args[1];
    const std::string type = args.size() == 3 ? args[2] : "";
    KeyValueStore& store = engine.store();
    // Tested first so that digits can be kept as text: "007" with the type string stays "007",
    // while without a type it becomes the integer 7.
    if (type == "string") {
        store.SetString(key, value);
    } else if (type == "int" || (type.empty() && ParseSettingInt(value))) {
        // Parsed again because an explicit int arrives here unchecked: "7.5 int" is answered with
        // an error and nothing is stored.
        auto n = ParseSettingInt(value);
        if (!n) return {"not a whole number: " + value};
        store.SetInt(key, *n);
    } else if (type == "float" || (type.empty() && ParseSettingDecimal(value))) {
        // Without a type this branch takes "7.5", and also "3000000000", which does not fit an int
        // and so failed the test above. An explicit float accepts "7" as well.
        auto d = ParseSettingDecimal(value);
        if (!d) return {"not a number: " + value};
        // The value is parsed as a double and stored as a float, so digits beyond float precision
        // are lost.
        store.SetFloat(key, static_cast<float>(*d));
    } else if (type.empty()) {
        // Untyped text that neither number parser accepts, for example "abc" or an empty value.
        store.SetString(key, value);
    } else {
        // A misspelt type such as "integer" ends here before anything is written.
        return {"unknown type '" + type + "'"};
    }
    return {};
}

}  // namespace

// Touches nothing but the engine's automation registry while it runs. The lambdas find the
// controller, the store or the notifications when they are used, so this may run before the main
// scene is loaded.
void RegisterStateAutomation(Engine& engine) {
    Automation& a = engine.automation;

    Call(engine, "LoadMenu", [](CommonScript& c, Engine&, const Args& args) -> std::string {
        // No argument and a bad one are kept apart: none calls LoadMenu() without a mode, while
        // "abc" gets the usage line instead of quietly opening the menu.
        if (args.empty()) {
            c.LoadMenu();
            return {};
        }
        auto mode = IntArg(args, 0);
        if (!mode) return "use: CommonScript.LoadMenu [MODE]";
        c.LoadMenu(*mode);
        return {};
    });
    Call(engine, "LoadGame", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.LoadGame();
        return {};
    });
    Call(engine, "RetryGame", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.RetryGame();
        return {};
    });
    Call(engine, "LoadCourt", [](CommonScript& c, Engine&, const Args& args) -> std::string {
        auto court = IntArg(args, 0);
        if (!court) return "use: CommonScript.LoadCourt COURT";
        // args[0] exists here because IntArg has already read a number from it. LoadCourt's false
        // result becomes the error text.
        return c.LoadCourt(*court) ? "" : "no court model for " + args[0];
    });
    Call(engine, "playMusic", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.playMusic();
        return {};
    });
    Call(engine, "StopMusic", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.StopMusic();
        return {};
    });
    Call(engine, "SetLanguage", [](CommonScript& c, Engine&, const Args& args) -> std::string {
        auto lang = IntArg(args, 0);
        if (!lang) return "use: CommonScript.SetLanguage INDEX";
        c.SetLanguage(*lang);
        return {};
    });
    Call(engine, "EarnMoney", [](CommonScript& c, Engine&, const Args& args) -> std::string {
        // Only the form of the number is checked here; its value is handed to the controller as it
        // is.
        auto amount = IntArg(args, 0);
        if (!amount) return "use: CommonScript.EarnMoney AMOUNT";
        c.EarnMoney(*amount);
        return {};
    });
    Call(engine, "SpentMoney", [](CommonScript& c, Engine&, const Args& args) -> std::string {
        auto amount = IntArg(args, 0);
        if (!amount) return "use: CommonScript.SpentMoney AMOUNT";
        c.SpentMoney(*amount);
        return {};
    });
    Call(engine, "UnlockAllCups", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.UnlockAllCups();
        return {};
    });
    Call(engine, "CreateRandomRoster", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.CreateRandomRoster();
        return {};
    });
    Call(engine, "SavePlayerProfile", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.SavePlayerProfile();
        return {};
    });
    Call(engine, "SaveCupData", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.SaveCupData();
        return {};
    });
    Call(engine, "LoadCupData", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.LoadCupData();
        return {};
    });
    Call(engine, "SaveDeals", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.SaveDeals();
        return {};
    });
    // Not an operation of the controller: switches one bonus flag in memory (SaveDeals stores it).
    Call(engine, "SetDeal", [](CommonScript& c, Engine&, const Args& args) -> std::string {
        // A missing or malformed flag fails just like a bad index, so a half-typed call changes
        // nothing.
        auto index = IntArg(args, 0), on = IntArg(args, 1);
        if (!index || !on || *index < 0 || *index >= CommonScript::DEALS_COUNT)
            return "use: CommonScript.SetDeal INDEX 0|1";
        // The range test above has to precede this cast, since a negative index would turn into a
        // huge one. Only 1 switches the flag on; 0 and other whole numbers switch it off.
        c.deals[static_cast<std::size_t>(*index)] = *on == 1;
        return {};
    });
    Call(engine, "ActivateBigBottle", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.ActivateBigBottle();
        return {};
    });
    Call(engine, "SaveBoost", [](CommonScript& c, Engine&, const Args&) -> std::string {
        c.SaveBoost();
        return {};
    });
    Call(engine, "ScheduleNotification",
         [](CommonScript& c, Engine& e, const Args& args) -> std::string {
             // ID and time are required, while text and callback default to empty strings.
             auto id = IntArg(args, 0);
             std::optional<DateTime> at =
                 args.size() > 1 ? DateTime::ParseIso(args[1]) : std::nullopt;
             // Runs after the ISO parse so that it replaces whatever that made of the word "now".
             // The time comes from the engine's clock, the same source the game's services are
             // given.
             if (args.size() > 1 && args[1] == "now") at = e.clock.Now();
             // One test covers a bad id, a missing time and a time that does not parse.
             if (!id || !at)
                 return "use: CommonScript.ScheduleNotification ID DATETIME|now [TEXT [CALLBACK]]";
             c.ScheduleNotification(*id, *at, args.size() > 2 ? args[2] : "",
                                    args.size() > 3 ? args[3] : "");
             return {};
         });
    Call(engine, "CancelNotification",
         [](CommonScript& c, Engine&, const Args& args) -> std::string {
             auto id = IntArg(args, 0);
             if (!id) return "use: CommonScript.CancelNotification ID";
             c.CancelNotification(*id);
             return {};
         });

    // Debug actions: "CommonScript.ResetPrefs [ACTION]" (Reset when none) and "ResetPrefs.ACTION".
    a.RegisterCall("CommonScript.ResetPrefs", [](Engine& e, const Args& args) -> std::string {
        // Registered directly rather than through Call, because the action edits the engine's
        // store and needs no controller. It therefore works while the main scene is not loaded,
        // and a live controller's fields are not touched.
        const std::string action = args.empty() ? "Reset" : args[0];
        return ResetPrefs::Apply(e.store(), action) ? "" : "no ResetPrefs action " + action;
    });
    // Takes the names from Actions, so an action added there gets its own call without a change
    // here.
    for (const std::string& action : ResetPrefs::Actions())
        a.RegisterCall("ResetPrefs." + action, [action](Engine& e, const Args&) -> std::string {
            // The result can be ignored: the name comes from Actions, and Apply has a branch for
            // each name listed there.
            ResetPrefs::Apply(e.store(), action);
            return {};
        });

    a.RegisterDump("state", DumpState);

    // Named values give scripts single fields without parsing the dump. They use the same helpers
    // as DumpState, so "root" and the flags read alike in both.
    RegisterField(engine, "root", [](CommonScript& c) { return RootName(c); });
    RegisterField(engine, "startMode", [](CommonScript& c) { return std::to_string(c.startMode); });
    RegisterField(engine, "playerMoney",
                  [](CommonScript& c) { return std::to_string(c.playerMoney); });
    RegisterField(engine, "activeCourt",
                  [](CommonScript& c) { return std::to_string(c.activeCourt); });
    RegisterField(engine, "activeCup", [](CommonScript& c) { return std::to_string(c.activeCup); });
    RegisterField(engine, "gameType", [](CommonScript& c) { return std::to_string(c.gameType); });
    RegisterField(engine, "difficulty",
                  [](CommonScript& c) { return std::to_string(c.difficulty); });
    RegisterField(engine, "trainingType",
                  [](CommonScript& c) { return std::to_string(c.trainingType); });
    RegisterField(engine, "language", [](CommonScript& c) { return std::to_string(c.language); });
    // Reads the localization manager, not the controller, yet going through RegisterField it still
    // has no value until a controller exists.
    RegisterField(engine, "languageCode",
                  [](CommonScript&) { return LocalizationManager::i().currentLanguage(); });
    RegisterField(engine, "music", [](CommonScript&) { return Bool(CommonScript::music()); });
    RegisterField(engine, "sounds", [](CommonScript&) { return Bool(CommonScript::sounds()); });
    RegisterField(engine, "menuSounds",
                  [](CommonScript&) { return Bool(CommonScript::menuSounds()); });
    RegisterField(engine, "musicPlaying", [](CommonScript& c) {
        // Both an empty list and an unset first entry give null, which is reported as "0", the
        // same as a source that is silent.
        AudioSource* s = c.audioSource.empty() ? nullptr : c.audioSource[0].get();
        return Bool(s && s->isPlaying());
    });
    RegisterField(engine, "bigBottle", [](CommonScript& c) { return std::to_string(c.bigBottle); });
    // Computed by the controller at the time of the query, unlike the plain fields around it.
    RegisterField(engine, "lockedCupTier",
                  [](CommonScript& c) { return std::to_string(c.GetLockedCupTier()); });
    RegisterField(engine, "wonCups",
                  [](CommonScript& c) { return std::to_string(c.GetWonCupsCount()); });
    RegisterField(engine, "winBonus",
                  [](CommonScript& c) { return std::to_string(c.GetWinBonus()); });
    RegisterField(engine, "player",
                  [](CommonScript& c) { return c.player.forename + " " + c.player.surename; });
    RegisterField(engine, "sessionCounter",
                  [](CommonScript& c) { return std::to_string(c.sessionCounter); });
    // Provides "notification.0" to "notification.2". These bypass RegisterField and so answer
    // without a controller; pending requests with other ids show up in the state dump.
    for (int id = 0; id < 3; ++id)
        a.RegisterValue("notification." + std::to_string(id), [id](Engine& e) -> Value {
            const NotificationRequest* n = e.notifications.Find(id);
            // An id that is not pending reads "none", so a script can tell a cancelled
            // notification from an unknown value name.
            return n ? n->fireAt.ToIso() : std::string("none");
        });

    // Verbs get the engine and no controller, so the store can be edited before the main scene is
    // up.
    a.RegisterVerb("set-store", SetStore);
    // The app closed and opened again: the loading scene and the main scene load afresh.
    a.RegisterVerb("relaunch", [](Engine& e, const Args&) -> Automation::VerbResult {
        // Only the loading scene is requested here and the store is left as it is, so edits made
        // with set-store beforehand are not undone by this verb.
        e.LoadSceneAsync(Loading::LOADING_SCENE);
        return {"", 1};
    });
}

}  // namespace sk
