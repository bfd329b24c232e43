// A debug timer for measuring a stretch of code across several start-stop pairs; writes
// its total to the log.
#pragma once

#include <string>

namespace sk {

struct MyStopwatch {
    static void Start();
    // Stops the watch and logs "*************[msg] took :    N" (N total milliseconds).
    static void Stop(const std::string& msg);
    static long long ElapsedMilliseconds();
    static void Reset();
};

}  // namespace sk
