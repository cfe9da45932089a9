#!/usr/bin/env python3
"""A sibling program's command server for the tests: listens on the service's socket in
$VELCON_DDE_DIR, accepts the topic DDESERVERCONV_VARLO and appends every executed line to
$VELCON_DDE_TEST_LOG. $VELCON_DDE_TEST_MODE: "ok" (default), "refuse" (every EXECUTE is
answered with an error), "silent" (EXECUTE is never answered), "garbage" (an overlong reply).
The service is the program's own file name in capitals without extension, so a copy named
VARLO.EXE serves VARLO. Ends after 30 s without a connection."""
import os
import socket
import sys

# Started in the background, the server must not hold the starter's output open.
devnull = os.open(os.devnull, os.O_RDWR)
for fd in (0, 1, 2):
    os.dup2(devnull, fd)

service = os.path.splitext(os.path.basename(sys.argv[0]))[0].upper()
if len(sys.argv) > 1:
    service = sys.argv[1]
folder = os.environ["VELCON_DDE_DIR"]
log_path = os.environ.get("VELCON_DDE_TEST_LOG", "")
mode = os.environ.get("VELCON_DDE_TEST_MODE", "ok")
path = os.path.join(folder, service)
try:
    os.unlink(path)
except FileNotFoundError:
    pass
srv = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
srv.bind(path)
srv.listen(5)
srv.settimeout(30)


def serve(conn):
    f = conn.makefile("rwb")
    line = f.readline().decode().rstrip("\n")
    if line != "CONNECT DDESERVERCONV_VARLO":
        f.write(b"ERR 400A\n")
        f.flush()
        return
    f.write(b"OK\n")
    f.flush()
    while True:
        head = f.readline().decode()
        if not head:
            return
        count = int(head.split()[1])
        lines = [f.readline().decode().rstrip("\n") for _ in range(count)]
        if mode == "silent":
            continue
        if mode == "refuse":
            f.write(b"ERR 4009\n")
        elif mode == "garbage":
            f.write(b"X" * 5000 + b"\n")
        else:
            if log_path:
                with open(log_path, "a", encoding="utf-8") as out:
                    for l in lines:
                        out.write(l + "\n")
            f.write(b"OK\n")
        f.flush()


while True:
    try:
        conn, _ = srv.accept()
    except socket.timeout:
        break
    with conn:
        try:
            serve(conn)
        except (OSError, ValueError, IndexError):
            pass
os.unlink(path)
