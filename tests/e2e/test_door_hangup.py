"""A remote caller who hangs up at the main prompt, or whose BBS signals the
end, leaves the lost-carrier line in door.log and the door ends at once;
signals that mean no end leave the door running; while the door waits for
the caller it uses no measurable CPU."""
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import door_calls  # noqa: E402
import harness  # noqa: E402

LOST = re.compile(rb" \*\*\* Lost Carrier! \*\*\*\.\.\.\.: \d\d:\d\d:\d\d\r\n\Z")


def call_ended_by(end_call, stdio):
    inst = door_calls.install()
    line = harness.CallerLine()
    proc = door_calls.start(inst, line, stdio=stdio)
    try:
        line.read_until(door_calls.PROMPT)
        used = door_calls.idle_cpu(proc, 2.0)
        # Under an emulator the tail of translating the prompt's code counts
        # too; a door that spun would still use the whole 2 s.
        harness.check(used < (0.1 if harness.RUNNER else 0.02), "waiting at the prompt used %.3f s of CPU" % used)
        ended = time.monotonic()
        end_call(line, proc)
        door_calls.finish(proc)
        harness.check(time.monotonic() - ended < 2.0, "the door took long to notice")
        log = inst.read("door.log")
        harness.check(log.startswith(b"-" * 75 + b"\r\n * JOHN DOE\r\n"), "door.log: %r" % log)
        harness.check(log.count(b"\r\n") == 8 and LOST.search(log), "door.log: %r" % log)
    finally:
        door_calls.clean_up(proc, line, inst)


def hang_up(line, proc):
    line.hang_up()


def stray_signals_then_hang_up(line, proc):
    """Signals that nothing of the BBS's means as an end: the door neither
    stops (it could not answer the hang-up then) nor dies without its record,
    and the SIGHUP after them ends the call its planned way."""
    for stray in (signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGTSTP,
                  signal.SIGTTIN, signal.SIGTTOU):
        proc.send_signal(stray)
    time.sleep(0.3)
    harness.check(proc.poll() is None, "a stray signal ended the door: %r" % proc.returncode)
    with open("/proc/%d/stat" % proc.pid) as f:
        state = f.read().rsplit(")", 1)[1].split()[0]
    harness.check(state != "T", "a stray signal stopped the door")
    proc.send_signal(signal.SIGHUP)


def main():
    call_ended_by(hang_up, stdio=False)
    call_ended_by(hang_up, stdio=True)
    call_ended_by(lambda line, proc: proc.send_signal(signal.SIGHUP), stdio=True)
    call_ended_by(lambda line, proc: proc.send_signal(signal.SIGTERM), stdio=False)
    call_ended_by(stray_signals_then_hang_up, stdio=True)


if __name__ == "__main__":
    main()
