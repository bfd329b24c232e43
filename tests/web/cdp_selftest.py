#!/usr/bin/python3
"""The driver's WebSocket client against a fake server on a local socket: the handshake and
its check, messages split over continuation frames with a ping between them, frames too
large for a 16-bit length both ways, and masking of what the client sends."""

import base64
import hashlib
import os
import socket
import struct
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402


def frame(opcode, payload, fin=True):
    """A server frame: never masked."""
    n = len(payload)
    head = bytes([(0x80 if fin else 0) | opcode])
    if n < 126:
        head += bytes([n])
    elif n < 65536:
        head += bytes([126]) + struct.pack("!H", n)
    else:
        head += bytes([127]) + struct.pack("!Q", n)
    return head + payload


def read_client_frame(conn):
    def read(n):
        data = b""
        while len(data) < n:
            chunk = conn.recv(n - len(data))
            assert chunk, "client closed"
            data += chunk
        return data
    b0, b1 = read(2)
    assert b1 & 0x80, "client frames must be masked"
    n = b1 & 0x7F
    if n == 126:
        n = struct.unpack("!H", read(2))[0]
    elif n == 127:
        n = struct.unpack("!Q", read(8))[0]
    mask = read(4)
    payload = bytes(c ^ mask[i % 4] for i, c in enumerate(read(n)))
    return b0 & 0x0F, payload


def serve_once(handler, accept_fix=True):
    """A listening socket whose first connection gets the handshake answer, then handler."""
    srv = socket.socket()
    srv.bind(("127.0.0.1", 0))
    srv.listen(1)

    def run():
        conn, _ = srv.accept()
        head = b""
        while b"\r\n\r\n" not in head:
            head += conn.recv(4096)
        key = next(line.split(":", 1)[1].strip() for line in head.decode().split("\r\n")
                   if line.lower().startswith("sec-websocket-key:"))
        accept = base64.b64encode(hashlib.sha1((key + cdp.WebSocket.GUID).encode()).digest())
        if not accept_fix:
            accept = base64.b64encode(b"wrong")
        conn.sendall(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                     b"Connection: Upgrade\r\nSec-WebSocket-Accept: " + accept + b"\r\n\r\n")
        handler(conn)
        conn.close()
        srv.close()

    t = threading.Thread(target=run, daemon=True)
    t.start()
    return f"ws://127.0.0.1:{srv.getsockname()[1]}/devtools/page/x", t


def check(name, ok, detail=""):
    print(("PASS " if ok else "FAIL ") + name + (f": {detail}" if detail and not ok else ""))
    return ok


def main():
    results = []
    big = os.urandom(70000)
    seen = {}

    def talk(conn):
        # A text message in three pieces with a ping among them, then one large binary frame.
        conn.sendall(frame(0x1, b'{"id": 1, ', fin=False) + frame(0x9, b"are you there") +
                     frame(0x0, b'"result": ', fin=False) + frame(0x0, b"{}}"))
        seen["pong"] = read_client_frame(conn)
        conn.sendall(frame(0x2, big))
        seen["sent"] = read_client_frame(conn)

    url, t = serve_once(talk)
    ws = cdp.WebSocket(url)
    results.append(check("fragmented message joined across a ping",
                         ws.recv_message() == '{"id": 1, "result": {}}'))
    results.append(check("a frame with a 64-bit length", ws.recv_message() == big))
    text = "x" * 65535 + "é" * 3000
    ws.send_text(text)
    t.join(10)
    # The server has read everything the client sent once its thread is done.
    results.append(check("the ping is answered with its own payload",
                         seen.get("pong") == (0xA, b"are you there"), str(seen.get("pong"))))
    results.append(check("a large text frame out, masked",
                         seen.get("sent") == (0x1, text.encode())))
    ws.close()

    url, t = serve_once(lambda conn: None, accept_fix=False)
    try:
        cdp.WebSocket(url)
        results.append(check("a wrong Sec-WebSocket-Accept is refused", False))
    except cdp.DriverError:
        results.append(check("a wrong Sec-WebSocket-Accept is refused", True))
    t.join(10)

    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
