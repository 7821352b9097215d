#!/usr/bin/env python3
"""`make screenshots` (make-screenshots.py) draws the four pictures of the
README from a real call and a real editor, each of the width of an 80-column
screen, and the repository holds the same four, as they are drawn today: a
changed screen needs its pictures made again."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.environ.get("ZARVO_BUILD", os.path.join(HERE, "..", "..", "build"))
PICTURES = ["attempt.png", "editor.png", "main-screen.png", "opened-safe.png"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError("%s is no PNG" % path)
    return struct.unpack(">II", head[16:24])


def main():
    out = tempfile.mkdtemp(prefix="zarvo-shots-test-")
    try:
        subprocess.run([sys.executable, os.path.join(HERE, "make-screenshots.py"), out, BUILD],
                       check=True, timeout=100)
        if sorted(os.listdir(out)) != PICTURES:
            raise AssertionError("made %s" % sorted(os.listdir(out)))
        committed = sorted(name for name in os.listdir(HERE) if name.endswith(".png"))
        if committed != PICTURES:
            raise AssertionError("the repository holds %s" % committed)
        for name in PICTURES:
            width, height = png_size(os.path.join(out, name))
            # 8 pixels a column; 16 a row, and a screen has at least 15.
            if width != 640 or not 240 <= height <= 400:
                raise AssertionError("%s is %d x %d" % (name, width, height))
            with open(os.path.join(out, name), "rb") as made, open(os.path.join(HERE, name), "rb") as kept:
                if made.read() != kept.read():
                    raise AssertionError("tests/screenshots/%s is not what the programs show now: "
                                         "run `make screenshots` and commit the pictures" % name)
    finally:
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    main()
