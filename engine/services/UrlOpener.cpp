/*
 * Checks an address, starts xdg-open on it and returns at once, while a detached thread waits for
 * the child process.
 */
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/services/Log.h"

extern char** environ;

namespace sk {

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.front() == '-') return false;
    // Unsigned, because bytes from 0x80 up could be negative as plain char and would then be
    // refused as blanks.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    for (std::string_view scheme : {"https://", "http://", "mailto:", "file://"})
        if (url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

bool SystemUrlOpener(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("not opening address " + url);
        return false;
    }
    std::string program = "xdg-open";
    std::string address = url;
    // The argument list takes writable char pointers, hence the local copies of both strings.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Warn("cannot start xdg-open for " + url);
        return false;
    }
    // The opener hands over to the browser and ends; reap it so no zombie is left.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means only that the program was started, not that it managed to open the address.
    return true;
}

}  // namespace sk
