// Starting any kind of match from a script and reading it back: the match settings the
// screens would choose, the built-in player, and the match as named values and a dump.
#include "game/match/MatchAutomation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/actors/Ball.h"
#include "game/actors/Player.h"
#include "game/match/Autoplay.h"
#include "game/match/GameController.h"
#include "game/menu/Result.h"
#include "game/state/CommonScript.h"
#include "game/state/SettingsTable.h"

namespace sk {

namespace {

using Args = Automation::Args;
using Value = std::optional<std::string>;

// Finds the running match afresh for each command or read; none of the code here keeps a pointer
// to it between calls. Work flows two ways. The verbs check their words, write the match settings
// into CommonScript and the store, and then open the match root or call the live GameController.
// The values and the dump only read that controller and its Result. A null return means there is
// no CommonScript or no game controller, and callers turn that into an error text or a missing
// value.
GameController* LiveMatch() {
    CommonScript* cmn = CommonScript::i();
    return cmn ? cmn->gameController() : nullptr;
}

// Null covers two cases, no match at all or a match without a result object, so a caller that must
// tell them apart has to ask LiveMatch first.
Result* LiveResult() {
    GameController* gc = LiveMatch();
    return gc ? gc->result.get() : nullptr;
}

// key=value words after the kind; a word without "=" is an error.
bool ParseOptions(const Args& args, std::size_t from, std::map<std::string, std::string>& out,
                  std::string& error) {
    // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". A repeated key keeps its
    // last value. On an error, out still holds the words read before the bad one.
    for (std::size_t k = from; k < args.size(); ++k) {
        const auto eq = args[k].find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "expected key=value, got '" + args[k] + "'";
            return false;
        }
        out[args[k].substr(0, eq)] = args[k].substr(eq + 1);
    }
    return true;
}

// The option as a whole number in [lo, hi]; fallback when absent.
bool IntOption(std::map<std::string, std::string>& opts, const std::string& key, int lo, int hi,
               int fallback, int& out, std::string& error) {
    // The fallback is returned as it is, without the range check, so callers must pass one that
    // already suits them.
    auto it = opts.find(key);
    if (it == opts.end()) {
        out = fallback;
        return true;
    }
    auto n = ParseSettingInt(it->second);
    // Taking the option out of the map marks it as understood. StartMatch relies on this: whatever
    // is left at the end is an unknown option. The iterator is dead after this line, so the value
    // must be parsed before it.
    opts.erase(it);
    if (!n || *n < lo || *n > hi) {
        error = key + " must be a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = *n;
    return true;
}

// Difficulty of the league's next match by the wins of the run.
int LeagueDifficulty(int wins) {
    // Tested from the top down: 0 or 1 win is easy, 2 to 5 medium, 6 or more hard.
    if (wins >= 6) return CommonScript::DIFFICULTY_HARD;
    if (wins >= 2) return CommonScript::DIFFICULTY_MEDIUM;
    return CommonScript::DIFFICULTY_EASY;
}

// Anything other than MatchScore::PLAYER reads as the opponent, so there is no third answer for an
// unset side.
std::string Side(int side) {
    return side == MatchScore::PLAYER ? "player" : "opponent";
}

// A shown result decides by its own win flag, before the sets are looked at. Without one, an ended
// match goes to the side with more sets, so setsWin of 2 and 1 gives "player". Equal sets, or a
// match still going, give "none".
std::string ResultWinner(GameController& gc) {
    if (Result* r = gc.result.get(); r && r->shown()) return r->win ? "player" : "opponent";
    if (gc.matchEnded && gc.setsWin[0] != gc.setsWin[1])
        return gc.setsWin[0] > gc.setsWin[1] ? "player" : "opponent";
    return "none";
}

// Several of these conditions can hold at once and the first one wins, so the order is part of the
// meaning: a match paused during its intro reads "paused", and an ended one reads "ended" only
// until the result shows.
std::string MatchState(GameController& gc) {
    if (Result* r = gc.result.get(); r && r->shown()) return "result";
    if (gc.matchEnded) return "ended";
    if (gc.paused) return "paused";
    if (gc.intro) return "intro";
    if (gc.coinToss && gc.coinToss->activeInHierarchy()) return "toss";
    if (gc.trainingInstructions && gc.trainingInstructions->activeInHierarchy())
        return "instructions";
    if (gc.gameInterrupted) return "interrupted";
    Ball* ball = gc.ball.get();
    // A ball in the air from the toss has type THROW and still counts as "serve"; "rally" begins
    // once the simulated ball has another type.
    if (ball && ball->simulateBall && ball->ballType != BallType::THROW) return "rally";
    return "serve";
}

std::string Pair(int a, int b, const char* sep = "-") {
    return std::to_string(a) + sep + std::to_string(b);
}

// Side 0, the player, comes first. Points 0 to 4 index the label table; any other number is
// printed raw, which also keeps the lookup inside the table.
std::string ScoreText(const GameController& gc) {
    auto cell = [&](int side) {
        const int p = gc.score[static_cast<std::size_t>(side)];
        return p >= 0 && p < 5 ? gc.strScore[static_cast<std::size_t>(p)] : std::to_string(p);
    };
    return cell(0) + "-" + cell(1);
}

std::string GamesText(const GameController& gc) {
    // Each side has six set slots, so an actualSet of 6 reads slot 5 instead of running past the
    // end.
    const auto set = static_cast<std::size_t>(std::clamp(gc.actualSet, 0, 5));
    return Pair(gc.setScore[0][set], gc.setScore[1][set]);
}

// Three fixed decimals keep dumps easy to compare: 1, -2.5, 0 prints as (1.000, -2.500, 0.000).
std::string Vec(const glm::vec3& v) {
    std::ostringstream out;
    out.precision(3);
    out << std::fixed << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// A match verb that acts on the live match.
std::string MatchAction(Engine&, const std::string& action) {
    GameController* gc = LiveMatch();
    if (!gc) return "no match is running";
    Result* r = gc->result.get();
    if (action == "win" || action == "lose") {
        // The debug shortcuts: the match ends at once.
        if (action == "win")
            gc->TestWin();
        else
            gc->TestLost();
    } else if (action == "forfeit") {
        gc->Forfeit_Yes();
    } else if (action == "pause") {
        gc->Pause();
    } else if (action == "resume") {
        gc->Resume();
    } else if (action == "next" || action == "retry") {
        // Both buttons belong to the result screen, so they are refused until it shows. The other
        // actions are passed on in any match state.
        if (!r || !r->shown()) return "the result is not showing";
        if (action == "next")
            r->Next();
        else
            r->Retry();
    } else {
        return "unknown match action '" + action + "'";
    }
    return {};
}

}  // namespace

std::string StartMatch(Engine& engine, const Args& args) {
    if (args.empty())
        return "use: match quick|career|league|training [key=value ...] or match "
               "win|lose|forfeit|pause|resume|next|retry";
    const std::string& kind = args[0];
    // Any first word that is not a kind of match is tried as an action, so a misspelt kind answers
    // "no match is running" when there is none.
    if (kind != "quick" && kind != "career" && kind != "league" && kind != "training")
        return MatchAction(engine, kind);
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return "no CommonScript (the main scene is not loaded)";
    KeyValueStore& store = engine.store();

    std::map<std::string, std::string> opts;
    std::string error;
    if (!ParseOptions(args, 1, opts, error)) return error;
    // Handled before the kinds are told apart, so all four accept it, and erased so that the
    // leftover check does not reject it.
    if (auto it = opts.find("tutorial"); it != opts.end()) {
        if (it->second != "done") return "tutorial takes only the value done";
        store.SetInt("tutorial_1", 1);
        opts.erase(it);
    }

    // Training reads no court option and keeps this value, the active court; the other kinds
    // overwrite it.
    int court = cmn->activeCourt, enemy = 0;
    // Cleared first so a drill played earlier does not carry over; only the training branch sets
    // it again.
    cmn->training = false;
    if (kind == "quick") {
        // Options go into locals first, and the chain stops at the first failure, so the quick
        // match settings below change only when all five are valid. The random enemy is drawn even
        // when enemy= is given, because the fallback is evaluated before the call.
        int difficulty, games, sets;
        if (!IntOption(opts, "difficulty", 0, 2, cmn->difficulty, difficulty, error) ||
            !IntOption(opts, "games", 1, 9, 1, games, error) ||
            !IntOption(opts, "sets", 1, 3, 1, sets, error) ||
            !IntOption(opts, "court", 0, 3, cmn->activeCourt, court, error) ||
            !IntOption(opts, "enemy", 0, CommonScript::ROSTER_SIZE - 1,
                       engine.random.Range(0, CommonScript::ROSTER_SIZE), enemy, error))
            return error;
        cmn->gameType = CommonScript::GAME_QUICK;
        cmn->difficulty = difficulty;
        cmn->games = games;
        cmn->sets = sets;
        cmn->enemyID = enemy;
    } else if (kind == "career") {
        int cup;
        if (!IntOption(opts, "cup", 0, CommonScript::CUP_COUNT - 1,
                       cmn->activeCup >= 0 ? cmn->activeCup : 0, cup, error))
            return error;
        CupData& c = cmn->cupData[static_cast<std::size_t>(cup)];
        // Cups 12 and up have six rounds, the rest five: cup=12 accepts round=5, while cup=11
        // stops at round=4.
        const int rounds = cup > 11 ? 6 : 5;
        int round, streak;
        if (!IntOption(opts, "round", 0, rounds - 1, c.PlayStatus, round, error) ||
            !IntOption(opts, "streak", 0, 1, c.WinStreak ? 1 : 0, streak, error) ||
            !IntOption(opts, "court", 0, 3, c.CourtType, court, error))
            return error;
        // Entering the cup as its card does, without the fee: unlocked, drawn, in progress.
        if (cmn->activeCup != cup || store.TypeOf("rosterID0") == KeyValueStore::Type::None)
            cmn->CreateRandomRoster();
        // c refers into cupData, so these edits reach the table that SaveCupData is called on
        // below.
        c.Locked = false;
        c.PlayStatus = round;
        c.WinStreak = streak == 1;
        // Must follow the roster test above, which compares the new cup with the old activeCup.
        // Set earlier, the two would always match and changing cups would no longer trigger a new
        // draw.
        cmn->activeCup = cup;
        store.SetInt("lastCupPlayedID", cup);
        // Read after the possible redraw, so the default is the opponent the current roster holds
        // for this round: round=2 looks up rosterID2.
        if (!IntOption(opts, "enemy", 0, CommonScript::ROSTER_SIZE - 1,
                       store.GetInt("rosterID" + std::to_string(round)), enemy, error))
            return error;
        // An enemy given by hand replaces the drawn one, so the stored roster and the match agree
        // on who is played.
        store.SetInt("rosterID" + std::to_string(round), enemy);
        cmn->SaveCupData();
        cmn->gameType = CommonScript::GAME_CAREER;
        cmn->enemyID = enemy;
    } else if (kind == "league") {
        // The order of the calls matters: wins must be filled before LeagueDifficulty(wins) is
        // evaluated as the next default but one. With wins=3 and no difficulty given, the match is
        // medium.
        int wins, losses, difficulty;
        if (!IntOption(opts, "wins", 0, 9, store.GetInt("ZorudaWins"), wins, error) ||
            !IntOption(opts, "losses", 0, 2, store.GetInt("ZorudaLosses"), losses, error) ||
            !IntOption(opts, "difficulty", 0, 2, LeagueDifficulty(wins), difficulty, error) ||
            !IntOption(opts, "court", 0, 3, engine.random.Range(0, 4), court, error) ||
            !IntOption(opts, "enemy", 0, CommonScript::ROSTER_SIZE - 1,
                       engine.random.Range(0, CommonScript::ROSTER_SIZE), enemy, error))
            return error;
        // A bought run: the league screen's keys as it leaves them before a match.
        store.SetInt("ZorudaActivated", 1);
        store.SetInt("ZorudaWins", wins);
        store.SetInt("ZorudaLosses", losses);
        store.SetInt("ZorudaOpponent", enemy);
        store.SetInt("ZorudaDifficulty", difficulty);
        store.SetInt("ZorudaLastMatchStatus", 3);  // unfinished until the result says
        cmn->gameType = CommonScript::GAME_ZORUDA;
        cmn->difficulty = difficulty;
        // League matches have a fixed length, so games= and sets= are not read here and end up as
        // unknown options.
        cmn->games = 1;
        cmn->sets = 1;
        cmn->enemyID = enemy;
    } else {
        int type;
        if (!IntOption(opts, "type", 0, 3, cmn->trainingType, type, error)) return error;
        cmn->gameType = CommonScript::GAME_TRAINING;
        cmn->training = true;
        cmn->trainingType = type;
    }
    // Every option a kind understands was erased when read, so a leftover is one it does not take:
    // "match training court=2" stops here, before any match is loaded.
    if (!opts.empty()) return "unknown option '" + opts.begin()->first + "' for match " + kind;
    cmn->activeCourt = court;
    Log::Info("automation: match " + kind + " on court " + std::to_string(court));
    cmn->LoadGame();
    // LoadGame's outcome is judged by whether a match root exists afterwards.
    if (!cmn->gameRoot()) return "the match root could not be created";
    return {};
}

std::string DescribeMatch(Engine& engine) {
    GameController* gc = LiveMatch();
    // Answers with text even without a match, so the "match" value can always be read, unlike the
    // "match.*" values.
    if (!gc) return "state=none";
    std::ostringstream out;
    out << "state=" << MatchState(*gc) << " score=" << ScoreText(*gc) << " games=" << GamesText(*gc)
        << " sets=" << Pair(gc->setsWin[0], gc->setsWin[1]) << " set=" << gc->actualSet
        << " serving=" << Side(gc->servingPlayer) << " winner=" << ResultWinner(*gc);
    (void)engine;
    return out.str();
}

namespace {

std::string DumpMatch(Engine& engine) {
    GameController* gc = LiveMatch();
    if (!gc) return "match: none";
    CommonScript* cmn = CommonScript::i();
    std::ostringstream out;
    out << "match\n";
    out << "  " << DescribeMatch(engine) << "\n";
    if (cmn)
        out << "  gameType = " << cmn->gameType << " difficulty = " << cmn->difficulty
            << " games = " << cmn->games << " sets = " << cmn->sets
            << " court = " << cmn->activeCourt << " cup = " << cmn->activeCup
            << " enemy = " << cmn->enemyID << " training = " << (cmn->training ? 1 : 0)
            << " type = " << cmn->trainingType << "\n";
    // Prints all six slots for both sides, played or not, such as 6,2,0,0,0,0 / 4,1,0,0,0,0.
    out << "  setScore = ";
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 6; ++k)
            out << gc->setScore[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)]
                << (k < 5 ? "," : "");
        out << (s == 0 ? " / " : "\n");
    }
    out << "  faults = " << gc->faults << " servingSide = " << gc->servingSide
        << " intro = " << gc->intro << " paused = " << gc->paused
        << " interrupted = " << gc->gameInterrupted << " ended = " << gc->matchEnded
        << " tutorial = " << gc->tutorialActive << "\n";
    // A missing player still gets a line saying "none", whereas a missing ball or result is left
    // out of the dump.
    auto player = [&](const char* name, Player* p) {
        if (!p) {
            out << "  " << name << ": none\n";
            return;
        }
        out << "  " << name << ": state " << p->playerState << " at "
            << Vec(p->transform().position()) << " canPlay " << p->canPlay << " aim (" << p->aimX
            << ", " << p->aimY << ") servePower " << p->servePower << "\n";
    };
    player("player", gc->player.get());
    player("playerAI", gc->playerAI.get());
    if (Ball* b = gc->ball.get())
        out << "  ball: at " << Vec(b->transform().position()) << " type "
            << static_cast<int>(b->ballType) << " simulate " << b->simulateBall << " target "
            << Vec(b->targetPos) << " playerShot " << b->playerShot << "\n";
    if (Result* r = gc->result.get())
        out << "  result: shown " << r->shown() << " win " << r->win << " title \""
            << r->titleText() << "\" money " << r->moneyWin << "\n";
    AutoplaySettings& a = Autoplay::Settings(engine);
    out << "  autoplay: " << (a.on ? "on" : "off") << " skill " << a.skill;
    // The settings above belong to the engine, but the counters sit on a component of the match
    // object and are printed only when it is there.
    if (Autoplay* ap = gc->GetComponent<Autoplay>())
        out << " swipes " << ap->counts.serveSwipes << " taps " << ap->counts.tossTaps << " drags "
            << ap->counts.aimDrags << " let go " << ap->counts.missedOnPurpose;
    out << "\n";
    return out.str();
}

