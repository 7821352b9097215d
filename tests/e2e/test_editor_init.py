#!/usr/bin/env python3
"""zarvocfg --init DIR lays out a door directory in one step: with no terminal
every DOOR.CFG line takes its default, ZARVO.DAT gets a fresh combination that
the output shows, the game's files are ready, and zarvo30 LOCAL plays there at
once. On a terminal the DOOR.CFG lines are asked, refused answers asked again.
A second run keeps every file, whatever the case of its name. --help and
--version print and exit 0, a wrong argument exits 2; none needs a terminal.
What a new sysop reads first (both programs' --help, the report of --init)
fits an 80-column terminal."""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Tmux, binary, built, check  # noqa: E402

FILES = ["DOOR.CFG", "LASTPLAY.DAT", "LOCKOUT.LST", "ZARVO.DAT", "ZARVO.SYS", "zarvo.sh"]


def read(directory, name):
    with open(os.path.join(directory, name), "rb") as f:
        return f.read()


def lines(directory, name):
    return read(directory, name).split(b"\r\n")[:-1]


def zarvocfg(*args, cwd):
    return subprocess.run([binary("zarvocfg"), *args], cwd=cwd, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)


def without_terminal(scratch):
    door = os.path.join(scratch, "doors", "zarvo")
    result = zarvocfg("--init", "doors/zarvo", cwd=scratch)
    check(result.returncode == 0, "--init exited %d: %r" % (result.returncode, result.stderr))
    check(sorted(os.listdir(door)) == FILES, "laid out %s" % os.listdir(door))
    out = result.stdout.decode()
    shown = re.search(r"combination is (\d+) (\d+) (\d+)", out)
    check(shown is not None, "the combination is not shown:\n" + out)
    data = lines(door, "ZARVO.DAT")
    check(data[:3] == [n.encode() for n in shown.groups()], "shown %s, stored %s" % (shown.groups(), data))
    check(all(1 <= int(n) <= 99 for n in data[:3]) and data[:3] != [b"17", b"42", b"73"],
          "combination %s" % data[:3])
    check(data[3:] == [b"Gold Bars", b"Y", b"N", b"10"], "ZARVO.DAT %s" % data)
    config = lines(door, "DOOR.CFG")
    check(len(config) == 12 and config[0] == b"1" and config[5] == b"NO" and config[11] == b"5",
          "DOOR.CFG %s" % config)
    check(config[1].lower() == (door + "/").encode().lower(), "drop-file directory %s" % config[1])
    check(lines(door, "ZARVO.SYS") == [b"CLOSED"], "ZARVO.SYS")
    check(len(lines(door, "LASTPLAY.DAT")) == 1, "LASTPLAY.DAT")
    check(read(door, "LOCKOUT.LST") == b"", "LOCKOUT.LST not empty")
    check("start in:   %s/" % door in out and "program:    %s/zarvo.sh" % door in out,
          "no word of the BBS:\n" + out)
    check("%s LOCAL" % built("zarvo30") in out and "&& %s\n" % built("zarvocfg") in out,
          "the programs are not named by their paths:\n" + out)
    check(os.stat(os.path.join(door, "zarvo.sh")).st_mode & 0o777 == 0o755, "zarvo.sh is not executable")
    return door


def launcher_runs_the_door(scratch):
    """The launcher starts the installed door in its directory from anywhere,
    with ZARVO_TERMINAL=auto unless the BBS set it, whatever the directory's name."""
    door = os.path.join(scratch, "it's a $(door) dir")
    check(zarvocfg("--init", door, cwd=scratch).returncode == 0, "--init of an odd name failed")
    probe = os.path.join(scratch, "probe.sh")
    with open(probe, "w") as f:
        f.write('#!/bin/sh\necho "$PWD|$ZARVO_TERMINAL|$*"\n')
    os.chmod(probe, 0o755)
    script = read(door, "zarvo.sh").decode()
    check(b"\r" not in read(door, "zarvo.sh") and script.startswith("#!/bin/sh\n"), "zarvo.sh: %r" % script)
    check(("'%s'" % built("zarvo30")) in script, "zarvo.sh does not run the installed door:\n" + script)
    with open(os.path.join(door, "zarvo.sh"), "w") as f:
        f.write(script.replace("'%s'" % built("zarvo30"), "'%s'" % probe))
    for environment, terminal in [({}, "auto"), ({"ZARVO_TERMINAL": "cp437"}, "cp437")]:
        result = subprocess.run([os.path.join(door, "zarvo.sh"), "--dropfile", "a b"], cwd="/",
                                env=dict(os.environ, **environment) if environment else
                                {k: v for k, v in os.environ.items() if k != "ZARVO_TERMINAL"},
                                stdout=subprocess.PIPE, timeout=20)
        check(result.stdout.decode() == "%s|%s|--dropfile a b\n" % (door, terminal),
              "the launcher ran %r" % result.stdout)


