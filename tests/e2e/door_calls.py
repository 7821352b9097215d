"""Helpers of the door's end-to-end tests: an installation with a caller's
drop file, the door started on a pseudo-terminal line, and its CPU use."""
import os
import subprocess
import time

import harness

PROMPT = "Your Whim ?"


install = harness.playable_installation


def start(inst, line, stdio=False, args=()):
    """The door on `line`: as the device ZARVO_COM1 names, or as its
    standard input and output when `stdio`."""
    env = dict(os.environ, ZARVO_COM1="stdio" if stdio else line.path)
    end = open(line.path, "r+b", buffering=0) if stdio else subprocess.DEVNULL
    proc = subprocess.Popen([harness.binary("zarvo30"), *args], cwd=inst.path(), env=env,
                            stdin=end, stdout=end, stderr=subprocess.PIPE)
    if stdio:
        end.close()
    return proc


def finish(proc, status=0, timeout=10):
    try:
        _, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        harness.fail("the door did not end")
    harness.check(proc.returncode == status,
                  "exit status %d, wanted %d: %r" % (proc.returncode, status, err))
    return err


def clean_up(proc, line, inst):
    """Whatever a test left: the door ended, the line hung up, the
    installation removed."""
    if proc.poll() is None:
        proc.kill()
        proc.wait()
    line.hang_up()
    inst.cleanup()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_cpu(proc, seconds):
    """CPU seconds the door uses while it waits `seconds` for its caller."""
    before = cpu_seconds(proc.pid)
    time.sleep(seconds)
    return cpu_seconds(proc.pid) - before
