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
from test_editor_terminal import CONFIG_MENU, DATA_MENU, MAIN_MENU, Editor  # noqa: E402


def write_settings(install):
    editor = Editor(install, env={"ZARVO_DRIVE_C": install.dir})
    try:
        editor.press(" ", MAIN_MENU)
        editor.press("c", CONFIG_MENU)
        editor.press("c", "> Name of the BBS information file <")
        editor.press("1", "> Path to your BBS information file <")
        editor.answer("c:\\", "> Name of your BBS <")
        editor.answer("Round Trip BBS", "> FIRST Name of the Sysop <")
        editor.answer("Ann", "> LAST Name of the Sysop <")
        editor.answer("Smith", "> Lock baud rate if locked <")
        editor.press("1", "> Foreground color of the Sysop window <")
        editor.answer("15", "> Backround color of the Sysop window <")
        editor.answer("1", "> Path to the LOG file for the door <")
        editor.answer("c:\\", "> Path and file name of the ASCII bulletin <")
        editor.answer("c:\\bull.txt", "Path and file name of the ANSI bulletin.")
        editor.answer("c:\\bull.ans", "> Number of minutes will expire before a timeout <")
        editor.press("2", CONFIG_MENU)
        editor.press("q", MAIN_MENU)
        editor.press("d", DATA_MENU)
        editor.press("c", "> FIRST combination number <")
        editor.answer(" 7", "> SECOND combination number <")
        editor.answer("42", "> THIRD combination number <")
        editor.answer("09", "> What's Inside The Zarvo <")
        editor.answer("Silver Cup", "> CLICK! option <")
        editor.answer("y", "> Combination Scrambler <")
        editor.answer("n", "> Number of Attempts per play not per day <")
        editor.answer("3", DATA_MENU)
        editor.tmux.text("x")
        check(editor.exit_status() == 0, "zarvocfg did not exit with 0")
    finally:
        editor.close()


def play(install):
    line = CallerLine()
    # Until the door opens its side, reading ours fails; a side held open here
    # keeps that from reading as a hang-up.
    held_side = os.open(line.path, os.O_RDWR | os.O_NOCTTY)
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
        os.close(held_side)
        line.hang_up()
    check(install.read("ZARVO.SYS") == b"OPEN\r\n", "ZARVO.SYS: %r" % install.read("ZARVO.SYS"))
    check(b"Silver Cup" in install.read("BULL.TXT"), "the bulletin lacks the contents")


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
