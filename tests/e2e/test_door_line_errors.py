"""Lines that cannot be had (a port nothing listens on, a DOOR32.SYS handle
that is closed, -1 or no socket, telnet: on a pipe) end in error 68 with a
line on standard error, touching no game file."""
import os
import re
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import bbs_calls  # noqa: E402
import harness  # noqa: E402


def lines_that_cannot_be_had():
    """Each ends in error 68, named on standard error, no game file touched."""
    refused = socket.socket()
    refused.bind(("127.0.0.1", 0))  # bound, never listening: refused
    pipe_read, pipe_write = os.pipe()
    cases = [
        ("a port nothing listens on", "1", {"args": ["--com1=tcp:127.0.0.1:%d" % refused.getsockname()[1]]}),
        ("a closed handle", "4", {"door32": bbs_calls.door32(99)}),
        ("ENiGMA's handle -1", "4", {"door32": bbs_calls.door32(-1)}),
        ("a handle that is no socket", "4", {"door32": bbs_calls.door32(pipe_read), "pass_fds": [pipe_read]}),
        ("telnet: on a pipe", "1", {"env": {"ZARVO_COM1": "telnet:%d" % pipe_read}, "pass_fds": [pipe_read]}),
    ]
    try:
        for what, kind, how in cases:
            inst = bbs_calls.installation(kind)
            try:
                if "door32" in how:
                    inst.write("DOOR32.SYS", how["door32"])
                game_files = {name: inst.read(name) for name in ("ZARVO.SYS", "LASTPLAY.DAT", "ZARVO.DAT")}
                started = time.monotonic()
                proc = bbs_calls.start(inst, args=how.get("args", ()), env=how.get("env"), pass_fds=how.get("pass_fds", ()))
                err = bbs_calls.finish(proc, status=1)
                harness.check(time.monotonic() - started < 8, "%s: took too long" % what)
                harness.check(re.match(rb"zarvo30: error 68: .+\n\Z", err), "%s: standard error %r" % (what, err))
                harness.check(b"ERROR 68" in inst.read("door.err"), "%s: door.err %r" % (what, inst.read("door.err")))
                for name, before in game_files.items():
                    harness.check(inst.read(name) == before, "%s: %s touched" % (what, name))
                harness.check(not inst.exists("door.log"), "%s: door.log written" % what)
            finally:
                inst.cleanup()
    finally:
        refused.close()
        os.close(pipe_read)
        os.close(pipe_write)


if __name__ == "__main__":
    lines_that_cannot_be_had()
