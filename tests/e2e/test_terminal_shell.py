"""The sysop's shell from the real console: the terminal in its normal mode
while the shell runs, the user's own start-up file still read, upper-case
EXIT leaving it as exit does, Ctrl+C there not reaching the program, and
raw mode with the whole screen back afterwards."""
import os
import shutil
import tempfile

from harness import check
from terminal_probe_session import probe_session, wait_keys_end

COOKED_CHECK = "stty -a | tr ' ' '\\n' | grep -qx icanon && echo COOKED_$((6*7))"


def check_shell(shell):
    tmux = probe_session("screen", shell=shell)
    try:
        tmux.keys("s")
        tmux.text("export PS1='$ '\n")
        tmux.text(COOKED_CHECK + "\n")
        tmux.wait_for("COOKED_42")
        tmux.text("mine\n")
        tmux.wait_for("FROM_USER_STARTUP")
        tmux.keys("C-c")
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
        # The sysop's own start-up files: ~/.bashrc for bash, $ENV for sh.
        os.environ["HOME"] = home
        os.environ["ENV"] = env_file
        for shell in ("/bin/bash", "/bin/dash"):
            if os.path.exists(shell):
                check_shell(shell)
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
