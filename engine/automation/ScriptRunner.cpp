/*
 * Runs a text script against the live engine, a few lines per frame. Loading keeps the meaningful
 * lines with their numbers, and Attach hooks Tick into the engine's input step. Tick first
 * finishes what is pending (a gesture, a frame count, a time or a condition), then executes lines
 * until one needs a later frame. Execute reports this by returning false, after setting the
 * matching wait state. Evaluate serves both the immediate and the waiting checks, and the first
 * failure ends the run with its line in the message.
 */
#include "engine/automation/ScriptRunner.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Numbers.h"
#include "engine/services/Log.h"

namespace sk {

namespace {

std::string Trim(const std::string& s) {
    // The carriage return is trimmed too, so scripts with Windows line ends read the same.
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Words split at blanks; "quoted words" stay together.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        std::string w;
        // Only a quote at the start of a word groups: "Main Menu/Title" becomes one word without
        // its quotes, while a quote inside a word is kept. An unclosed quote runs to the end of
        // the line.
        if (s[i] == '"') {
            ++i;
            while (i < s.size() && s[i] != '"') w += s[i++];
            ++i;
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t') w += s[i++];
        }
        out.push_back(w);
    }
    return out;
}

std::string Unquote(std::string s) {
    s = Trim(s);
    // Strips one outer pair only; a lone quote character stays as it is.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// Text after the first "==", "!=" or "~=" of a line.
std::string AfterOperator(const std::string& text, std::string& op) {
    for (const char* candidate : {"==", "!=", "~="}) {
        // The operator needs a blank before it. In "store coins == 5" the match is at 11, so the
        // value starts at 14 and trims to "5". Reading the raw line rather than its words keeps
        // values with blanks whole.
        std::size_t p = text.find(std::string(" ") + candidate);
        if (p != std::string::npos) {
            op = candidate;
            return Unquote(text.substr(p + 3));
        }
    }
    op.clear();
    return "";
}

std::string TypeName(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    // The demangled name is allocated with malloc and must be freed here. If demangling fails, the
    // mangled name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    // Drops the namespace, so sk::AudioSource prints as AudioSource.
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void DumpTree(const GameObject& g, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << g.name;
    // Marks the object's own switch, so a child of a switched-off parent isn't marked unless it is
    // off itself.
    if (!g.activeSelf()) out << " [off]";
    if (!g.components().empty()) {
        out << " {";
        bool first = true;
        for (auto& c : g.components()) {
            out << (first ? "" : ", ") << TypeName(*c);
            first = false;
        }
        out << "}";
    }
    out << "\n";
    for (auto& k : g.children()) DumpTree(*k, depth + 1, out);
}

std::string StoreValue(KeyValueStore& store, const std::string& key) {
    switch (store.TypeOf(key)) {
        case KeyValueStore::Type::None:
            // A missing key still yields text, so a script can compare against (absent), and a !=
            // check passes on a missing key.
            return "(absent)";
        case KeyValueStore::Type::Int:
            return std::to_string(store.GetInt(key));
        case KeyValueStore::Type::Float: {
            char buf[32];
            // Shortest form with at most six significant digits: 2.0 reads as "2" and 0.5 as
            // "0.5". Scripts must write the expected value this way.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(store.GetFloat(key)));
            return buf;
        }
        case KeyValueStore::Type::String:
            return store.GetString(key);
    }
    return "";
}

bool Matches(const std::string& op, const std::string& found, const std::string& want) {
    // Values are compared as text, not as numbers, so "5" and "5.0" differ. The last operator asks
    // whether the wanted text occurs anywhere in the found one.
    if (op == "==") return found == want;
    if (op == "!=") return found != want;
    if (op == "~=") return found.find(want) != std::string::npos;
    return false;
}

}  // namespace

bool ScriptRunner::LoadFile(const std::string& file, std::string& error) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems, so the file type is checked
    // first. The error code overload reports trouble without throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "cannot read script " + file + ": not a file";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    LoadText(file, ss.str());
    return true;
}

void ScriptRunner::LoadText(const std::string& name, const std::string& text) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted as well, so that failure messages give the line
        // number in the script file.
        ++number;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        lines_.push_back({number, t});
    }
    next_ = 0;
}

