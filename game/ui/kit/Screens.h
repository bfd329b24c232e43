// Screens built from layout files and bound to their behaviour class in one call:
//
//   QuickPlay& q = LoadScreen<QuickPlay>(engine, canvas, "ui/menu/QuickPlay.xml");
//
// adds the component on the layout's root, builds, binds T::kBinding (fields filled, buttons
// wired) and only then lets the new objects hear Awake and OnEnable. A class is made known to
// layouts (behaviour="QuickPlay", which the validator binds without knowing each screen) by
// one line in its own .cpp:
//
//   const ScreenClass<QuickPlay> kQuickPlayClass{"QuickPlay"};
//
// A class that is not made by its layout (the match root, which a panel's buttons call) is
// registered with ScreenClass<T>{"Name", ScreenAttach::Existing} and bound with BindScreen.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/KitLayout.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

enum class ScreenAttach { New, Existing };

struct ScreenClassInfo {
    std::string name;
    ScreenAttach attach = ScreenAttach::New;
    // Checks a scope against the class's table; with attach, adds the class on the scope's
    // root and binds it.
    std::function<void(const LayoutResult&, int scope, bool attach,
                       std::vector<LayoutFault>& faults)>
        bind;
};

class ScreenClasses {
public:
    static ScreenClasses& All();
    void Add(ScreenClassInfo info);
    const ScreenClassInfo* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ScreenClassInfo> classes_;
};

template <class T>
struct ScreenClass {
    explicit ScreenClass(const char* name, ScreenAttach attach = ScreenAttach::New) {
        ScreenClassInfo info;
        info.name = name;
        info.attach = attach;
        std::string n = name;
        info.bind = [n](const LayoutResult& r, int scope, bool attachNow,
                        std::vector<LayoutFault>& faults) {
            T* target = nullptr;
            if (attachNow) {
                GameObject* root = r.scopes[static_cast<std::size_t>(scope)].root;
                target = root->GetComponent<T>();
                if (!target) target = &root->AddComponent<T>();
            }
            T::kBinding.Bind(target, r, scope, n, faults);
        };
        ScreenClasses::All().Add(std::move(info));
    }
};

// Binds the parts inside a build that name a behaviour of their own (scopes after the first):
// each gets its class added on its root and bound. Unknown classes are faults.
void BindParts(const LayoutResult& result, std::vector<LayoutFault>& faults);
// Writes each fault to the log as "layout: file:line: attribute: what".
void LogFaults(const std::vector<LayoutFault>& faults);
// The short name of a layout path ("ui/menu/QuickPlay.xml" → "QuickPlay").
std::string LayoutStem(const std::string& path);

// Binds target to the first scope of a build (an instance the layout did not make).
template <class T>
void BindScreen(T& target, const LayoutResult& result, std::vector<LayoutFault>& faults,
                const std::string& className) {
    if (result.scopes.empty()) return;
    T::kBinding.Bind(&target, result, 0, className, faults);
    BindParts(result, faults);
}

// Builds a layout under parent for an existing target and binds it. Returns the root (an
// empty stretched object named after the file when the file cannot be built).
template <class T>
GameObject& LoadScreenFor(T& target, GameObject& parent, const std::string& path,
                          std::vector<LayoutFault>* faultsOut = nullptr) {
    Engine& engine = parent.engine();
    GameObject* root = nullptr;
    engine.Build(
        [&](Engine& e, GameObject* p) -> GameObject& {
            LayoutResult r = LoadKitLayout(e, *p, path);
            std::vector<LayoutFault> faults = r.faults;
            if (r.root) {
                BindScreen(target, r, faults, binding_detail::TypeName<T>());
                root = r.root;
            } else {
                root = &e.CreateObject(LayoutStem(path), p);
                root->AddComponent<RectTransform>().Stretch();
            }
            LogFaults(faults);
            if (faultsOut) *faultsOut = std::move(faults);
            return *root;
        },
        &parent);
    return *root;
}

// Builds a screen's layout under parent, adds T on its root and binds it. A file that cannot
// be built gives an empty screen (T on an empty stretched object) and log lines.
template <class T>
T& LoadScreen(Engine& engine, GameObject& parent, const LayoutDocument& document,
              std::vector<LayoutFault>* faultsOut = nullptr) {
    T* screen = nullptr;
    engine.Build(
        [&](Engine& e, GameObject* p) -> GameObject& {
            InstallKit(e);
            LayoutResult r = BuildLayout(e, *p, document);
            std::vector<LayoutFault> faults = r.faults;
            GameObject* root = r.root;
            if (!root) {
                root = &e.CreateObject(LayoutStem(document.path), p);
                root->AddComponent<RectTransform>().Stretch();
            }
            screen = &root->AddComponent<T>();
            if (r.root) BindScreen(*screen, r, faults, binding_detail::TypeName<T>());
            LogFaults(faults);
            if (faultsOut) *faultsOut = std::move(faults);
            return *root;
        },
        &parent);
    return *screen;
}

template <class T>
T& LoadScreen(Engine& engine, GameObject& parent, const std::string& path,
              std::vector<LayoutFault>* faultsOut = nullptr) {
    InstallKit(engine);
    auto doc = LayoutRegistry::Of(engine).Document(engine, path);
    return LoadScreen<T>(engine, parent, *doc, faultsOut);
}

// What the validator does to one layout file: builds it under parent with the kit and binds
// every scope that names a behaviour through the registered classes (adding New classes, so
// a screen is instanced alone). Returns every fault; texts come back in keys.
std::vector<LayoutFault> CheckLayout(Engine& engine, GameObject& parent, const std::string& path,
                                     std::vector<LayoutText>* keys = nullptr);

}  // namespace sk
