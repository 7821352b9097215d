"""The door's command line as a BBS gives it: --help and --version on
standard output touching no file, an unknown option refused with the usage
on standard error, options winning over the environment, and a fatal error
named on standard error unless that is the caller's own line."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402


def run(inst, args, env=None, **streams):
    options = dict(stdin=subprocess.DEVNULL, capture_output=True)
    options.update(streams)
    if "stdout" in streams:
        options.pop("capture_output")
    return subprocess.run([harness.binary("zarvo30"), *args], cwd=inst.path(),
                          env=dict(os.environ, **(env or {})), timeout=20, **options)


def files_of(inst):
    return {name: inst.read(name) for name in sorted(os.listdir(inst.path()))}


def main():
    inst = harness.playable_installation()
    try:
        before = files_of(inst)
        for args, stream, status in [(["--help"], "stdout", 0), (["LOCAL", "--version"], "stdout", 0),
                                     (["--no-such-option"], "stderr", 2), (["--dropfile"], "stderr", 2)]:
            result = run(inst, args)
            harness.check(result.returncode == status, "%s: status %d" % (args, result.returncode))
            out, other = (result.stdout, result.stderr) if stream == "stdout" else (result.stderr, result.stdout)
            wanted = b"zarvo30 (The Zarvo)" if args[-1] == "--version" else b"Usage: zarvo30"
            harness.check(wanted in out and other == b"", "%s printed %r / %r" % (args, out, other))
        harness.check(files_of(inst) == before, "an option that ends at once touched a file")

        # --com1 wins over ZARVO_COM1: the unopenable device is named on the
        # command line, the environment names a good one.
        result = run(inst, ["--com1=" + inst.path("no-such-device")], env={"ZARVO_COM1": "/dev/null"})
        harness.check(result.returncode == 1, "status %d" % result.returncode)
        harness.check(b"zarvo30: error 68: " in result.stderr and b"no-such-device" in result.stderr,
                      "standard error: %r" % result.stderr)
        harness.check(b"ERROR 68" in inst.read("door.err"), "door.err: %r" % inst.read("door.err"))
        os.remove(inst.path("door.err"))

        # --drive maps a drive letter of DOOR.CFG: the drop file is found there.
        node = inst.path("node7")
        os.makedirs(node)
        os.rename(inst.path("DOOR.SYS"), os.path.join(node, "DOOR.SYS"))
        config = inst.read("DOOR.CFG").split(b"\r\n")
        config[1] = b"Q:\\NODE7\\"
        inst.write("DOOR.CFG", config[:12])
        result = run(inst, ["--drive=q:" + inst.path(), "--com1=" + inst.path("no-such-device")])
        harness.check(b"error 68" in result.stderr, "drive Q: not mapped: %r" % result.stderr)
        os.remove(inst.path("door.err"))

        # On a stdio line whose standard error is the caller's, nothing goes
        # there (the drop-file directory, Q: unmapped, is missing).
        with open(inst.path("caller"), "w+b") as caller:
            result = run(inst, [], env={"ZARVO_COM1": "stdio"}, stdin=caller, stdout=caller,
                         stderr=caller)
            caller.seek(0)
            seen = caller.read()
        harness.check(result.returncode == 1, "status %d" % result.returncode)
        harness.check(b"error" not in seen, "the caller saw %r" % seen)
        harness.check(b"ERROR 76" in inst.read("door.err"), "door.err: %r" % inst.read("door.err"))
    finally:
        inst.cleanup()


if __name__ == "__main__":
    main()
