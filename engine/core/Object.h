// Base of everything in a scene, and the weak handle that reads as none once it is gone.
#pragma once

#include <memory>
#include <type_traits>

namespace sk {

class Object {
public:
    Object() : self_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *self_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroy was called; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }

private:
    template <class T>
    friend class Ref;
    friend class Engine;
    friend class GameObject;
    friend class Component;
    std::shared_ptr<Object*> self_;
    bool destroying_ = false;
};

// A weak handle: never dangles. Reads as none once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) token_ = static_cast<const Object*>(target)->self_;
        ptr_ = target;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

    // The token lives exactly as long as its object (the object owns the only strong
    // reference), so a token that has not expired means a live target: no lock needed.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<Object*> token_;
    T* ptr_ = nullptr;
};

}  // namespace sk
