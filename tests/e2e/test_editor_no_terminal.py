#!/usr/bin/env python3
"""zarvocfg started with pipes for its standard input and output: it says on
standard error that it needs a terminal, exits non-zero and touches no file."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Installation, binary, check  # noqa: E402


def snapshot(directory):
    state = {}
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        st = os.stat(path)
        with open(path, "rb") as f:
            state[name] = (f.read(), st.st_mtime_ns, st.st_mode)
    return state


def main():
    install = Installation()
    try:
        install.write("DOOR.CFG", ["1", "C:\\PCB\\", "Board", "A", "B", "NO", "14", "1",
                                   "C:\\LOGS\\", "C:\\B.TXT", "C:\\B.ANS", "3"])
        install.write("ZARVO.DAT", ["1", "2", "3", "Gold", "Y", "N", "5"])
        before = snapshot(install.dir)
        result = subprocess.run([binary("zarvocfg")], cwd=install.dir, input=b"CX\r",
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        check(result.returncode != 0, "exit status 0 without a terminal")
        check(b"zarvocfg: needs a terminal" in result.stderr,
              "standard error says %r" % result.stderr)
        check(result.stdout == b"", "wrote %r to standard output" % result.stdout[:200])
        check(snapshot(install.dir) == before, "the directory changed")
    finally:
        install.cleanup()


if __name__ == "__main__":
    main()
