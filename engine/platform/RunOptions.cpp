/*
 * Turns the command line into the fields of RunOptions and stops at the first word it cannot
 * accept. Parse walks argv once from left to right, with small lambdas that fetch, convert and
 * range-check the word after an option. When the words are used up, Check looks at combinations
 * and at the file system, so it does not matter to it in which order the options came. Both report
 * through the same error string, which also carries the help and version text; exitCode tells
 * those apart from a mistake.
 */
#include "engine/platform/RunOptions.h"

#include <filesystem>
#include <limits>
#include <string_view>

#include "engine/core/Numbers.h"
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

namespace fs = std::filesystem;

// The nearest part of path that exists: a folder that can be created under it is fine.
fs::path NearestExisting(fs::path path) {
    std::error_code ec;
    path = fs::absolute(path, ec);
    // Climbs one folder at a time: for /home/a/new/sub with only /home/a present, the result is
    // /home/a. symlink_status looks at the link itself, so a dangling link counts as existing and
    // Check then refuses it as not a folder. The last condition ends the climb at the root, whose
    // parent is the root again.
    while (!path.empty() && !fs::exists(fs::symlink_status(path, ec)) && path.has_parent_path() &&
           path.parent_path() != path)
        path = path.parent_path();
    return path;
}

}  // namespace

bool RunOptions::Parse(int argc, char** argv, std::string& error, int& exitCode) {
    // Set up front, so a plain return false means a usage error; only help and version change it
    // to 0. It stays 2 on success too, so it has a meaning only when Parse returns false.
    exitCode = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next word whatever it looks like and moves i past it, so the loop does not
        // read it again as an option. It refuses only when argv has ended.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Every number goes through the same rule; the error names the option and the word.
        auto decimal = [&](double min, double max, double& out) {
            std::string word;
            if (!value(word)) return false;
            auto v = ParseDecimal(word, min, max);
            if (!v) {
                error = a + " needs " + DecimalRange(min, max) + ", not '" + word + "'";
                return false;
            }
            out = *v;
            return true;
        };
        // The range is applied to the long long, before the caller narrows it to int. For --fps
        // 4294967356 the limit of 1000 refuses the word; narrowed first, it could pass as 60.
        auto whole = [&](long long min, long long max, long long& out) {
            std::string word;
            if (!value(word)) return false;
            auto v = ParseWhole(word, min, max);
            if (!v) {
                error = a + " needs " + WholeRange(min, max) + ", not '" + word + "'";
                return false;
            }
            out = *v;
            return true;
        };
        // An empty path is refused here because an empty field means "not given": Check would skip
        // it and the default folder would be used without a word.
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = a + " needs a path, not an empty word";
                return false;
            }
            return true;
        };
        std::string v;
        long long n = 0;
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
            // With nothing after it, or with --quiet next, autoplaySkill keeps its default of 0.8.
            // In --autoplay 0.5 the 0.5 is consumed as the skill, and a word that is no number
            // from 0 to 1 is an error, not skipped.
            autoplay = true;
            // The skill is optional: the next word is it unless it is another option.
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
                double skill = 0.0;
                if (!decimal(0.0, 1.0, skill)) return false;
                autoplaySkill = static_cast<float>(skill);
            }
        } else if (a == "--data-dir") {
            if (!path(dataDir)) return false;
        } else if (a == "--resources") {
            if (!path(resourcesDir)) return false;
        } else if (a == "--script") {
            if (!path(script)) return false;
        } else if (a == "--screenshot") {
            if (!path(screenshot)) return false;
        } else if (a == "--now") {
            if (!value(v)) return false;
            // Parsed only to test it: the field keeps the text, not the DateTime.
            if (!DateTime::ParseIso(v)) {
                error = "--now needs a date-time such as 2026-05-15T10:00:00, not '" + v + "'";
                return false;
            }
            now = v;
        } else if (a == "--seed") {
            // The upper limit is the largest long long, so the cast to the unsigned field below
            // keeps the value.
            if (!whole(0, std::numeric_limits<long long>::max(), n)) return false;
            seed = static_cast<std::uint64_t>(n);
        } else if (a == "--fps") {
            if (!whole(1, 1000, n)) return false;
            fps = static_cast<int>(n);
        } else if (a == "--seconds") {
            double s = 0.0;
            if (!decimal(0.0, kMaxSeconds, s)) return false;
            seconds = s;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            // 1280x720 splits at index 4 into 1280 and 720. Without an x neither half is parsed,
            // so both results are empty and the one message below covers a missing x as well as a
            // bad or out-of-range side.
            auto w = x == std::string::npos ? std::nullopt : ParseWhole(v.substr(0, x), 160, 16384);
            auto h =
                x == std::string::npos ? std::nullopt : ParseWhole(v.substr(x + 1), 120, 16384);
            if (!w || !h) {
                error = "--size needs WIDTHxHEIGHT (160x120 to 16384x16384), not '" + v + "'";
                return false;
            }
            width = static_cast<int>(*w);
            height = static_cast<int>(*h);
        } else if (a == "--help" || a == "-h") {
            // Returns before Check, so help is shown even when an earlier option named a path that
            // does not exist.
            error = Usage();
            exitCode = 0;
            return false;
        } else if (a == "--version") {
            error = std::string("Skorvell Tennis ") + SKORVELL_VERSION;
            exitCode = 0;
            return false;
        } else if (a.rfind("-", 0) == 0) {
            // This test matches anything with a leading dash, so the branches for known options,
            // -h among them, have to come before it.
            error = "unknown option " + a + "\n" + Usage();
            return false;
        } else {
            error = "unexpected word '" + a + "' (options start with --)\n" + Usage();
            return false;
        }
    }
    return Check(error);
}

// What the options mean together and what the paths they name are.
bool RunOptions::Check(std::string& error) const {
    // The error_code overloads keep the file system calls below from throwing: a path that cannot
    // be looked up simply fails its test and gets the message for it. Check only looks; it changes
    // no field and creates no folder.
    std::error_code ec;
    if (headless && !screenshot.empty()) {
        error = "--screenshot needs a window: it cannot be used with --headless";
        return false;
    }
    if (!screenshot.empty()) {
        // Made absolute first because a bare shot.png has an empty parent path, which is no
        // folder; this way its parent is the current folder.
        const fs::path parent = fs::absolute(screenshot, ec).parent_path();
        if (!fs::is_directory(parent, ec)) {
            error = "--screenshot: no folder " + parent.string();
            return false;
        }
        if (fs::is_directory(screenshot, ec)) {
            error = "--screenshot needs a file name, " + screenshot + " is a folder";
            return false;
        }
    }
    // Links are followed, but a folder, pipe or device is not a regular file. The second lookup
    // only picks the wording of the message.
    if (!script.empty() && !fs::is_regular_file(script, ec)) {
        error =
            "--script: " + script + (fs::exists(script, ec) ? " is not a file" : " does not exist");
        return false;
    }
    // Unlike the data folder below, this one must exist already.
    if (!resourcesDir.empty() && !fs::is_directory(resourcesDir, ec)) {
        error = "--resources: no such folder " + resourcesDir;
        return false;
    }
    if (!dataDir.empty()) {
        // A folder that does not exist yet is created; a file in the way is an error.
        const fs::path existing = NearestExisting(dataDir);
        if (!fs::is_directory(existing, ec)) {
            error = "--data-dir: " + existing.string() + " is not a folder";
            return false;
        }
    }
    return true;
}

}  // namespace sk
