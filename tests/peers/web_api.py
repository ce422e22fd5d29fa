#!/usr/bin/env python3
"""A stand-in for the maker's web API and package server, for tests.

Listens on 127.0.0.1 on a free port and prints the port on the first line of stdout. Exits when
stdin closes, so it never outlives the test that started it. With --cors every answer lets pages
from any origin read it, as a server for the browser build must.

Tests shape the answers over a control API:
  POST /_control/reset          forget every route and every request seen
  POST /_control/route  {json}  answer GETs of route["path"] (the query is ignored) with
                                body_of(route), or "status", "redirect", "stall_after" bytes,
                                "cut_after" bytes (then the connection closes), "trickle" bytes
                                a second, after "delay" seconds
  GET  /_control/requests       the paths (with query) of the GETs seen so far, in order
"""

import base64
import http.server
import io
import json
import struct
import sys
import threading
import time
import zipfile
import zlib

routes = {}
requests_seen = []
allow_any_origin = "--cors" in sys.argv[1:]
lock = threading.Lock()


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def huge_png(width, height):
    """A small, well-formed PNG whose header promises width x height pixels; only its first row
    is there."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    first_row = zlib.compress(b"\0" * (1 + width * 4))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", first_row) +
            png_chunk(b"IEND", b""))


def entry_content(entry):
    if "text" in entry:
        return entry["text"].encode()
    if "base64" in entry:
        return base64.b64decode(entry["base64"])
    if "huge_png" in entry:
        return huge_png(*entry["huge_png"])
    return entry.get("fill", "0").encode() * entry.get("size", 0)


def build_zip(entries, empty_entries=0):
    """A zip of the given entries, in order: {"name", and "text" | "base64" | "size" + "fill" |
    "huge_png": [width, height]}; an entry with "corrupt" has one byte of its stored data
    changed, so its checksum fails. Then `empty_entries` empty files."""
    buffer = io.BytesIO()
    corrupt_at = []
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as package:
        for index in range(empty_entries):
            package.writestr("e/%06d.txt" % index, b"")
        for entry in entries:
            content = entry_content(entry)
            method = zipfile.ZIP_STORED if entry.get("corrupt") else zipfile.ZIP_DEFLATED
            info = zipfile.ZipInfo(entry["name"])
            info.compress_type = method
            offset = buffer.tell()
            package.writestr(info, content)
            if entry.get("corrupt") and content:
                # Local header (30 bytes + name), then the stored bytes: change the middle one.
                corrupt_at.append(offset + 30 + len(entry["name"].encode()) + len(content) // 2)
    data = bytearray(buffer.getvalue())
    for at in corrupt_at:
        data[at] ^= 0xFF
    return bytes(data)


def body_of(route):
    """The bytes a route answers with."""
    if "document" in route or "json_text" in route:
        text = route["json_text"] if "json_text" in route else json.dumps(route["document"])
        return route.get("prefix", "ORV01").encode() + base64.b64encode(text.encode())
    if "zip" in route:
        package = build_zip(route["zip"], route.get("empty_entries", 0))
        return package[: route["truncate"]] if "truncate" in route else package
    if "base64" in route:
        return base64.b64decode(route["base64"])
    if "huge_png" in route or "size" in route:
        return entry_content(route)
    return route.get("text", "").encode()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, format, *args):  # quiet: the tests read their own logs
        pass

    def end_headers(self):
        if allow_any_origin:
            self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()

    def reply(self, status, body, content_type="application/octet-stream"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        payload = self.rfile.read(length) if length else b""
        with lock:
            if self.path == "/_control/reset":
                routes.clear()
                requests_seen.clear()
            elif self.path == "/_control/route":
                route = json.loads(payload)
                routes[route["path"]] = route
            else:
                self.reply(404, b"unknown control")
                return
        self.reply(200, b"ok", "text/plain")

    def do_GET(self):
        if self.path == "/_control/requests":
            with lock:
                listing = json.dumps(requests_seen).encode()
            self.reply(200, listing, "application/json")
            return
        with lock:
            requests_seen.append(self.path)
            route = routes.get(self.path.split("?", 1)[0])
        if route is not None and "delay" in route:
            time.sleep(route["delay"])
        if route is None:
            self.reply(404, b"not found", "text/plain")
        elif "redirect" in route:
            self.send_response(302)
            self.send_header("Location", route["redirect"])
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif "stall_after" in route:
            self.stall(body_of(route), route["stall_after"])
        elif "cut_after" in route:
            self.cut(body_of(route), route["cut_after"])
        elif "trickle" in route:
            self.trickle(body_of(route), route["trickle"])
        else:
            self.reply(route.get("status", 200), body_of(route))

    def cut(self, body, sent):
        """Announces the whole body, sends the first bytes, and closes the connection."""
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:sent])
        self.wfile.flush()
        self.close_connection = True

    def trickle(self, body, per_second):
        """The whole body, a few bytes a second, until it is sent or the client leaves."""
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for at in range(0, len(body), per_second):
                self.wfile.write(body[at:at + per_second])
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            return

    def stall(self, body, sent):
        """Announces the whole body, sends the first bytes, then nothing until the client leaves."""
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:sent])
        self.wfile.flush()
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            time.sleep(0.1)
            try:
                if self.connection.recv(1, 0x40) == b"":  # MSG_DONTWAIT; b"" once the client closed
                    return
            except BlockingIOError:
                continue
            except OSError:
                return


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # returns when the test closes the pipe or dies


if __name__ == "__main__":
    main()
