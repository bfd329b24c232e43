// Local reminders delivered by the device outside the game. Requests are kept here (the
// headless and test backend simply records them); a desktop backend may show them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/Clock.h"

namespace sk {

struct NotificationRequest {
    int id = 0;
    DateTime fireAt;  // local time it is due
    std::int64_t delaySeconds = 0;
    std::string title;
    std::string text;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;  // callback data handed back when the player opens it
    bool repeatDaily = false;
};

class Notifications {
public:
    // A request replaces the pending one with the same id.
    void Schedule(const NotificationRequest& request);
    void Cancel(int id);
    void CancelAll();
    const std::vector<NotificationRequest>& pending() const { return pending_; }
    const NotificationRequest* Find(int id) const;
    // Every request ever made, in order (tests read it).
    const std::vector<NotificationRequest>& history() const { return history_; }

    // Backend hooks: called after the bookkeeping above.
    std::function<void(const NotificationRequest&)> onSchedule;
    std::function<void(int)> onCancel;

private:
    std::vector<NotificationRequest> pending_;
    std::vector<NotificationRequest> history_;
};

}  // namespace sk