void ScriptRunner::Attach(Engine& engine) {
    if (attached_) return;
    attached_ = true;
    // The hook keeps a pointer to this runner, which must therefore outlive the engine's use of
    // it. Attaching again does nothing, or each frame would tick twice.
    engine.AddInputHook([this](Engine& e) { Tick(e); });
}

void ScriptRunner::Print(const std::string& text) {
    std::ostream& out = out_ ? *out_ : std::cout;
    out << text;
    if (!text.empty() && text.back() != '\n') out << '\n';
    out.flush();
}

void ScriptRunner::Fail(const Line& line, const std::string& message) {
    // Setting finished as well stops Tick from running any further line.
    failed_ = true;
    finished_ = true;
    failure_ = name_ + ":" + std::to_string(line.number) + ": " + line.text + ": " + message;
}

void ScriptRunner::TimedOut(double seconds) {
    // A script that has already ended keeps its own result. The line given is the next one to
    // execute, or 0 when none is left.
    if (finished_) return;
    failed_ = true;
    finished_ = true;
    int lineNo = next_ < lines_.size() ? lines_[next_].number : 0;
    failure_ = name_ + ":" + std::to_string(lineNo) + ": scenario not finished after " +
               std::to_string(seconds) + " s";
}

void ScriptRunner::BeginGesture(Input& in, glm::vec2 at, Gesture kind) {
    // One finger, fed as both the mouse and touch 0, as a touch screen reports it.
    from_ = at;
    in.PointerMove(at);
    in.PointerDown(at);
    in.TouchDown(0, at);
    gesture_ = kind;
    gestureFrame_ = 0;
}

bool ScriptRunner::ContinueGesture(Engine& engine) {
    Input& in = engine.input;
    ++gestureFrame_;
    if (gesture_ == Gesture::Tap) {
        // Down on the first frame, up on the next.
        in.PointerUp(from_);
        in.TouchUp(0, from_);
        gesture_ = Gesture::None;
        return true;
    }
    float t =
        std::min(1.0f, static_cast<float>(gestureFrame_) / static_cast<float>(gestureFrames_));
    // Moves evenly from start to end: with 30 frames, frame 15 is halfway. The cap on t makes the
    // release land exactly on the end point.
    glm::vec2 p = from_ + (to_ - from_) * t;
    in.PointerMove(p);
    if (gestureFrame_ >= gestureFrames_) {
        in.PointerUp(p);
        in.TouchUp(0, p);
        gesture_ = Gesture::None;
    } else {
        in.TouchMove(0, p);
    }
    return gesture_ == Gesture::None;
}

void ScriptRunner::Tick(Engine& engine) {
    if (finished_) return;
    if (gesture_ != Gesture::None) {
        if (!ContinueGesture(engine)) return;
        return;  // the release frame is its own frame
    }
    if (waitFrames_ > 0) {
        // A count of 1 lets the script go on at the very next tick; a count of 3 skips two ticks
        // and resumes on the third.
        if (--waitFrames_ > 0) return;
    }
    if (waitUntil_ >= 0.0) {
        // Unscaled time keeps running whatever the game's time scale. The small tolerance keeps a
        // rounding error from costing another frame.
        if (engine.time.unscaledTime + 1e-9 < waitUntil_) return;
        waitUntil_ = -1.0;
    }
    if (waitingFor_) {
        const Line& line = lines_[waitLine_];
        auto words = Split(line.text);
        std::vector<std::string> cond(words.begin() + 1, words.end());
        // "within S" at the end sets the deadline; strip it for the check.
        if (cond.size() >= 2 && cond[cond.size() - 2] == "within") cond.resize(cond.size() - 2);
        // The condition is needed both as words and as raw text, so the deadline is cut from each:
        // "text Title == Ready within 5" leaves "text Title == Ready". Otherwise the wanted value
        // would include the deadline.
        std::string rest = line.text.substr(line.text.find(' ') + 1);
        auto w = rest.rfind(" within ");
        if (w != std::string::npos) rest = rest.substr(0, w);
        Check c = Evaluate(engine, cond, rest);
        if (!c.error.empty()) return Fail(line, c.error);
        if (!c.ok) {
            // The deadline is looked at only after the check has failed, so a condition that comes
            // true on a late frame still passes.
            if (engine.time.unscaledTime > waitDeadline_) Fail(line, "timed out; found " + c.found);
            return;
        }
        waitingFor_ = false;
    }
    while (next_ < lines_.size() && !finished_) {
        const Line& line = lines_[next_++];
        // True means the line is done and the next may run in this same frame; false means the
        // script has to wait or has ended.
        if (!Execute(engine, line)) return;
    }
    // A final line that waits or gestures holds the script open until a later tick finds nothing
    // pending.
    if (next_ >= lines_.size() && !finished_ && !waitingFor_ && gesture_ == Gesture::None &&
        waitFrames_ == 0 && waitUntil_ < 0.0)
        finished_ = true;
}

