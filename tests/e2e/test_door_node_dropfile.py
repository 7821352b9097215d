"""The real zarvo30 on a per-node DORINFO2.DEF named with --dropfile, while
DOOR.CFG says DOOR.SYS elsewhere; a call played to a win. It is started as
the README's sysop guide starts it from a BBS's own directory: through the
two-line script, the line given with --com1."""
import os
import stat
import sys

sys.path.insert(0, os.path.dirname(__file__))
import bbs_calls  # noqa: E402
import harness  # noqa: E402


def dropfile_of_a_node():
    inst = bbs_calls.installation("1")
    os.remove(inst.path("DOOR.SYS"))
    inst.write("drop/node2/DORINFO2.DEF", ["Test Board BBS", "SAM", "SYSOP", "COM1", "38400 BAUD,N,8,1", "0",
                                           "JOHN", "DOE", "SPRINGFIELD", "2", "100", "30"])
    script = inst.path("zarvo.sh")
    with open(script, "w") as f:
        f.write('#!/bin/sh\ncd %s && exec %s "$@"\n' % (inst.path(), harness.binary("zarvo30")))
    os.chmod(script, stat.S_IRWXU)
    line = harness.CallerLine()
    proc = bbs_calls.start(inst, args=["--com1=" + line.path, "--dropfile", inst.path("drop/node2/DORINFO2.DEF")],
                           env={"ZARVO_COM1": "/nonexistent"}, program=script, cwd="/")
    try:
        screen = bbs_calls.play_to_a_win(line)
        harness.check(b"\x1b[1;33;40m   JOHN DOE\r\n" in screen, "not the caller of node 2 in ANSI colour")
        bbs_calls.finish(proc)
        bbs_calls.check_win(inst)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        line.hang_up()
        inst.cleanup()


if __name__ == "__main__":
    dropfile_of_a_node()
