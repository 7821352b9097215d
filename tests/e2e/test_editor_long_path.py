#!/usr/bin/env python3
"""zarvocfg on a real terminal takes a 200-character Linux path for the
drop-file directory (a field 60 columns wide): the field scrolls, every row
of the prompt screen stays where it was, and DOOR.CFG holds the path whole,
in the case it was typed in."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Installation, check  # noqa: E402
from test_editor_terminal import CONFIG_MENU, MAIN_MENU, Editor, crlf  # noqa: E402

ORIGINAL = ["1", "/srv/bbs/", "Long Path BBS", "Ann", "Smith", "NO", "15", "1", "/srv/bbs/logs/",
            "/srv/bbs/b.txt", "/srv/bbs/b.ans", "3"]


def main():
    path = "/home/Enigma/enigma-bbs/drop/"
    while len(path) < 200:
        path += "Node%d/" % len(path)
    path = path[:199] + "/"
    install = Installation()
    install.write("DOOR.CFG", ORIGINAL)
    editor = Editor(install)
    try:
        editor.press(" ", MAIN_MENU)
        editor.press("c", CONFIG_MENU)
        editor.press("e", "Enter line to edit")
        editor.answer("2", "> Path to your BBS information file <")
        before = editor.tmux.screen().splitlines()
        editor.tmux.text(path)
        shown = editor.tmux.wait_for(path[-60:])
        rows = shown.splitlines()
        field = [i for i, row in enumerate(rows) if "Enter path:" in row]
        check(len(field) == 1, "no single field row:\n" + shown)
        check(rows[field[0]].rstrip().endswith("\u25ba" + path[-60:] + "\u25c4"),
              "the field row is %r" % rows[field[0]])
        check([r for i, r in enumerate(rows) if i != field[0]] ==
              [r for i, r in enumerate(before) if i != field[0]], "another row changed:\n" + shown)
        editor.key("Enter")
        editor.tmux.wait_for(CONFIG_MENU)
        editor.tmux.text("x")
        check(editor.exit_status() == 0, "zarvocfg did not exit with 0")
    finally:
        editor.close()
    try:
        expected = list(ORIGINAL)
        expected[1] = path
        check(install.read("DOOR.CFG") == crlf(expected), "DOOR.CFG holds %r" % install.read("DOOR.CFG"))
    finally:
        install.cleanup()


if __name__ == "__main__":
    main()
