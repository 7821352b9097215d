"""Many nodes of one BBS on one installation at once, each a real zarvo30
with its caller on standard input and output: six callers dial the
combination at the same moment, four meet the alarm beside them. One is the
champion, the others find the safe opened; the bulletins and door.log hold
whole records only; no temporary file is left."""
import os
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
import records  # noqa: E402

# What each caller types up to the last number, and from there on.
WIN = (b"P\r12\r34\r", b"56\r\r")
ALARM = (b"P\r1\r1\r", b"1\rY\r\r")  # the alarm allows one attempt here
CALLERS = [WIN] * 6 + [ALARM] * 4
LAST_DIAL = b"Dial Right to"


def play(inst, typed, results, index, all_dialling):
    """One node's call: every caller is asked for the last number before any
    gives it (a win is on record as soon as it is typed), then all type it at
    once; the line stays up until the door hands the caller back."""
    proc = subprocess.Popen([harness.binary("zarvo30")], cwd=inst.path(),
                            env=dict(os.environ, ZARVO_COM1="stdio"),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    proc.stdin.write(typed[0])
    proc.stdin.flush()
    received = b""
    while received.count(LAST_DIAL) < 2:
        piece = proc.stdout.read1(4096)
        if not piece:
            break
        received += piece
    all_dialling.wait(30)
    proc.stdin.write(typed[1])
    proc.stdin.flush()
    received += proc.stdout.read()
    proc.wait()
    proc.stdin.close()
    results[index] = (proc.returncode, received, proc.stderr.read())


def main():
    inst = harness.playable_installation()
    try:
        inst.write("ZARVO.DAT", ["12", "34", "56", "Gold Bars", "Y", "N", "1"])
        results = [None] * len(CALLERS)
        all_dialling = threading.Barrier(len(CALLERS))
        nodes = [threading.Thread(target=play, args=(inst, typed, results, i, all_dialling))
                 for i, typed in enumerate(CALLERS)]
        for node in nodes:
            node.start()
        for node in nodes:
            node.join(60)
        harness.check(all(r is not None for r in results), "a node did not end")
        for status, _, err in results:
            harness.check(status == 0, "exit status %d: %r" % (status, err))

        winners = [r[1] for r, typed in zip(results, CALLERS) if typed == WIN]
        champions = [screen for screen in winners if b"The New Champ is" in screen]
        harness.check(len(champions) == 1, "%d champions of one safe" % len(champions))
        harness.check(all(b"has been OPENED!" in screen for screen in winners
                          if screen not in champions), "a caller neither won nor found it open")
        harness.check(inst.read("ZARVO.SYS") == b"OPEN\r\n", "ZARVO.SYS: %r" % inst.read("ZARVO.SYS"))
        harness.check(inst.read("LASTPLAY.DAT") == b"JOHN DOE\r\n",
                      "LASTPLAY.DAT: %r" % inst.read("LASTPLAY.DAT"))

        for name, ansi in (("BULLETIN.TXT", False), ("BULLETIN.ANS", True)):
            results_shown = [n[1] for n in records.bulletin_notices(inst.read(name), ansi)]
            harness.check(sorted(r.split(" on:")[0] for r in results_shown) ==
                          ["Failed to OPEN The Zarvo!"] * 4 + ["OPENED The Zarvo!"],
                          "%s records: %r" % (name, results_shown))
        blocks, singles = records.log_records(inst.read("door.log"))
        harness.check(blocks == len(CALLERS), "door.log: %d start blocks" % blocks)
        exits = [line for line in singles if line.startswith(b" * Normal door exit")]
        # Every visit's start is closed by its exit line, the champion's, the
        # quitters' and those who found the safe opened by another node.
        harness.check(len(exits) == len(CALLERS) and len(singles) == len(CALLERS),
                      "door.log records: %r" % singles)
        records.check_nothing_left_behind(inst)
    finally:
        inst.cleanup()


if __name__ == "__main__":
    main()
