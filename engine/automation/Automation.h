// What scripts can reach inside the running game. The game registers its operations
// ("CommonScript.ResetPrefs"), extra script verbs ("autoplay", "match") and dumps; the UI
// registers how to find a tap target on screen and how to read a label.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class Engine;
class GameObject;

class Automation {
public:
    using Args = std::vector<std::string>;
    // Returns an empty string on success, otherwise what went wrong.
    using Operation = std::function<std::string(Engine&, const Args&)>;
    // A script verb of the game's own; may ask the runner to wait by returning frames > 0.
    struct VerbResult {
        std::string error;
        int waitFrames = 0;
    };
    using Verb = std::function<VerbResult(Engine&, const Args&)>;
    using Dump = std::function<std::string(Engine&)>;
    // A named value scripts can test with `expect state NAME == VALUE`.
    using Value = std::function<std::optional<std::string>(Engine&)>;

    void RegisterCall(const std::string& name, Operation op) { calls_[name] = std::move(op); }
    void RegisterVerb(const std::string& verb, Verb v) { verbs_[verb] = std::move(v); }
    void RegisterDump(const std::string& what, Dump d) { dumps_[what] = std::move(d); }
    void RegisterValue(const std::string& name, Value v) { values_[name] = std::move(v); }

    const Operation* FindCall(const std::string& name) const;
    const Verb* FindVerb(const std::string& verb) const;
    const Dump* FindDump(const std::string& what) const;
    const Value* FindValue(const std::string& name) const;
    std::vector<std::string> CallNames() const;
    std::vector<std::string> ValueNames() const;

    // Screen point (pixels, origin bottom-left) of a tap target given by object path or
    // visible label text; set by the UI.
    std::function<std::optional<glm::vec2>(Engine&, const std::string&)> locate;
    // Visible text of a label on the object; set by the UI.
    std::function<std::optional<std::string>(Engine&, GameObject&)> readText;

private:
    std::map<std::string, Operation> calls_;
    std::map<std::string, Verb> verbs_;
    std::map<std::string, Dump> dumps_;
    std::map<std::string, Value> values_;
};

}  // namespace sk
