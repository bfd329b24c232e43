#!/usr/bin/python3
"""Measures the web build: what a phone downloads, how soon the first frame is up, and how
a match runs in the browser (WebGL2 on SwiftShader) against the desktop build (llvmpipe),
both pinned to the same cores. One run of each; prints the figures.

  measure.py [--build DIR] [--desktop BINARY] [--cpus LIST] [--skip-fps]
"""

import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import web_tests  # noqa: E402

REPO = web_tests.REPO
MATCH = os.path.join(REPO, "tests", "scenarios", "match_quick_autoplay.skv")
DRAWN = r"frames drawn (\d+)"


def sizes(build):
    print(f"download size of {os.path.relpath(build, REPO)} (gzip -9 as a server would send it):")
    total_raw = total_gz = 0
    for name in sorted(os.listdir(build)):
        path = os.path.join(build, name)
        if not os.path.isfile(path) or name.endswith(".gz"):
            continue  # the .gz copies are what a server sends of the others
        with open(path, "rb") as f:
            data = f.read()
        gz = len(gzip.compress(data, 9, mtime=0))
        total_raw += len(data)
        total_gz += gz
        print(f"  {name:<24} {len(data):>11,} B raw  {gz:>11,} B gzip")
    print(f"  {'total':<24} {total_raw:>11,} B raw  {total_gz:>11,} B gzip"
          f"  ({total_raw / 2**20:.2f} / {total_gz / 2**20:.2f} MiB)")


def first_frame(server, cpus):
    """Navigation start to the end of the first animation frame that drew through WebGL."""
    browser = cdp.Browser(cpus=cpus)
    try:
        page = browser.open_page()
        cdp.install_frame_hook(page)
        cdp.navigate(page, server.url + "index.html")
        ms = page.wait_value("window.__sk && __sk.firstFrame", 120)
        load = page.evaluate("performance.getEntriesByType('navigation')[0].loadEventEnd")
        print(f"time to first frame in Chromium: {ms:,.0f} ms after navigation start "
              f"(load event at {load:,.0f} ms; served from 127.0.0.1, fresh profile, cores {cpus})")
        return ms
    finally:
        browser.close()


def web_fps(server, cpus):
    """The scenario in the page: frames the game drew (its own count, printed at the end)
    from the first frame to the end."""
    browser = cdp.Browser(cpus=cpus)
    try:
        page = browser.open_page()
        cdp.install_frame_hook(page)
        cdp.navigate(page, web_tests.page_url(server, MATCH))
        _, line = page.wait_console(web_tests.ENDED, 1800, 0, fail_pattern=web_tests.BROKEN)
        if not line.endswith(" 0"):
            raise RuntimeError("the match failed in the browser: " + line)
        sk = page.evaluate("__sk")
        drawn = next(int(re.search(DRAWN, t).group(1)) for _, _, t in page.console
                     if re.search(DRAWN, t))
        seconds = (sk["marks"]["frames drawn"]["t"] - sk["firstFrame"]) / 1000
        # The browser hides the driver behind "WebKit WebGL"; the page may ask for it.
        gl = page.evaluate("""(() => { const gl = document.createElement('canvas').getContext('webgl2');
            const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
            return ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : '?'; })()""")
        return drawn / seconds, drawn, seconds, gl
    finally:
        browser.close()


def desktop_fps(binary, cpus):
    """The same scenario in a desktop window (SDL's offscreen video, Mesa's llvmpipe): frames
    drawn from the loop's start (the GL line) to the end, as the game counts them."""
    data = tempfile.mkdtemp(prefix="skorvell-measure-")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    env.pop("LP_NUM_THREADS", None)
    cmd = ["taskset", "-c", cpus, binary, "--data-dir", data, "--script", MATCH,
           "--seed", "3", "--now", "2026-03-01T10:00:00"]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    start = end = drawn = None
    gl = "?"
    for raw in proc.stdout:
        line = raw.decode(errors="replace").rstrip()
        if "GL: " in line and start is None:
            start = time.monotonic()
            gl = line.split("GL: ", 1)[1]
        m = re.search(DRAWN, line)
        if m:
            end, drawn = time.monotonic(), int(m.group(1))
    proc.wait()
    shutil.rmtree(data, ignore_errors=True)
    if proc.returncode != 0 or drawn is None or start is None:
        raise RuntimeError(f"desktop run failed (exit {proc.returncode})")
    return drawn / (end - start), drawn, end - start, gl


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(REPO, "build", "web"))
    ap.add_argument("--desktop", default=os.path.join(REPO, "build", "release", "skorvell"))
    n = os.cpu_count() or 2
    ap.add_argument("--cpus", default=f"{max(0, n - 2)},{n - 1}", help="cores for both runs")
    ap.add_argument("--skip-fps", action="store_true")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.build, "index.html")):
        print(f"measure: no {args.build}/index.html; build it with scripts/build.sh web")
        return 2
    sizes(args.build)
    server = cdp.Server(args.build)
    try:
        first_frame(server, args.cpus)
        if args.skip_fps:
            return 0
        print(f"the quick match of tests/scenarios/{os.path.basename(MATCH)}, both on cores {args.cpus}:")
        fps, frames, seconds, gl = web_fps(server, args.cpus)
        print(f"  browser: {fps:5.1f} frames/s ({frames} frames drawn in {seconds:.1f} s)  {gl}")
        dfps, dframes, dseconds, dgl = desktop_fps(args.desktop, args.cpus)
        print(f"  desktop: {dfps:5.1f} frames/s ({dframes} frames drawn in {dseconds:.1f} s)  {dgl}")
        print(f"  browser / desktop: {fps / dfps:.2f}")
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
