/*
 * Drives coroutine sequences from their start to the release of their frames. An awaitable writes
 * what it waits for into the promise of the suspending sequence; Tick goes down from each root to
 * the innermost awaited sequence, tests that wait and resumes it once it is over. Stopping marks
 * an entry, and Sweep removes it and destroys its frame. Calls made from inside a sequence see
 * depth_ above zero and leave the sweep to the outermost call, because a sequence may stop itself
 * and its frame must outlive the running code.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace sk {

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
}

TaskHandle Scheduler::Start(Task task, Component* owner) {
    if (!task.valid()) return {};
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Warn("sequence not started: its component is not active");
        return {};
    }
    Task::Handle h = task.release();
    // Has to be set before the first resume, as the awaitables read the clock through it and
    // nested sequences copy it.
    h.promise().engine = &engine_;
    std::uint64_t id = nextId_++;
    // The separate flag is needed because an empty Ref cannot tell a sequence without an owner
    // from one whose owner is gone.
    entries_.push_back(Entry{id, h, Ref<Component>(owner), owner != nullptr});
    // Run at once up to the first wait, as a sequence that sets things up before waiting
    // must have done so by the time StartCoroutine returns.
    Resume(entries_.back());
    if (depth_ == 0) Sweep();
    return TaskHandle(&engine_, id);
}

void Scheduler::Stop(std::uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) e.cancelled = true;
    if (depth_ == 0) Sweep();
}

void Scheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e.owned && e.owner.get() == owner) e.cancelled = true;
    if (depth_ == 0) Sweep();
}

bool Scheduler::Running(std::uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return !e.cancelled && !e.root.promise().done;
    // Ids are not reused and finished entries are removed, so an id that is not found belongs to
    // an ended sequence.
    return false;
}

bool Scheduler::Due(const TaskWait& w) const {
    switch (w.kind) {
        case TaskWait::None:
            return true;
        case TaskWait::GameTime:
            // The tolerance absorbs rounding: ten additions of 0.1 in double give
            // 0.9999999999999999, which still counts as reaching 1.0.
            return engine_.time.time >= w.until - 1e-9;
        case TaskWait::RealTime:
            return engine_.time.unscaledTime >= w.until - 1e-9;
        case TaskWait::Frame:
            return engine_.time.frameCount >= w.frame;
        case TaskWait::Predicate:
            return !w.pred || w.pred();
    }
    return true;
}

void Scheduler::Resume(Entry& e) {
    // Entries may move while the sequence runs (it may start others): work on copies.
    Task::Handle leaf = e.root;
    while (leaf.promise().child && !leaf.promise().child.done()) leaf = leaf.promise().child;
    ++depth_;
    leaf.promise().wait = {};
    leaf.resume();
#if !SK_TASK_SYMMETRIC_TRANSFER
    // A nested sequence that ended hands back to the one awaiting it, in the same frame.
    while (leaf.done() && leaf.promise().continuation) {
        // The continuation is stored without its promise type. Rebuilding the handle from its
        // address gives the loop access to that promise, so a chain of sequences that end one
        // after another unwinds in one go.
        leaf = Task::Handle::from_address(leaf.promise().continuation.address());
        leaf.resume();
    }
#endif
    --depth_;
}

void Scheduler::Tick() {
    // Sequences started during this pass wait for the next one.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = &entries_[i];
        if (e->cancelled || e->root.promise().done) continue;
        if (e->owned) {
            Component* owner = e->owner.get();
            if (!owner || owner->destroying() || !owner->gameObject().activeInHierarchy()) {
                e->cancelled = true;
                continue;
            }
        }
        Task::Handle leaf = e->root;
        while (leaf.promise().child && !leaf.promise().child.done()) leaf = leaf.promise().child;
        if (!Due(leaf.promise().wait)) continue;
        std::uint64_t id = e->id;
        Resume(*e);
        (void)id;
    }
    Sweep();
}

void Scheduler::Sweep() {
    auto dead = [](const Entry& e) { return e.cancelled || e.root.promise().done; };
    std::vector<Task::Handle> toFree;
    for (auto& e : entries_)
        if (dead(e)) toFree.push_back(e.root);
    if (toFree.empty()) return;
    // Entries go before their frames are destroyed, so a destructor that calls back into the
    // scheduler finds none with a freed handle.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
    // Freed outside every sequence: destroying a frame may destroy the frames it awaits.
    for (auto h : toFree) h.destroy();
}

// ---- awaitables

static Engine& EngineOf(Task::Handle h) {
    Engine* e = h.promise().engine;
    return e ? *e : *Engine::Current();
}

void Seconds::await_suspend(Task::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = TaskWait::GameTime;
    // Stored as an absolute moment: a wait of 2 begun at time 10 is over once the clock reads 12.
    w.until = EngineOf(h).time.time + duration;
}

void RealSeconds::await_suspend(Task::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = TaskWait::RealTime;
    w.until = EngineOf(h).time.unscaledTime + duration;
}

void NextFrame::await_suspend(Task::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = TaskWait::Frame;
    w.frame = EngineOf(h).time.frameCount + 1;
}

void SetPredicateWait(Task::Handle h, std::function<bool()> pred) {
    auto& w = h.promise().wait;
    w = {};
    w.kind = TaskWait::Predicate;
    w.pred = std::move(pred);
}

void WaitFor::await_suspend(Task::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = TaskWait::Predicate;
    // Copied because the awaitable is a temporary, whereas the predicate is tested on later ticks.
    TaskHandle o = other;
    w.pred = [o] { return !o.running(); };
}

void Task::promise_type::unhandled_exception() {
    // The exception goes no further, so the sequence reaches its final suspend, is marked done and
    // gets swept. A sequence awaiting it continues as after a normal end.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Log::Error(std::string("sequence ended by an exception: ") + ex.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown exception");
    }
}

bool TaskHandle::running() const {
    return engine_ && id_ && engine_->scheduler().Running(id_);
}

void TaskHandle::Stop() {
    if (engine_ && id_) engine_->scheduler().Stop(id_);
}

}  // namespace sk
