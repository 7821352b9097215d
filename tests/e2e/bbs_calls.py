"""Helpers of the end-to-end tests of today's BBS lines: an installation
for a drop-file kind, the door started with arguments and inherited
descriptors, and a call played to a win, with Telnet commands and Telnet
line ends mixed in when the line speaks Telnet."""
import os
import subprocess

import door_calls
import harness

IAC, DO, WILL, SB, SE, NOP = b"\xff", b"\xfd", b"\xfb", b"\xfa", b"\xf0", b"\xf1"
NAWS = IAC + SB + b"\x1f\x00\x50\x00\x19" + IAC + SE
BOARD = b"Test \xff Board"


def installation(drop_file_type="1", board=b"Test Board BBS"):
    inst = harness.playable_installation()
    config = inst.read("DOOR.CFG").split(b"\r\n")[:12]
    config[0], config[2] = drop_file_type.encode(), board
    inst.write("DOOR.CFG", config)
    return inst


def start(inst, args=(), env=None, pass_fds=(), program=None, cwd=None):
    """The door (or `program` that starts it) with `args`, in the door's
    directory unless `cwd` says otherwise."""
    return subprocess.Popen([program or harness.binary("zarvo30"), *args], cwd=cwd or inst.path(),
                            env=dict(os.environ, **(env or {})), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, pass_fds=pass_fds)


# The door ended with its status; its standard error.
finish = door_calls.finish


def answer(line, prompt, text):
    line.read_until(prompt)
    line.received = b""
    line.send(text)


def play_to_a_win(line, board=b"Test Board BBS", telnet=False):
    """Opens the safe (12 34 56); with `telnet` the answers carry Telnet
    commands and Telnet line ends."""
    def enter(text):
        return text + (b"\r\x00" if telnet else b"\r")
    answer(line, "Your Whim ?", (IAC + DO + b"\x01" + NAWS if telnet else b"") + enter(b"P"))
    answer(line, "Dial Right to", (b"1" + IAC + NOP + b"2\r\n") if telnet else enter(b"12"))
    answer(line, "Dial Left to", (IAC + WILL + b"\x18" + b"34" + IAC + SB + b"\x18\x00" + b"ANSI" + IAC + SE)
           + enter(b"") if telnet else enter(b"34"))
    answer(line, "Dial Right to", enter(b"56"))
    screen = line.read_until("Press [ENTER] to continue...", timeout=20)
    harness.check(b"OPEN!!" in screen, "no opened safe: %r" % screen[-400:])
    line.send(enter(b""))
    return line.read_until(b"Now Returning to " + board)


def check_win(inst):
    harness.check(inst.read("ZARVO.SYS") == b"OPEN\r\n", "ZARVO.SYS: %r" % inst.read("ZARVO.SYS"))
    log = inst.read("door.log")
    harness.check(b" * Normal door exit.......: " in log, "door.log: %r" % log)


def door32(handle, comm_type="2"):
    return [comm_type, str(handle), "38400", "Test BBS 1.0", "1", "JOHN DOE", "johnd", "100", "30", "1", "1"]
