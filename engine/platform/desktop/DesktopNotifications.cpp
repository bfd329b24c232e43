/*
 * Keeps a list of pending reminders in memory, mirrors it to a tab-separated file and shows each
 * one when the game clock reaches its time. Install reads the file, brings the list up to date and
 * only then connects the engine's schedule and cancel callbacks and a per-frame hook. From there
 * Scheduled, Cancelled and Tick change pending_ and rewrite the whole file after a change. If the
 * notification service fails, the list and the file go on working and reminders only reach the
 * log.
 */
#include "engine/platform/desktop/DesktopNotifications.h"

#include <fcntl.h>
#include <libnotify/notify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace sk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "reminders.tsv";

// Tabs, line breaks and backslashes in texts are written as \t, \n and \\.
std::string Escape(const std::string& s) {
    // Keeps a record on one line with exactly five tabs, which Load counts on. Carriage returns
    // are dropped and do not come back.
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t k = 0; k < s.size(); ++k) {
        // A lone backslash at the end is kept as it is. Pairs are read left to right, so an
        // escaped backslash followed by the letter t gives back those two characters and not a
        // tab.
        if (s[k] != '\\' || k + 1 == s.size()) {
            out += s[k];
            continue;
        }
        const char n = s[++k];
        out += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    }
    return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    // Empty fields are kept, so the result has one entry more than the line has tabs: a line with
    // two tabs side by side yields an empty string between them, and a reminder without data still
    // has six fields.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find('\t', start);
        out.push_back(line.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

class DesktopNotifier {
public:
    void Install(Engine& engine, const std::string& dataDir) {
        // engine_ doubles as the installed flag; a second call changes nothing, even with another
        // folder.
        if (engine_) return;  // once per game
        engine_ = &engine;
        file_ = (fs::path(dataDir) / kFileName).string();
        serviceReady_ = notify_is_initted() || notify_init(engine.device.productName.c_str());
        if (!serviceReady_)
            Log::Warn("desktop notifications: the notification service is not available");
        // The callbacks are set after these three steps, so a reminder scheduled later is added to
        // the loaded list; Load clears pending_ and would wipe it out.
        Load();
        MoveOnPastOnes(/*dropOneTime=*/true);
        Save();
        engine.notifications.onSchedule = [this](const NotificationRequest& r) { Scheduled(r); };
        engine.notifications.onCancel = [this](int id) { Cancelled(id); };
        engine.AddLateInputHook([this](Engine&) { Tick(); });
    }

    ~DesktopNotifier() {
        if (notify_is_initted()) notify_uninit();
    }

private:
    void Scheduled(const NotificationRequest& r) {
        // Scheduling an id again replaces the old entry, so one id does not fire twice.
        std::erase_if(pending_, [&](const NotificationRequest& p) { return p.id == r.id; });
        pending_.push_back(r);
        Save();
    }

    void Cancelled(int id) {
        const std::size_t before = pending_.size();
        std::erase_if(pending_, [&](const NotificationRequest& p) { return p.id == id; });
        // An unknown id leaves the file alone.
        if (pending_.size() != before) Save();
    }

    // Looks at the clock about once a second.
    void Tick() {
        const double now = engine_->time.unscaledTime;
        // The pace is kept in unscaled engine time, while due times are compared with the engine's
        // clock. nextCheck_ starts at 0, so the first call already checks.
        if (now < nextCheck_) return;
        nextCheck_ = now + 1.0;
        const DateTime clock = engine_->clock.Now();
        // Holds copies, because pending_ is changed below while the due reminders are still
        // needed.
        std::vector<NotificationRequest> due;
        for (const NotificationRequest& r : pending_)
            if (r.fireAt <= clock) due.push_back(r);
        if (due.empty()) return;
        for (const NotificationRequest& r : due) Show(r);
        // Must follow Show and come before the next check, or the same reminders would be due
        // again a second later. One-time entries are gone from pending_ by the time Cancel is
        // called below, so a Cancelled call for them finds nothing and does not write the file
        // again.
        MoveOnPastOnes(/*dropOneTime=*/true);
        Save();
        // The game's own list forgets the one-time reminders that were shown.
        for (const NotificationRequest& r : due)
            if (!r.repeatDaily) engine_->notifications.Cancel(r.id);
    }

    void MoveOnPastOnes(bool dropOneTime) {
        const DateTime now = engine_->clock.Now();
        // A daily reminder skips all missed days at once: due on the 1st at 09:00 with the clock
        // at 10:00 on the 3rd, it steps over the 2nd and 3rd and stops at 09:00 on the 4th. A time
        // equal to now moves on too.
        for (NotificationRequest& r : pending_)
            if (r.repeatDaily)
                while (r.fireAt <= now) r.fireAt = r.fireAt.AddDays(1);
        if (dropOneTime)
            std::erase_if(pending_, [&](const NotificationRequest& r) {
                return !r.repeatDaily && r.fireAt <= now;
            });
    }

    void Show(const NotificationRequest& r) {
        Log::Info("reminder " + std::to_string(r.id) + " shown: " + r.text);
        if (!serviceReady_) return;
        // A standard icon name, used when the game's own picture cannot be resolved.
        std::string icon = "dialog-information";
        if (auto file = engine_->resources.Resolve("icons/" + r.largeIcon + ".png")) icon = *file;
        NotifyNotification* n =
            notify_notification_new(r.title.c_str(), r.text.c_str(), icon.c_str());
        GError* error = nullptr;
        if (!notify_notification_show(n, &error)) {
            // Said once: without a notification service the reminders only reach the log.
            Log::Warn(std::string("desktop notifications: cannot show a reminder: ") +
                      (error ? error->message : "unknown reason"));
            if (error) g_error_free(error);
            // Later reminders in this run return early in Show and are only logged.
            serviceReady_ = false;
        }
        // Gives up this side's reference; what the desktop is already showing stays up.
        g_object_unref(G_OBJECT(n));
    }

    void Load() {
        pending_.clear();
        // A missing file gives no lines and so an empty list. A line with a wrong field count,
        // time or id is skipped alone, and the next Save leaves it out of the file.
        std::ifstream in(file_);
        std::string line;
        while (std::getline(in, line)) {
            const auto f = SplitTabs(line);
            if (f.size() != 6) continue;
            auto at = DateTime::ParseIso(f[1]);
            if (!at) continue;
            NotificationRequest r;
            try {
                // stoi throws both for a word that is no number and for one too large for int.
                r.id = std::stoi(f[0]);
            } catch (...) {
                continue;
            }
            r.fireAt = *at;
            r.repeatDaily = f[2] == "1";
            r.data = Unescape(f[3]);
            r.title = Unescape(f[4]);
            r.text = Unescape(f[5]);
            // The icon is not stored in the file, so loaded reminders get this one.
            r.largeIcon = "app_icon";
            pending_.push_back(r);
        }
    }

    // Written to a side file and moved over the old one, so a crash never leaves half a list.
    void Save() {
        std::error_code ec;
        // A failure here is not reported by itself; it shows when the open below fails.
        fs::create_directories(fs::path(file_).parent_path(), ec);
        const std::string temp = file_ + ".new";
        // Private like the save beside it: the reminders tell when the player plays.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The mode given to open counts only for a new file, so fchmod also covers a .new file
        // left from an earlier run.
        if (fd < 0 || ::fchmod(fd, 0600) != 0) {
            if (fd >= 0) ::close(fd);
            Log::Warn("desktop notifications: cannot write " + temp);
            return;
        }
        ::close(fd);
        {
            // Opening the existing file again keeps its mode. The inner block closes the stream,
            // which writes out its buffer, before the rename.
            std::ofstream out(temp, std::ios::trunc);
            for (const NotificationRequest& r : pending_)
                out << r.id << '\t' << r.fireAt.ToIso() << '\t' << (r.repeatDaily ? 1 : 0) << '\t'
                    << Escape(r.data) << '\t' << Escape(r.title) << '\t' << Escape(r.text) << '\n';
            if (!out) {
                Log::Warn("desktop notifications: cannot write " + temp);
                return;
            }
        }
        // Both names are in the same folder, so this replaces the old list in one step; if it
        // fails, the old list stays.
        fs::rename(temp, file_, ec);
        if (ec) Log::Warn("desktop notifications: cannot replace " + file_ + ": " + ec.message());
    }

    Engine* engine_ = nullptr;
    std::string file_;
    std::vector<NotificationRequest> pending_;
    bool serviceReady_ = false;
    double nextCheck_ = 0.0;
};

}  // namespace

void InstallDesktopNotifications(Engine& engine, const std::string& dataDir) {
    // The notifier is held by the engine and not created here as a local, because the hooks set in
    // Install keep a pointer to it after this call returns.
    engine.Service<DesktopNotifier>().Install(engine, dataDir);
}

}  // namespace sk
