#!/usr/bin/env python3
"""A scripted SMTP server for the tests, on Python's standard library only.

It listens on 127.0.0.1 (a free port, written to --port-file), serves one
connection as --mode says, and ends. What it receives goes to --out: the
commands in transcript.txt, the message as it arrived in message.eml, and the
message as Python's email parser reads it in parts.txt (one line per part:
content type, file name, and the file holding the decoded bytes).
"""
import argparse
import email
import os
import socket
import ssl
import sys

ap = argparse.ArgumentParser()
ap.add_argument("--mode", default="ok")
ap.add_argument("--port-file", required=True)
ap.add_argument("--out", required=True)
ap.add_argument("--cert")
ap.add_argument("--key")
ap.add_argument("--lifetime", type=float, default=30.0)
args = ap.parse_args()

srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
srv.bind(("127.0.0.1", 0))
srv.listen(1)
srv.settimeout(args.lifetime)
tmp = args.port_file + ".tmp"
with open(tmp, "w") as f:
    f.write(str(srv.getsockname()[1]))
os.rename(tmp, args.port_file)

transcript = open(os.path.join(args.out, "transcript.txt"), "w")


def log(line):
    transcript.write(line + "\n")
    transcript.flush()


try:
    conn, _ = srv.accept()
except socket.timeout:
    sys.exit(0)
conn.settimeout(args.lifetime)
stream = conn.makefile("rwb")
secure = False


def say(text):
    stream.write(text.encode() + b"\r\n")
    stream.flush()


def read_line():
    line = stream.readline(100000)
    if not line:
        return None
    return line.rstrip(b"\r\n").decode("latin-1")


def save_message(data):
    with open(os.path.join(args.out, "message.eml"), "wb") as f:
        f.write(data)
    msg = email.message_from_bytes(data)
    lines = []
    for i, part in enumerate(msg.walk()):
        if part.is_multipart():
            continue
        payload = part.get_payload(decode=True) or b""
        name = os.path.join(args.out, "part%d.bin" % i)
        with open(name, "wb") as f:
            f.write(payload)
        lines.append("%s\t%s\t%s\t%s" % (part.get_content_type(), part.get_filename() or "",
                                         part.get("Content-Transfer-Encoding", ""), name))
    with open(os.path.join(args.out, "parts.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(args.out, "secure.txt"), "w") as f:
        f.write("1" if secure else "0")


if args.mode == "silent":
    # Says nothing until the client gives up.
    try:
        conn.recv(1)
    except Exception:
        pass
    sys.exit(0)

say("554 No service" if args.mode == "greet554" else "220 loopback ESMTP test peer")
if args.mode == "greet554":
    read_line()
    sys.exit(0)

while True:
    line = read_line()
    if line is None:
        break
    log(line)
    verb = line.split(" ")[0].upper()
    if verb == "EHLO":
        if args.mode == "helo":
            say("502 Command not implemented")
        elif args.mode == "starttls" and not secure:
            say("250-loopback greets you")
            say("250-SIZE 50000000")
            say("250 STARTTLS")
        else:
            say("250-loopback greets you")
            say("250 8BITMIME")
    elif verb == "HELO":
        say("250 loopback")
    elif verb == "STARTTLS":
        say("220 Ready to start TLS")
        stream.flush()
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.cert, args.key)
        try:
            conn = ctx.wrap_socket(conn, server_side=True)
        except (ssl.SSLError, OSError) as e:
            log("TLS failed: %s" % e)
            break
        stream = conn.makefile("rwb")
        secure = True
    elif verb == "MAIL":
        say("250 OK")
    elif verb == "RCPT":
        say("550 No such user" if args.mode == "rcpt550" else "250 OK")
    elif verb == "DATA":
        if args.mode == "data503":
            say("503 Bad sequence of commands")
            continue
        say("354 End data with <CR><LF>.<CR><LF>")
        data = []
        while True:
            raw = stream.readline(1 << 20)
            if not raw:
                break
            if raw == b".\r\n":
                break
            if raw.startswith(b"."):
                raw = raw[1:]
            data.append(raw)
        save_message(b"".join(data))
        say("250 OK queued")
    elif verb == "QUIT":
        say("221 Bye")
        break
    else:
        say("500 Unknown command")
conn.close()
