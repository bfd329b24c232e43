// Timed sequences as C++20 coroutines. A Task is started on a component (or on the engine)
// and resumed once per frame when its wait is over. Every wait names its clock:
//   co_await Seconds(2.0f);      game time: stretched by slow motion, stopped at time scale 0
//   co_await RealSeconds(0.3f);  real time: UI fades, the coin spin
//   co_await NextFrame();        exactly one frame
//   co_await Until(pred);        until pred() is true, checked once per frame (see Until)
//   co_await OtherSequence();    runs the other sequence to its end
// Write sequences as member or free functions taking parameters by value: a capturing
// lambda used as a coroutine leaves its captures behind on the caller's stack.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/CoroutineCompat.h"

namespace sk {

class Engine;

struct TaskWait {
    enum Kind { None, GameTime, RealTime, Frame, Predicate };
    Kind kind = None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::function<bool()> pred;
};

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
#if SK_TASK_SYMMETRIC_TRANSFER
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            p.done = true;
            if (p.continuation) return p.continuation;
            return std::noop_coroutine();
        }
#else
        // The scheduler resumes the awaiting sequence (Scheduler::Resume).
        void await_suspend(Handle h) noexcept {
            h.promise().done = true;
        }
#endif
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskWait wait;
        Handle child;                          // the sequence this one awaits, while it runs
        std::coroutine_handle<> continuation;  // the sequence awaiting this one
        Engine* engine = nullptr;
        bool done = false;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a Task runs it as a nested step of the awaiting sequence.
    struct Awaiter {
        Handle child;
        Handle parent{};
        bool await_ready() const noexcept { return !child || child.done(); }
#if SK_TASK_SYMMETRIC_TRANSFER
        std::coroutine_handle<> await_suspend(Handle p) noexcept {
            Link(p);
            return child;
        }
#else
        // Runs the child up to its first wait as a plain call; the parent goes on at once
        // when the child has already ended.
        bool await_suspend(Handle p) noexcept {
            Link(p);
            child.resume();
            return !child.done();
        }
#endif
        void Link(Handle p) noexcept {
            parent = p;
            child.promise().continuation = p;
            child.promise().engine = p.promise().engine;
            p.promise().child = child;
            p.promise().wait = {};
        }
        // The child's frame dies with the awaited temporary right after this.
        void await_resume() noexcept {
            if (parent) parent.promise().child = {};
        }
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool valid() const {
        return static_cast<bool>(handle_);
    }
    Handle release() {
        return std::exchange(handle_, {});
    }

    Awaiter operator co_await() && noexcept;

private:
    Handle handle_;
};

// Identifies a started sequence; safe to keep after the sequence ended.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(Engine* engine, std::uint64_t id) : engine_(engine), id_(id) {}
    bool running() const;
    void Stop();
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return running(); }

private:
    Engine* engine_ = nullptr;
    std::uint64_t id_ = 0;
};

// Awaitables.
struct Seconds {
    double duration;
    explicit Seconds(double d) : duration(d) {}
    bool await_ready() const noexcept { return duration <= 0.0; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    double duration;
    explicit RealSeconds(double d) : duration(d) {}
    bool await_ready() const noexcept { return duration <= 0.0; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ 12 destroys a temporary awaitable in a co_await expression twice, together with the
// closure it was built from: a predicate owning anything (a shared_ptr, a string) would be
// released twice. So predicates may hold only trivially destructible captures: this,
// pointers, numbers. Keep owned things in locals of the sequence and capture their address.
void SetPredicateWait(Task::Handle h, std::function<bool()> pred);

template <class F>
struct Until {
    static_assert(std::is_trivially_destructible_v<F>,
                  "Until: capture only this, pointers or plain values (see above)");
    F pred;
    explicit Until(F p) : pred(p) {}
    bool await_ready() { return pred(); }
    void await_suspend(Task::Handle h) { SetPredicateWait(h, std::function<bool()>(pred)); }
    void await_resume() const noexcept {}
};
template <class F>
Until(F) -> Until<F>;

// Waits until another started sequence has ended.
struct WaitFor {
    TaskHandle other;
    explicit WaitFor(TaskHandle h) : other(h) {}
    bool await_ready() const { return !other.running(); }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

inline Task::Awaiter Task::operator co_await() && noexcept {
    return Awaiter{handle_};
}

}  // namespace sk
