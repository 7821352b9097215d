"""A terminal whose $TERM terminfo does not know, or whose type cannot place
the cursor, is still drawn on and read from in raw mode, as a common
stand-in type; standard error says so once, before the screen starts."""
import os
import shutil
import tempfile

from harness import Tmux, binary, check
from test_terminal_view import check_keys, check_screen


def check_stand_in(term, why):
    errors = os.path.join(tempfile.mkdtemp(prefix="zarvo-term-"), "stderr")
    tmux = Tmux("TERM=%s %s 2>%s; printf ENDED_%%d 42; exec sleep 600" % (term, binary("terminal_probe"), errors),
                cwd=os.getcwd())
    try:
        tmux.wait_for("PROBE ")
        check_screen(tmux, term or "unset")
        check_keys(tmux, term or "unset")
        tmux.keys("q")
        tmux.wait_for("ENDED_42")
        with open(errors) as f:
            said = f.read()
        expected = "terminal_probe: terminal type '%s' %s; drawing as xterm-256color\n" % (term, why)
        check(said == expected, "TERM=%s: standard error said %r, not %r" % (term, said, expected))
    finally:
        tmux.close()
        shutil.rmtree(os.path.dirname(errors), ignore_errors=True)


def main():
    for term, why in [("xyzzy", "unknown here"), ("dumb", "cannot place the cursor"), ("", "unknown here")]:
        check_stand_in(term, why)


if __name__ == "__main__":
    main()
