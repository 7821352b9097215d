"""Helpers for the end-to-end tests: pseudo-terminals as the caller's line,
tmux as the sysop's terminal, and temporary door installations."""
import itertools
import os
import select
import shlex
import shutil
import socket
import subprocess
import tempfile
import time
import tty

BUILD = os.environ.get("ZARVO_BUILD", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
SOURCE = os.environ.get("ZARVO_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))


# The cross build's emulator ("qemu-aarch64 -L /usr/aarch64-linux-gnu"), or
# nothing when the programs run natively.
RUNNER = os.environ.get("ZARVO_RUNNER", "")


def built(name):
    """The program as built."""
    return os.path.abspath(os.path.join(BUILD, name))


def binary(name):
    """What starts the program: the built one, or in a cross build a script
    that starts it through the emulator (no binfmt registration needed)."""
    if not RUNNER:
        return built(name)
    script = os.path.join(os.path.abspath(BUILD), "emulated", name)
    if not os.path.exists(script):
        os.makedirs(os.path.dirname(script), exist_ok=True)
        scratch = "%s.%d" % (script, os.getpid())
        with open(scratch, "w") as f:
            f.write('#!/bin/sh\nexec %s %s "$@"\n' % (RUNNER, shlex.quote(built(name))))
        os.chmod(scratch, 0o755)
        os.replace(scratch, script)
    return script


def reachable_copy(name, directory):
    """A copy of the program in `directory`, for another user who may not
    enter the checkout (/root, a private home): in a cross build the
    emulator's script beside it starts the copy, not the built program."""
    program = shutil.copy(built(name), os.path.join(directory, name + ".built" if RUNNER else name))
    os.chmod(program, 0o755)
    if not RUNNER:
        return program
    script = os.path.join(directory, name)
    with open(script, "w") as f:
        f.write('#!/bin/sh\nexec %s %s "$@"\n' % (RUNNER, shlex.quote(program)))
    os.chmod(script, 0o755)
    return script


def fail(message):
    raise AssertionError(message)


def check(condition, message):
    if not condition:
        fail(message)


class CallerLine:
    """A pseudo-terminal whose far side the door opens as its serial port;
    the test plays the caller's terminal on the near side."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.path = os.ttyname(self.slave)
        tty.setraw(self.slave)
        # Our own hold on the far side keeps the line readable before the door
        # has opened it (a master with no slave open reports an I/O error).
        self.received = b""

    def send(self, data):
        if isinstance(data, str):
            data = data.encode("latin-1")
        os.write(self.master, data)

    def read_until(self, pattern, timeout=10.0):
        """Reads what the door sends until `pattern` (bytes) has arrived;
        returns everything received so far."""
        if isinstance(pattern, str):
            pattern = pattern.encode("latin-1")
        deadline = time.monotonic() + timeout
        while pattern not in self.received:
            left = deadline - time.monotonic()
            if left <= 0:
                fail("timed out waiting for %r; received %r" % (pattern, self.received[-400:]))
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.master, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    fail("line closed while waiting for %r; received %r" % (pattern, self.received[-400:]))
                self.received += chunk
        return self.received

    def hang_up(self):
        if self.master >= 0:
            os.close(self.master)
            self.master = -1
        if self.slave >= 0:
            os.close(self.slave)
            self.slave = -1


class SocketCallerLine(CallerLine):
    """A connected socket pair as the caller's line, as a BBS hands a door
    its caller: the door inherits `door_fd` (ZARVO_COM1=fd:N) and the test
    plays the caller on the other end. Given a `connected` socket (one the
    door connected to), the test plays the caller on that."""

    def __init__(self, connected=None):
        if connected is None:
            self._near, self._far = socket.socketpair()
            self.door_fd = self._far.fileno()
            self.path = "fd:%d" % self.door_fd
        else:
            self._near, self._far = connected, None
        self.master, self.slave = self._near.fileno(), -1
        self.received = b""

    def door_started(self):
        """The door holds its end now; ours would keep the line up after it."""
        self._far.close()

    def hang_up(self):
        self._near.close()
        if self._far:
            self._far.close()
        self.master = -1


class Tmux:
    """One tmux server of our own with an 80 x 25 window running `command`."""

    # A fresh socket per server: id() of a closed one may come back while
    # that server is still going away.
    _numbers = itertools.count()

    def __init__(self, command, cwd, env=None, width=80, height=25):
        self.socket = "zarvo-e2e-%d-%d" % (os.getpid(), next(Tmux._numbers))
        full_env = dict(os.environ)
        full_env.update(env or {})
        full_env.pop("TMUX", None)
        self._tmux("new-session", "-d", "-x", str(width), "-y", str(height), "-s", "t",
                   "-c", cwd, *self._env_args(env), command, env=full_env)

    def _env_args(self, env):
        args = []
        for key, value in (env or {}).items():
            args += ["-e", "%s=%s" % (key, value)]
        return args

    def _tmux(self, *args, env=None, check_rc=True):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                                capture_output=True, env=env)
        if check_rc and result.returncode != 0:
            fail("tmux %s failed: %s" % (args[0], result.stderr.decode(errors="replace")))
        return result.stdout.decode("utf-8", errors="replace")

    def keys(self, *keys):
        """tmux key names (Enter, F10, Up, C-Left, Escape) or literal text."""
        self._tmux("send-keys", "-t", "t", *keys)

    def text(self, text):
        self._tmux("send-keys", "-t", "t", "-l", text)

    def screen(self, escapes=False):
        args = ["capture-pane", "-p", "-t", "t"]
        if escapes:
            args.append("-e")
        return self._tmux(*args)

    def wait_for(self, text, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            shown = self.screen()
            if text in shown:
                return shown
            if time.monotonic() > deadline:
                fail("timed out waiting for %r on the screen:\n%s" % (text, shown))
            time.sleep(0.05)

    def alive(self):
        out = self._tmux("list-panes", "-t", "t", "-F", "#{pane_dead}", check_rc=False)
        return out.strip() == "0"

    def close(self):
        self._tmux("kill-server", check_rc=False)


class Installation:
    """A temporary door directory; files written with CR LF lines."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="zarvo-e2e-")

    def write(self, name, lines):
        path = os.path.join(self.dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            for line in lines:
                f.write((line if isinstance(line, bytes) else line.encode("latin-1")) + b"\r\n")
        return path

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(os.path.join(self.dir, name))

    def path(self, name=""):
        return os.path.join(self.dir, name)

    def cleanup(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def playable_installation(caller="JOHN DOE", locked_out=()):
    """A door directory ready for a remote call on COM1 at 2400 bps with ANSI
    graphics: combination 12 34 56, stethoscope on, scrambler off, three
    attempts; logs and bulletins in the same directory."""
    inst = Installation()
    inst.write("DOOR.CFG", ["1", "", "Test Board BBS", "Sam", "Sysop", "NO", "15", "1",
                            inst.path() + "/", "BULLETIN.TXT", "BULLETIN.ANS", "5"])
    inst.write("LOCKOUT.LST", list(locked_out))
    inst.write("ZARVO.DAT", ["12", "34", "56", "Gold Bars", "Y", "N", "3"])
    inst.write("ZARVO.SYS", ["CLOSED"])
    inst.write("LASTPLAY.DAT", ["EARLIER CALLER"])
    door_sys = [""] * 52
    door_sys[0], door_sys[1] = "COM1:", "2400"
    door_sys[9], door_sys[10] = caller, "SPRINGFIELD"
    door_sys[18], door_sys[19] = "30", "GR"
    inst.write("DOOR.SYS", door_sys)
    return inst
