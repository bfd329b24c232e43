// The one place where a layout's strings meet code: a table per behaviour class naming the
// fields its layout's ids fill and the operations its onClick attributes call.
//
//   const ScreenBinding<QuickPlay> QuickPlay::kBinding{
//       Field("txtTitle", &QuickPlay::txtTitle),        // Ref<Label>: the element's Label
//       Field("surfaces", &QuickPlay::surfaces),        // vector: ids surfaces[0], [1] …
//       Op("StartQuickGame", &QuickPlay::StartQuickGame),
//       Op("SetSurface", &QuickPlay::SetSurface),       // void(int): arg="N" or the part's index
//       Op("BackClicked", &QuickPlay::menu, &MenuController::BackClicked),  // through a getter
//   };
//
// A field of component type C takes the element's own C, else the first C below it (a
// counter's Label, a switch's ButtonToggle); Ref<GameObject> takes the element. Binding checks
// both ways: every id of the layout is a field of the table and every field not marked
// Optional() has its id; every onClick names an operation. Faults name file and line.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace sk {

namespace binding_detail {

// "Label" for sk::Label: the name a fault shows.
template <class C>
std::string TypeName() {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(C).name(), nullptr, nullptr, &status);
    std::string s = d && status == 0 ? d : typeid(C).name();
    std::free(d);
    // The class's own name, without its namespaces.
    if (s.find('<') == std::string::npos)
        if (const auto colons = s.rfind("::"); colons != std::string::npos)
            s = s.substr(colons + 2);
    return s;
}

template <class C>
C* Find(GameObject& g) {
    if constexpr (std::is_same_v<C, GameObject>) {
        return &g;
    } else {
        if (C* c = g.GetComponent<C>()) return c;
        return g.GetComponentInChildren<C>(true);
    }
}

// What a member can hold: Ref<C>, C*, or a vector of either.
template <class M>
struct Slot;
template <class C>
struct Slot<Ref<C>> {
    using Type = C;
    static constexpr bool list = false;
    static void Set(Ref<C>& m, C* v, int) { m = v; }
};
template <class C>
struct Slot<C*> {
    using Type = C;
    static constexpr bool list = false;
    static void Set(C*& m, C* v, int) { m = v; }
};
template <class E>
struct Slot<std::vector<E>> {
    using Type = typename Slot<E>::Type;
    static constexpr bool list = true;
    static void Set(std::vector<E>& m, Type* v, int index) {
        if (index < 0) return;
        if (m.size() <= static_cast<std::size_t>(index))
            m.resize(static_cast<std::size_t>(index) + 1);
        Slot<E>::Set(m[static_cast<std::size_t>(index)], v, 0);
    }
};

}  // namespace binding_detail

template <class T>
struct BindingEntry {
    enum class Kind { Field, Op } kind = Kind::Field;
    std::string name;
    bool optional = false;
    bool list = false;  // a field filled by name[0], name[1] …
    std::string need;   // what the field needs, for faults
    // Field: finds what the member needs on the object; with a target, stores it there.
    std::function<bool(T* target, GameObject& object, int index)> field;
    // Op: attaches the operation to the button (target may be none: only checks).
    bool takesArg = false;
    std::function<void(T& target, Button& button, int arg)> op;

    BindingEntry Optional() const {
        BindingEntry e = *this;
        e.optional = true;
        return e;
    }
};

template <class T, class M>
BindingEntry<T> Field(const char* id, M T::*member) {
    using S = binding_detail::Slot<M>;
    using C = typename S::Type;
    BindingEntry<T> e;
    e.kind = BindingEntry<T>::Kind::Field;
    e.name = id;
    e.list = S::list;
    e.need = "a " + binding_detail::TypeName<C>();
    e.field = [member](T* target, GameObject& object, int index) {
        C* found = binding_detail::Find<C>(object);
        if (!found) return false;
        if (target) S::Set(target->*member, found, index);
        return true;
    };
    return e;
}

template <class T>
BindingEntry<T> Op(const char* name, void (T::*method)()) {
    BindingEntry<T> e;
    e.kind = BindingEntry<T>::Kind::Op;
    e.name = name;
    e.op = [method](T& target, Button& button, int) {
        Ref<T> ref(&target);
        button.onClick.AddListener([ref, method] {
            if (T* t = ref.get()) (t->*method)();
        });
    };
    return e;
}

