#!/usr/bin/python3
"""The demo shop's FTP server on 127.0.0.1.

Reads the password of its one user from the first line of standard input (so it shows in no
process list), prints the port it listens on as the first line of its output, then serves the
folder --root until it is ended.
"""
import argparse
import signal
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", default="shop")
    ap.add_argument("--port", type=int, default=0)
    args = ap.parse_args()
    password = sys.stdin.readline().rstrip("\r\n")
    if not password:
        print("shop_server: no password on standard input", file=sys.stderr)
        return 2

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, args.root, perm="elradfmwMT")
    del password

    class Handler(FTPHandler):
        pass

    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    Handler.banner = "Demo-Shop"

    server = FTPServer(("127.0.0.1", args.port), Handler)
    signal.signal(signal.SIGTERM, lambda *_: server.close_all())
    print(server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
