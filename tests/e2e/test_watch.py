"""zarvo30 --watch on the real door: a headless call on a socket pair (as a
BBS hands a door its caller), watched in tmux. The watcher's screen is the
door's local screen with rows 1 and 24, its F7 opens a chat whose typing
reaches the caller, F10 is refused, a second watcher is told who watches,
another user is refused, Ctrl+] detaches with the call going on, and the
end of the call ends the watch with a line saying how."""
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import SocketCallerLine, Tmux, binary, check, playable_installation, reachable_copy  # noqa: E402

NODE = "77"
WHITE = b"\x1b[1;37;40m"
CYAN = b"\x1b[1;36;40m"
MAIN_PROMPT = "Your Whim ?"
ROW_1 = " Combination: [12] [34] [56]"
ROW_24 = " JOHN DOE on at 2400 Baud                F2=BBS F3=L/O F7=Chat F10=DOS \u2191/\u2193=Time"


def other_user():
    """A uid to be someone else as, or None when this machine offers none."""
    if os.geteuid() != 0 or not shutil.which("runuser"):
        return None
    try:
        pwd.getpwnam("nobody")
    except KeyError:
        return None
    return ["runuser", "-u", "nobody", "--"]


def run_watch(env, *args, as_user=(), program=None):
    # From /, which every user may enter.
    return subprocess.run([*as_user, program or binary("zarvo30"), "--watch", *args], env=env, cwd="/",
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=20)


def socket_path(runtime):
    place = os.path.join(runtime, "zarvo")
    names = [n for n in os.listdir(place) if n.startswith("node%s-" % NODE)]
    check(len(names) == 1, "the door's socket is not in %s: %r" % (place, os.listdir(place)))
    return os.path.join(place, names[0])


def refuses_other_users(env, path):
    as_nobody = other_user()
    if not as_nobody:
        print("skipped: no other user to try as")
        return
    # The checkout may lie where nobody else may enter (/root, a private
    # home): the other user runs a copy of the program from a place it reaches.
    reachable = tempfile.mkdtemp(prefix="zarvo-watch-program-")
    try:
        os.chmod(reachable, 0o755)
        program = reachable_copy("zarvo30", reachable)
        refuses_as(env, path, as_nobody, program)
    finally:
        shutil.rmtree(reachable, ignore_errors=True)


def refuses_as(env, path, as_nobody, program):
    # Another user finds no call of its own, and is told whose the others are
    # (root's list would ask every door on the machine, this one asks none).
    got = run_watch(env, as_user=as_nobody, program=program)
    check(got.returncode == 1 and b"no call is running that you may watch" in got.stderr,
          "another user's list: %r" % (got,))
    # The private directory keeps another user out before the door is asked.
    got = run_watch(env, path, as_user=as_nobody, program=program)
    check(got.returncode == 1 and b"is not yours: only root may watch it" in got.stderr,
          "another user was not refused: %r" % (got,))
    # With the permissions opened up, the door still asks who is calling.
    place = os.path.dirname(path)
    os.chmod(place, 0o711)
    os.chmod(path, 0o666)
    try:
        got = run_watch(env, path, as_user=as_nobody, program=program)
    finally:
        os.chmod(path, 0o600)
        os.chmod(place, 0o700)
    check(got.returncode == 1 and b"This call is not yours: only root may watch it." in got.stderr,
          "the door let another user watch: %r" % (got,))


