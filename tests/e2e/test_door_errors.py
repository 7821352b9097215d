"""Unexpected failures end the door through its trap: a two-line door.err
record (in the current directory while DOOR.CFG is unread) and exit status
1; the reset needs no DOOR.CFG."""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import door_calls  # noqa: E402
import harness  # noqa: E402


def record(code):
    return re.compile(rb"-{60}\r\n \* ERROR %d \d\d-\d\d-\d{4} at \d\d:\d\d:\d\d\r\n\Z" % code)


def run(inst, env=None, args=()):
    return subprocess.run([harness.binary("zarvo30"), *args], cwd=inst.path(),
                          env=dict(os.environ, **(env or {})), stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=20)


def trap_on_a_terminal(inst):
    """The trap taken on the sysop's terminal leaves it as it found it."""
    script = "stty -g > before; %s; echo $? > status; stty -g > after" % harness.binary("zarvo30")
    tmux = harness.Tmux("sh -c '%s'" % script, cwd=inst.path())
    try:
        deadline = time.monotonic() + 10
        while not inst.exists("after") and time.monotonic() < deadline:
            time.sleep(0.05)
        harness.check(inst.exists("after"), "the door did not end on the terminal")
        time.sleep(0.1)
        harness.check(inst.read("status") == b"1\n", "status %r" % inst.read("status"))
        harness.check(inst.read("after") == inst.read("before"), "terminal left changed")
        harness.check(record(53).match(inst.read("door.err")), "door.err: %r" % inst.read("door.err"))
    finally:
        tmux.close()


def main():
    inst = door_calls.install()
    try:
        os.remove(inst.path("DOOR.CFG"))
        result = run(inst)
        harness.check(result.returncode == 1, "missing DOOR.CFG: status %d" % result.returncode)
        harness.check(record(53).match(inst.read("door.err")), "door.err: %r" % inst.read("door.err"))
        harness.check(result.stdout == b"", "the trap wrote %r to standard output" % result.stdout)

        os.remove(inst.path("door.err"))
        trap_on_a_terminal(inst)

        os.remove(inst.path("door.err"))
        result = run(inst, args=["reset"])
        harness.check(result.returncode == 0 and not inst.exists("door.err"), "reset needs DOOR.CFG")

        inst.cleanup()
        inst = door_calls.install()
        result = run(inst, env={"ZARVO_COM1": inst.path("no-such-device")})
        harness.check(result.returncode == 1, "unopenable line: status %d" % result.returncode)
        harness.check(record(68).match(inst.read("door.err")),
                      "door.err: %r" % inst.read("door.err"))

        # A FIFO in place of LOCKOUT.LST is refused at once, never waited on.
        inst.cleanup()
        inst = door_calls.install()
        os.remove(inst.path("LOCKOUT.LST"))
        os.mkfifo(inst.path("LOCKOUT.LST"))
        result = run(inst, env={"ZARVO_COM1": "stdio"})
        harness.check(result.returncode == 1, "FIFO: status %d" % result.returncode)
        harness.check(record(75).match(inst.read("door.err")),
                      "door.err: %r" % inst.read("door.err"))
    finally:
        inst.cleanup()


if __name__ == "__main__":
    main()
