"""The sysop's keys on the real zarvo30, with tmux as the sysop's terminal and
a pseudo-terminal as COM1: F7 opens a chat in which each side's typing
reaches the other and the sysop's Esc ends it; F10 runs a shell that EXIT
leaves, with the caller told so and the door's settings in its environment;
F2 sends the caller back with the line still up and the door's exit status
0. The BBS's SIGTERM or SIGINT while the sysop's shell runs hangs that shell
up and ends the call its planned way at once, with nothing left running on
the sysop's terminal; Ctrl+C typed in the shell is the shell's."""
import os
import shutil
import signal
import sys
import tempfile
import termios
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import CallerLine, Tmux, binary, check, fail, playable_installation  # noqa: E402

WHITE = b"\x1b[1;37;40m"
CYAN = b"\x1b[1;36;40m"
MAIN_PROMPT = "Your Whim ?"




def exit_status(path, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path) as f:
                text = f.read().strip()
            if text:
                return int(text)
        time.sleep(0.05)
    fail("zarvo30 did not end")


def fresh(line):
    """What arrives from here on is read apart from what came before."""
    line.received = b""


def chat(tmux, line):
    tmux.keys("F7")
    line.read_until("CHAT now active...\r\n\r\n")
    tmux.wait_for("[Chat now active!  System Operator press ESC to end]")
    fresh(line)
    line.send("hello")
    tmux.wait_for("hello")
    got = line.read_until(CYAN + b"o")
    check(got == b"".join(CYAN + bytes([ch]) for ch in b"hello"),
          "the caller's own typing came back as %r" % got)
    fresh(line)
    tmux.text("howdy")
    got = line.read_until(WHITE + b"y")
    check(got == b"".join(WHITE + bytes([ch]) for ch in b"howdy"),
          "the sysop's typing reached the caller as %r" % got)
    # The caller's escape sequences are taken out whole: neither screen
    # obeys them or shows a trace of them.
    fresh(line)
    line.send("\x1b[2J\x1b[31mred")
    got = line.read_until(CYAN + b"d")
    check(got == b"".join(CYAN + bytes([ch]) for ch in b"red"), "the caller's sequences came back as %r" % got)
    shown = tmux.wait_for("hellohowdyred")
    check("\u2190" not in shown and "Chat now active!" in shown, "the chat is not on the screen:\n" + shown)
    tmux.keys("Escape")
    line.read_until("End CHAT Mode........  Press [ENTER] to continue...\r\n")
    fresh(line)
    line.send("\r")
    line.read_until(MAIN_PROMPT)


def shell(tmux, line):
    fresh(line)
    tmux.keys("F10")
    line.read_until("Sysop has dropped to DOS.  Please wait...")
    tmux.wait_for(" Type EXIT to return to The Zarvo")
    # The shell sees the door's settings: the environment's and the command line's.
    tmux.text("echo SHELL_$((6*7)):$ZARVO_TERMINAL:$ZARVO_COM1\n")
    tmux.wait_for("SHELL_42:cp437:" + line.path)
    # What runs in the shell gets the signals the door ignores as usual:
    # Ctrl+Z stops a job there, a pipe's reader that leaves ends its writer.
    # (bash passes on what it was given blocked or ignored; dash would
    # clear both itself.)
    tmux.text("grep -e SigIgn -e SigBlk /proc/self/status | sed 's/Sig/HELD_/' | tr '\\n' ' '; echo\n")
    shown = tmux.wait_for("HELD_Ign:")
    for kind in ("Blk", "Ign"):
        held = int(shown.split("HELD_%s:" % kind)[1].split()[0], 16)
        for number in (signal.SIGPIPE, signal.SIGUSR1, signal.SIGUSR2, signal.SIGTSTP, signal.SIGTTIN,
                       signal.SIGTTOU):
            check(not held & (1 << (number - 1)), "the shell's commands get signal %d %s" %
                  (number, "blocked" if kind == "Blk" else "ignored"))
    tmux.text("EXIT\n")
    line.read_until("Sysop has returned from DOS.  Press ENTER to Continue...")
    tmux.wait_for("Sysop has returned from DOS.")
    fresh(line)
    line.send("\r")
    line.read_until(MAIN_PROMPT)


