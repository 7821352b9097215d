#!/usr/bin/env python3
"""Makes the README's pictures from the programs' real output: a remote call
to the sample installation on a pseudo-terminal gives the caller's code page
437 ANSI bytes of the main screen, an attempt and the opened safe; zarvocfg
in tmux gives the editor's screen, turned back from the terminal's UTF-8 and
colours into code page 437 ANSI. ansilove draws each as a PNG. What each
is drawn from is kept as text beside it, NAME.ans.txt (ansi_text.py: the
caller's bytes, the editor's cells), and the PNG carries the SHA-256 of that
text, so a test can tell which text a picture was drawn from without
drawing it again.

    make-screenshots.py OUTDIR [BUILD]
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
if len(sys.argv) > 2:
    os.environ["ZARVO_BUILD"] = os.path.abspath(sys.argv[2])
import harness  # noqa: E402
from ansi_text import escaped, mark_source, unescaped  # noqa: E402
from terminal_probe_session import SGR_TO_PC, coloured_rows  # noqa: E402

FORM_FEED = b"\x0c"

# The PC's pictures for the control codes, as a terminal shows them; the
# codes a code page 437 ANSI reader acts on (tab, line ends, Esc, end of
# file) are left out.
CONTROL_PICTURES = {ch: code for code, ch in enumerate(" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼")
                    if code not in (0, 9, 10, 13, 26, 27)}
CONTROL_PICTURES["⌂"] = 0x7F


def last_screen(received):
    """What the caller got since the last clear."""
    return received[received.rindex(FORM_FEED) + 1:]


def door_screens(sample):
    """The caller's bytes of the main screen, an attempt and the opened safe."""
    line = harness.CallerLine()
    door = subprocess.Popen([harness.binary("zarvo30")], cwd=sample,
                            env=dict(os.environ, ZARVO_COM1=line.path), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    screens = {}
    everything = bytearray()
    try:
        def answer(prompt, text):
            """Waits for `prompt` and what follows it, then answers; returns
            all the caller has received."""
            line.read_until(prompt)
            while select.select([line.master], [], [], 0.3)[0]:
                line.received += os.read(line.master, 4096)
            everything.extend(line.received)
            line.received = b""
            line.send(text + "\r")
            return bytes(everything)

        screens["main-screen"] = last_screen(answer("Your Whim ?", "P"))
        # One miss that the stethoscope half gives away, then the combination.
        answer("Dial Right to", "17")
        answer("Dial Left to", "50")
        answer("Dial Right to", "73")
        screens["attempt"] = last_screen(answer("Play again?", "Y"))
        answer("Dial Right to", "17")
        answer("Dial Left to", "42")
        answer("Dial Right to", "73")
        screens["opened-safe"] = last_screen(answer("Press [ENTER] to continue...", ""))
        line.read_until("Now Returning")
        if door.wait(timeout=20) != 0:
            harness.fail("the door ended with %d: %r" % (door.returncode, door.stderr.read()))
    finally:
        if door.poll() is None:
            door.kill()
        line.hang_up()
    return screens


def cp437_ansi(capture):
    """tmux's capture (UTF-8 text, SGR colours) as code page 437 ANSI: each
    row placed by a cursor position, each cell in the PC's sixteen colours."""
    out = bytearray()
    for row, cells in enumerate(coloured_rows(capture)[:25], start=1):
        out += b"\x1b[%d;1H" % row
        shown = None
        for ch, fg, bg in cells:
            if (fg, bg) != shown:
                # The PC's colour numbers and SGR's run in another order.
                out += b"\x1b[0;%s3%d;4%dm" % (b"1;" if fg >= 8 else b"", SGR_TO_PC[fg % 8], SGR_TO_PC[bg % 8])
                shown = (fg, bg)
            code = CONTROL_PICTURES.get(ch)
            out += bytes([code]) if code is not None else ch.encode("cp437", errors="replace")
    return bytes(out)


def editor_screen(sample):
    """The editor's list of DOOR.CFG lines, read back from a real terminal:
    its cells as tmux gives them, UTF-8 with SGR colours."""
    tmux = harness.Tmux(harness.binary("zarvocfg"), cwd=sample)
    try:
        tmux.wait_for("Press Any Key")
        tmux.text(" ")
        tmux.wait_for("[C]..Config File Editor")
        tmux.text("c")
        tmux.wait_for("[C]..Create New Config File")
        tmux.text("e")
        tmux.wait_for("Enter line to edit")
        time.sleep(0.2)
        return tmux.screen(escapes=True)
    finally:
        tmux.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    outdir = os.path.abspath(sys.argv[1])
    os.makedirs(outdir, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="zarvo-shots-")
    try:
        sample = os.path.join(scratch, "sample")
        subprocess.run(["sh", os.path.join(SOURCE, "tests", "demo", "lay-out-sample.sh"), sample], check=True)
        # Each screen's text, and how it becomes code page 437 ANSI.
        screens = {name: (escaped(data.decode("cp437")), lambda text: text.encode("cp437"))
                   for name, data in door_screens(sample).items()}
        screens["editor"] = (escaped(editor_screen(sample)), cp437_ansi)
        for name, (text, ansi) in screens.items():
            with open(os.path.join(outdir, name + ".ans.txt"), "w", encoding="utf-8") as f:
                f.write(text)
            # Drawn from the text as it was written.
            ans = os.path.join(scratch, name + ".ans")
            with open(ans, "wb") as f:
                f.write(ansi(unescaped(text)))
            png = os.path.join(outdir, name + ".png")
            subprocess.run(["ansilove", "-q", "-o", png, ans], check=True, stdout=subprocess.DEVNULL)
            mark_source(png, text)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