def again_keeps_everything(door):
    before = {name: read(door, name) for name in FILES}
    result = zarvocfg("--init", door, cwd=door)
    check(result.returncode == 0, "second --init exited %d" % result.returncode)
    check({name: read(door, name) for name in FILES} == before, "a second --init changed a file")
    check(result.stdout.decode().count("kept") == 6, result.stdout.decode())
    check(b"combination is" not in result.stdout, "a kept ZARVO.DAT's combination was shown")


def kept_in_any_case(scratch):
    door = os.path.join(scratch, "lower")
    os.makedirs(door)
    with open(os.path.join(door, "door.cfg"), "wb") as f:
        f.write(b"3\r\nC:\\NODE\\\r\n")
    result = zarvocfg("--init", door, cwd=scratch)
    check(result.returncode == 0, "exited %d" % result.returncode)
    check(sorted(os.listdir(door)) == sorted(["door.cfg"] + FILES[1:]), "laid out %s" % os.listdir(door))
    check(read(door, "door.cfg") == b"3\r\nC:\\NODE\\\r\n", "door.cfg changed")
    check("DORINFO1.DEF (DOOR.CFG line 1), written into C:\\NODE\\" in result.stdout.decode(),
          result.stdout.decode())


def with_a_league(scratch):
    """--init --league DIR: the door directory and a board's LEAGUE.CFG with a
    fresh key, its owner's alone, and the member line for the hub's sysop;
    zarvo30 LEAGUE then runs there (a hello for the hub); zarvocfg --league
    needs a terminal as the editor does."""
    door = os.path.join(scratch, "league")
    result = zarvocfg("--init", "--league", door, cwd=scratch)
    check(result.returncode == 0, "--init --league exited %d: %r" % (result.returncode, result.stderr))
    check(sorted(os.listdir(door)) == sorted(FILES + ["LEAGUE.CFG"]), "laid out %s" % os.listdir(door))
    check(os.stat(os.path.join(door, "LEAGUE.CFG")).st_mode & 0o777 == 0o600, "LEAGUE.CFG is not 0600")
    key = [line for line in lines(door, "LEAGUE.CFG") if line.startswith(b"key ")][0][4:]
    check(len(key) == 64 and b"member 700:1/2 " + key + b" My BBS" in result.stdout, result.stdout.decode())
    config = read(door, "LEAGUE.CFG").replace(b"/var/spool/ftn/outb", os.path.join(door, "out").encode())
    with open(os.path.join(door, "LEAGUE.CFG"), "wb") as f:
        f.write(config.replace(b"/var/spool/ftn/inb", os.path.join(door, "in").encode()))
    os.makedirs(os.path.join(door, "out"))
    os.makedirs(os.path.join(door, "in"))
    league = subprocess.run([binary("zarvo30"), "LEAGUE"], cwd=door, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=20)
    check(league.returncode == 0, "zarvo30 LEAGUE exited %d: %r" % (league.returncode, league.stderr))
    check(b"zarvo-700-1-2-0-1.zlm" in read(door, "out/00010001.flo"), "no hello listed for the hub")
    edit = zarvocfg("--league", cwd=door)
    check(edit.returncode != 0 and b"needs a terminal" in edit.stderr, "zarvocfg --league: %r" % edit.stderr)


