/*
 * Looks up registered script hooks by name and lists the names of calls and values. The four
 * finders share one map lookup and return null for an unknown name.
 */
#include "engine/automation/Automation.h"

namespace sk {

template <class M>
static const typename M::mapped_type* FindIn(const M& m, const std::string& key) {
    // The pointer refers into the map itself: registering other names leaves it valid, and
    // registering the same name replaces what it points to.
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

const Automation::Operation* Automation::FindCall(const std::string& n) const {
    return FindIn(calls_, n);
}
const Automation::Verb* Automation::FindVerb(const std::string& v) const {
    return FindIn(verbs_, v);
}
const Automation::Dump* Automation::FindDump(const std::string& w) const {
    return FindIn(dumps_, w);
}
const Automation::Value* Automation::FindValue(const std::string& n) const {
    return FindIn(values_, n);
}

std::vector<std::string> Automation::CallNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : calls_) out.push_back(k);
    return out;
}

std::vector<std::string> Automation::ValueNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

}  // namespace sk
