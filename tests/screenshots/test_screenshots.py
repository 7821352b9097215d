#!/usr/bin/env python3
"""`make screenshots` (make-screenshots.py) writes the four screens of the
README as text and draws each as a picture of the width of an 80-column
screen. The repository holds the same texts as the programs show today, and
each committed picture says (by the hash it carries) that it was drawn from
the committed text beside it: a changed screen needs its pictures made
again. The pictures are not compared byte for byte, so another ansilove
draws them as well as this one."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from ansi_text import marked_source, source_hash  # noqa: E402

BUILD = os.environ.get("ZARVO_BUILD", os.path.join(HERE, "..", "..", "build"))
SCREENS = ["attempt", "editor", "main-screen", "opened-safe"]
MADE = sorted(name + suffix for name in SCREENS for suffix in (".ans.txt", ".png"))
AGAIN = "run `make screenshots` and commit the texts and pictures"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError("%s is no PNG" % path)
    return struct.unpack(">II", head[16:24])


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    out = tempfile.mkdtemp(prefix="zarvo-shots-test-")
    try:
        subprocess.run([sys.executable, os.path.join(HERE, "make-screenshots.py"), out, BUILD],
                       check=True, timeout=100)
        if sorted(os.listdir(out)) != MADE:
            raise AssertionError("made %s" % sorted(os.listdir(out)))
        committed = sorted(name for name in os.listdir(HERE) if name.endswith((".png", ".ans.txt")))
        if committed != MADE:
            raise AssertionError("the repository holds %s" % committed)
        for name in SCREENS:
            picture = os.path.join(out, name + ".png")
            width, height = png_size(picture)
            # 8 pixels a column; 16 a row, and a screen has at least 15.
            if width != 640 or not 240 <= height <= 400:
                raise AssertionError("%s is %d x %d" % (name, width, height))
            made = read_text(os.path.join(out, name + ".ans.txt"))
            if marked_source(picture) != source_hash(made):
                raise AssertionError("the made %s.png does not carry the hash of its text" % name)
            kept = read_text(os.path.join(HERE, name + ".ans.txt"))
            if made != kept:
                raise AssertionError("tests/screenshots/%s.ans.txt is not what the programs show now: %s"
                                     % (name, AGAIN))
            if marked_source(os.path.join(HERE, name + ".png")) != source_hash(kept):
                raise AssertionError("tests/screenshots/%s.png was not drawn from %s.ans.txt: %s"
                                     % (name, name, AGAIN))
    finally:
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    main()
