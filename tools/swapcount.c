/* Counts the frames a program presents, for tools/versus_freetennis.sh.
 *
 * Preloaded into a game (LD_PRELOAD), it wraps the calls that put a frame on screen:
 * SDL_GL_SwapWindow (SDL 2), SDL_GL_SwapBuffers (SDL 1.2) and glXSwapBuffers, counting one
 * frame per call that reaches the driver (a wrapper that calls another counts once). It
 * starts counting SWAPCOUNT_SKIP seconds after the first frame (default 0), or with
 * SWAPCOUNT_SKIP=signal at the first frame after the process gets SIGUSR1; then every half
 * second and at exit it rewrites SWAPCOUNT_FILE with one line:
 *   frames F wall W cpu C peak_rss_kib R
 * F frames presented, W seconds and C seconds of the process's CPU time (all threads) since
 * counting began, R the peak resident memory of the process so far (VmHWM).
 * Build: cc -O2 -shared -fPIC -o swapcount.so tools/swapcount.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int depth; /* a wrapper inside another wrapper counts once */
static int started;
static double skip = -1.0, firstFrame = -1.0;
static double wall0, cpu0, lastWrite;
static long long frames;
static volatile sig_atomic_t signalled;

static void OnSignal(int sig) {
    (void)sig;
    signalled = 1;
}

__attribute__((constructor)) static void AtStart(void) {
    const char* s = getenv("SWAPCOUNT_SKIP");
    if (s && strcmp(s, "signal") == 0) signal(SIGUSR1, OnSignal);
}

static double Clock(clockid_t id) {
    struct timespec t;
    clock_gettime(id, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static long PeakKiB(void) {
    char buf[4096];
    int fd = open("/proc/self/status", O_RDONLY);
    if (fd < 0) return 0;
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return 0;
    buf[n] = 0;
    const char* p = strstr(buf, "VmHWM:");
    return p ? atol(p + 6) : 0;
}

static void Write(void) {
    const char* file = getenv("SWAPCOUNT_FILE");
    if (!file || !started) return;
    char line[200];
    int len =
        snprintf(line, sizeof line, "frames %lld wall %.3f cpu %.3f peak_rss_kib %ld\n", frames,
                 Clock(CLOCK_MONOTONIC) - wall0, Clock(CLOCK_PROCESS_CPUTIME_ID) - cpu0, PeakKiB());
    int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (write(fd, line, (size_t)len) < 0) {
    }
    close(fd);
}

static void Count(void) {
    const double now = Clock(CLOCK_MONOTONIC);
    const char* s = getenv("SWAPCOUNT_SKIP");
    const int bySignal = s && strcmp(s, "signal") == 0;
    if (skip < 0) skip = s && !bySignal ? atof(s) : 0.0;
    if (firstFrame < 0) firstFrame = now;
    if (!started) {
        if (bySignal ? !signalled : now - firstFrame < skip) return;
        started = 1;
        wall0 = now;
        cpu0 = Clock(CLOCK_PROCESS_CPUTIME_ID);
        lastWrite = now;
        return; /* the frame that starts the count is not counted */
    }
    ++frames;
    if (now - lastWrite >= 0.5) {
        lastWrite = now;
        Write();
    }
}

__attribute__((destructor)) static void AtExit(void) {
    Write();
}

#define NEXT(name) ((name##_fn)dlsym(RTLD_NEXT, #name))

typedef void (*SDL_GL_SwapWindow_fn)(void*);
void SDL_GL_SwapWindow(void* window) {
    static SDL_GL_SwapWindow_fn next;
    if (!next) next = NEXT(SDL_GL_SwapWindow);
    if (depth++ == 0) Count();
    if (next) next(window);
    --depth;
}

typedef void (*SDL_GL_SwapBuffers_fn)(void);
void SDL_GL_SwapBuffers(void) {
    static SDL_GL_SwapBuffers_fn next;
    if (!next) next = NEXT(SDL_GL_SwapBuffers);
    if (depth++ == 0) Count();
    if (next) next();
    --depth;
}

typedef void (*glXSwapBuffers_fn)(void*, unsigned long);
void glXSwapBuffers(void* display, unsigned long drawable) {
    static glXSwapBuffers_fn next;
    if (!next) next = NEXT(glXSwapBuffers);
    if (depth++ == 0) Count();
    if (next) next(display, drawable);
    --depth;
}
