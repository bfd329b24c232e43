// A list of callbacks, e.g. a button's onClick. Listeners are called in the order added;
// one may remove listeners (even itself) while the event is being invoked.
#pragma once

#include <functional>
#include <vector>

namespace sk {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener l) {
        listeners_.push_back({++lastId_, std::move(l)});
        return lastId_;
    }
    void RemoveListener(int id) {
        // Outside an invocation the entry goes at once, so short-lived listeners of a
        // long-lived event do not pile up.
        if (invoking_ == 0) {
            std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
            return;
        }
        for (auto& e : listeners_)
            if (e.id == id) e.fn = nullptr;
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e.fn = nullptr;
    }
    void Invoke(Args... args) {
        ++invoking_;
        std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i)
            if (listeners_[i].fn) {
                Listener copy = listeners_[i].fn;
                copy(args...);
            }
        --invoking_;
        if (invoking_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    std::size_t size() const { return listeners_.size(); }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace sk
