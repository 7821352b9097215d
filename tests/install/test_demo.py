#!/usr/bin/env python3
"""`./setup.sh demo` (which finds nothing to install here and runs `make
demo`) lays the sample installation out afresh in <build>/demo and plays it
in local test mode on the terminal: the main screen comes, Q ends it with
status 0, and the files are the sample's. Without a terminal it says that
it needs one, at once, instead of waiting unseen."""
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Tmux  # noqa: E402
from installed import BUILD, SAMPLE, SOURCE  # noqa: E402


def main():
    demo = os.path.join(BUILD, "demo")
    os.makedirs(demo, exist_ok=True)
    with open(os.path.join(demo, "door.log"), "w") as f:
        f.write("left by an earlier remote play\n")
    tmux = Tmux("./setup.sh demo -s BUILD=%s BUILT=1; echo demo-exit=$?; sleep 30" % BUILD, cwd=SOURCE)
    try:
        tmux.wait_for("Quit to Board", timeout=60)
        tmux.text("q")
        tmux.keys("Enter")
        tmux.wait_for("demo-exit=0", timeout=20)
    finally:
        tmux.close()
    if sorted(os.listdir(demo)) != sorted(SAMPLE):
        raise AssertionError("build/demo holds %s" % sorted(os.listdir(demo)))

    alone = subprocess.run(["./setup.sh", "demo", "-s", "BUILD=" + BUILD, "BUILT=1"], cwd=SOURCE,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    if alone.returncode == 0 or b"the demo plays on a terminal" not in alone.stderr:
        raise AssertionError("make demo without a terminal: %r" % (alone,))


if __name__ == "__main__":
    main()
