"""Another local user cannot hold the door up: with `nobody` holding an
exclusive flock on every file and directory of a world-readable installation
that it can open, a real call still wins in good time, with its records, and
RESET still closes the safe, also where the door directory takes no new
file and its lock is a file of the door user's own. Needs root (to be the other user); skipped
otherwise."""
import fcntl
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
import door_calls  # noqa: E402
import harness  # noqa: E402

# Holds every lock it can get until its standard input closes.
HOLDER = r"""
import fcntl, os, sys
held = []
for top, dirs, files in os.walk(sys.argv[1]):
    for name in [top] + [os.path.join(top, f) for f in files]:
        try:
            fd = os.open(name, os.O_RDONLY | os.O_NONBLOCK)
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            held.append(name)
        except OSError:
            pass
print(len(held), flush=True)
sys.stdin.read()
"""


def hold_everything(path):
    holder = subprocess.Popen(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                               sys.executable, "-c", HOLDER, path],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    held = int(holder.stdout.readline() or 0)
    harness.check(held >= 3, "nobody got only %d locks: the test shows nothing" % held)
    return holder


def root_made_lock_file():
    """A RESET from root's cron job leaves the lock file to the directory's
    owner, whose own RESET then works."""
    inst = harness.playable_installation()
    try:
        os.chmod(inst.path(), 0o755)
        for name in [""] + os.listdir(inst.path()):
            os.chown(inst.path(name), pwd.getpwnam("nobody").pw_uid, pwd.getpwnam("nobody").pw_gid)
        inst.write("ZARVO.SYS", ["OPEN"])
        subprocess.run([harness.binary("zarvo30"), "RESET"], cwd=inst.path(), check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=10)
        lock = os.stat(inst.path("ZARVO.LCK"))
        harness.check(lock.st_uid == pwd.getpwnam("nobody").pw_uid and lock.st_mode & 0o777 == 0o600,
                      "root's lock file: uid %d mode %o" % (lock.st_uid, lock.st_mode))
        reach = subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                "test", "-x", harness.binary("zarvo30")])
        if reach.returncode != 0:
            print("the owner's own RESET skipped: nobody cannot run %s" % harness.binary("zarvo30"))
            return
        inst.write("ZARVO.SYS", ["OPEN"])
        os.chown(inst.path("ZARVO.SYS"), pwd.getpwnam("nobody").pw_uid, pwd.getpwnam("nobody").pw_gid)
        own = subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                              harness.binary("zarvo30"), "RESET"], cwd=inst.path(),
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=10)
        harness.check(own.returncode == 0 and inst.read("ZARVO.SYS") == b"CLOSED\r\n",
                      "the owner's RESET after root's: status %d, %r" % (own.returncode, inst.read("ZARVO.SYS")))
    finally:
        inst.cleanup()


def directory_that_takes_no_file():
    """A door directory where the door's user may rewrite its files but make
    none (root's, mode 0755): its lock is a file in that user's own
    ~/.cache/zarvo, so another user's lock of the directory holds nothing up."""
    inst = harness.playable_installation()
    home = tempfile.mkdtemp(prefix="zarvo-home-")
    nobody = pwd.getpwnam("nobody")
    locker = None
    try:
        os.chmod(inst.path(), 0o755)
        inst.write("ZARVO.SYS", ["OPEN"])
        for name in os.listdir(inst.path()):
            os.chown(inst.path(name), nobody.pw_uid, nobody.pw_gid)
        os.chown(home, nobody.pw_uid, nobody.pw_gid)
        os.chmod(home, 0o700)
        as_nobody = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
        if subprocess.run(as_nobody + ["test", "-x", harness.binary("zarvo30")]).returncode != 0:
            print("the directory that takes no file skipped: nobody cannot run %s" % harness.binary("zarvo30"))
            return
        # Another user (root here) holds the directory's own lock.
        locker = os.open(inst.path(), os.O_RDONLY)
        fcntl.flock(locker, fcntl.LOCK_EX)
        started = time.monotonic()
        reset = subprocess.run(as_nobody + ["env", "HOME=" + home, harness.binary("zarvo30"), "RESET"],
                               cwd=inst.path(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, timeout=15)
        harness.check(reset.returncode == 0 and time.monotonic() - started < 5,
                      "RESET behind another user's lock of the directory: status %d after %.1f s: %r" % (
                          reset.returncode, time.monotonic() - started, reset.stderr))
        harness.check(inst.read("ZARVO.SYS") == b"CLOSED\r\n", "RESET did not close the safe")
        place = os.path.join(home, ".cache", "zarvo")
        locks = [name for name in os.listdir(place) if name.startswith("dir-") and name.endswith(".lck")]
        harness.check(len(locks) == 1 and os.stat(os.path.join(place, locks[0])).st_mode & 0o777 == 0o600,
                      "the private lock file: %r" % os.listdir(place))
    finally:
        if locker is not None:
            os.close(locker)
        shutil.rmtree(home, ignore_errors=True)
        inst.cleanup()


def main():
    if os.geteuid() != 0:
        print("skipped: needs root to run a helper as another user")
        return
    pwd.getpwnam("nobody")
    inst = door_calls.install()
    line = harness.CallerLine()
    proc = holder = None
    try:
        # Installed as sysops do: everybody may read the files, and the logs
        # and bulletins lie in the door's directory.
        os.chmod(inst.path(), 0o755)
        for name in os.listdir(inst.path()):
            os.chmod(inst.path(name), 0o644)
        # A lock file left by an earlier run, which nobody must not reach.
        subprocess.run([harness.binary("zarvo30"), "RESET"], cwd=inst.path(), check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=10)
        holder = hold_everything(inst.path())
        started = time.monotonic()
        proc = door_calls.start(inst, line)
        for prompt, answer in [(door_calls.PROMPT, "P"), ("Dial Right to", "12"),
                               ("Dial Left to", "34"), ("Dial Right to", "56")]:
            line.read_until(prompt, timeout=8)
            line.send(answer + "\r")
            line.received = b""
        line.read_until("Press [ENTER] to continue...", timeout=8)
        line.send("\r")
        door_calls.finish(proc)
        harness.check(time.monotonic() - started < 9, "the call waited for nobody's locks")
        harness.check(inst.read("ZARVO.SYS") == b"OPEN\r\n", "the win is not on record")
        log = inst.read("door.log")
        harness.check(b" * JOHN DOE" in log and b"Normal door exit" in log, "door.log: %r" % log)
        harness.check(b"OPENED The Zarvo!" in inst.read("BULLETIN.TXT"), "no bulletin record")
        reset = subprocess.run([harness.binary("zarvo30"), "RESET"], cwd=inst.path(),
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=8)
        harness.check(reset.returncode == 0, "RESET: status %d" % reset.returncode)
        harness.check(inst.read("ZARVO.SYS") == b"CLOSED\r\n", "RESET did not close the safe")
        harness.check(not inst.exists("door.err"), "door.err: %r" % (inst.exists("door.err") and inst.read("door.err")))
    finally:
        if holder:
            holder.stdin.close()
            holder.wait()
        door_calls.clean_up(proc, line, inst) if proc else (line.hang_up(), inst.cleanup())
    root_made_lock_file()
    directory_that_takes_no_file()
    print("ok")


if __name__ == "__main__":
    main()
