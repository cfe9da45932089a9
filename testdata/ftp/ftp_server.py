#!/usr/bin/python3
"""FTP server on 127.0.0.1 for the FTP layer's tests.

Prints the port it listens on as the first line of its output, then serves until killed.
Files whose names start with "cut-" are sent only half, followed by a normal end of transfer;
files whose names start with "drop-" are sent half, then the whole session is dropped.
A directory holding a file ".listing" (".mlsd") answers LIST (MLSD) with that file's lines as
they stand, so a test can serve listings of other servers, hostile names included; a directory
holding ".refuse-list" refuses to be listed.
"""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class HalfFile:
    """Reads as the first half of the wrapped file; `drop` closes the session at that point."""

    def __init__(self, f, channel, drop):
        self._f = f
        self._channel = channel
        self._drop = drop
        self._left = os.fstat(f.fileno()).st_size // 2

    def read(self, n=-1):
        if self._left > 0:
            data = self._f.read(self._left if n < 0 else min(n, self._left))
            self._left -= len(data)
            return data
        if self._drop and self._channel is not None:
            channel, self._channel = self._channel, None
            channel.close()
        return b""

    def __getattr__(self, name):
        return getattr(self._f, name)


class FaultyFS(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        base = os.path.basename(filename)
        if "r" in mode and (base.startswith("cut-") or base.startswith("drop-")):
            return HalfFile(f, self.cmd_channel, drop=base.startswith("drop-"))
        return f

    @staticmethod
    def _canned(basedir, name):
        path = os.path.join(basedir, name)
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return [line + b"\r\n" for line in f.read().splitlines()]

    def listdir(self, path):
        if os.path.isfile(os.path.join(path, ".refuse-list")):
            raise PermissionError(13, "Permission denied")
        return super().listdir(path)

    def format_list(self, basedir, listing, ignore_err=True):
        canned = self._canned(basedir, ".listing")
        if canned is not None:
            yield from canned
            return
        yield from super().format_list(basedir, listing, ignore_err)

    def format_mlsx(self, basedir, listing, perms, facts, ignore_err=True):
        canned = self._canned(basedir, ".mlsd")
        if canned is not None:
            yield from canned
            return
        yield from super().format_mlsx(basedir, listing, perms, facts, ignore_err)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", default="demo")
    ap.add_argument("--password", required=True)
    ap.add_argument("--tls-cert", help="PEM file with certificate and key: explicit FTPS (AUTH TLS)")
    ap.add_argument("--throttle", type=int, default=0, help="bytes per second of every transfer")
    args = ap.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    if args.tls_cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class TlsDtp(TLS_DTPHandler):
            # pyftpdlib closes a data connection that is readable before its transfer command
            # arrived; a client that does the TLS handshake at once (libcurl does) would lose it.
            def readable(self):
                if self._ssl_accepting or self._ssl_want_read:
                    return True
                if not self.receive and not self._initialized:
                    return False
                return self.receive

        class Handler(TLS_FTPHandler):
            dtp_handler = TlsDtp

        Handler.certfile = args.tls_cert
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    else:

        class Handler(FTPHandler):
            pass

    Handler.authorizer = authorizer
    Handler.abstracted_fs = FaultyFS
    Handler.auth_failed_timeout = 0.05
    Handler.use_sendfile = False  # the fault files are read through Python
    Handler.permit_foreign_addresses = False
    if args.throttle > 0:

        class Dtp(ThrottledDTPHandler):
            read_limit = args.throttle
            write_limit = args.throttle

        Handler.dtp_handler = Dtp

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