template <class T>
BindingEntry<T> Op(const char* name, void (T::*method)(int)) {
    BindingEntry<T> e;
    e.kind = BindingEntry<T>::Kind::Op;
    e.name = name;
    e.takesArg = true;
    e.op = [method](T& target, Button& button, int arg) {
        Ref<T> ref(&target);
        button.onClick.AddListener([ref, method, arg] {
            if (T* t = ref.get()) (t->*method)(arg);
        });
    };
    return e;
}

// An operation of another object the screen reaches through a getter (the match, the menu
// root), looked up at the click, so it may come and go.
template <class T, class U>
BindingEntry<T> Op(const char* name, U* (T::*via)() const, void (U::*method)()) {
    BindingEntry<T> e;
    e.kind = BindingEntry<T>::Kind::Op;
    e.name = name;
    e.op = [via, method](T& target, Button& button, int) {
        Ref<T> ref(&target);
        button.onClick.AddListener([ref, via, method] {
            if (T* t = ref.get())
                if (U* u = (t->*via)()) (u->*method)();
        });
    };
    return e;
}

template <class T>
class ScreenBinding {
public:
    ScreenBinding(std::initializer_list<BindingEntry<T>> entries) : entries_(entries) {}

    // Checks the scope of a build against the table and, with a target, fills its fields and
    // attaches its operations. className names the class in faults.
    void Bind(T* target, const LayoutResult& result, int scope, const std::string& className,
              std::vector<LayoutFault>& faults) const {
        const LayoutScope& s = result.scopes.at(static_cast<std::size_t>(scope));
        std::vector<bool> seen(entries_.size(), false);
        for (const LayoutId& id : s.ids) {
            int index = -1;
            const BindingEntry<T>* e = FindField(id.id, index);
            if (!e) {
                faults.push_back(
                    {id.file, id.line, "id", "\"" + id.id + "\" is not a field of " + className});
                continue;
            }
            seen[static_cast<std::size_t>(e - entries_.data())] = true;
            if (!e->field(target, *id.object, index))
                faults.push_back(
                    {id.file, id.line, "id",
                     className + "::" + e->name + " needs " + e->need + ", the element has none"});
        }
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            const BindingEntry<T>& e = entries_[k];
            if (e.kind == BindingEntry<T>::Kind::Field && !seen[k] && !e.optional)
                faults.push_back({s.file, s.line, "id",
                                  className + " needs an element with id \"" + e.name +
                                      (e.list ? "[0]" : "") + "\""});
        }
        for (const LayoutClick& c : s.clicks) {
            const BindingEntry<T>* e = FindOp(c.op);
            if (!e) {
                faults.push_back({c.file, c.line, "onClick",
                                  "\"" + c.op + "\" is not an operation of " + className});
                continue;
            }
            if (e->takesArg && c.arg < 0) {
                faults.push_back(
                    {c.file, c.line, "onClick", "\"" + c.op + "\" takes a number: give arg=\"N\""});
                continue;
            }
            if (target && c.button) e->op(*target, *c.button, c.arg);
        }
    }

    const std::vector<BindingEntry<T>>& entries() const { return entries_; }

private:
    const BindingEntry<T>* FindField(const std::string& id, int& index) const {
        for (const auto& e : entries_)
            if (e.kind == BindingEntry<T>::Kind::Field && !e.list && e.name == id) return &e;
        // "name[3]" fills entry 3 of a list field.
        const auto open = id.rfind('[');
        if (open == std::string::npos || id.back() != ']') return nullptr;
        const std::string base = id.substr(0, open);
        const std::string digits = id.substr(open + 1, id.size() - open - 2);
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return nullptr;
        for (const auto& e : entries_)
            if (e.kind == BindingEntry<T>::Kind::Field && e.list && e.name == base) {
                index = std::stoi(digits);
                return &e;
            }
        return nullptr;
    }
    const BindingEntry<T>* FindOp(const std::string& name) const {
        for (const auto& e : entries_)
            if (e.kind == BindingEntry<T>::Kind::Op && e.name == name) return &e;
        return nullptr;
    }

    std::vector<BindingEntry<T>> entries_;
};

}  // namespace sk
