#!/usr/bin/env python3
"""Serves the built web site the way a static host does: each file gzipped when the browser takes
that (the site holds a .gz copy made at build), with cache lifetimes: a year for the files whose names
carry their content's hash, none for the page, the manifest, the icons and the service worker, which
must be asked again at every visit so a new build is seen.

Usage: site_server.py FOLDER [PORT [HOST]]
"""

import http.server
import os
import re
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def handler(folder, quiet=False):
    folder = os.path.realpath(folder)

    class Site(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            if not quiet:
                super().log_message(*args)

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
            path = os.path.realpath(os.path.join(folder, name))
            # Only files of the site itself, never one outside it or a .gz asked for by name.
            if (not path.startswith(folder + os.sep) or not os.path.isfile(path) or name.endswith(".gz")):
                self.send_error(404, "File not found")
                return
            ext = os.path.splitext(path)[1]
            packed = path + ".gz"
            zipped = os.path.isfile(packed) and "gzip" in self.headers.get("Accept-Encoding", "")
            with open(packed if zipped else path, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(data)))
            if zipped:
                self.send_header("Content-Encoding", "gzip")
            if os.path.isfile(packed):
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(name)
                             else "no-cache")
            self.end_headers()
            if body:
                self.wfile.write(data)

    return Site


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    host = sys.argv[3] if len(sys.argv) > 3 else "0.0.0.0"
    http.server.ThreadingHTTPServer((host, port), handler(folder)).serve_forever()


if __name__ == "__main__":
    main()
