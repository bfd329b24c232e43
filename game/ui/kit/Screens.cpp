/*
 * Keeps a registry of screen classes by name and uses it to bind the scopes of a built layout to
 * components. Registration objects fill the registry, BindParts walks the scopes after the first,
 * and CheckLayout builds a file, binds scope 0 itself and hands the rest to BindParts. Problems go
 * into a fault list passed along by reference, so an unknown class in one scope does not keep the
 * next from being bound.
 */
#include "game/ui/kit/Screens.h"

#include "engine/services/Log.h"

namespace sk {

// The function-local static is built on first use, so registrations made during static
// initialisation work whichever .cpp is initialised first.
ScreenClasses& ScreenClasses::All() {
    static ScreenClasses all;
    return all;
}

// Adding a name again replaces the earlier entry.
void ScreenClasses::Add(ScreenClassInfo info) {
    std::string name = info.name;
    classes_[name] = std::move(info);
}

const ScreenClassInfo* ScreenClasses::Find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ScreenClasses::Names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : classes_) out.push_back(k);
    return out;
}

void BindParts(const LayoutResult& result, std::vector<LayoutFault>& faults) {
    for (std::size_t k = 1; k < result.scopes.size(); ++k) {
        const LayoutScope& s = result.scopes[k];
        if (s.behaviour.empty()) continue;
        const ScreenClassInfo* info = ScreenClasses::All().Find(s.behaviour);
        if (!info) {
            faults.push_back(
                {s.file, s.line, "behaviour", "no screen class \"" + s.behaviour + "\""});
            continue;
        }
        // An Existing class gets attach = false: no component is added and its table is run
        // against a null target.
        info->bind(result, static_cast<int>(k), info->attach == ScreenAttach::New, faults);
    }
}

void LogFaults(const std::vector<LayoutFault>& faults) {
    for (const auto& f : faults) Log::Error("layout: " + f.ToString());
}

// Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is kept up
// to its first dot.
std::string LayoutStem(const std::string& path) {
    std::string s = path.substr(path.find_last_of('/') + 1);
    return s.substr(0, s.find('.'));
}

std::vector<LayoutFault> CheckLayout(Engine& engine, GameObject& parent, const std::string& path,
                                     std::vector<LayoutText>* keys) {
    std::vector<LayoutFault> faults;
    engine.Build(
        [&](Engine& e, GameObject* p) -> GameObject& {
            LayoutResult r = LoadKitLayout(e, *p, path);
            faults = r.faults;
            if (keys) *keys = r.texts;
            if (!r.root) {
                GameObject& empty = e.CreateObject(LayoutStem(path), p);
                return empty;
            }
            const LayoutScope& first = r.scopes[0];
            if (first.behaviour.empty()) {
                for (const auto& c : first.clicks)
                    faults.push_back({c.file, c.line, "onClick",
                                      "\"" + c.op +
                                          "\" has no behaviour to call: name one on the "
                                          "layout's root (behaviour=\"…\")"});
            } else if (const ScreenClassInfo* info = ScreenClasses::All().Find(first.behaviour)) {
                info->bind(r, 0, info->attach == ScreenAttach::New, faults);
            } else {
                faults.push_back({first.file, first.line, "behaviour",
                                  "no screen class \"" + first.behaviour + "\""});
            }
            BindParts(r, faults);
            return *r.root;
        },
        &parent);
    return faults;
}

}  // namespace sk