ScriptRunner::Check ScriptRunner::Evaluate(Engine& engine, const std::vector<std::string>& w,
                                           const std::string& rest) {
    // An error means that the check itself is malformed and ends the script at once; a false ok
    // means only that the condition doesn't hold now, which wait-for may retry.
    Check c;
    if (w.empty()) {
        c.error = "nothing to check";
        return c;
    }
    const std::string& kind = w[0];
    std::string op;
    std::string want = AfterOperator(rest, op);
    if (kind == "store") {
        if (w.size() < 2 || op.empty()) {
            c.error = "use: store KEY == VALUE";
            return c;
        }
        c.found = StoreValue(engine.store(), w[1]);
        c.ok = Matches(op, c.found, want);
    } else if (kind == "active" || kind == "inactive" || kind == "absent") {
        if (w.size() < 2) {
            c.error = "use: " + kind + " PATH";
            return c;
        }
        GameObject* g = engine.Find(w[1]);
        c.found = !g ? "absent" : g->activeInHierarchy() ? "active" : "inactive";
        // Inactive requires an object that exists, so an absent one doesn't satisfy it. The other
        // two compare the found word directly.
        c.ok = kind == "inactive" ? (g && !g->activeInHierarchy()) : c.found == kind;
    } else if (kind == "text") {
        if (w.size() < 2 || op.empty()) {
            c.error = "use: text PATH == TEXT";
            return c;
        }
        GameObject* g = engine.Find(w[1]);
        std::optional<std::string> text;
        if (g && engine.automation.readText) text = engine.automation.readText(engine, *g);
        c.found = !g ? "(no object)" : text ? "\"" + *text + "\"" : "(no label)";
        // Without an object or a label the check fails for every operator, != included.
        c.ok = text && Matches(op, *text, want);
    } else if (kind == "state") {
        if (w.size() < 2 || op.empty()) {
            c.error = "use: state NAME == VALUE";
            return c;
        }
        const Automation::Value* v = engine.automation.FindValue(w[1]);
        if (!v) {
            c.error = "no state value named " + w[1];
            return c;
        }
        auto value = (*v)(engine);
        c.found = value ? *value : "(none)";
        // A value that currently reports nothing fails in the same way, even for !=.
        c.ok = value && Matches(op, *value, want);
    } else if (kind == "log") {
        // This check takes no operator: all the text after the word is the fragment to look for.
        std::string fragment = Unquote(rest.substr(rest.find("log") + 3));
        c.ok = Log::Contains(fragment);
        c.found = c.ok ? "a matching line" : "no such line";
    } else if (kind == "played") {
        std::string clip = w.size() > 1 ? w[1] : "";
        c.found = "not played";
        // The whole history is searched by exact clip name, so a sound started long before this
        // line also counts, as long as the list still holds it.
        for (auto& p : engine.audio.played())
            if (p == clip) c.found = "played";
        c.ok = c.found == "played";
    } else {
        c.error = "unknown check '" + kind + "'";
    }
    return c;
}

