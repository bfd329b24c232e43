/*
 * Describes values through the virtual getters of the concrete store, and queues notices for the
 * player. A notice kind stays in reported_ after TakeNotices has emptied pending_, so it is not
 * queued a second time.
 */
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cstdio>

namespace sk {

std::string KeyValueStore::Describe(std::string_view key) const {
    std::string out(key);
    out += " = ";
    // Asking for the type first tells an absent key from a stored 0 or empty string.
    switch (TypeOf(key)) {
        case Type::None:
            out += "(absent)";
            break;
        case Type::Int:
            out += std::to_string(GetInt(key));
            break;
        case Type::Float: {
            char buf[32];
            // Six significant digits hide the float's rounding: 0.1f prints as 0.1, not
            // 0.100000001.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(GetFloat(key)));
            out += buf;
            break;
        }
        case Type::String:
            out += "\"" + GetString(key) + "\"";
            break;
    }
    return out;
}

std::vector<KeyValueStore::Notice> KeyValueStore::TakeNotices() {
    std::vector<Notice> out;
    out.swap(pending_);
    return out;
}

void KeyValueStore::Report(Notice notice) {
    if (std::find(reported_.begin(), reported_.end(), notice) != reported_.end()) return;
    reported_.push_back(notice);
    pending_.push_back(notice);
}

}  // namespace sk
