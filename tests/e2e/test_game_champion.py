"""The real zarvo30 over a pseudo-terminal as COM1: a remote caller opens the
safe (scrambler off, known combination), the next caller finds it open, and
RESET closes it again. The bulletins must hold the box byte for byte."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
import records  # noqa: E402





STARTED = []


def start_door(inst, line, *args):
    env = dict(os.environ, ZARVO_COM1=line.path if line else "/dev/null")
    STARTED.append(subprocess.Popen([harness.binary("zarvo30"), *args], cwd=inst.path(),
                                    env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
    return STARTED[-1]


def finish(proc):
    try:
        _, err = proc.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        harness.fail("the door did not end")
    harness.check(proc.returncode == 0, "exit status %d: %r" % (proc.returncode, err))


def answer(line, prompt, text):
    line.read_until(prompt)
    line.send(text + "\r")
    # Each answer is read from what arrives after it.
    line.received = b""


def expected_boxes(notice):
    """The plain and the ANSI bulletin record of one visit."""
    return records.bulletin_record(notice, False), records.bulletin_record(notice, True)


def main():
    inst = harness.playable_installation()
    try:
        # The winning call.
        line = harness.CallerLine()
        today = time.strftime("%m-%d-%Y")
        proc = start_door(inst, line)
        answer(line, "Your Whim ?", "P")
        answer(line, "Dial Right to", "12")
        answer(line, "Dial Left to", "34")
        answer(line, "Dial Right to", "56")
        screen = line.read_until("Press [ENTER] to continue...", timeout=20)
        for text in [b"12 - Click! Got it!", b"OPEN!!", b"The Sysop has been notified!",
                     b"\x1b[1;33;40m   JOHN DOE\r\n"]:
            harness.check(text in screen, "the opened safe lacks %r" % text)
        # The win is on record before the prompt: hanging up now keeps it.
        harness.check(inst.read("ZARVO.SYS") == b"OPEN\r\n",
                      "the win is not on record at the continue prompt")
        line.send("\r")
        line.read_until("Now Returning to Test Board BBS. . . .")
        finish(proc)
        line.hang_up()

        harness.check(inst.read("ZARVO.SYS") == b"OPEN\r\n", "ZARVO.SYS: %r" % inst.read("ZARVO.SYS"))
        harness.check(inst.read("LASTPLAY.DAT") == b"EARLIER CALLER\r\n", "LASTPLAY.DAT changed")
        plain, ansi = expected_boxes(["JOHN DOE From: SPRINGFIELD",
                                      "OPENED The Zarvo! on: " + today,
                                      "Number of Attempts:  1",
                                      "The thief was able to make off with...",
                                      "Gold Bars"])
        harness.check(inst.read("BULLETIN.TXT") == plain,
                      "plain bulletin:\n%r\nwanted\n%r" % (inst.read("BULLETIN.TXT"), plain))
        harness.check(inst.read("BULLETIN.ANS") == ansi,
                      "ANSI bulletin:\n%r\nwanted\n%r" % (inst.read("BULLETIN.ANS"), ansi))
        log = inst.read("door.log")
        harness.check(log.count(b"\r\n") == 8 and b" * Normal door exit.......: " in log,
                      "door.log: %r" % log)

        # The next caller finds the safe open; nothing is recorded.
        line = harness.CallerLine()
        proc = start_door(inst, line)
        screen = line.read_until("Press [ENTER] to continue...")
        harness.check(b"has been OPENED!" in screen and b"Please ask the Sysop" in screen,
                      "no already-opened notice: %r" % screen[-600:])
        line.send("\r")
        line.read_until("Now Returning to")
        finish(proc)
        line.hang_up()
        harness.check(inst.read("door.log") == log, "the second call wrote to door.log")
        harness.check(inst.read("BULLETIN.TXT") == plain, "the second call wrote a bulletin")

        # RESET closes the safe and touches nothing else.
        settings = inst.read("ZARVO.DAT")
        finish(start_door(inst, None, "reset"))
        harness.check(inst.read("ZARVO.SYS") == b"CLOSED\r\n", "RESET left %r" % inst.read("ZARVO.SYS"))
        harness.check(inst.read("ZARVO.DAT") == settings, "RESET changed ZARVO.DAT")
        harness.check(inst.read("LASTPLAY.DAT") == b"EARLIER CALLER\r\n", "RESET changed LASTPLAY.DAT")
    finally:
        for proc in STARTED:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        inst.cleanup()


if __name__ == "__main__":
    main()
