#!/usr/bin/env python3
"""zarvocfg on a real terminal (tmux): both files created from scratch come
out byte for byte, a one-line edit leaves the other lines alone, the review
screens show the files, and the terminal's arrow, editing, function and
Ctrl+arrow keys act as the field's editing keys."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Installation, Tmux, binary, check, fail  # noqa: E402

CONFIG_MENU = "[C]..Create New Config File"
DATA_MENU = "[C]..Create New Data File"
MAIN_MENU = "[C]..Config File Editor"


def crlf(lines):
    return b"".join(line.encode("latin-1") + b"\r\n" for line in lines)


class Editor:
    """The real zarvocfg in an 80 x 25 tmux window; its exit status lands in a
    file outside the door's directory."""

    def __init__(self, install, env=None):
        self.status_dir = tempfile.mkdtemp(prefix="zarvocfg-status-")
        self.status_file = os.path.join(self.status_dir, "rc")
        command = "%s; echo $? > %s" % (binary("zarvocfg"), self.status_file)
        self.tmux = Tmux("sh -c '%s'" % command, cwd=install.dir, env=env)
        try:
            self.tmux.wait_for("The Zarvo 3.0 - DOOR.CFG / ZARVO.DAT File Editor")
            self.tmux.wait_for("Press Any Key to Continue")
        except BaseException:
            self.close()
            raise

    def key(self, *names):
        self.tmux.keys(*names)

    def answer(self, text, then):
        """Types a field answer, Enter, and waits for the next screen."""
        if text:
            self.tmux.text(text)
        self.tmux.keys("Enter")
        return self.tmux.wait_for(then)

    def press(self, key, then):
        self.tmux.text(key)
        return self.tmux.wait_for(then)

    def exit_status(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(self.status_file):
                with open(self.status_file) as f:
                    text = f.read().strip()
                if text:
                    return int(text)
            time.sleep(0.05)
        fail("zarvocfg did not end")

    def close(self):
        self.tmux.close()
        shutil.rmtree(self.status_dir, ignore_errors=True)


# The headings of the prompt screens, in walk-through order, and the lines
# answered with one key instead of a field.
CONFIG_PROMPTS = ["> Name of the BBS information file <", "> Path to your BBS information file <",
                  "> Name of your BBS <", "> FIRST Name of the Sysop <",
                  "> LAST Name of the Sysop <", "> Lock baud rate if locked <",
                  "> Foreground color of the Sysop window <",
                  "> Backround color of the Sysop window <",
                  "> Path to the LOG file for the door <",
                  "> Path and file name of the ASCII bulletin <",
                  "Path and file name of the ANSI bulletin.",
                  "> Number of minutes will expire before a timeout <"]
CONFIG_KEY_LINES = {1, 6, 12}
DATA_PROMPTS = ["> FIRST combination number <", "> SECOND combination number <",
                "> THIRD combination number <", "> What's Inside The Zarvo <", "> CLICK! option <",
                "> Combination Scrambler <", "> Number of Attempts per play not per day <"]


def walk_through(editor, prompts, key_lines, answers, done):
    """Answers a create walk-through from its first prompt screen on. An
    answer given as a list holds refused answers first (the same screen comes
    back) and the accepted one last; `done` is the screen after the last line."""
    for n, given in enumerate(answers, start=1):
        tries = given if isinstance(given, list) else [given]
        for attempt, text in enumerate(tries):
            if attempt < len(tries) - 1:
                then = prompts[n - 1]
            else:
                then = prompts[n] if n < len(prompts) else done
            (editor.press if n in key_lines else editor.answer)(text, then)


def create_config(editor):
    editor.press(" ", MAIN_MENU)
    editor.press("c", CONFIG_MENU)
    editor.press("c", CONFIG_PROMPTS[0])
    walk_through(editor, CONFIG_PROMPTS, CONFIG_KEY_LINES,
                 ["1", "c:\\pcb\\", "The Safe House", "Ann", "Smith", "1", ["16", "14"], "1",
                  "c:\\logs\\", "c:\\pcb\\gen\\blt1", "c:\\pcb\\gen\\blt1g", "3"], CONFIG_MENU)


# Paths keep the case they were typed in.
CONFIG = ["1", "c:\\pcb\\", "The Safe House", "Ann", "Smith", "NO", "14", "1", "c:\\logs\\",
          "c:\\pcb\\gen\\blt1", "c:\\pcb\\gen\\blt1g", "3"]


def edit_board_name_with_editing_keys(editor):
    """Line 3 edited with the terminal's keys; returns the text they leave."""
    editor.press("e", "Enter Q to Exit")
    editor.answer("3", "> Name of your BBS <")
    t = editor.tmux
    t.text("junk")
    t.wait_for("junk")
    t.keys("Escape")  # clears the field
    time.sleep(0.5)
    t.text("abc def")
    t.wait_for("abc def")
    t.keys("C-Left")  # to the d
    t.text("X")
    t.wait_for("abc Xdef")
    t.keys("Home")
    t.keys("DC")  # Delete: the a
    t.wait_for("bc Xdef")
    t.keys("End", "Left", "Left")  # on the e
    t.keys("IC")  # overtype
    t.text("Z")
    t.wait_for("bc XdZf")
    t.keys("IC")  # insert again
    t.keys("Home", "C-Right")  # just after the first blank: on the X
    t.text("-")
    t.wait_for("bc -XdZf")
    t.keys("Right", "F1", "BSpace")  # F1 is refused; Backspace takes the X
    t.wait_for("bc -dZf")
    screen = t.screen()
    check("OP" not in screen and "[1" not in screen and "~" not in screen,
          "a key's escape sequence reached the field:\n%s" % screen)
    t.keys("Enter")
    t.wait_for(CONFIG_MENU)
    return "bc -dZf"


def create_data(editor):
    editor.press("q", MAIN_MENU)
    editor.press("d", DATA_MENU)
    editor.press("c", DATA_PROMPTS[0])
    walk_through(editor, DATA_PROMPTS, set(),
                 [" 7", "42", "09", "Gold Bars", "y", "n", ["501", "500"]], DATA_MENU)


DATA = [" 7", "42", "09", "Gold Bars", "Y", "N", "500"]


def main():
    install = Installation()
    editor = None
    try:
        install.write("DOOR.CFG", ["an", "old", "file"])
        editor = Editor(install)

        create_config(editor)
        check(install.read("DOOR.CFG") == crlf(CONFIG), "DOOR.CFG: %r" % install.read("DOOR.CFG"))

        editor.press("e", "Enter Q to Exit")
        editor.answer("7", "> Foreground color of the Sysop window <")
        editor.answer(" 9", CONFIG_MENU)
        CONFIG[6] = "9"
        check(install.read("DOOR.CFG") == crlf(CONFIG), "DOOR.CFG after line 7: %r"
              % install.read("DOOR.CFG"))

        CONFIG[2] = edit_board_name_with_editing_keys(editor)
        check(install.read("DOOR.CFG") == crlf(CONFIG), "DOOR.CFG after line 3: %r"
              % install.read("DOOR.CFG"))

        shown = editor.press("r", "12 - Minutes to keyboard timeout 1-5...: 3")
        for text in (" 3 - Name of Board.....................: bc -dZf",
                     " 7 - Foreground color of Sysop window..: 9",
                     "11 - Path & file name to ANSI bulletin.: c:\\pcb\\gen\\blt1g"):
            check(text in shown, "review lacks %r:\n%s" % (text, shown))
        editor.press(" ", CONFIG_MENU)

        create_data(editor)
        check(install.read("ZARVO.DAT") == crlf(DATA), "ZARVO.DAT: %r" % install.read("ZARVO.DAT"))

        editor.press("e", " 6 - Combination Scrambler (Y/N): N")
        editor.answer("06", "> Combination Scrambler <")
        editor.answer("y", DATA_MENU)
        DATA[5] = "Y"
        check(install.read("ZARVO.DAT") == crlf(DATA), "ZARVO.DAT after line 6: %r"
              % install.read("ZARVO.DAT"))

        shown = editor.press("r", " 7 - Number of Attempts.......: 500")
        for text in (" 1 - FIRST Combination Number.:  7", " 4 - What's Inside............: Gold Bars",
                     " 6 - Combination Scrambler....: Y"):
            check(text in shown, "review lacks %r:\n%s" % (text, shown))
        editor.press(" ", DATA_MENU)

        editor.tmux.text("x")
        check(editor.exit_status() == 0, "zarvocfg did not exit with 0")
        check(sorted(os.listdir(install.dir)) == ["DOOR.CFG", "ZARVO.DAT"],
              "files left: %r" % os.listdir(install.dir))
    finally:
        if editor:
            editor.close()
        install.cleanup()


if __name__ == "__main__":
    main()