def return_caller(tmux, line, status_file):
    fresh(line)
    tmux.keys("F2")
    check(exit_status(status_file) == 0, "zarvo30 did not exit with 0 after F2")
    check(b"Now Returning" not in line.received, "F2 sent a message: %r" % line.received)
    # The line is still up: not hung up, DTR kept on close, data both ways.
    mode = termios.tcgetattr(line.slave)
    check(not mode[2] & termios.HUPCL, "the door left the line to hang up on close")
    check(mode[5] != termios.B0, "the line's speed was dropped to 0")
    line.send("still there")
    got = b""
    deadline = time.monotonic() + 5
    while b"still there" not in got and time.monotonic() < deadline:
        got += os.read(line.slave, 100)
    check(got == b"still there", "the line no longer carries data: %r" % got)


def shell_ended_by_the_bbs(ending):
    inst = playable_installation()
    line = CallerLine()
    scratch = tempfile.mkdtemp(prefix="zarvo30-shell-end-")
    pid_file = os.path.join(scratch, "pid")
    # The shell's start-up files go to a directory of the test's own.
    tmux = Tmux("sh -c 'echo $$ > %s; exec %s'; exec sleep 600" % (pid_file, binary("zarvo30")),
                cwd=inst.path(), env={"ZARVO_COM1": line.path, "SHELL": "/bin/sh", "PS1": "$ ",
                                      "TMPDIR": scratch})
    try:
        line.read_until(MAIN_PROMPT, timeout=20)
        tmux.keys("F10")
        tmux.wait_for(" Type EXIT to return to The Zarvo")
        with open(pid_file) as f:
            door = int(f.read())
        if ending == signal.SIGINT:
            # Without job control the shell leaves the door in the
            # terminal's foreground: Ctrl+C typed there reaches both, and is
            # the shell's alone.
            tmux.text("set +m; echo NO_JOBS_$((6*7))\n")
            tmux.wait_for("NO_JOBS_42")
            tmux.keys("C-c")
            tmux.text("echo STILL_$((6*7))\n")
            tmux.wait_for("STILL_42")
            check(os.path.exists("/proc/%d" % door) and b"Lost Carrier" not in inst.read("door.log"),
                  "Ctrl+C in the shell ended the call")
        started = time.monotonic()
        os.kill(door, ending)
        while os.path.exists("/proc/%d" % door) and time.monotonic() - started < 15:
            time.sleep(0.05)
        took = time.monotonic() - started
        check(took < 5, "the door ended %.1f s after signal %d, not its planned way" % (took, ending))
        check(inst.read("door.log").endswith(b"\r\n") and b"*** Lost Carrier! ***" in inst.read("door.log"),
              "no carrier-lost line: %r" % inst.read("door.log")[-200:])
        check(os.listdir(scratch) == ["pid"], "the shell was left behind: %s" % os.listdir(scratch))
    finally:
        tmux.close()
        line.hang_up()
        shutil.rmtree(scratch, ignore_errors=True)
        inst.cleanup()


def main():
    for ending in (signal.SIGTERM, signal.SIGINT):
        shell_ended_by_the_bbs(ending)
    inst = playable_installation()
    line = CallerLine()
    status_dir = tempfile.mkdtemp(prefix="zarvo30-status-")
    status_file = os.path.join(status_dir, "rc")
    # Started with the signals it ignores already ignored, as a BBS may start it.
    tmux = Tmux("sh -c 'trap \"\" PIPE USR1 USR2 TSTP TTIN TTOU; %s --terminal=cp437; echo $? > %s; exec sleep 600'" %
                (binary("zarvo30"), status_file),
                cwd=inst.path(), env={"ZARVO_COM1": line.path, "SHELL": "/bin/bash", "HOME": status_dir,
                                         "PS1": "$ "})
    try:
        line.read_until(MAIN_PROMPT, timeout=20)
        tmux.wait_for(MAIN_PROMPT)
        chat(tmux, line)
        shell(tmux, line)
        return_caller(tmux, line, status_file)
        # The call's start block, and no end line after it.
        log = inst.read("door.log")
        check(log.count(b"\r\n") == 7 and log.endswith(b" * Baud rate..............: 2400\r\n"),
              "door.log after F2: %r" % log)
    finally:
        tmux.close()
        line.hang_up()
        shutil.rmtree(status_dir, ignore_errors=True)
        inst.cleanup()


if __name__ == "__main__":
    main()
