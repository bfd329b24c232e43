// Launch and memory of the real game in a window: starts the skorvell binary as a player
// would and reads the lines its log prints when a moment of the launch is first on screen
// ("launch: first frame on screen after S s", "launch: menu ready on screen after S s",
// "launch: match ready on screen after S s" on a first run, which opens the tutorial match).
// Each figure is the time from starting the process to the line, as this tool saw it; the
// game's own count (from the kernel's start time of the process) is printed beside it.
// Then the peak resident memory of the game on the main menu and in a match.
//   launch_bench [--game PATH] [--runs N] [--size WxH] [--match-seconds S] [--no-match]
//   launch_bench --floor [--size WxH]
// The first run makes a returning player's save (the menu opens, not the first match) and
// is not counted; the timed runs launch the game on that save. The match is a quick match
// on the hard court played by the built-in player for S seconds of play (default 40).
// It needs a display (Xvfb) or SDL_VIDEODRIVER=offscreen, like the game.
// --floor prints what the platform alone holds: the peak RSS of this process after it
// opened the game's window (same context, same raster threads) and presented 60 frames of
// one shaded triangle, with no game at all.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/GlShader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    std::optional<double> firstSeen, firstSaid;  // seconds
    std::optional<double> menuSeen, menuSaid;
    long peakKiB = 0;
    int status = 0;
};

// "... after 0.153 s" -> 0.153
std::optional<double> SecondsIn(const std::string& line) {
    const std::size_t at = line.rfind(" after ");
    if (at == std::string::npos) return std::nullopt;
    return std::atof(line.c_str() + at + 7);
}

// Starts the game with args, reads its log until it ends (or until the menu is on screen
// when stopAtMenu: then it is asked to quit as a window's close does). The match's line
// (a first run) counts as the menu's.
Run Launch(const std::string& game, const std::vector<std::string>& args, bool stopAtMenu) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(game.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", game.c_str(), std::strerror(spawned));
        close(pipeFds[0]);
        run.status = -1;
        return run;
    }
    FILE* log = fdopen(pipeFds[0], "r");
    char buffer[4096];
    bool asked = false;
    while (log && std::fgets(buffer, sizeof buffer, log)) {
        const double seen = std::chrono::duration<double>(Clock::now() - start).count();
        const std::string line = buffer;
        if (line.find("launch: first frame on screen") != std::string::npos && !run.firstSeen) {
            run.firstSeen = seen;
            run.firstSaid = SecondsIn(line);
        }
        const bool ready = line.find("launch: menu ready on screen") != std::string::npos ||
                           line.find("launch: match ready on screen") != std::string::npos;
        if (ready && !run.menuSeen) {
            run.menuSeen = seen;
            run.menuSaid = SecondsIn(line);
            if (stopAtMenu && !asked) {
                kill(pid, SIGTERM);  // SDL turns it into a quit, as closing the window does
                asked = true;
            }
        }
        if (line.find("[error]") != std::string::npos) std::fputs(buffer, stderr);
    }
    if (log) fclose(log);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string WriteScript(const fs::path& dir, const char* name, const std::string& text) {
    const fs::path file = dir / name;
    std::ofstream(file) << text;
    return file.string();
}

// The game beside this tool: build/<config>/bench/launch_bench -> build/<config>/skorvell.
std::string DefaultGame() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "skorvell";
    return (self.parent_path().parent_path() / "skorvell").string();
}

long PeakOfThisProcessKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int Floor(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no window system: %s\n", SDL_GetError());
        return 1;
    }
    sk::DesktopWindow window;
    sk::WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    std::string error;
    if (!window.Open(options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const char* vertex =
        "layout(location = 0) in vec2 a_pos;\n"
        "void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }\n";
    const char* fragment =
        "out vec4 o_color;\n"
        "void main() { o_color = vec4(0.85, 0.95, 0.25, 1.0); }\n";
    const GLuint program = sk::gl::BuildProgram(vertex, fragment, error);
    if (!program) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glUseProgram(program);
    for (int i = 0; i < 60; ++i) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        glViewport(0, 0, width, height);
        glClearColor(0.05f, 0.09f, 0.16f + 0.001f * static_cast<float>(i), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        window.Swap();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    std::printf("window %dx%d, %s, no game: peak RSS %.1f MiB\n", width, height,
                window.rendererName().c_str(),
                static_cast<double>(PeakOfThisProcessKiB()) / 1024.0);
    window.Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game = DefaultGame(), size = "1280x720";
    int runs = 5;
    double matchSeconds = 40.0;
    bool match = true, floor = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) {
            game = argv[++i];
        } else if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--size" && i + 1 < argc) {
            size = argv[++i];
        } else if (a == "--match-seconds" && i + 1 < argc) {
            matchSeconds = std::max(5.0, std::atof(argv[++i]));
        } else if (a == "--no-match") {
            match = false;
        } else if (a == "--floor") {
            floor = true;
        } else {
            std::fprintf(stderr,
                         "usage: launch_bench [--game PATH] [--runs N] [--size WxH] "
                         "[--match-seconds S] [--no-match] | --floor [--size WxH]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    if (floor) {
        int w = 1280, h = 720;
        if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2) return 2;
        return Floor(w, h);
    }
    char pattern[] = "/tmp/skorvell-launch-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    const std::string data = (dir / "save").string();
    // A returning player with today's reward taken: the launch ends on the main menu.
    const std::string returning =
        "set-store tutorial_1 1 int\nset-store CharacterCreated 1 int\n"
        "set-store MenuOnboardingCompleted 1 int\nset-store reward 21 int\n"
        "set-store playerFN Ana string\nset-store playerSN Kov string\n";
    const std::string prepare = WriteScript(
        dir, "prepare.skv", returning + "relaunch\nwait-for state root == menu within 30\n");
    Run first = Launch(game, {"--data-dir", data, "--size", size, "--script", prepare}, false);
    if (first.status != 0) {
        std::fprintf(stderr, "the game did not reach the menu (exit %d)\n", first.status);
        fs::remove_all(dir);
        return 1;
    }

    std::vector<double> firstSeen, firstSaid, menuSeen, menuSaid, menuPeak;
    for (int i = 0; i < runs; ++i) {
        Run r = Launch(game, {"--data-dir", data, "--size", size, "--seconds", "20"}, true);
        if (!r.firstSeen || !r.menuSeen) {
            std::fprintf(stderr, "run %d: the launch lines did not come (exit %d)\n", i + 1,
                         r.status);
            continue;
        }
        firstSeen.push_back(*r.firstSeen);
        firstSaid.push_back(r.firstSaid.value_or(0.0));
        menuSeen.push_back(*r.menuSeen);
        menuSaid.push_back(r.menuSaid.value_or(0.0));
        menuPeak.push_back(static_cast<double>(r.peakKiB) / 1024.0);
    }
    if (firstSeen.empty()) {
        fs::remove_all(dir);
        return 1;
    }
    std::printf("launch, returning player, %s, median of %zu runs:\n", size.c_str(),
                firstSeen.size());
    std::printf("  launch -> loading screen on screen  %.3f s  (game's own clock %.3f s)\n",
                Median(firstSeen), Median(firstSaid));
    std::printf("  launch -> menu ready on screen      %.3f s  (game's own clock %.3f s)\n",
                Median(menuSeen), Median(menuSaid));
    std::printf("  peak RSS at the menu                %.1f MiB\n", Median(menuPeak));

    // A first run on a new save: the tutorial match opens instead of the menu.
    std::vector<double> matchSeen, matchSaid;
    for (int i = 0; i < runs; ++i) {
        const std::string fresh = (dir / ("first_run_" + std::to_string(i))).string();
        Run r = Launch(game, {"--data-dir", fresh, "--size", size, "--seconds", "20"}, true);
        if (!r.menuSeen) continue;
        matchSeen.push_back(*r.menuSeen);
        matchSaid.push_back(r.menuSaid.value_or(0.0));
    }
    if (!matchSeen.empty())
        std::printf(
            "  first run: launch -> tutorial match ready on screen  %.3f s  (game's own "
            "clock %.3f s)\n",
            Median(matchSeen), Median(matchSaid));

    if (match) {
        // A quick match on the hard court, the built-in player on the human's side.
        char play[64];
        std::snprintf(play, sizeof play, "wait %.1f\n", matchSeconds);
        const std::string script =
            WriteScript(dir, "match.skv",
                        "wait-for state root == menu within 30\n"
                        "match quick difficulty=1 games=6 sets=3 court=0 enemy=4 tutorial=done\n"
                        "autoplay on 0.8\nwait-for state match.state == rally within 120\n" +
                            std::string(play));
        Run m = Launch(game, {"--data-dir", data, "--size", size, "--script", script}, false);
        if (m.status != 0)
            std::fprintf(stderr, "the match run ended with exit %d\n", m.status);
        else
            std::printf("  peak RSS in a match (%.0f s of play)  %.1f MiB\n", matchSeconds,
                        static_cast<double>(m.peakKiB) / 1024.0);
    }
    fs::remove_all(dir);
    return 0;
}
