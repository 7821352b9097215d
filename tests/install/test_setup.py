#!/usr/bin/env python3
"""./setup.sh on a machine that lacks some tools: `--check` (what make runs
first) names what is missing and the packages that bring it, `demo` and
`test` install exactly those with apt-get and then run make with the
arguments given, and where nothing is missing nothing is installed. apt-get,
sudo and make are stand-ins that record how they were called. A sysop's
build, with neither GoogleTest nor Python, configures the two programs and
no tests."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import SOURCE  # noqa: E402

RECORDER = """#!/bin/sh
echo "$(basename "$0") $*" >> "%s"
"""
SUDO = RECORDER + 'exec "$@"\n'


def machine(scratch, without, stand_ins=("apt-get", "make")):
    """A PATH holding every program of this machine but those `without`, with
    stand-ins recording into <scratch>/calls."""
    bin_dir = os.path.join(scratch, "bin-" + "-".join(without + ("",)))
    os.makedirs(bin_dir)
    for place in ("/usr/local/bin", "/usr/bin", "/bin"):
        for name in os.listdir(place) if os.path.isdir(place) else []:
            target = os.path.join(bin_dir, name)
            if name not in without and not os.path.lexists(target):
                os.symlink(os.path.join(place, name), target)
    calls = os.path.join(scratch, "calls")
    for name in stand_ins + ("sudo",):
        path = os.path.join(bin_dir, name)
        if os.path.lexists(path):
            os.remove(path)
        with open(path, "w") as f:
            f.write((SUDO if name == "sudo" else RECORDER) % calls)
        os.chmod(path, 0o755)
    for name in without:
        if name in stand_ins:
            os.remove(os.path.join(bin_dir, name))
    return bin_dir


def setup(bin_dir, *args):
    env = {"PATH": bin_dir, "HOME": "/nonexistent"}
    result = subprocess.run(["/bin/sh", os.path.join(SOURCE, "setup.sh"), *args], env=env,
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode(), result.stderr.decode()


def recorded(scratch):
    calls = os.path.join(scratch, "calls")
    if not os.path.exists(calls):
        return []
    with open(calls) as f:
        lines = f.read().splitlines()
    os.remove(calls)
    return lines


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def sysops_build(scratch):
    build = os.path.join(scratch, "build")
    result = subprocess.run(["cmake", "-S", SOURCE, "-B", build, "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                             "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON"], capture_output=True, timeout=120)
    check(result.returncode == 0, "a build without GoogleTest and Python: %r" % result.stderr)
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        check("ZARVO_TESTS:BOOL=OFF" in f.read(), "the tests are on without their tools")
    targets = subprocess.run(["cmake", "--build", build, "--target", "help"], capture_output=True,
                             timeout=60).stdout.decode()
    check("zarvo30" in targets and "zarvocfg" in targets and "door_tests" not in targets,
          "a sysop's build makes %r" % targets)


def main():
    scratch = tempfile.mkdtemp(prefix="zarvo-setup-")
    sudo = [] if os.geteuid() == 0 else ["sudo apt-get update"]
    try:
        lacking = machine(scratch, ("cmake", "tmux"))
        # What make runs first: the build needs cmake, the tests tmux too.
        status, _, err = setup(lacking, "--check", "build")
        check(status == 1 and "cmake" in err and "tmux" not in err and "apt-get install cmake)" in err,
              "--check build: %d %r" % (status, err))
        status, _, err = setup(lacking, "--check", "test")
        check(status == 1 and "  tmux\n" in err and "./setup.sh test installs them (apt-get install cmake tmux)" in err,
              "--check test: %d %r" % (status, err))
        check(recorded(scratch) == [], "--check ran something")

        # Installing what is missing, then make with the arguments given.
        status, out, err = setup(lacking, "test", "CMAKE_ARGS=-DX=1", "JOBS=2")
        calls = recorded(scratch)
        want = ["apt-get update", "apt-get install -y --no-install-recommends cmake tmux",
                "make test CMAKE_ARGS=-DX=1 JOBS=2"]
        if sudo:
            want = ["sudo apt-get update", want[0], "sudo env DEBIAN_FRONTEND=noninteractive apt-get install "
                    "-y --no-install-recommends cmake tmux", want[1], want[2]]
        check(status == 0 and calls == want, "setup.sh test: %d %r %r" % (status, calls, err))
        check("installing with apt-get: cmake tmux" in out, "setup.sh did not say what it installs: %r" % out)
        status, _, err = setup(lacking, "demo")
        check(status == 0 and recorded(scratch)[-2:] == ["apt-get install -y --no-install-recommends cmake",
                                                         "make demo"], "setup.sh demo: %d %r" % (status, err))

        # Nothing missing: nothing installed.
        status, _, err = setup(machine(scratch, ()), "demo", "BUILD=b")
        check(status == 0 and recorded(scratch) == ["make demo BUILD=b"], "setup.sh demo installed: %r" % err)

        # No apt-get: say what to install, run nothing.
        status, _, err = setup(machine(scratch, ("cmake", "apt-get")), "demo")
        check(status == 1 and "cmake" in err and "no apt-get" in err and recorded(scratch) == [],
              "without apt-get: %d %r" % (status, err))
        status, _, err = setup(lacking, "play")
        check(status == 2 and "usage: ./setup.sh demo|test" in err, "an unknown command: %d %r" % (status, err))
        sysops_build(scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