def plays_at_once(door):
    if binary("zarvo30") != built("zarvo30"):
        # A cross build's door starts through its emulator.
        script = read(door, "zarvo.sh").decode()
        with open(os.path.join(door, "zarvo.sh"), "w") as f:
            f.write(script.replace("'%s'" % built("zarvo30"), "'%s'" % binary("zarvo30")))
    before = {name: read(door, name) for name in FILES}
    tmux = Tmux("%s/zarvo.sh LOCAL; echo exit=$?; sleep 30" % door, cwd="/")
    try:
        tmux.wait_for("Quit to Board")
        tmux.text("q")
        tmux.keys("Enter")
        tmux.wait_for("exit=0", timeout=20)
    finally:
        tmux.close()
    check({name: read(door, name) for name in FILES} == before, "local test mode changed a file")


def asked_on_terminal(scratch):
    door = os.path.join(scratch, "asked")
    master, slave = os.openpty()
    process = subprocess.Popen([binary("zarvocfg"), "--init", door], stdin=slave, stdout=slave,
                               stderr=subprocess.PIPE)
    os.close(slave)
    received = b""

    def until(text):
        nonlocal received
        deadline = time.monotonic() + 10
        while text not in received:
            check(time.monotonic() < deadline, "waited for %r; got %r" % (text, received[-300:]))
            try:
                received += os.read(master, 4096)
            except OSError:
                break
        received = received[received.index(text) + len(text):]

    # Line 1 by its key, line 2 left to its default, a board name with a
    # character of code page 437's upper half, a colour refused and then taken.
    for prompt, answer in [(b"3 - DORINFO1.DEF", b"3"), (b"Enter path: [", b""),
                           (b"Name of Board: [", "Caf\u00e9 BBS".encode()), (b"FIRST Name of Sysop: [", b""),
                           (b"LAST Name of Sysop: [", b""), (b"Your Selection: [", b"4"),
                           (b"Valid colors are from 0 to 15", b"99"), (b"try again", b"14")]:
        until(prompt)
        os.write(master, answer + b"\n")
    until(b"Backround color")
    os.write(master, b"\x04")  # the end of the answers: defaults for the rest
    until(b"combination is")
    check(process.wait(timeout=10) == 0, "--init on a terminal failed: %r" % process.stderr.read())
    os.close(master)
    config = lines(door, "DOOR.CFG")
    check(config[0] == b"3" and config[2] == b"Caf\x82 BBS" and config[5] == b"2400" and config[6] == b"14",
          "DOOR.CFG %s" % config)
    check(config[7] == b"1" and config[11] == b"5", "defaults after the end: %s" % config)


def command_line(scratch):
    for args, status, stream in [(["--help"], 0, "stdout"), (["--version"], 0, "stdout"),
                                 (["--bogus"], 2, "stderr"), (["--init"], 2, "stderr"),
                                 (["somewhere"], 2, "stderr")]:
        empty = tempfile.mkdtemp(dir=scratch)
        result = zarvocfg(*args, cwd=empty)
        check(result.returncode == status, "%s exited %d" % (args, result.returncode))
        text = getattr(result, stream).decode()
        check(("zarvocfg (The Zarvo) 3." in text) if args == ["--version"] else ("zarvocfg --init DIR" in text),
              "%s printed %r" % (args, text))
        check(os.listdir(empty) == [], "%s left %s" % (args, os.listdir(empty)))


def fits_eighty_columns(scratch):
    door = os.path.join(scratch, "narrow")
    texts = {"zarvocfg --init": zarvocfg("--init", door, cwd=scratch).stdout,
             "zarvocfg --help": zarvocfg("--help", cwd=scratch).stdout,
             "zarvo30 --help": subprocess.run([binary("zarvo30"), "--help"], cwd=scratch, stdin=subprocess.DEVNULL,
                                              stdout=subprocess.PIPE, timeout=20).stdout}
    for name, text in texts.items():
        # Lines that name the directory or a program's path are as long as those.
        wide = [line for line in text.decode().splitlines()
                if len(line) > 80 and door not in line and built("zarvo30") not in line
                and built("zarvocfg") not in line]
        check(wide == [], "%s: lines wider than 80 columns: %r" % (name, wide))


def main():
    with tempfile.TemporaryDirectory(prefix="zarvo-init-") as scratch:
        door = without_terminal(scratch)
        again_keeps_everything(door)
        kept_in_any_case(scratch)
        with_a_league(scratch)
        launcher_runs_the_door(scratch)
        plays_at_once(door)
        asked_on_terminal(scratch)
        command_line(scratch)
        fits_eighty_columns(scratch)


if __name__ == "__main__":
    main()
