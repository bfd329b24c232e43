/*
 * Each logging call first stores its line in a shared list guarded by a mutex, then passes it to
 * an spdlog logger that writes to stderr. The logger's level filters only that output, so the list
 * also holds debug lines and lines muted by SetQuiet. The functions that read lines back work on
 * the same list under the same lock.
 */
#include "engine/services/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace sk::Log {
namespace {

struct Recorder {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::shared_ptr<spdlog::logger> logger;
    Recorder() {
        logger = spdlog::stderr_color_mt("skorvell");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
    void Keep(std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
        // The 4001st line pushes out the oldest, which bounds the memory used.
        if (lines.size() > 4000) lines.pop_front();
    }
};

Recorder& R() {
    static Recorder r;
    return r;
}

}  // namespace

void Info(std::string_view line) {
    R().Keep(line);
    // The line is passed as an argument, not as the format, so braces in it are printed as they
    // stand.
    R().logger->info("{}", line);
}
void Warn(std::string_view line) {
    R().Keep(line);
    R().logger->warn("{}", line);
}
void Error(std::string_view line) {
    R().Keep(line);
    R().logger->error("{}", line);
}
void Debug(std::string_view line) {
    R().Keep(line);
    R().logger->debug("{}", line);
}

std::vector<std::string> Recent() {
    std::lock_guard lock(R().mutex);
    return {R().lines.begin(), R().lines.end()};
}

void ClearRecent() {
    std::lock_guard lock(R().mutex);
    R().lines.clear();
}

bool Contains(std::string_view fragment) {
    // Count takes the lock; taking it here as well would deadlock, as std::mutex is not recursive.
    return Count(fragment) > 0;
}

int Count(std::string_view fragment) {
    std::lock_guard lock(R().mutex);
    int n = 0;
    for (auto& l : R().lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

void SetQuiet(bool quiet) {
    R().logger->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
}

}  // namespace sk::Log
