#!/usr/bin/python3
"""Serves the browser build on localhost only, printing the address.

Files are sent gzip-compressed when a ".gz" copy sits beside them and the
browser accepts it, and always with "Cache-Control: no-cache", so a reload
revalidates (304 Not Modified) instead of downloading again.

Usage: web/serve.py [--port N] FOLDER    (port 0: any free one)
"""
import argparse
import email.utils
import functools
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):  # one quiet line per failed request only
        if len(args) > 1 and str(args[1]).startswith(("4", "5")):
            super().log_message(fmt, *args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        name = os.path.basename(path)
        if not os.path.isfile(path) or name.startswith("."):
            self.send_error(404)
            return None
        sent = path
        encoded = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path + ".gz")
        if encoded and os.path.getmtime(path + ".gz") >= os.path.getmtime(path):
            sent = path + ".gz"
        else:
            encoded = False
        stat = os.stat(sent)
        modified = email.utils.formatdate(int(stat.st_mtime), usegmt=True)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(email.utils.parsedate_to_datetime(since).timestamp()) >= int(stat.st_mtime):
                    self.send_response(304)
                    self.send_header("Cache-Control", "no-cache")
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build on localhost.")
    parser.add_argument("--port", type=int, default=8017)
    parser.add_argument("folder")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve: no index.html in {args.folder}; build first (scripts/web.sh --build-only)")
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"Glacey is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
