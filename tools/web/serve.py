#!/usr/bin/env python3
"""Serves the browser build (tools/build-web.sh) on 127.0.0.1, sending the gzip copies the
build wrote beside its files to a browser that takes them.

    python3 tools/web/serve.py [SITE] [PORT]     SITE defaults to build/web/site, PORT to 8000

Python's own server sends every file plain (13 MiB for this page); this is the same server
with the one thing a page of this size needs. For the open internet use a real web server.
"""
import functools
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
         ".data": "application/octet-stream", ".html": "text/html; charset=utf-8", ".webp": "image/webp"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(packed):
            return super().send_head()
        f = open(packed, "rb")
        stat = os.fstat(f.fileno())
        modified = self.date_time_string(int(stat.st_mtime))
        # The browser's cache asks again with the date it has: unchanged, nothing is sent.
        if self.headers.get("If-Modified-Since") == modified:
            f.close()
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return f

    def end_headers(self):
        # A new build's worker must be seen at once; the worker itself keeps the other files.
        if self.path.split("?")[0].endswith("service-worker.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web/site"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    Handler.extensions_map.update(TYPES)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
    print(f"Serving {site} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
