#!/usr/bin/env python3
"""A scripted HTTPS server for the tests, on Python's standard library only.

It listens on 127.0.0.1 (a free port, written to --port-file) with the
certificate and key given, and answers from --routes: one route a line,
"<request path and query, decoded><TAB><status><TAB><body file><TAB><mode>",
mode "plain", "split" (the body in pieces of a few bytes, each flushed) or
"redirect:<address>". Requests are logged, decoded, to --out/requests.txt.
It ends after --lifetime seconds.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse

ap = argparse.ArgumentParser()
ap.add_argument("--port-file", required=True)
ap.add_argument("--routes", required=True)
ap.add_argument("--out", required=True)
ap.add_argument("--cert", required=True)
ap.add_argument("--key", required=True)
ap.add_argument("--lifetime", type=float, default=60.0)
args = ap.parse_args()


def routes():
    table = {}
    with open(args.routes) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            path, status, body, mode = line.split("\t")
            table[path] = (int(status), body, mode)
    return table


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_GET(self):
        path = urllib.parse.unquote(self.path)
        with open(os.path.join(args.out, "requests.txt"), "a") as log:
            log.write(path + "\n")
        route = routes().get(path)
        if route is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        status, body_file, mode = route
        body = b""
        if body_file != "-":
            with open(body_file, "rb") as f:
                body = f.read()
        if mode.startswith("redirect:"):
            self.send_response(status)
            self.send_header("Location", mode[len("redirect:"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "split":
            for i in range(0, len(body), 5):
                self.wfile.write(body[i:i + 5])
                self.wfile.flush()
                time.sleep(0.02)
        else:
            self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(args.cert, args.key)
server.socket = ctx.wrap_socket(server.socket, server_side=True)
tmp = args.port_file + ".tmp"
with open(tmp, "w") as f:
    f.write(str(server.server_address[1]))
os.rename(tmp, args.port_file)
threading.Timer(args.lifetime, server.shutdown).start()
server.serve_forever()
