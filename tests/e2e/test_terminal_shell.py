"""The sysop's shell from the real console: the terminal in its normal mode
while the shell runs, the user's own start-up file still read, upper-case
EXIT leaving it as exit does, Ctrl+C there not reaching the program, and
raw mode with the whole screen back afterwards. A $SHELL that is unset,
missing, or cannot be taught EXIT gives way to /bin/sh, where EXIT works."""
import os
import shlex
import shutil
import tempfile

from harness import Tmux, binary, check
from terminal_probe_session import wait_keys_end

# Written for sh and fish alike; the echoed command does not show COOKED_42.
COOKED_CHECK = "stty -a | tr ' ' '\\n' | grep -qx icanon && echo COOKED_4''2"


def shell_session(shell):
    """The probe under tmux with $SHELL as `shell` (None: unset) for the
    probe alone: tmux itself runs its command with a shell of its own."""
    setting = "-u SHELL" if shell is None else "SHELL=" + shlex.quote(shell)
    tmux = Tmux("exec env %s TERM=screen %s" % (setting, binary("terminal_probe")), cwd=os.getcwd())
    tmux.wait_for("PROBE ")
    return tmux


def check_shell(shell):
    tmux = shell_session(shell)
    try:
        tmux.keys("s")
        tmux.text("export PS1='$ '\n")
        tmux.text(COOKED_CHECK + "\n")
        tmux.wait_for("COOKED_42")
        tmux.text("mine\n")
        tmux.wait_for("FROM_USER_STARTUP")
        tmux.keys("C-c")
        # The interrupt flushes what is typed before the shell has taken it:
        # type until the shell answers again.
        for attempt in range(10):
            tmux.text("echo AGAIN_''%d\n" % attempt)
            try:
                tmux.wait_for("AGAIN_%d\n" % attempt, timeout=1.0)
                break
            except AssertionError:
                continue
        tmux.text("EXIT\n")
        tmux.wait_for("BACK FROM SHELL")
        shown = tmux.screen()
        check("\u2554" in shown and "PROBE" in shown, "%s: screen not redrawn:\n%s" % (shell, shown))
        check("COOKED_42" not in shown, "%s: shell output left on the screen" % shell)
        tmux.keys("F10")
        wait_keys_end(tmux, " 0+68")  # raw mode and the key decoder are back
        tmux.keys("C-c")
        wait_keys_end(tmux, " 0+68 3")
    finally:
        tmux.close()


def main():
    home = tempfile.mkdtemp(prefix="zarvo-shell-home-")
    try:
        with open(os.path.join(home, ".bashrc"), "w") as f:
            f.write("alias mine='echo FROM_USER_STARTUP'\n")
        env_file = os.path.join(home, "shrc")
        with open(env_file, "w") as f:
            f.write("alias mine='echo FROM_USER_STARTUP'\n")
        fish_config = os.path.join(home, ".config", "fish")
        os.makedirs(fish_config)
        with open(os.path.join(fish_config, "config.fish"), "w") as f:
            f.write("alias mine 'echo FROM_USER_STARTUP'\n")
        # The sysop's own start-up files: ~/.bashrc for bash, $ENV for sh,
        # config.fish for fish.
        os.environ["HOME"] = home
        os.environ["ENV"] = env_file
        os.environ.pop("XDG_CONFIG_HOME", None)
        for shell in ("/bin/bash", "/bin/dash", "/usr/bin/fish", "/usr/bin/tcsh"):
            if os.path.exists(shell):
                check_shell(shell)
        # A shell of a name that cannot be taught EXIT, whatever it really is.
        unteachable = os.path.join(home, "tcsh")
        os.symlink("/bin/dash", unteachable)
        for shell in ("/nonexistent", env_file, unteachable, None):
            check_shell(shell)
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
