// Local reminders, the app-start counter and the analytics hooks.
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/state/CommonScript.h"

namespace sk {

DateTime CommonScript::NotificationDeliveryTime(int id, const DateTime& date) {
    if (id == NOTIF_MATCH) {
        // Every day at six in the evening, starting today unless that has passed.
        DateTime t{date.year, date.month, date.day, 18, 0, 0};
        if (date.hour > 17) t = t.AddDays(1);
        return t;
    }
    // Never at night: early hours move into the 08:00 hour, late ones to the next morning.
    if (date.hour <= 7) return date.AddSeconds(std::int64_t(8 - date.hour) * 3600);
    if (date.hour > 21) return date.AddSeconds(10 * 3600);
    return date;
}

void CommonScript::ScheduleNotification(int _id, const DateTime& _date, const std::string& _text,
                                        const std::string& _callback) {
    CancelNotification(_id);
    const DateTime at = NotificationDeliveryTime(_id, _date);
    NotificationRequest request;
    request.id = _id;
    request.fireAt = at;
    request.delaySeconds = at.ToSeconds() - engine().clock.Now().ToSeconds();
    request.title = engine().device.productName;
    request.text = _text;
    request.sound = true;
    request.vibrate = false;
    request.lights = false;
    request.smallIcon = "icon_return_arrow_white";
    request.largeIcon = "app_icon";
    request.data = _callback;
    request.repeatDaily = _id == NOTIF_MATCH;
    engine().notifications.Schedule(request);
}

void CommonScript::CancelNotification(int id) {
    engine().notifications.Cancel(id);
}

void CommonScript::CustomAnal(const std::string& _name,
                              const std::map<std::string, std::string>& _param) {
    // No receiver: the event only reaches the platform log, for automation to read.
    std::string line = "analytics " + _name;
    for (const auto& [key, value] : _param) line += " " + key + "=" + value;
    Log::Debug(line);
}

void CommonScript::LogAnal(const std::string& _name,
                           const std::map<std::string, std::string>& _param) {
    CustomAnal(_name, _param);
}

void CommonScript::InitCrossPromo() {
    KeyValueStore& store = engine().store();
    sessionCounter = store.GetInt("sessionCounter") + 1;
    store.SetInt("sessionCounter", sessionCounter);
}

}  // namespace sk
