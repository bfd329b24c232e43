// A typed click binding: On(target, &T::Op) calls target's operation when clicked, and
// nothing once the target is gone.
#pragma once

#include <functional>

#include "engine/core/Object.h"

namespace sk {

template <class T>
std::function<void()> On(T& target, void (T::*op)()) {
    Ref<T> ref(&target);
    return [ref, op] {
        if (T* t = ref.get()) (t->*op)();
    };
}

template <class T>
std::function<void()> On(const Ref<T>& target, void (T::*op)()) {
    return [target, op] {
        if (T* t = target.get()) (t->*op)();
    };
}

template <class T>
std::function<void()> On(T& target, void (T::*op)(int), int arg) {
    Ref<T> ref(&target);
    return [ref, op, arg] {
        if (T* t = ref.get()) (t->*op)(arg);
    };
}

}  // namespace sk
