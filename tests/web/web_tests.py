#!/usr/bin/python3
"""The game in headless Chromium: build/web served on 127.0.0.1, scenario scripts passed
in the query string, touches and screenshots through the DevTools protocol.

  web_tests.py [--build DIR] [--out DIR] [--only NAME ...]

Each test prints PASS or FAIL; the run ends with "N passed, N failed" and exits non-zero
on any failure. Screenshots and each failed page's console go to --out.
"""

import argparse
import os
import re
import shutil
import sys
import time
import traceback
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# What a script says when it fails (name:line: command: message) and what must never show:
# WebGL errors, a lost context, an uncaught exception, an aborted wasm.
SCRIPT_FAILED = r"\.skv:\d+: "
BROKEN = r"WebGL: |GL_INVALID|GL ERROR|CONTEXT_LOST|Uncaught |Aborted\(|RuntimeError"
# The runner's last line; the script's failure, if any, comes just before it.
ENDED = r"game ended with exit code (-?\d+)"


def page_url(server, script, **extra):
    """The page with a scenario: its "# args:" line becomes the query string."""
    query = {"script": "tests/" + os.path.relpath(script, os.path.join(REPO, "tests"))}
    with open(script) as f:
        first = f.readline()
    m = re.match(r"# args: (.*)", first)
    words = m.group(1).split() if m else []
    i = 0
    while i < len(words):
        w = words[i]
        value = words[i + 1] if i + 1 < len(words) and not words[i + 1].startswith("--") else None
        if w in ("--seed", "--now") and value:
            query[w[2:]] = value
            i += 2
        elif w == "--autoplay":
            query["autoplay"] = value or "1"
            i += 2 if value else 1
        else:
            raise cdp.DriverError(f"{script}: option {w} has no query form")
    query.update(extra)
    return server.url + "index.html?" + urllib.parse.urlencode(query, safe="/:")


class Context:
    def __init__(self, args, server):
        self.args, self.server = args, server
        self.browser = None
        self.cleanup = []

    def script(self, name):
        return os.path.join(REPO, "tests", "web", name)

    def start(self, profile=None, width=1280, height=720):
        self.browser = cdp.Browser(width, height, profile=profile)
        page = self.browser.open_page()
        # The page itself at the size asked for (a headless window's frame takes some).
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        cdp.install_frame_hook(page)
        return page

    def load(self, page, script, first_frame_within=120):
        start = len(page.console)
        cdp.navigate(page, page_url(self.server, script))
        page.wait_value("window.__sk && __sk.firstFrame", first_frame_within)
        return start

    def finish(self, page, start, within):
        """Waits for the game to end; fails on a non-zero exit or a broken page."""
        _, line = page.wait_console(ENDED, within, start, fail_pattern=BROKEN)
        code = int(re.search(ENDED, line).group(1))
        if code != 0:
            why = [t for _, _, t in page.console[start:] if re.search(SCRIPT_FAILED, t)]
            raise cdp.DriverError(why[0] if why else line)
        check_clean(page, start)

    def close(self):
        if self.browser:
            self.browser.close()
        self.browser = None

    def end(self):
        self.close()
        for f in self.cleanup:
            f()


def check_clean(page, start=0):
    bad = [t for _, lvl, t in page.console[start:] if re.search(BROKEN, t)]
    if bad:
        raise cdp.DriverError("page reported: " + bad[0])


def screen(page):
    """CSS size of the page, the canvas's box in it."""
    return page.evaluate("""(() => { const c = document.querySelector('canvas');
        const r = c.getBoundingClientRect();
        return {w: innerWidth, h: innerHeight, x: r.left, y: r.top, cw: r.width, ch: r.height}; })()""")


# --- The tests --------------------------------------------------------------------------

def test_first_launch_draws_tutorial(ctx):
    """A first launch (empty browser storage) opens the tutorial match and its first prompt,
    and the picture on screen is the match: many colours, none taking most of it."""
    page = ctx.start()
    start = ctx.load(page, ctx.script("first_launch.skv"))
    page.wait_console(r"^webtest: tutorial prompt shown", 120, start,
                      fail_pattern=SCRIPT_FAILED + "|" + BROKEN)
    shot = os.path.join(ctx.args.out, "first_launch.png")
    png = page.screenshot(shot)
    colours, top = cdp.pixel_variety(png)
    print(f"  screenshot {shot}: {colours} colours, the commonest covers {top:.0%}")
    if colours < 64 or top > 0.8:
        raise cdp.DriverError(f"the screen looks blank ({colours} colours, {top:.0%} one colour)")
    # A phone held upright: the canvas follows the window and the device pixel ratio.
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    size = page.wait_value("""(() => { const c = document.querySelector('canvas');
        return c.width == Math.round(innerWidth * devicePixelRatio) &&
               c.height == Math.round(innerHeight * devicePixelRatio) && [c.width, c.height]; })()""", 10)
    time.sleep(1.0)
    shot = os.path.join(ctx.args.out, "first_launch_portrait.png")
    colours, top = cdp.pixel_variety(page.screenshot(shot))
    print(f"  portrait {size[0]}x{size[1]} canvas, {shot}: {colours} colours, {top:.0%} one colour")
    if colours < 64 or top > 0.8:
        raise cdp.DriverError(f"portrait screen looks blank ({colours} colours, {top:.0%} one colour)")
    ctx.finish(page, start, 60)
    gl = [t for _, _, t in page.console[start:] if t.startswith("GL: ") or "] GL: " in t]
    if gl:
        print("  " + gl[0].split("GL: ", 1)[-1][:120])