def main():
    inst = playable_installation()
    door_sys = [""] * 52
    door_sys[0], door_sys[1], door_sys[3] = "COM1:", "2400", NODE
    door_sys[9], door_sys[10], door_sys[18], door_sys[19] = "JOHN DOE", "SPRINGFIELD", "30", "GR"
    inst.write("DOOR.SYS", door_sys)
    runtime = tempfile.mkdtemp(prefix="zarvo-watch-")
    os.chmod(runtime, 0o755)
    line = SocketCallerLine()
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, ZARVO_COM1=line.path)
    door = subprocess.Popen([binary("zarvo30")], cwd=inst.path(), env=env, pass_fds=[line.door_fd],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    line.door_started()
    tmux = None
    try:
        line.read_until(MAIN_PROMPT)
        path = socket_path(runtime)
        check(os.stat(path).st_mode & 0o777 == 0o600, "the socket is not 0600")
        check(os.stat(os.path.dirname(path)).st_mode & 0o777 == 0o700, "the directory is not 0700")

        # Without a terminal the calls are listed only.
        listed = run_watch(env, NODE)
        check(listed.returncode == 1 and b"needs a terminal" in listed.stderr, repr(listed))
        check(b"JOHN DOE" in listed.stdout and (" %s " % NODE).encode() in listed.stdout,
              "the call is not listed: %r" % listed.stdout)
        check(run_watch(env, "78").returncode == 1, "a node with no call was watched")

        tmux = Tmux("%s --watch %s; echo WATCH-ENDED $?; sleep 60" % (binary("zarvo30"), NODE),
                    inst.path(), env={"XDG_RUNTIME_DIR": runtime})
        tmux.wait_for(MAIN_PROMPT)
        rows = tmux.screen().split("\n")
        check(rows[0].startswith(ROW_1) and "Time Remining:" in rows[0], "row 1: %r" % rows[0])
        check(rows[23] == ROW_24, "row 24: %r" % rows[23])
        check("\u2554" in tmux.screen(), "the safe's line drawing is not drawn as glyphs")
        colours = tmux.screen(escapes=True)
        check("\x1b[" in colours, "the watcher's screen has no colours")

        # One watcher at a time: a second is told who watches.
        second = run_watch(env, NODE)
        me = pwd.getpwuid(os.geteuid()).pw_name
        check(("already watched by %s (process " % me).encode() in second.stdout + second.stderr,
              "a second watcher was not told who watches: %r" % (second,))
        check(all(len(row) <= 80 for row in second.stdout.decode().split("\n")),
              "the list does not fit 80 columns: %r" % second.stdout)
        refuses_other_users(env, path)

        # F7 opens the chat; the typing of both sides reaches the other.
        line.received = b""
        tmux.keys("F7")
        line.read_until("CHAT now active...\r\n\r\n")
        tmux.wait_for("[Chat now active!  System Operator press ESC to end]")
        line.received = b""
        tmux.text("howdy")
        got = line.read_until(WHITE + b"y")
        check(got == b"".join(WHITE + bytes([ch]) for ch in b"howdy"),
              "the watcher's typing reached the caller as %r" % got)
        line.received = b""
        line.send("hello")
        line.read_until(CYAN + b"o")
        tmux.wait_for("howdyhello")
        tmux.keys("F10")
        tmux.wait_for("F10 (the DOS shell) is not available while watching.")
        tmux.keys("Escape")
        line.read_until("End CHAT Mode........  Press [ENTER] to continue...\r\n")
        check(b"Sysop has dropped to DOS" not in line.received, "F10 reached the door")

        # Ctrl+] leaves the call running.
        tmux.keys("C-]")
        tmux.wait_for("WATCH-ENDED 0")
        check("Stopped watching the call on node %s; the call goes on." % NODE in tmux.screen(),
              tmux.screen())
        line.received = b""
        line.send("\r")
        line.read_until(MAIN_PROMPT)
        check(door.poll() is None, "the door ended with the watch")
        tmux.close()

        # Watching again; the caller hangs up and the watch says so.
        tmux = Tmux("%s --watch %s; echo WATCH-ENDED $?; sleep 60" % (binary("zarvo30"), NODE), inst.path(),
                    env={"XDG_RUNTIME_DIR": runtime})
        tmux.wait_for(MAIN_PROMPT)
        line.hang_up()
        tmux.wait_for("WATCH-ENDED 0")
        check("The call on node %s has ended: the caller hung up (carrier lost)." % NODE in tmux.screen(),
              tmux.screen())
        door.wait(timeout=10)
        check(door.returncode == 0, "the door's exit status %d" % door.returncode)
        check(not os.path.exists(path), "the socket is left behind")
    finally:
        if tmux:
            tmux.close()
        if door.poll() is None:
            door.kill()
            door.wait()
        line.hang_up()
        inst.cleanup()
        shutil.rmtree(runtime, ignore_errors=True)
    print("ok")


if __name__ == "__main__":
    main()
