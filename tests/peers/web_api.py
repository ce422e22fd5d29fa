#!/usr/bin/env python3
"""A stand-in for the maker's web API and package server, for tests.

Listens on 127.0.0.1 on a free port and prints the port on the first line of stdout. Exits when
stdin closes, so it never outlives the test that started it.

Tests shape the answers over a control API:
  POST /_control/reset          forget every route and every request seen
  POST /_control/route  {json}  answer GETs of route["path"] (the query is ignored) with
                                body_of(route), or "status", "redirect", "stall_after" bytes,
                                after "delay" seconds
  GET  /_control/requests       the paths (with query) of the GETs seen so far, in order
"""

import base64
import http.server
import io
import json
import sys
import threading
import time
import zipfile

routes = {}
requests_seen = []
lock = threading.Lock()


def build_zip(entries):
    """A zip of the given entries, in order: {"name", and "text" | "base64" | "size" + "fill"}."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as package:
        for entry in entries:
            if "text" in entry:
                content = entry["text"].encode()
            elif "base64" in entry:
                content = base64.b64decode(entry["base64"])
            else:
                content = entry.get("fill", "0").encode() * entry.get("size", 0)
            package.writestr(entry["name"], content)
    return buffer.getvalue()


def body_of(route):
    """The bytes a route answers with."""
    if "document" in route or "json_text" in route:
        text = route["json_text"] if "json_text" in route else json.dumps(route["document"])
        return route.get("prefix", "ORV01").encode() + base64.b64encode(text.encode())
    if "zip" in route:
        package = build_zip(route["zip"])
        return package[: route["truncate"]] if "truncate" in route else package
    if "base64" in route:
        return base64.b64decode(route["base64"])
    return route.get("text", "").encode()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, format, *args):  # quiet: the tests read their own logs
        pass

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
        else:
            self.reply(route.get("status", 200), body_of(route))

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
