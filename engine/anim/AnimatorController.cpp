/*
 * Turns controller XML into an AnimatorController and keeps the result per engine, keyed by path.
 * Load asks the cache first, then reads the text and hands it to Parse, which runs pugixml and
 * passes the root element to ParseDocument. From there the helpers work downwards: parameters,
 * layers with their states, events and transitions, and last the motions. Each helper gets a
 * "where" string that grows with the nesting, so a fault can name the exact element. Faults travel
 * as ParseFault exceptions and are caught in Parse, which turns them into a null result and an
 * error line.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>

#include "engine/core/Engine.h"
#include "engine/resources/TextReport.h"
#include "engine/services/Log.h"

namespace sk {

// Takes the bytes as unsigned char, so characters above 127 hash the same whether or not plain
// char is signed. The order is XOR first, then multiply; swapping the two gives different hashes.
// An empty name returns the start value.
std::uint32_t AnimStringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Linear search by exact, case-sensitive name. The result indexes `states`, so it holds only as
// long as that vector is not reordered. ParseDocument also uses the -1 answer to detect duplicate
// state names.
int AnimLayerDef::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// When several states carry the same phase number, the first in document order wins; the parser
// does not refuse such duplicates.
int AnimLayerDef::FindPhase(int phaseNumber) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].phase == phaseNumber) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

namespace {

// Thrown by the helpers below with the full message, location included. It stays inside this file
// because Parse catches it.
struct ParseFault {
    std::string what;
};

// Strips spaces, tabs and line breaks from both ends. For blank text `a` runs up to `b`, the
// second loop does not start and the result is empty.
std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r'))
        --b;
    return std::string(s.substr(a, b - a));
}

// Accepts the text only if strtof consumes all of it: " 0.5 " gives 0.5, while "0.5s" stops at the
// "s" and is a fault. Empty text, "nan" and "inf" are refused too, so the range checks of the
// callers can rely on finite values.
float ParseFloat(std::string_view text, const std::string& where) {
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string s = Trim(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        throw ParseFault{where + ": \"" + s + "\" is not a number"};
    return v;
}

// The fallback covers a missing attribute only. One that is present but empty goes to ParseFloat
// and is a fault.
float FloatAttr(const pugi::xml_node& n, const char* attr, float fallback,
                const std::string& where) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return fallback;
    return ParseFloat(a.value(), where + " " + attr);
}

// Compares exactly, without trimming or case folding: "True" is a fault, not a silent false.
bool BoolAttr(const pugi::xml_node& n, const char* attr, bool fallback, const std::string& where) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return fallback;
    std::string v = a.value();
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    throw ParseFault{where + " " + attr + ": \"" + v + "\" is not true or false"};
}

// pugixml gives an empty string for an absent attribute, so a missing name and name="" end in the
// same fault.
std::string RequiredName(const pugi::xml_node& n, const std::string& where) {
    std::string name = n.attribute("name").value();
    if (name.empty()) throw ParseFault{where + ": missing name"};
    return name;
}

// The pointer leads into the vector and dies when the vector grows, so use it before adding
// another parameter.
const AnimParamDef* FindParam(const std::vector<AnimParamDef>& params, std::string_view name) {
    for (auto& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

// Reads one test in two attempts: first as "param op number", then, if no parameter came out of
// that, as "param" or "!param". Afterwards it checks the form against the declared type: bools and
// triggers take only the bare form, floats and ints only a comparison. The parameters must
// therefore be parsed before any transition.
AnimCondition ParseCondition(std::string_view text, const std::vector<AnimParamDef>& params,
                             const std::string& where) {
    std::string s = Trim(text);
    AnimCondition c;
    // Two-character operators come first. With ">" ahead of ">=", the text "Speed >= 0.5" would
    // split at ">" and leave "= 0.5", which is not a number.
    static const std::pair<const char*, AnimCondition::Op> kOps[] = {
        {"==", AnimCondition::Eq}, {"!=", AnimCondition::Ne}, {"<=", AnimCondition::Le},
        {">=", AnimCondition::Ge}, {"<", AnimCondition::Lt},  {">", AnimCondition::Gt}};
    for (auto& [sym, op] : kOps) {
        std::size_t at = s.find(sym);
        if (at == std::string::npos) continue;
        c.param = Trim(std::string_view(s).substr(0, at));
        c.op = op;
        c.value = ParseFloat(std::string_view(s).substr(at + std::char_traits<char>::length(sym)),
                             where + " condition \"" + s + "\"");
        break;
    }
    // Also reached by a comparison with nothing on its left. "== 3" then becomes a parameter name
    // as a whole and fails the lookup below.
    if (c.param.empty()) {
        if (!s.empty() && s[0] == '!') {
            c.param = Trim(std::string_view(s).substr(1));
            c.op = AnimCondition::IsFalse;
        } else {
            c.param = s;
            c.op = AnimCondition::IsTrue;
        }
    }
    if (c.param.empty()) throw ParseFault{where + ": empty condition"};
    const AnimParamDef* p = FindParam(params, c.param);
    if (!p) throw ParseFault{where + ": condition names unknown parameter \"" + c.param + "\""};
    bool boolish = p->type == AnimParamType::Bool || p->type == AnimParamType::Trigger;
    bool test = c.op == AnimCondition::IsTrue || c.op == AnimCondition::IsFalse;
    // The two flags must agree: "Speed" alone on a float and "speak == 1" on a bool are both
    // faults.
    if (boolish != test)
        throw ParseFault{where + ": condition \"" + s + "\" does not suit the type of \"" +
                         c.param + "\""};
    return c;
}

// Leaves toIndex at -1, because the target state may not have been read yet; ResolveTargets fills
// it in once the layer is complete.
AnimTransitionDef ParseTransition(const pugi::xml_node& n, const std::vector<AnimParamDef>& params,
                                  const std::string& where) {
    AnimTransitionDef t;
    t.to = n.attribute("to").value();
    if (t.to.empty()) throw ParseFault{where + ": transition without \"to\""};
    std::string w = where + " transition to " + t.to;
    // A negative duration is raised to 0 instead of being refused.
    t.duration = std::max(0.0f, FloatAttr(n, "duration", 0.1f, w));
    t.exitTime = FloatAttr(n, "exitTime", -1.0f, w);
    t.offset = FloatAttr(n, "offset", 0.0f, w);
    t.canTransitionToSelf = BoolAttr(n, "self", false, w);
    std::string when = n.attribute("when").value();
    std::size_t start = 0;
    // Splits "when" at each "&&". For "a && b" the first part is "a ", start moves to 4, and the
    // second part runs to the end at 6; start then becomes 8 and the loop ends. A blank attribute
    // gives no conditions, but a trailing "&&" leaves start equal to the size, so an empty part
    // reaches ParseCondition and is a fault.
    while (!Trim(when).empty() && start <= when.size()) {
        std::size_t end = when.find("&&", start);
        if (end == std::string::npos) end = when.size();
        t.conditions.push_back(
            ParseCondition(std::string_view(when).substr(start, end - start), params, w));
        start = end + 2;
    }
    // A transition with neither a condition nor an exit time has nothing that decides when it is
    // taken, so it is refused.
    if (t.conditions.empty() && t.exitTime < 0)
        throw ParseFault{w + ": needs a condition or an exitTime"};
    return t;
}

// Needs the state's loop flag and a positive length already set, since seconds are divided by that
// length: time 0.5 in a clip of 2 seconds becomes 0.25. If both attributes are given, ntime wins.
AnimEventDef ParseEvent(const pugi::xml_node& n, const AnimStateDef& s, const std::string& where) {
    AnimEventDef e;
    e.name = RequiredName(n, where + " event");
    std::string w = where + " event " + e.name;
    if (n.attribute("ntime")) {
        e.normalizedTime = FloatAttr(n, "ntime", 0.0f, w);
    } else if (n.attribute("time")) {
        e.normalizedTime = FloatAttr(n, "time", 0.0f, w) / s.length;
    } else {
        throw ParseFault{w + ": needs time (seconds) or ntime (normalised)"};
    }
    // A loop's end is its next start: keep times in [0, 1) so each pass fires once.
    if (e.normalizedTime < 0.0f || e.normalizedTime > 1.0f + 1e-5f ||
        (s.loop && e.normalizedTime >= 1.0f))
        throw ParseFault{w + ": time lies outside the clip"};
    // Values up to 1e-5 above 1 pass the check for a clip that does not loop, as a division may
    // round upwards; this brings them back to exactly 1.
    e.normalizedTime = std::min(e.normalizedTime, 1.0f);
    e.floatParameter = FloatAttr(n, "float", 0.0f, w);
    if (n.attribute("int")) e.intParameter = static_cast<int>(FloatAttr(n, "int", 0.0f, w));
    e.stringParameter = n.attribute("string").value();
    e.onExit = BoolAttr(n, "onExit", false, w);
    return e;
}

// The order of the steps matters. Loop flag and length are settled before the events, which are
// checked against both, and `params` must be complete because parameter names are looked up at
// once. Transition targets remain names until the layer has all its states.
AnimStateDef ParseState(const pugi::xml_node& n, const std::vector<AnimParamDef>& params,
                        const std::string& layerWhere) {
    AnimStateDef s;
    s.name = RequiredName(n, layerWhere + " state");
    s.hash = AnimStringToHash(s.name);
    std::string w = layerWhere + " state " + s.name;
    s.clip = n.attribute("clip").value();
    s.loop = BoolAttr(n, "loop", false, w);
    s.speed = FloatAttr(n, "speed", 1.0f, w);
    if (s.speed < 0.0f) throw ParseFault{w + ": negative speed"};
    s.speedParam = n.attribute("speedParam").value();
    s.mirrorParam = n.attribute("mirrorParam").value();
    s.phase = static_cast<int>(FloatAttr(n, "phase", -1.0f, w));
    s.fadeIn = std::max(0.0f, FloatAttr(n, "fadeIn", 0.1f, w));
    s.blendX = n.attribute("blendX").value();
    s.blendY = n.attribute("blendY").value();
    // Checks the names at load time, so a misspelt or wrongly typed parameter stops the controller
    // from loading.
    for (const char* p : {"speedParam", "blendX", "blendY"}) {
        std::string name = n.attribute(p).value();
        if (name.empty()) continue;
        const AnimParamDef* def = FindParam(params, name);
        if (!def || def->type != AnimParamType::Float)
            throw ParseFault{w + " " + p + ": \"" + name + "\" is not a float parameter"};
    }
    if (!s.mirrorParam.empty()) {
        const AnimParamDef* def = FindParam(params, s.mirrorParam);
        if (!def || def->type != AnimParamType::Bool)
            throw ParseFault{w + " mirrorParam: \"" + s.mirrorParam + "\" is not a bool parameter"};
    }
    // Child clips make the state a blend. They exclude the "clip" attribute and require blendX, as
    // the checks after the loop enforce.
    for (auto c : n.children("clip")) {
        AnimBlendChild b;
        b.clip = RequiredName(c, w + " clip");
        std::string cw = w + " clip " + b.clip;
        b.x = FloatAttr(c, "x", 0.0f, cw);
        b.y = FloatAttr(c, "y", 0.0f, cw);
        b.length = FloatAttr(c, "length", 0.0f, cw);
        if (!(b.length > 0.0f)) throw ParseFault{cw + ": length must be above 0"};
        s.blend.push_back(std::move(b));
    }
    if (!s.blend.empty() && !s.clip.empty())
        throw ParseFault{w + ": has both a clip and blend clips"};
    if (!s.blend.empty() && s.blendX.empty()) throw ParseFault{w + ": blend clips need blendX"};
    if (s.blend.empty() && !s.blendX.empty()) throw ParseFault{w + ": blendX without clips"};
    // Default length: a blend takes that of its first child, an empty state takes 1 second. A
    // single clip gets 0, which fails the check below, so such a state must give its length
    // explicitly.
    float fallbackLength = s.blend.empty() ? (s.clip.empty() ? 1.0f : 0.0f) : s.blend[0].length;
    s.length = FloatAttr(n, "length", fallbackLength, w);
    if (!(s.length > 0.0f)) throw ParseFault{w + ": length must be above 0"};
    // An absent attribute leaves handBack at its negative default, which stands for the end of the
    // clip. A negative value written out is a fault.
    if (n.attribute("handBack")) {
        s.handBack = FloatAttr(n, "handBack", -1.0f, w);
        if (s.handBack < 0.0f || s.handBack > s.length + 1e-4f)
            throw ParseFault{w + ": handBack lies outside the clip"};
    }
    for (auto e : n.children("event")) s.events.push_back(ParseEvent(e, s, w));
    // The stable sort keeps events that share a time in document order.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimEventDef& a, const AnimEventDef& b) {
                         return a.normalizedTime < b.normalizedTime;
                     });
    for (auto t : n.children("transition")) s.transitions.push_back(ParseTransition(t, params, w));
    return s;
}

// Call it only when the layer holds all its states, so that a transition can point to a state
// further down. The indices refer to `layer.states`, whose order must not change afterwards.
void ResolveTargets(std::vector<AnimTransitionDef>& list, const AnimLayerDef& layer,
                    const std::string& where) {
    for (auto& t : list) {
        t.toIndex = layer.FindState(t.to);
        if (t.toIndex < 0)
            throw ParseFault{where + ": transition to unknown state \"" + t.to + "\""};
    }
}

// Reads parameters, then layers, then motions, whatever their order in the document: conditions
// look up parameters, and motions are checked against layers and states. The first fault abandons
// the whole controller, so a partly filled one is not returned.
std::shared_ptr<AnimatorController> ParseDocument(const pugi::xml_node& root,
                                                  std::string_view source) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->source = std::string(source);
    ctl->name = root.attribute("name").value();
    std::string where(source);
    for (auto list : root.children("parameters")) {
        for (auto p : list.children()) {
            // Text between the elements can appear as a child node too; only elements declare
            // parameters.
            if (p.type() != pugi::node_element) continue;
            AnimParamDef def;
            def.name = RequiredName(p, where + " parameter");
            std::string kind = p.name();
            std::string pw = where + " parameter " + def.name;
            if (kind == "float")
                def.type = AnimParamType::Float;
            else if (kind == "int")
                def.type = AnimParamType::Int;
            else if (kind == "bool")
                def.type = AnimParamType::Bool;
            else if (kind == "trigger")
                def.type = AnimParamType::Trigger;
            else
                throw ParseFault{pw + ": unknown kind <" + kind + ">"};
            // Stores every type in one float: a bool as 0 or 1, an int as its number. Triggers do
            // not read "value" and start at 0.
            if (def.type == AnimParamType::Bool)
                def.value = BoolAttr(p, "value", false, pw) ? 1.0f : 0.0f;
            else if (def.type != AnimParamType::Trigger)
                def.value = FloatAttr(p, "value", 0.0f, pw);
            if (FindParam(ctl->parameters, def.name)) throw ParseFault{pw + ": declared twice"};
            ctl->parameters.push_back(std::move(def));
        }
    }
    for (auto l : root.children("layer")) {
        AnimLayerDef layer;
        layer.name = RequiredName(l, where + " layer");
        std::string lw = where + " layer " + layer.name;
        if (ctl->FindLayer(layer.name) >= 0) throw ParseFault{lw + ": declared twice"};
        layer.weight = FloatAttr(l, "weight", 1.0f, lw);
        layer.mask = l.attribute("mask").value();
        for (auto s : l.children("state")) {
            AnimStateDef st = ParseState(s, ctl->parameters, lw);
            if (layer.FindState(st.name) >= 0)
                throw ParseFault{lw + " state " + st.name + ": declared twice"};
            layer.states.push_back(std::move(st));
        }
        if (layer.states.empty()) throw ParseFault{lw + ": has no states"};
        for (auto a : l.children("any"))
            layer.anyState.push_back(ParseTransition(a, ctl->parameters, lw));
        // Without a "default" attribute defaultState stays 0, the first state. That index is valid
        // because a layer without states was refused above.
        std::string def = l.attribute("default").value();
        if (!def.empty()) {
            layer.defaultState = layer.FindState(def);
            if (layer.defaultState < 0)
                throw ParseFault{lw + ": unknown default state \"" + def + "\""};
        }
        // Both lists wait until here, when every state of the layer is known.
        ResolveTargets(layer.anyState, layer, lw);
        for (auto& st : layer.states)
            ResolveTargets(st.transitions, layer, lw + " state " + st.name);
        ctl->layers.push_back(std::move(layer));
    }
    if (ctl->layers.empty()) throw ParseFault{where + ": has no layers"};
    for (auto list : root.children("motions")) {
        for (auto m : list.children("motion")) {
            MotionDef def;
            def.name = RequiredName(m, where + " motion");
            std::string mw = where + " motion " + def.name;
            def.kind = m.attribute("kind").value();
            if (def.kind != "walkrun" && def.kind != "shot" && def.kind != "state")
                throw ParseFault{mw + ": kind must be walkrun, shot or state"};
            def.layer = static_cast<int>(FloatAttr(m, "layer", 0.0f, mw));
            if (def.layer < 0 || def.layer >= static_cast<int>(ctl->layers.size()))
                throw ParseFault{mw + ": no such layer"};
            def.priority = static_cast<int>(FloatAttr(m, "priority", 0.0f, mw));
            def.pivot = BoolAttr(m, "pivot", false, mw);
            def.phase = static_cast<int>(FloatAttr(m, "phase", -1.0f, mw));
            def.state = m.attribute("state").value();
            // Only the "state" kind names its state here. The state for a shot is looked up by
            // phase when the motion starts.
            if (def.kind == "state" && ctl->layers[def.layer].FindState(def.state) < 0)
                throw ParseFault{mw + ": unknown state \"" + def.state + "\""};
            ctl->motions.push_back(std::move(def));
        }
    }
    return ctl;
}

// Obtained through Engine::Service. The transparent comparator lets Load search with a string_view
// without building a string.
struct ControllerCache {
    // A null value records a path that failed to load.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byPath;
};

}  // namespace

// Handles three kinds of failure alike, with null and an optional message: malformed XML, a wrong
// root element and a ParseFault. The document is local, which works because the definitions keep
// their own copies of all strings.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view xml,
                                                                    std::string_view source,
                                                                    std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        if (error)
            *error = std::string(source) + ": XML error at " +
                     LineColumn(xml, static_cast<std::size_t>(r.offset)) + ": " + r.description();
        return nullptr;
    }
    pugi::xml_node root = doc.child("controller");
    if (!root) {
        if (error) *error = std::string(source) + ": root element must be <controller>";
        return nullptr;
    }
    try {
        return ParseDocument(root, source);
    } catch (const ParseFault& f) {
        if (error) *error = f.what;
        return nullptr;
    }
}

// The key is the path exactly as given, so the same resource asked for under two spellings is
// parsed and stored twice.
std::shared_ptr<const AnimatorController> AnimatorController::Load(Engine& engine,
                                                                   std::string_view path) {
    auto& cache = engine.Service<ControllerCache>();
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second;
    std::shared_ptr<const AnimatorController> ctl;
    if (auto text = engine.resources.LoadText(path)) {
        std::string error;
        ctl = Parse(*text, path, &error);
        if (!ctl) Log::Error("animation controller " + error);
    } else {
        Log::Error("animation controller " + std::string(path) + ": file not found");
    }
    // Failures are stored as well: a later Load of the same path returns null without reading or
    // logging again.
    cache.byPath.emplace(std::string(path), ctl);
    return ctl;
}

}  // namespace sk
