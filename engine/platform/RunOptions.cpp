#include "engine/platform/RunOptions.h"

#include <charconv>
#include <cstdlib>

#include "engine/services/Clock.h"

namespace sk {

std::string RunOptions::Usage() {
    return "usage: skorvell [options]\n"
           "  --headless            run without window or sound, fixed frame step, virtual clock\n"
           "  --script FILE         run an automation scenario (see README)\n"
           "  --seconds S           stop after S seconds of play\n"
           "  --fps N               frame rate of the fixed step (default 60)\n"
           "  --seed N              seed of the random generator\n"
           "  --now ISO-DATE-TIME   start the clock at this local time (2026-05-15T10:00:00)\n"
           "  --data-dir DIR        where saves live (default $XDG_DATA_HOME/skorvell)\n"
           "  --memory-store        keep saves in memory only\n"
           "  --resources DIR       read game data from another resources folder\n"
           "  --screenshot FILE     render, write the last frame to FILE (PNG) and exit\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --fullscreen          start in fullscreen (F11 toggles)\n"
           "  --autoplay [SKILL]    a built-in player plays for you (skill 0..1)\n"
           "  --demo                the engine demo scene\n"
           "  --quiet               log warnings and errors only\n"
           "  --version, --help\n";
}

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (end == s.c_str() || *end) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
}  // namespace

bool RunOptions::Parse(int argc, char** argv, std::string& error, int& exitCode) {
    exitCode = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            headless = true;
        else if (a == "--demo")
            demo = true;
        else if (a == "--memory-store")
            memoryStore = true;
        else if (a == "--quiet")
            quiet = true;
        else if (a == "--fullscreen")
            fullscreen = true;
        else if (a == "--autoplay") {
            autoplay = true;
            if (i + 1 < argc && ParseNumber(std::string(argv[i + 1]), autoplaySkill)) ++i;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(resourcesDir)) return false;
        } else if (a == "--script") {
            if (!value(script)) return false;
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (a == "--now") {
            if (!value(v)) return false;
            if (!DateTime::ParseIso(v)) {
                error = "--now: not a date-time: " + v;
                return false;
            }
            now = v;
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, seed)) {
                error = "--seed needs a whole number";
                return false;
            }
        } else if (a == "--fps") {
            if (!value(v) || !ParseNumber(v, fps) || fps < 1 || fps > 1000) {
                error = "--fps needs a number from 1 to 1000";
                return false;
            }
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0) {
                error = "--seconds needs a number of seconds";
                return false;
            }
            seconds = s;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), width) ||
                !ParseNumber(v.substr(x + 1), height) || width < 160 || height < 120) {
                error = "--size needs WIDTHxHEIGHT";
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            error = Usage();
            exitCode = 0;
            return false;
        } else if (a == "--version") {
            error = std::string("Skorvell Tennis ") + SKORVELL_VERSION;
            exitCode = 0;
            return false;
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a + "\n" + Usage();
            return false;
        } else {
            extra.push_back(a);
        }
    }
    return true;
}

}  // namespace sk