def test_touch_tosses_and_serves(ctx):
    """The tutorial's first serve by real touches on the canvas: an upward swipe tosses the
    ball, a swipe up and to the left while it hangs serves it."""
    page = ctx.start()
    start = ctx.load(page, ctx.script("touch_serve.skv"))
    fail = SCRIPT_FAILED + "|" + BROKEN
    page.wait_console(r"^webtest: swipe to toss", 120, start, fail_pattern=fail)
    s = screen(page)
    x = s["x"] + s["cw"] * 0.5
    page.swipe(x, s["y"] + s["ch"] * 0.8, x, s["y"] + s["ch"] * 0.2, 0.4)
    page.wait_console(r"^webtest: swipe to serve", 30, start, fail_pattern=fail)
    page.swipe(s["x"] + s["cw"] * 0.85, s["y"] + s["ch"] * 0.8,
               s["x"] + s["cw"] * 0.45, s["y"] + s["ch"] * 0.15, 0.5)
    ctx.finish(page, start, 60)
    moved = page.evaluate("[scrollX, scrollY, visualViewport.scale]")
    if moved != [0, 0, 1]:
        raise cdp.DriverError(f"the swipes moved the page (scroll, zoom: {moved})")


def test_saves_survive_reload(ctx):
    """Values stored by one page load are there on the next, and after the browser has
    been closed and opened again on the same profile."""
    page = ctx.start()
    profile = ctx.browser.profile
    ctx.browser.own_profile = False  # kept for the second browser
    ctx.cleanup.append(lambda: shutil.rmtree(profile, ignore_errors=True))
    start = ctx.load(page, ctx.script("store_write.skv"))
    ctx.finish(page, start, 60)
    start = ctx.load(page, ctx.script("store_read.skv"))
    ctx.finish(page, start, 60)
    print("  read back after a reload")
    ctx.close()
    page = ctx.start(profile=profile)
    start = ctx.load(page, ctx.script("store_read.skv"))
    ctx.finish(page, start, 60)
    print("  read back after closing the browser and starting it again")
    # Left the moment the value is stored: IndexedDB gets no time, the quick copy must hold.
    start = ctx.load(page, ctx.script("store_write_fast.skv"))
    page.wait_console("stored-now", 60, start, fail_pattern=BROKEN)
    start = ctx.load(page, ctx.script("store_read_fast.skv"))
    ctx.finish(page, start, 60)
    print("  read back after a reload at once")


def test_quick_match_by_autoplay(ctx):
    """The desktop's quick match scenario, unchanged: the built-in player plays a quick
    match to its result, the reward is paid and the menu opens."""
    page = ctx.start()
    start = ctx.load(page, os.path.join(REPO, "tests", "scenarios", "match_quick_autoplay.skv"))
    t0 = time.monotonic()
    ctx.finish(page, start, 900)
    drawn = [t for _, _, t in page.console[start:] if "frames drawn" in t]
    print(f"  the match and its result in {time.monotonic() - t0:.0f} s; " +
          (drawn[-1].split("] ")[-1] if drawn else "no frame count"))


TESTS = [test_first_launch_draws_tutorial, test_touch_tosses_and_serves,
         test_saves_survive_reload, test_quick_match_by_autoplay]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(REPO, "build", "web"))
    ap.add_argument("--out", default=os.path.join(REPO, "build", "web-tests"))
    ap.add_argument("--only", nargs="*", default=None, help="test names (or parts of them)")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.build, "index.html")):
        print(f"web tests: no {args.build}/index.html; build it with scripts/build.sh web")
        return 2
    os.makedirs(args.out, exist_ok=True)
    server = cdp.Server(args.build)
    passed = failed = 0
    for test in TESTS:
        name = test.__name__[len("test_"):]
        if args.only is not None and not any(o in name for o in args.only):
            continue
        ctx = Context(args, server)
        t0 = time.monotonic()
        print(f"== {name}", flush=True)
        try:
            test(ctx)
            passed += 1
            print(f"PASS {name} ({time.monotonic() - t0:.0f} s)", flush=True)
        except Exception as e:  # noqa: BLE001 - any fault is the test's failure
            failed += 1
            print(f"FAIL {name} ({time.monotonic() - t0:.0f} s): {e}", flush=True)
            if not isinstance(e, cdp.DriverError):
                traceback.print_exc()
            page = ctx.browser.page if ctx.browser else None
            if page:
                log = os.path.join(args.out, name + ".console.txt")
                with open(log, "w") as f:
                    f.write("\n".join(page.console_text()) + "\n")
                print("  console: " + log)
                for line in page.console_text()[-15:]:
                    print("  | " + line[:300])
        finally:
            ctx.end()
    server.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
