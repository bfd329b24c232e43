/*
 * Keeps the pending requests, one per id, beside a history that only grows, and tells the backend
 * hooks after each change.
 */
#include "engine/services/Notifications.h"

#include <algorithm>

namespace sk {

void Notifications::Schedule(const NotificationRequest& request) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const NotificationRequest& r) { return r.id == request.id; });
    if (it != pending_.end())
        *it = request;
    else
        pending_.push_back(request);
    history_.push_back(request);
    if (onSchedule) onSchedule(request);
}

void Notifications::Cancel(int id) {
    std::erase_if(pending_, [&](const NotificationRequest& r) { return r.id == id; });
    // The hook runs even when no pending request had this id.
    if (onCancel) onCancel(id);
}

void Notifications::CancelAll() {
    // The ids are copied first because Cancel erases from pending_, which would invalidate a loop
    // over it.
    std::vector<int> ids;
    for (auto& r : pending_) ids.push_back(r.id);
    for (int id : ids) Cancel(id);
}

// The pointer leads into pending_, so a later Schedule or Cancel may leave it dangling.
const NotificationRequest* Notifications::Find(int id) const {
    for (auto& r : pending_)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace sk
