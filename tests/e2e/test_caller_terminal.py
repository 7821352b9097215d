"""The real zarvo30 with ZARVO_TERMINAL=auto and tmux as the caller's
terminal (UTF-8, a form feed only moves down a line): the door asks, the
main screen's box drawing shows right, and each screen replaces the last.
Then the setting's warning: on standard error, unless that is the line."""
import os
import pty
import select
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from harness import Tmux, binary, check  # noqa: E402

PROMPT = "Your Whim ?"


def screen_rows(tmux):
    return [row.rstrip() for row in tmux.screen().splitlines()]


def auto_on_tmux():
    inst = harness.playable_installation()
    status = inst.path("status")
    # The caller on the door's standard input and output: the tmux pane.
    tmux = Tmux("sh -c '%s 2>errors; echo $? > %s; exec sleep 600'" % (binary("zarvo30"), status),
                cwd=inst.path(), env={"ZARVO_COM1": "stdio", "ZARVO_TERMINAL": "auto"})
    try:
        started = time.monotonic()
        tmux.wait_for(PROMPT)
        check(time.monotonic() - started < 5, "the main screen took %.1f s" % (time.monotonic() - started))
        rows = screen_rows(tmux)
        check(rows[0] == "" and rows[1] == "", "the questions left a trace: %r" % rows[:2])
        check(rows[2].startswith("              The Zarvo 3.0  -  a safe-cracking"), "title row %r" % rows[2])
        check(rows[4] == "\u250c\u2500\u2500\u2500\u252c" + "\u2500" * 5 + "\u252c" + "\u2500" * 20 +
              "\u252c\u2500\u2500\u2500\u252c" + "\u2500" * 6 + "\u2510    " + "\u2500" * 28,
              "box drawing row %r" % rows[4])
        check("\u2551    ZARVO    \u2551" in rows[7], "the safe's door %r" % rows[7])

        tmux.text("I")
        tmux.keys("Enter")
        tmux.wait_for("Press [ENTER] to continue...")
        rows = screen_rows(tmux)
        check(not any("Zarvo 3.0" in row or PROMPT in row for row in rows),
              "the main screen is still shown:\n" + "\n".join(rows))
        check(rows[2] == "      " + "\u2500" * 66, "the instructions do not start at the top: %r" % rows[:4])

        tmux.keys("Enter")
        tmux.wait_for(PROMPT)
        check(screen_rows(tmux)[2].startswith("              The Zarvo 3.0"), "the second main screen is not at the top")
        tmux.text("Q")
        tmux.keys("Enter")
        deadline = time.monotonic() + 10
        while not os.path.exists(status) and time.monotonic() < deadline:
            time.sleep(0.05)
        check(os.path.exists(status) and open(status).read().strip() == "0", "the door did not end with 0")
        check(inst.read("errors") == b"", "standard error: %r" % inst.read("errors"))
    finally:
        tmux.close()
        inst.cleanup()


def warning_of_an_unknown_setting():
    inst = harness.playable_installation()
    try:
        env = dict(os.environ, ZARVO_TERMINAL="ansi")
        run = subprocess.run([binary("zarvo30"), "RESET"], cwd=inst.path(), env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        check(run.returncode == 0, "RESET failed: %r" % run.stderr)
        check(run.stderr == b"zarvo30: ZARVO_TERMINAL=ansi is not cp437, utf8 or auto; cp437 is used\n",
              "the warning: %r" % run.stderr)

        # Standard error on the caller's line: not a byte of it reaches the caller.
        master, slave = pty.openpty()
        env["ZARVO_COM1"] = "stdio"
        proc = subprocess.Popen([binary("zarvo30"), "RESET"], cwd=inst.path(), env=env,
                                stdin=slave, stdout=slave, stderr=slave)
        os.close(slave)
        check(proc.wait(timeout=10) == 0, "RESET on the line failed")
        got = b""
        while select.select([master], [], [], 0.2)[0]:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            got += chunk
        os.close(master)
        check(got == b"", "the caller's line got %r" % got)
    finally:
        inst.cleanup()


if __name__ == "__main__":
    auto_on_tmux()
    warning_of_an_unknown_setting()