bool ScriptRunner::Execute(Engine& engine, const Line& line) {
    auto words = Split(line.text);
    const std::string& verb = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    std::string rest = line.text.size() > verb.size() ? Trim(line.text.substr(verb.size())) : "";
    Input& in = engine.input;

    // Every number of a verb: the rule of the command line, finite and in range.
    auto number = [&](std::size_t i, double& out, double min, double max) {
        // A missing argument fails like a bad one, so both lead to the usage message. The output
        // is written only on success.
        if (i >= args.size()) return false;
        auto v = ParseDecimal(args[i], min, max);
        if (v) out = *v;
        return v.has_value();
    };
    auto coordinate = [&](std::size_t i, double& out) {
        return number(i, out, -kMaxCoordinate, kMaxCoordinate);
    };
    const std::string seconds = DecimalRange(0.0, kMaxSeconds) + " of seconds";
    const std::string pixels = DecimalRange(-kMaxCoordinate, kMaxCoordinate) + " of pixels";

    if (verb == "wait") {
        double s = 0;
        if (args.size() != 1 || !number(0, s, 0.0, kMaxSeconds))
            return Fail(line, "use: wait SECONDS (" + seconds + ")"), false;
        // Stored as a point in time; a negative value means that no wait is pending, so even a
        // wait of 0 s ends the frame.
        waitUntil_ = engine.time.unscaledTime + s;
        return false;
    }
    if (verb == "frames") {
        auto n = args.size() == 1 ? ParseWhole(args[0], 1, kMaxFrames) : std::nullopt;
        if (!n) return Fail(line, "use: frames N (" + WholeRange(1, kMaxFrames) + ")"), false;
        waitFrames_ = static_cast<int>(*n);
        return false;
    }
    if (verb == "tap") {
        if (args.empty()) return Fail(line, "use: tap TARGET"), false;
        std::string target = Unquote(rest);
        std::optional<glm::vec2> p;
        // Without a locate function from the UI no target can be found, and the tap fails.
        if (engine.automation.locate) p = engine.automation.locate(engine, target);
        if (!p) return Fail(line, "no visible target '" + target + "'"), false;
        BeginGesture(in, *p, Gesture::Tap);
        return false;
    }
    if (verb == "tap-at") {
        double x = 0, y = 0;
        if (args.size() != 2 || !coordinate(0, x) || !coordinate(1, y))
            return Fail(line, "use: tap-at X Y (" + pixels + ")"), false;
        BeginGesture(in, glm::vec2(static_cast<float>(x), static_cast<float>(y)), Gesture::Tap);
        return false;
    }
    if (verb == "swipe") {
        double x1, y1, x2, y2, s;
        // The chain stops at the first bad argument, and the numbers are read below only when all
        // five were parsed.
        if (args.size() != 5 || !coordinate(0, x1) || !coordinate(1, y1) || !coordinate(2, x2) ||
            !coordinate(3, y2) || !number(4, s, 0.0, kMaxSeconds))
            return Fail(line, "use: swipe X1 Y1 X2 Y2 SECONDS (" + pixels + ", " + seconds + ")"),
                   false;
        from_ = glm::vec2(static_cast<float>(x1), static_cast<float>(y1));
        to_ = glm::vec2(static_cast<float>(x2), static_cast<float>(y2));
        // Before time has advanced the frame length is 0, so 1/60 s is assumed to avoid dividing
        // by zero.
        float step =
            engine.time.unscaledDeltaTime > 0 ? engine.time.unscaledDeltaTime : 1.0f / 60.0f;
        // A 0.5 s swipe at 60 frames per second takes 30 frames. At least one is needed, so a
        // swipe of 0 s is released at its end point on the next tick.
        gestureFrames_ = std::max(1, static_cast<int>(std::lround(s / step)));
        BeginGesture(in, from_, Gesture::Swipe);
        return false;
    }
    if (verb == "key") {
        if (args.empty()) return Fail(line, "use: key back|enter|backspace"), false;
        const std::string& k = args[0];
        if (k == "back")
            in.PressKey(Key::Back);
        else if (k == "enter")
            in.PressKey(Key::Enter);
        else if (k == "backspace")
            in.PressKey(Key::Backspace);
        else
            return Fail(line, "unknown key '" + k + "'"), false;
        // Ends this frame, so the next command runs only after the game has had a frame to handle
        // the key.
        waitFrames_ = 1;
        return false;
    }
    if (verb == "type") {
        in.TypeText(Unquote(rest));
        waitFrames_ = 1;
        return false;
    }
    if (verb == "call") {
        if (args.empty()) return Fail(line, "use: call Component.Operation [ARGS]"), false;
        const Automation::Operation* op = engine.automation.FindCall(args[0]);
        if (!op) return Fail(line, "no operation named " + args[0]), false;
        std::vector<std::string> opArgs(args.begin() + 1, args.end());
        // The operation runs at once, and its returned text is the failure message; empty means
        // success, and the script goes on in the same frame.
        std::string err = (*op)(engine, opArgs);
        if (!err.empty()) return Fail(line, err), false;
        return true;
    }
    if (verb == "set-now") {
        auto t = DateTime::ParseIso(Unquote(rest));
        if (!t) return Fail(line, "not a date-time: " + rest), false;
        engine.clock.Set(*t);
        return true;
    }
    if (verb == "expect") {
        Check c = Evaluate(engine, args, rest);
        if (!c.error.empty()) return Fail(line, c.error), false;
        if (!c.ok) return Fail(line, "found " + c.found), false;
        return true;
    }
    if (verb == "wait-for") {
        Check c = Evaluate(engine, args, rest);
        // Only a malformed condition matters here. The result is ignored, because the text still
        // contains the deadline; Tick strips it and checks again from the next frame on.
        if (!c.error.empty()) return Fail(line, c.error), false;
        // The limit in seconds when the line names none.
        double within = 30.0;
        if (args.size() >= 2 && args[args.size() - 2] == "within" &&
            !number(args.size() - 1, within, 0.0, kMaxSeconds))
            return Fail(line, "use: wait-for CONDITION within SECONDS (" + seconds + ")"), false;
        waitingFor_ = true;
        // The position has already moved past this line, so step back one to let Tick read it
        // again.
        waitLine_ = next_ - 1;
        waitDeadline_ = engine.time.unscaledTime + within;
        return false;
    }
    if (verb == "dump") {
        std::string what = args.empty() ? "tree" : args[0];
        if (what == "store") {
            std::ostringstream out;
            for (auto& k : engine.store().Keys()) out << engine.store().Describe(k) << "\n";
            Print(out.str().empty() ? "(store empty)" : out.str());
        } else if (what == "tree") {
            std::ostringstream out;
            for (auto& r : engine.roots()) DumpTree(*r, 0, out);
            Print(out.str());
        } else if (const Automation::Dump* d = engine.automation.FindDump(what)) {
            Print((*d)(engine));
        } else {
            return Fail(line, "nothing to dump named " + what), false;
        }
        return true;
    }
    if (verb == "echo") {
        Print(Unquote(rest));
        return true;
    }
    if (verb == "quit") {
        // Skips the remaining lines and ends without a failure.
        next_ = lines_.size();
        finished_ = true;
        return false;
    }
    // The game's own verbs are looked up last, so one registered under a built-in name is not
    // reached.
    if (const Automation::Verb* v = engine.automation.FindVerb(verb)) {
        Automation::VerbResult r = (*v)(engine, args);
        if (!r.error.empty()) return Fail(line, r.error), false;
        // The verb has already done its work; a positive count only delays the next line by that
        // many ticks.
        if (r.waitFrames > 0) {
            waitFrames_ = r.waitFrames;
            return false;
        }
        return true;
    }
    Fail(line, "unknown command '" + verb + "'");
    return false;
}

}  // namespace sk
