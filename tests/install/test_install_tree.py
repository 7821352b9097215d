#!/usr/bin/env python3
"""`make install` with DESTDIR and PREFIX puts every file where it belongs and
nothing else; the sample is the one `make demo` plays, and it plays as
installed; the copyright file carries the licence."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import RUNNER, SAMPLE, SOURCE, check_installed_tree, make  # noqa: E402


def manual_stands_alone(docdir):
    """The installed manual links only to what is installed beside it (or to
    its own sections and the web) and names nothing of the source tree."""
    with open(os.path.join(docdir, "README.md")) as f:
        manual = f.read()
    for target in re.findall(r"\]\(([^)\s]+)\)", manual):
        if not target.startswith(("#", "http://", "https://")) and not os.path.exists(os.path.join(docdir, target)):
            raise AssertionError("the installed manual links to %s, which is not installed" % target)
    for word in ("tests/", ".ci/", "DEVELOPING.md", "CMakeLists", "build/"):
        if word in manual:
            line = next(line for line in manual.splitlines() if word in line)
            raise AssertionError("the installed manual names the source tree (%s): %s" % (word, line))


def main():
    scratch = tempfile.mkdtemp(prefix="zarvo-install-")
    try:
        destdir = os.path.join(scratch, "dest")
        make("install", DESTDIR=destdir, PREFIX="/opt/zarvo")
        root = os.path.join(destdir, "opt/zarvo")
        if sorted(os.listdir(destdir)) != ["opt"]:
            raise AssertionError("wrote outside PREFIX: %s" % os.listdir(destdir))
        check_installed_tree(root)

        # The installed sample is the demo's, laid out by the same script.
        demo = os.path.join(scratch, "demo")
        subprocess.run(["sh", os.path.join(SOURCE, "tests/demo/lay-out-sample.sh"), demo], check=True)
        for name in SAMPLE:
            with open(os.path.join(root, "share/zarvo/sample", name), "rb") as a, \
                    open(os.path.join(demo, name), "rb") as b:
                if a.read() != b.read():
                    raise AssertionError("sample %s differs from the demo's" % name)

        # A copy of it resets with the installed program, wherever it lies.
        copy = os.path.join(scratch, "copy")
        shutil.copytree(os.path.join(root, "share/zarvo/sample"), copy)
        with open(os.path.join(copy, "ZARVO.SYS"), "wb") as f:
            f.write(b"OPEN\r\n")
        subprocess.run([*RUNNER, os.path.join(root, "bin/zarvo30"), "RESET"], cwd=copy, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=20)
        with open(os.path.join(copy, "ZARVO.SYS"), "rb") as f:
            if f.read() != b"CLOSED\r\n":
                raise AssertionError("the installed zarvo30 did not reset the copied sample")

        manual_stands_alone(os.path.join(root, "share/doc/zarvo"))

        with open(os.path.join(root, "share/doc/zarvo/copyright")) as f:
            copyright_text = f.read()
        with open(os.path.join(SOURCE, "LICENSE")) as f:
            licence = f.read()
        for needle in ("Copyright: 2026 The Zarvo developers", "License: Expat",
                       " Permission is hereby granted", " .\n THE SOFTWARE IS PROVIDED"):
            if needle not in copyright_text:
                raise AssertionError("copyright lacks %r" % needle)
        if "Copyright (c) 2026 The Zarvo developers" not in licence:
            raise AssertionError("LICENSE names another holder than the copyright file")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
