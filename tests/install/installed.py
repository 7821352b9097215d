"""What an installation holds, and the documented make targets run on the
build tree the tests were started from."""
import gzip
import os
import subprocess

BUILD = os.path.abspath(os.environ.get("ZARVO_BUILD", os.path.join(os.path.dirname(__file__), "..", "..", "build")))
SOURCE = os.path.abspath(os.environ.get("ZARVO_SOURCE", os.path.join(os.path.dirname(__file__), "..", "..")))

# A cross build's emulator, which starts the target's programs here.
RUNNER = os.environ.get("ZARVO_RUNNER", "").split()

SAMPLE = ["DOOR.CFG", "DOOR.SYS", "LASTPLAY.DAT", "LOCKOUT.LST", "ZARVO.DAT", "ZARVO.SYS"]
PICTURES = ["attempt.png", "editor.png", "main-screen.png", "opened-safe.png"]


def expected_files():
    """Every file under the prefix, relative to it."""
    files = ["bin/zarvo30", "bin/zarvocfg",
             "share/man/man6/zarvo30.6.gz", "share/man/man6/zarvocfg.6.gz",
             "share/doc/zarvo/README.md", "share/doc/zarvo/copyright",
             "share/doc/zarvo/changelog.gz"]
    files += ["share/doc/zarvo/" + name for name in PICTURES]
    files += ["share/zarvo/sample/" + name for name in SAMPLE]
    return sorted(files)


def files_under(root):
    found = []
    for directory, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(directory, name), root))
    return sorted(found)


def make(target, **variables):
    """Runs `make TARGET` in the source tree on this build tree, as the README
    documents it, with the programs as they were built; returns its output."""
    command = ["make", "-s", "-C", SOURCE, target, "BUILD=" + BUILD, "BUILT=1"]
    command += ["%s=%s" % item for item in variables.items()]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=150)
    if result.returncode != 0:
        raise AssertionError("make %s failed:\n%s" % (target, result.stdout.decode(errors="replace")))
    return result.stdout.decode(errors="replace")


def check_installed_tree(prefix_root):
    """The tree under `prefix_root` is the installation, file by file."""
    found = files_under(prefix_root)
    if found != expected_files():
        raise AssertionError("installed files differ:\n  missing %s\n  unexpected %s" % (
            sorted(set(expected_files()) - set(found)), sorted(set(found) - set(expected_files()))))
    for program in ("bin/zarvo30", "bin/zarvocfg"):
        mode = os.stat(os.path.join(prefix_root, program)).st_mode & 0o777
        if mode != 0o755:
            raise AssertionError("%s has mode %o" % (program, mode))
    for page in ("zarvo30.6", "zarvocfg.6"):
        with gzip.open(os.path.join(prefix_root, "share/man/man6", page + ".gz")) as f:
            installed = f.read()
        with open(os.path.join(SOURCE, "programs", page), "rb") as f:
            if installed != f.read():
                raise AssertionError("installed %s is not the source's" % page)
