#!/usr/bin/env python3
"""What zarvocfg writes, zarvo30 plays: DOOR.CFG and ZARVO.DAT made from
scratch in the editor on a real terminal, then a remote caller on a
pseudo-terminal as COM1 sees the board and the contents, dials the
combination as the sysop typed it (" 7", "42", "09") and opens the safe."""
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # the test scripts import each other; leave no cache behind
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import CallerLine, Installation, binary, check  # noqa: E402
from test_editor_terminal import (CONFIG_KEY_LINES, CONFIG_MENU, CONFIG_PROMPTS, DATA_MENU,  # noqa: E402
                                  DATA_PROMPTS, MAIN_MENU, Editor, walk_through)


def write_settings(install):
    editor = Editor(install, env={"ZARVO_DRIVE_C": install.dir})
    try:
        editor.press(" ", MAIN_MENU)
        editor.press("c", CONFIG_MENU)
        editor.press("c", CONFIG_PROMPTS[0])
        walk_through(editor, CONFIG_PROMPTS, CONFIG_KEY_LINES,
                     ["1", "c:\\", "Round Trip BBS", "Ann", "Smith", "1", "15", "1", "c:\\",
                      "c:\\bull.txt", "c:\\bull.ans", "2"], CONFIG_MENU)
        editor.press("q", MAIN_MENU)
        editor.press("d", DATA_MENU)
        editor.press("c", DATA_PROMPTS[0])
        walk_through(editor, DATA_PROMPTS, set(),
                     [" 7", "42", "09", "Silver Cup", "y", "n", "3"], DATA_MENU)
        editor.tmux.text("x")
        check(editor.exit_status() == 0, "zarvocfg did not exit with 0")
    finally:
        editor.close()


def play(install):
    line = CallerLine()
    env = dict(os.environ, ZARVO_COM1=line.path, ZARVO_DRIVE_C=install.dir)
    door = subprocess.Popen([binary("zarvo30")], cwd=install.dir, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    try:
        screen = line.read_until("Your Whim ?", timeout=20)
        for text in (b"Round Trip BBS", b"Silver Cup"):
            check(text in screen, "the main screen lacks %r" % text)
        line.send("P\r")
        for prompt, number in (("Dial Right to", "7"), ("Dial Left to", "42"),
                               ("Dial Right to", "9")):
            line.received = b""
            line.read_until(prompt)
            line.send(number + "\r")
        screen = line.read_until("Press [ENTER] to continue...", timeout=20)
        check(b"OPEN!!" in screen, "the safe did not open: %r" % screen[-600:])
        line.send("\r")
        line.read_until("Now Returning to Round Trip BBS")
        _, err = door.communicate(timeout=20)
        check(door.returncode == 0, "zarvo30 exit status %d: %r" % (door.returncode, err))
    except BaseException:
        door.kill()
        raise
    finally:
        line.hang_up()
    check(install.read("ZARVO.SYS") == b"OPEN\r\n", "ZARVO.SYS: %r" % install.read("ZARVO.SYS"))
    check(b"Silver Cup" in install.read("bull.txt"), "the bulletin lacks the contents")


def main():
    install = Installation()
    try:
        # What the door needs beside the editor's two files.
        install.write("ZARVO.SYS", ["CLOSED"])
        install.write("LASTPLAY.DAT", ["EARLIER CALLER"])
        install.write("LOCKOUT.LST", [])
        door_sys = [""] * 52
        door_sys[0], door_sys[1] = "COM1:", "2400"
        door_sys[9], door_sys[10] = "JOHN DOE", "SPRINGFIELD"
        door_sys[18], door_sys[19] = "30", "GR"
        install.write("DOOR.SYS", door_sys)
        write_settings(install)
        play(install)
    finally:
        install.cleanup()


if __name__ == "__main__":
    main()