// Wraps a reader so that the match is looked up at every read, not at registration. Without a
// match the value is absent and the reader is not called, so readers can take a plain reference.
void MatchValue(Engine& engine, const std::string& name,
                std::function<std::string(GameController&)> read) {
    engine.automation.RegisterValue(name, [read = std::move(read)](Engine&) -> Value {
        GameController* gc = LiveMatch();
        if (!gc) return std::nullopt;
        return read(*gc);
    });
}

std::string Bool(bool b) {
    return b ? "1" : "0";
}

// Stream output drops trailing zeros: 0.8 prints as "0.8", where std::to_string would give
// "0.800000".
std::string SkillText(float skill) {
    std::ostringstream out;
    out << skill;
    return out.str();
}

}  // namespace

void RegisterMatchAutomation(Engine& engine) {
    Automation& a = engine.automation;
    // The input hook goes in now, never from inside a frame's hooks.
    Autoplay::Install(engine);

    a.RegisterVerb("match", [](Engine& e, const Args& args) -> Automation::VerbResult {
        std::string error = StartMatch(e, args);
        // The 1 below is returned after every success, so actions such as pause get it as well as
        // a new match.
        if (!error.empty()) return {error};
        return {"", 1};  // the new root starts before the next command
    });
    a.RegisterVerb("autoplay", [](Engine& e, const Args& args) -> Automation::VerbResult {
        if (args.empty() || (args[0] != "on" && args[0] != "off") || args.size() > 2)
            return {"use: autoplay on [SKILL] | autoplay off"};
        // Starts from the current skill, so "autoplay on" without a number passes the same skill
        // back in.
        float skill = Autoplay::Settings(e).skill;
        if (args.size() == 2) {
            auto d = ParseSettingDecimal(args[1]);
            if (!d || *d < 0.0 || *d > 1.0) return {"autoplay skill must be from 0 to 1"};
            skill = static_cast<float>(*d);
        }
        Autoplay::Enable(e, args[0] == "on", skill);
        return {};
    });
    a.RegisterDump("match", DumpMatch);

    a.RegisterValue("match", [](Engine& e) -> Value { return DescribeMatch(e); });
    MatchValue(engine, "match.state", MatchState);
    MatchValue(engine, "match.score", ScoreText);
    MatchValue(engine, "match.games", GamesText);
    MatchValue(engine, "match.sets",
               [](GameController& gc) { return Pair(gc.setsWin[0], gc.setsWin[1]); });
    MatchValue(engine, "match.set",
               [](GameController& gc) { return std::to_string(gc.actualSet); });
    MatchValue(engine, "match.serving", [](GameController& gc) { return Side(gc.servingPlayer); });
    MatchValue(engine, "match.ended", [](GameController& gc) { return Bool(gc.matchEnded); });
    MatchValue(engine, "match.winner", ResultWinner);
    MatchValue(engine, "match.tutorial",
               [](GameController& gc) { return Bool(gc.tutorialActive); });
    MatchValue(engine, "match.paused", [](GameController& gc) { return Bool(gc.paused); });
    MatchValue(engine, "match.opponent",
               [](GameController& gc) { return gc.NameOf(MatchScore::AI); });

    // The counterpart of MatchValue for the result object. It borrows the automation only while
    // registering here; the stored callback holds just the reader.
    auto resultValue = [&a](const std::string& name, std::function<std::string(Result&)> read) {
        a.RegisterValue(name, [read = std::move(read)](Engine&) -> Value {
            Result* r = LiveResult();
            if (!r) return std::nullopt;
            return read(*r);
        });
    };
    // Registered directly because a missing result should read "0" rather than be absent, which
    // lets a script wait on it from before the match starts.
    a.RegisterValue("result.shown", [](Engine&) -> Value {
        Result* r = LiveResult();
        return Bool(r && r->shown());
    });
    // Not tied to shown(): the flag is read as it stands even while the result is hidden, so a
    // script should check result.shown first. match.winner makes that check itself.
    resultValue("result.win", [](Result& r) { return Bool(r.win); });
    resultValue("result.title", [](Result& r) { return r.titleText(); });
    resultValue("result.money", [](Result& r) { return std::to_string(r.moneyWin); });
    resultValue("result.counted", [](Result& r) { return Bool(r.countDone()); });
    resultValue("result.cupPage", [](Result& r) { return Bool(r.showCupResult); });

    // Readable without a match, since the settings come from the engine; the text is "off", or
    // "on" with the skill, such as "on 0.8".
    a.RegisterValue("autoplay", [](Engine& e) -> Value {
        const AutoplaySettings& s = Autoplay::Settings(e);
        return s.on ? "on " + SkillText(s.skill) : std::string("off");
    });
}

}  // namespace sk
