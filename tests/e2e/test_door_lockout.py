"""A caller on the lock-out list gets the lock-out message on a cleared
screen and a lockout.log block, over a pseudo-terminal as COM1 and over
standard input and output; the door hands the line back without hanging
it up or leaving it set to drop DTR."""
import os
import re
import sys
import termios

sys.path.insert(0, os.path.dirname(__file__))
import door_calls  # noqa: E402
import harness  # noqa: E402

WHITE, YELLOW = b"\x1b[1;37;40m", b"\x1b[1;33;40m"
MESSAGE = (b"\x0c\r\n\r\n\r\n" + WHITE + b"-" * 78 + b"\r\n\r\n" + YELLOW +
           b"                  You have been locked out of this door.\r\n\r\n" +
           WHITE + b"-" * 78 + b"\r\n")
BLOCK = re.compile(rb"-{75}\r\n \* JOHN DOE - Previously locked out of door\.\.\.\r\n"
                   rb" \* Lock out message sent\.\.: \d\d:\d\d:\d\d\r\n\Z")


def refused(stdio):
    inst = door_calls.install(locked_out=["Someone Else", "john doe"])
    line = harness.CallerLine()
    proc = door_calls.start(inst, line, stdio=stdio)
    try:
        received = line.read_until(MESSAGE)
        door_calls.finish(proc)
        harness.check(received == MESSAGE, "the caller received %r" % received)
        harness.check(BLOCK.match(inst.read("lockout.log")), "lockout.log: %r" % inst.read("lockout.log"))
        harness.check(not inst.exists("door.log"), "a refused visit wrote door.log")
        # The line is still up: both sides still talk.
        os.write(line.master, b"still there")
        harness.check(os.read(line.slave, 100) == b"still there", "the line went down")
        os.write(line.slave, b"and back")
        harness.check(line.read_until(b"and back"), "the line went down")
        harness.check(not termios.tcgetattr(line.slave)[2] & termios.HUPCL,
                      "the door left the line set to hang up when closed")
    finally:
        door_calls.clean_up(proc, line, inst)


def main():
    refused(stdio=False)
    refused(stdio=True)


if __name__ == "__main__":
    main()
