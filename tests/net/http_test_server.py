#!/usr/bin/env python3
"""HTTP server on 127.0.0.1 for the download tests, on a port the system chooses.

    http_test_server.py start INFO_FILE   starts it in the background; INFO_FILE
                                          receives "port pid" once it listens
    http_test_server.py stop INFO_FILE    stops the server INFO_FILE names
    http_test_server.py run               serves in the foreground, printing the port

Paths:
    /text                      200, UTF-8 text
    /bytes/N                   200, N bytes of a pattern (byte i is (i * 7 + i // 256) % 256)
    /redirect/CODE?to=LOC      CODE with "Location: LOC" (the text of LOC as it stands)
    /redirect-bare/CODE        CODE without a Location header
    /chain/N                   302 to /chain/N-1, and 200 "chain end" at 0
    /status/CODE               CODE with a short body
    /slow                      200, 20 pieces of 10 bytes, 50 ms apart
    /cut                       200 announcing 5000 bytes, sending 1000, then closing
    /garbage                   a reply that is no HTTP at all, then closing
    /auth                      401 asking for Basic credentials unless given tester:s3cret
    /echo-headers              200, the request's headers as text
    /update/NEWEST?product=P&version=V
                               200, the update service's answer: "version=NEWEST",
                               "url=" a download address on this server, "notes=P V"
    /update-none               200 without a version line
"""
import base64
import http.server
import os
import signal
import socketserver
import sys
import time
import urllib.parse


def pattern(n):
    return bytes((i * 7 + i // 256) % 256 for i in range(n))


PERIOD = pattern(65536)  # the pattern repeats every 65536 bytes


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        query = urllib.parse.parse_qs(url.query)
        head = parts[0]
        if head == "text":
            self.reply(200, "Gr\u00fc\u00dfe \u2713 text".encode("utf-8"), [("Content-Type", "text/plain")])
        elif head == "bytes":
            n = int(parts[1])
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.end_headers()
            sent = 0
            while sent < n:
                piece = PERIOD[: min(len(PERIOD), n - sent)]
                self.wfile.write(piece)
                sent += len(piece)
        elif head == "redirect":
            self.reply(int(parts[1]), b"moved", [("Location", query.get("to", [""])[0])])
        elif head == "redirect-bare":
            self.reply(int(parts[1]), b"moved")
        elif head == "chain":
            n = int(parts[1])
            if n == 0:
                self.reply(200, b"chain end")
            else:
                self.reply(302, b"", [("Location", "/chain/%d" % (n - 1))])
        elif head == "status":
            self.reply(int(parts[1]), b"status body")
        elif head == "slow":
            self.send_response(200)
            self.send_header("Content-Length", "200")
            self.end_headers()
            for i in range(20):
                self.wfile.write(b"%010d" % i)
                self.wfile.flush()
                time.sleep(0.05)
        elif head == "cut":
            self.send_response(200)
            self.send_header("Content-Length", "5000")
            self.end_headers()
            self.wfile.write(pattern(1000))
            self.wfile.flush()
            self.close_connection = True
        elif head == "garbage":
            self.wfile.write(b"\x00\x01 this is no reply\r\n\r\n")
            self.wfile.flush()
            self.close_connection = True
        elif head == "auth":
            expected = "Basic " + base64.b64encode(b"tester:s3cret").decode()
            if self.headers.get("Authorization") == expected:
                self.reply(200, b"welcome")
            else:
                self.reply(401, b"who are you", [("WWW-Authenticate", 'Basic realm="tests"')])
        elif head == "update":
            product = query.get("product", [""])[0]
            version = query.get("version", [""])[0]
            lines = ["version=" + parts[1],
                     "url=http://127.0.0.1:%d/bytes/4096" % self.server.server_address[1],
                     "notes=%s %s" % (product, version)]
            self.reply(200, ("\r\n".join(lines) + "\r\n").encode("utf-8"))
        elif head == "update-none":
            self.reply(200, b"nothing=here\r\n")
        elif head == "echo-headers":
            self.reply(200, str(self.headers).encode("utf-8"))
        else:
            self.reply(404, b"not here")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def start(info_file):
    server = Server(("127.0.0.1", 0), Handler)
    port = server.server_address[1]
    pid = os.fork()
    if pid:
        with open(info_file + ".tmp", "w") as f:
            f.write("%d %d\n" % (port, pid))
        os.replace(info_file + ".tmp", info_file)
        return
    os.setsid()
    null = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(null, fd)
    server.serve_forever()


def stop(info_file):
    try:
        with open(info_file) as f:
            port, pid = f.read().split()
        os.kill(int(pid), signal.SIGTERM)
    except (OSError, ValueError):
        pass
    try:
        os.remove(info_file)
    except OSError:
        pass


if __name__ == "__main__":
    if sys.argv[1] == "start":
        start(sys.argv[2])
    elif sys.argv[1] == "stop":
        stop(sys.argv[2])
    else:
        server = Server(("127.0.0.1", 0), Handler)
        print(server.server_address[1], flush=True)
        server.serve_forever()
