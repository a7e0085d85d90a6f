#!/usr/bin/python3
"""Serves the browser build as a web host should: each file with its type (application/wasm, so the browser
compiles the program while it downloads), and to a browser that accepts them the build's brotli or gzip copy
beside the file (NAME.br, NAME.gz) with its Content-Encoding. Every answer may be kept by the browser but is
checked again on the next visit (Cache-Control: no-cache, Last-Modified), so a new build is never hidden behind an
old one; the page's service worker keeps the game for offline play.

  tools/web/serve.py FOLDER [PORT]     (listens on 127.0.0.1 only)"""
import email.utils
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
# The browser's preference does not matter here: brotli is the smaller of the two wherever both are there.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (those it names with a q above 0)."""
    allowed = set()
    for part in (header or "").split(","):
        coding, _, parameters = part.partition(";")
        weight = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        if coding.strip() and weight > 0:
            allowed.add(coding.strip().lower())
    return allowed


class Handler(http.server.BaseHTTPRequestHandler):
    folder = "."
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "eggcatch.html"
        name = os.path.normpath(path).lstrip("/")
        full = os.path.join(self.folder, name)
        kind = TYPES.get(os.path.splitext(name)[1])
        if name.startswith("..") or kind is None or not os.path.isfile(full):
            self.send_error(404)
            return
        encoding, served = None, full
        allowed = accepted_encodings(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            if coding in allowed and os.path.isfile(full + suffix):
                encoding, served = coding, full + suffix
                break
        modified = int(os.stat(full).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(email.utils.parsedate_to_datetime(since).timestamp()) >= modified:
                    self.send_response(304)
                    self.send_common(modified)
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass
        with open(served, "rb") as file:
            body = file.read()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_common(modified)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def send_common(self, modified):
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")


def server(folder, port=0, quiet=True):
    """A server of the folder on a port of 127.0.0.1 (a free one unless given), already answering in a thread of
    its own; its address is server.server_address."""
    handler = type("FolderHandler", (Handler,), {"folder": os.path.abspath(folder), "quiet": quiet})
    running = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=running.serve_forever, daemon=True).start()
    return running


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    handler = type("FolderHandler", (Handler,), {"folder": os.path.abspath(sys.argv[1])})
    http.server.ThreadingHTTPServer(("127.0.0.1", port), handler).serve_forever()


if __name__ == "__main__":
    main()
