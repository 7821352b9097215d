"""The real zarvo30 killed with SIGKILL at moments spread over its final
writes: callers who meet the alarm at once (the bulletins, LASTPLAY.DAT and
door.log) and resets (ZARVO.SYS), each killed after a different delay.
After every kill each game file holds its old or its new content, never
less; the bulletins and door.log hold whole records, or one torn by the
kill and healed by the next append. Once a call and a reset have run to
their end, no temporary file is left."""
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
import records  # noqa: E402

RUNS = 60
CALLERS = ["JOHN DOE", "JANE ROE"]


def start(inst, args=()):
    proc = subprocess.Popen([harness.binary("zarvo30"), *args], cwd=inst.path(),
                            env=dict(os.environ, ZARVO_COM1="stdio"), stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not args:
        proc.stdin.write(b"P\r\r")  # the alarm at once, then the continue prompt
        proc.stdin.flush()
    return proc


def run_whole(inst, args=()):
    """Runs the door to its end; returns how long it took."""
    began = time.monotonic()
    proc = start(inst, args)
    harness.check(proc.wait(20) == 0, "exit status %d" % proc.returncode)
    proc.stdin.close()
    return time.monotonic() - began


def set_caller(inst, name):
    door_sys = [""] * 52
    door_sys[0], door_sys[1], door_sys[9], door_sys[10] = "COM1:", "2400", name, "SPRINGFIELD"
    door_sys[18], door_sys[19] = "30", "GR"
    inst.write("DOOR.SYS", door_sys)


def check_files(inst, healed):
    """Every game file old or new; the records whole or torn, and when
    `healed` (a whole call ran since the last kill) every tear healed."""
    harness.check(inst.read("ZARVO.SYS") in (b"OPEN\r\n", b"CLOSED\r\n"),
                  "ZARVO.SYS: %r" % inst.read("ZARVO.SYS"))
    harness.check(inst.read("LASTPLAY.DAT") in [(n + "\r\n").encode() for n in CALLERS],
                  "LASTPLAY.DAT: %r" % inst.read("LASTPLAY.DAT"))
    for name, ansi in (("BULLETIN.TXT", False), ("BULLETIN.ANS", True)):
        if inst.exists(name):
            notices = records.bulletin_notices(inst.read(name), ansi, torn_allowed=True)
            harness.check(not healed or notices[-1] is not None, "%s ends torn" % name)
    log = inst.read("door.log")
    records.log_records(log, torn_allowed=True)
    harness.check(not healed or log.endswith(b"\r\n"), "door.log ends torn: %r" % log[-80:])


def main():
    inst = harness.playable_installation()
    chance = random.Random(1992)
    try:
        inst.write("ZARVO.DAT", ["12", "34", "56", "Gold Bars", "Y", "N", "0"])
        set_caller(inst, CALLERS[0])
        call_time = run_whole(inst)
        inst.write("ZARVO.SYS", ["OPEN"])
        reset_time = run_whole(inst, ["RESET"])
        for run in range(RUNS):
            reset = run % 3 == 2
            if reset:
                inst.write("ZARVO.SYS", ["OPEN"])
            else:
                inst.write("ZARVO.SYS", ["CLOSED"])
                set_caller(inst, CALLERS[run % 2])
            proc = start(inst, ["RESET"] if reset else [])
            time.sleep(chance.uniform(0.2, 1.2) * (reset_time if reset else call_time))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            proc.stdin.close()
            check_files(inst, healed=False)

        # A later call and a later reset heal what a kill tore and clear what
        # a kill left.
        inst.write("ZARVO.SYS", ["CLOSED"])
        set_caller(inst, CALLERS[0])
        run_whole(inst)
        run_whole(inst, ["RESET"])
        check_files(inst, healed=True)
        records.check_nothing_left_behind(inst)
    finally:
        inst.cleanup()


if __name__ == "__main__":
    main()
