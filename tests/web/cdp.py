"""A small DevTools-protocol driver for headless Chromium, standard library only.

It starts Chromium on a private profile, serves a folder on 127.0.0.1, talks to the page
over the protocol's WebSocket (a minimal client of our own: handshake, masked frames out,
fragmented and large frames in), collects console messages, dispatches touch and takes
screenshots. PNG screenshots are decoded here too, enough to judge what is on screen.
"""

import base64
import functools
import hashlib
import http.server
import json
import os
import queue
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request
import zlib

CHROMIUM = os.environ.get("SKORVELL_CHROMIUM", "/usr/bin/chromium")


class DriverError(Exception):
    pass


# --- WebSocket (RFC 6455), client side ---------------------------------------------------

class WebSocket:
    GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"

    def __init__(self, url, timeout=30.0):
        m = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        if not m:
            raise DriverError("not a ws:// address: " + url)
        host, port, path = m.group(1), int(m.group(2)), m.group(3)
        self.sock = socket.create_connection((host, port), timeout=timeout)
        self.sock.settimeout(None)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(
            (f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
             f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
             "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise DriverError("connection closed during the WebSocket handshake")
            head += chunk
        head, self.pending = head.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if " 101 " not in lines[0] + " ":
            raise DriverError("WebSocket handshake refused: " + lines[0])
        headers = {k.strip().lower(): v.strip() for k, v in
                   (line.split(":", 1) for line in lines[1:] if ":" in line)}
        want = base64.b64encode(hashlib.sha1((key + self.GUID).encode()).digest()).decode()
        if headers.get("sec-websocket-accept") != want:
            raise DriverError("WebSocket handshake: wrong Sec-WebSocket-Accept")
        self.send_lock = threading.Lock()

    def _read(self, n):
        while len(self.pending) < n:
            chunk = self.sock.recv(max(65536, n - len(self.pending)))
            if not chunk:
                raise EOFError("WebSocket closed")
            self.pending += chunk
        data, self.pending = self.pending[:n], self.pending[n:]
        return data

    def _send_frame(self, opcode, payload):
        # Client frames are always masked.
        header = bytes([0x80 | opcode])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 65536:
            header += bytes([0x80 | 126]) + struct.pack("!H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack("!Q", n)
        mask = os.urandom(4)
        masked = (int.from_bytes(payload, "little") ^
                  int.from_bytes((mask * (n // 4 + 1))[:n], "little")).to_bytes(n, "little")
        with self.send_lock:
            self.sock.sendall(header + mask + masked)

    def send_text(self, text):
        self._send_frame(0x1, text.encode())

    def recv_message(self):
        """One whole message (continuation frames joined); control frames are answered."""
        parts, kind = [], None
        while True:
            b0, b1 = self._read(2)
            fin, opcode = b0 & 0x80, b0 & 0x0F
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack("!H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack("!Q", self._read(8))[0]
            mask = self._read(4) if b1 & 0x80 else None
            payload = self._read(n)
            if mask:
                payload = bytes(c ^ mask[i % 4] for i, c in enumerate(payload))
            if opcode == 0x8:
                raise EOFError("WebSocket closed by the browser")
            if opcode == 0x9:
                self._send_frame(0xA, payload)
                continue
            if opcode == 0xA:
                continue
            if opcode in (0x1, 0x2):
                kind, parts = opcode, [payload]
            elif opcode == 0x0:
                parts.append(payload)
            if fin:
                data = b"".join(parts)
                return data.decode() if kind == 0x1 else data

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self.sock.close()


# --- The protocol -----------------------------------------------------------------------

class Session:
    """One page target: commands by id, events into a queue, console lines kept."""

    def __init__(self, ws_url):
        self.ws = WebSocket(ws_url)
        self.next_id = 0
        self.replies = {}
        self.cond = threading.Condition()
        self.console = []  # (monotonic time, level, text)
        self.events = queue.Queue()
        self.closed = False
        self.reader = threading.Thread(target=self._read_loop, daemon=True)
        self.reader.start()

    def _read_loop(self):
        try:
            while True:
                msg = json.loads(self.ws.recv_message())
                if "id" in msg:
                    with self.cond:
                        self.replies[msg["id"]] = msg
                        self.cond.notify_all()
                    continue
                method, params = msg.get("method"), msg.get("params", {})
                line = None
                if method == "Runtime.consoleAPICalled":
                    line = (params.get("type", "log"),
                            " ".join(_remote_text(a) for a in params.get("args", [])))
                elif method == "Log.entryAdded":
                    e = params.get("entry", {})
                    line = (e.get("level", "info"), e.get("text", ""))
                elif method == "Runtime.exceptionThrown":
                    d = params.get("exceptionDetails", {})
                    ex = d.get("exception", {})
                    line = ("exception", ex.get("description") or d.get("text", ""))
                if line:
                    with self.cond:
                        self.console.append((time.monotonic(),) + line)
                        self.cond.notify_all()
                self.events.put((method, params))
        except (EOFError, OSError, ValueError):
            with self.cond:
                self.closed = True
                self.cond.notify_all()

    def call(self, method, params=None, timeout=60.0):
        with self.cond:
            self.next_id += 1
            mid = self.next_id
        self.ws.send_text(json.dumps({"id": mid, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        with self.cond:
            while mid not in self.replies:
                left = deadline - time.monotonic()
                if left <= 0 or self.closed:
                    raise DriverError(f"{method}: no answer" + (" (browser gone)" if self.closed else ""))
                self.cond.wait(left)
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise DriverError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def evaluate(self, expression, timeout=60.0):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": True}, timeout)
        if "exceptionDetails" in r:
            raise DriverError("evaluate failed: " + json.dumps(r["exceptionDetails"])[:500])
        return r.get("result", {}).get("value")

    def wait_console(self, pattern, timeout, start=0, fail_pattern=None):
        """The first console line from index start matching pattern (a regex); a line that
        matches fail_pattern first, or the timeout, raises DriverError."""
        rx = re.compile(pattern)
        fx = re.compile(fail_pattern) if fail_pattern else None
        deadline = time.monotonic() + timeout
        i = start
        with self.cond:
            while True:
                while i < len(self.console):
                    text = self.console[i][2]
                    if rx.search(text):
                        return i, text
                    if fx and fx.search(text):
                        raise DriverError("console: " + text)
                    i += 1
                left = deadline - time.monotonic()
                if left <= 0:
                    raise DriverError(f"timed out after {timeout:g} s waiting for /{pattern}/")
                if self.closed:
                    raise DriverError(f"browser gone while waiting for /{pattern}/")
                self.cond.wait(min(left, 1.0))

    def wait_value(self, expression, timeout, interval=0.25):
        """Polls a JS expression until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            v = self.evaluate(expression)
            if v:
                return v
            if time.monotonic() > deadline:
                raise DriverError(f"timed out after {timeout:g} s waiting for {expression}")
            time.sleep(interval)

    def console_text(self, start=0):
        with self.cond:
            return [f"[{lvl}] {text}" for _, lvl, text in self.console[start:]]

    # Input and output of the page.

    def touch(self, points, kind):
        self.call("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}
                            for x, y in points]})

    def swipe(self, x1, y1, x2, y2, seconds=0.4, steps=12):
        """One finger from (x1, y1) to (x2, y2), CSS pixels of the page."""
        self.touch([(x1, y1)], "touchStart")
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            f = i / steps
            self.touch([(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f)], "touchMove")
        self.touch([], "touchEnd")

    def screenshot(self, path=None, scale=1.0):
        params = {"format": "png"}
        if scale != 1.0:
            w, h = self.evaluate("[innerWidth, innerHeight]")
            params["clip"] = {"x": 0, "y": 0, "width": w, "height": h, "scale": scale}
        data = base64.b64decode(self.call("Page.captureScreenshot", params)["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def close(self):
        self.ws.close()


def _remote_text(arg):
    if "value" in arg:
        v = arg["value"]
        return v if isinstance(v, str) else json.dumps(v)
    return arg.get("description", arg.get("unserializableValue", ""))


# --- A static server and the browser ------------------------------------------------------

class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server:
    """Serves a folder on 127.0.0.1 from a thread."""

    def __init__(self, root):
        handler = functools.partial(_Handler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


GL_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"]


class Browser:
    """Headless Chromium on a fresh profile (or a given one, to keep its storage)."""

    def __init__(self, width=1280, height=720, profile=None, cpus=None, extra=()):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="skorvell-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [CHROMIUM, "--headless=new", f"--user-data-dir={self.profile}",
                "--remote-debugging-port=0", f"--window-size={width},{height}",
                "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", *GL_FLAGS, *extra]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses root otherwise
        args.append("about:blank")
        if cpus:
            args = ["taskset", "-c", cpus] + args
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise DriverError("Chromium did not start; see " + self.log.name)
            time.sleep(0.05)
        time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline().strip())
        self.page = None

    def open_page(self):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        page = next(t for t in targets if t.get("type") == "page")
        s = Session(page["webSocketDebuggerUrl"])
        for domain in ("Page", "Runtime", "Log"):
            s.call(domain + ".enable")
        self.page = s
        return s

    def close(self):
        if self.page:
            try:
                self.page.call("Browser.close", timeout=5)
            except DriverError:
                pass
            self.page.close()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, 9)
            self.proc.wait()
        self.log.close()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


def navigate(page, url, timeout=60.0):
    """Loads url and waits for its load event."""
    while True:  # drop stale events
        try:
            page.events.get_nowait()
        except queue.Empty:
            break
    r = page.call("Page.navigate", {"url": url})
    if r.get("errorText"):
        raise DriverError(f"navigate {url}: {r['errorText']}")
    deadline = time.monotonic() + timeout
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            raise DriverError("page did not load: " + url)
        try:
            method, _ = page.events.get(timeout=left)
        except queue.Empty:
            continue
        if method == "Page.loadEventFired":
            return


# --- PNG --------------------------------------------------------------------------------

def decode_png(data):
    """(width, height, channels, rows) of an 8-bit RGB or RGBA PNG; rows are bytes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise DriverError("not a PNG")
    pos, idat, width = 8, [], None
    while pos < len(data):
        n, kind = struct.unpack("!I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack("!IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise DriverError(f"PNG kind not handled (depth {depth}, colour {ctype})")
            channels = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif f == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, prev))
        elif f == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif f == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def pixel_variety(png):
    """How varied a picture is: (distinct colours at 5 bits a channel, share of the most
    common one)."""
    w, h, ch, rows = decode_png(png)
    counts = {}
    for row in rows[::2]:
        for x in range(0, w * ch, ch * 2):
            key = (row[x] >> 3, row[x + 1] >> 3, row[x + 2] >> 3)
            counts[key] = counts.get(key, 0) + 1
    total = sum(counts.values())
    return len(counts), max(counts.values()) / total


# --- What the page draws ----------------------------------------------------------------

# Installed before the page's own scripts: counts the animation frames that drew anything
# through WebGL and notes when the first of them ended (ms since navigation start), without
# help from the game. Console lines with "measure-...", "frames drawn" or "game ended" note
# the time and the count in __sk.marks.
FRAME_HOOK = r"""
(() => {
  const sk = window.__sk = {firstFrame: null, drawnFrames: 0, frames: 0, marks: {}};
  let drew = false;
  for (const proto of [window.WebGL2RenderingContext, window.WebGLRenderingContext]) {
    if (!proto) continue;
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced',
                        'drawElementsInstanced', 'drawRangeElements']) {
      const orig = proto.prototype[name];
      if (!orig) continue;
      proto.prototype[name] = function (...a) { drew = true; return orig.apply(this, a); };
    }
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = cb => raf(t => {
    drew = false;
    cb(t);
    sk.frames++;
    if (drew) {
      sk.drawnFrames++;
      if (sk.firstFrame === null) sk.firstFrame = performance.now();
    }
  });
  for (const level of ['log', 'info', 'warn', 'error']) {
    const orig = console[level].bind(console);
    console[level] = (...a) => {
      const m = /measure-[\w-]+|frames drawn|game ended/.exec(String(a[0]));
      if (m) sk.marks[m[0]] = {t: performance.now(), drawnFrames: sk.drawnFrames};
      orig(...a);
    };
  }
})();
"""


def install_frame_hook(page):
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_HOOK})
