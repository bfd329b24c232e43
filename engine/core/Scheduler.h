// Runs the timed sequences: resumes each one whose wait is over, once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace sk {

class Component;
class Engine;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    // owner may be null: the sequence then belongs to the engine and ends only by Stop.
    TaskHandle Start(Task task, Component* owner);
    void Stop(std::uint64_t id);
    void StopOwnedBy(const Component* owner);
    bool Running(std::uint64_t id) const;
    // One pass: resume what is due, then free what ended or was stopped.
    void Tick();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Task::Handle root;
        Ref<Component> owner;
        bool owned;
        bool cancelled = false;
    };
    bool Due(const TaskWait& w) const;
    void Resume(Entry& e);
    void Sweep();

    Engine& engine_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace sk
