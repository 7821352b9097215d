"""zarvo30 --watch against what another local user may plant: a fake door's
socket that sends an OSC 52 clipboard write and window titles in the node
column, the refusal line and the "has ended" line reaches the watcher's
terminal cleaned; a socket of another user in the place is not asked; and a
/tmp/zarvo-UID made first by someone else (another owner, an open mode, a
link) sends the door to ~/.cache/zarvo, which it says once on standard error
and where --watch finds the call, naming the refused place."""
import fcntl
import os
import pwd
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import termios
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import door_calls  # noqa: E402
import harness  # noqa: E402

OSC52 = b"\x1b]52;c;aGk=\x07"
TITLE = b"\x1b]0;owned\x1b\\"
CLEANED = b"?]52;c;aGk=?"
CONTROLS = (b"\x1b", b"\x07", b"\x9b", b"\xc2\x9b")


def message(kind, payload):
    return kind + bytes([len(payload) >> 8, len(payload) & 0xFF]) + payload


def call_summary(node, caller):
    fields = [node, caller, b"30", b"5", str(os.getpid()).encode(), b"root"]
    return message(b"C", b"".join(bytes([len(f)]) + f for f in fields))


class FakeDoor:
    """A socket where a door's would be, answering each watcher with `answer`."""

    def __init__(self, place, node, answer):
        self.path = os.path.join(place, "node%s-%d.sock" % (node, os.getpid()))
        self.server = socket.socket(socket.AF_UNIX)
        self.server.bind(self.path)
        self.server.listen(4)
        self.answer = answer
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                peer, _ = self.server.accept()
            except OSError:
                return
            peer.sendall(self.answer)
            time.sleep(0.5)
            peer.close()

    def close(self):
        self.server.close()
        os.unlink(self.path)


def watch(env, path, on_terminal=False):
    """zarvo30 --watch PATH (other doors may run on this machine): (status,
    everything it wrote)."""
    if not on_terminal:
        got = subprocess.run([harness.binary("zarvo30"), "--watch", path], env=env, cwd="/",
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
        return got.returncode, got.stdout + got.stderr
    master, slave = os.openpty()

    def own_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    proc = subprocess.Popen([harness.binary("zarvo30"), "--watch", path], env=dict(env, TERM="xterm"), cwd="/",
                            stdin=slave, stdout=slave, stderr=slave, preexec_fn=own_terminal)
    os.close(slave)
    out = b""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.5)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
        elif proc.poll() is not None:
            break
    os.close(master)
    return proc.wait(timeout=5), out


def check_clean(out, what):
    for control in CONTROLS:
        harness.check(control not in out, "%s: %r reached the terminal: %r" % (what, control, out[-600:]))


def fake_doors():
    runtime = tempfile.mkdtemp(prefix="zarvo-watch-hostile-")
    place = os.path.join(runtime, "zarvo")
    os.mkdir(place, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    try:
        door = FakeDoor(place, "1", call_summary(OSC52, b"EVIL" + TITLE) +
                        message(b"R", TITLE + b"\x9b2J refused " + OSC52))
        status, out = watch(env, door.path)
        harness.check(status == 1 and CLEANED in out and b"refused" in out, "the list: %r" % out)
        check_clean(out, "the list")
        door.close()

        door = FakeDoor(place, "1", call_summary(b"1", b"CALLER") + message(b"E", OSC52 + b"hung up" + TITLE))
        status, out = watch(env, door.path, on_terminal=True)
        harness.check(b"has ended: " + CLEANED + b"hung up" in out, "the ended line: %r" % out[-600:])
        harness.check(b"\x1b]" not in out and b"\x07" not in out, "an OSC reached the terminal: %r" % out[-600:])
        door.close()

        if os.geteuid() == 0:
            # Another user's socket in the place is turned away unasked.
            door = FakeDoor(place, "2", call_summary(b"2", b"CALLER"))
            os.chown(door.path, pwd.getpwnam("nobody").pw_uid, -1)
            status, out = watch(env, door.path)
            harness.check(status == 1 and b"belongs to nobody" in out, "another user's socket: %r" % out)
            door.close()
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def planted_places():
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("planted places skipped: needs root to be another user")
        return
    nobody = pwd.getpwnam("nobody")
    planted = "/tmp/zarvo-%d" % nobody.pw_uid
    if os.path.lexists(planted):
        print("planted places skipped: %s is there already" % planted)
        return
    as_nobody = ["setpriv", "--reuid=nobody", "--regid=%d" % nobody.pw_gid, "--clear-groups"]
    reachable = tempfile.mkdtemp(prefix="zarvo-watch-program-")
    os.chmod(reachable, 0o755)
    program = harness.reachable_copy("zarvo30", reachable)
    target = tempfile.mkdtemp(prefix="zarvo-watch-target-")
    os.chown(target, nobody.pw_uid, nobody.pw_gid)

    def plant_owned_by_root():
        os.mkdir(planted, 0o700)

    def plant_open():
        os.mkdir(planted, 0o700)
        os.chown(planted, nobody.pw_uid, nobody.pw_gid)
        os.chmod(planted, 0o777)

    def plant_link():
        os.symlink(target, planted)

    try:
        for plant, why in [(plant_owned_by_root, b"it belongs to root"),
                           (plant_open, b"other users may open it (mode 0777)"),
                           (plant_link, b"it is a link")]:
            plant()
            home = tempfile.mkdtemp(prefix="zarvo-watch-home-")
            os.chown(home, nobody.pw_uid, nobody.pw_gid)
            env = dict(os.environ, HOME=home, ZARVO_COM1="stdio")
            env.pop("XDG_RUNTIME_DIR", None)
            inst = door_calls.install()
            line = harness.CallerLine()
            proc = None
            try:
                for top, dirs, files in os.walk(inst.path()):
                    for name in [top] + [os.path.join(top, f) for f in files]:
                        os.chown(name, nobody.pw_uid, nobody.pw_gid)
                end = open(line.path, "r+b", buffering=0)
                proc = subprocess.Popen([*as_nobody, program], cwd=inst.path(), env=env,
                                        stdin=end, stdout=end, stderr=subprocess.PIPE)
                end.close()
                line.read_until(door_calls.PROMPT)
                got = subprocess.run([*as_nobody, program, "--watch"], env=env, cwd="/",
                                     stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
                said = b"zarvo30: " + planted.encode() + b" is not used: " + why
                harness.check(said in got.stderr and b"needs a terminal" in got.stderr and b"JOHN DOE" in got.stdout,
                              "--watch beside %s: %r" % (why, got))
                line.hang_up()
                err = door_calls.finish(proc)
                notice = (b"zarvo30: the watch place " + planted.encode() + b" (" + why +
                          b") is not this user's own: zarvo30 --watch finds the call in " +
                          home.encode() + b"/.cache/zarvo")
                harness.check(err.count(notice) == 1, "the door's notice beside %s: %r" % (why, err))
            finally:
                if proc and proc.poll() is None:
                    proc.kill()
                    proc.wait()
                inst.cleanup()
                shutil.rmtree(home, ignore_errors=True)
                if os.path.islink(planted):
                    os.unlink(planted)
                else:
                    shutil.rmtree(planted, ignore_errors=True)
    finally:
        shutil.rmtree(reachable, ignore_errors=True)
        shutil.rmtree(target, ignore_errors=True)


def main():
    fake_doors()
    planted_places()
    print("ok")


if __name__ == "__main__":
    main()
