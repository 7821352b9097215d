#!/usr/bin/env python3
"""The layer check passes on the tree as it is and fails on each kind of
planted fault: an include of a folder above, and a link to a library above."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "tests" / "layering" / "check_layers.py"
FOLDERS = ("platform", "toolkit", "dropfiles", "door", "game", "editor", "watch", "league", "programs")


def run(root):
    result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout


def planted(plant):
    """A copy of the sources with `plant(copy)` applied; the check's answer."""
    with tempfile.TemporaryDirectory() as scratch:
        copy = pathlib.Path(scratch)
        for name in ("README.md", "DEVELOPING.md"):
            if (ROOT / name).exists():
                shutil.copy(ROOT / name, copy / name)
        for folder in FOLDERS:
            if (ROOT / folder).exists():
                shutil.copytree(ROOT / folder, copy / folder)
        plant(copy)
        return run(copy)


def append(path, text):
    path.write_text(path.read_text() + text)


def main():
    status, output = run(ROOT)
    assert status == 0, "the tree as it stands breaks its layers:\n" + output

    cases = [
        ("door/ including game/", lambda c: (c / "door" / "planted.cpp").write_text('#include "game/attempt.h"\n'),
         "door/planted.cpp includes game/attempt.h"),
        ("editor/ including door/", lambda c: append(c / "editor" / "editor.h", '#include "door/door.h"\n'),
         "editor/editor.h includes door/door.h"),
        ("toolkit/ including door/", lambda c: append(c / "toolkit" / "disk" / "file_exists.h", '#include "door/door.h"\n'),
         "toolkit/disk/file_exists.h includes door/door.h"),
        ("platform/ including platform/unix/", lambda c: append(c / "platform" / "clock.h", '#include "platform/unix/poll_wait.h"\n'),
         "platform/clock.h includes platform/unix/poll_wait.h"),
        ("door/ including game/ in angle brackets",
         lambda c: (c / "door" / "angled.cpp").write_text("#include <game/attempt.h>\n"),
         "door/angled.cpp includes game/attempt.h"),
        ("a subfolder of door/ including game/",
         lambda c: ((c / "door" / "sub").mkdir(), (c / "door" / "sub" / "deep.cpp").write_text('#include "game/attempt.h"\n')),
         "door/sub/deep.cpp includes game/attempt.h"),
        ("door/ linking the game", lambda c: append(c / "door" / "CMakeLists.txt", "target_link_libraries(zarvo_door PUBLIC zarvo_game)\n"),
         "links zarvo_game"),
    ]
    for name, plant, expected in cases:
        status, output = planted(plant)
        assert status == 1 and expected in output, "%s was not caught:\n%s" % (name, output)
    print("ok: the tree keeps its layers; %d planted faults caught" % len(cases))


if __name__ == "__main__":
    main()
