"""The real zarvo30 connecting back to a port the BBS listens on
(--com1=tcp:HOST:PORT): a call played to a win, and a caller who hangs up
at the main prompt (the lost-carrier exit, at once)."""
import os
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import bbs_calls  # noqa: E402
import harness  # noqa: E402


def call_over_connect_back(play):
    inst = bbs_calls.installation()
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    port = listener.getsockname()[1]
    proc = bbs_calls.start(inst, args=["--com1=tcp:127.0.0.1:%d" % port])
    try:
        listener.settimeout(10)
        connection, _ = listener.accept()
        line = harness.SocketCallerLine(connection)
        play(line, proc, inst)
        line.hang_up()
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        listener.close()
        inst.cleanup()


def win(line, proc, inst):
    bbs_calls.play_to_a_win(line)
    bbs_calls.finish(proc)
    bbs_calls.check_win(inst)


def hang_up_at_the_prompt(line, proc, inst):
    line.read_until("Your Whim ?")
    line.hang_up()
    ended = time.monotonic()
    bbs_calls.finish(proc)
    harness.check(time.monotonic() - ended < 2.0, "the door took long to notice")
    log = inst.read("door.log")
    harness.check(b"Lost Carrier" in log, "door.log: %r" % log)
    harness.check(inst.read("ZARVO.SYS") == b"CLOSED\r\n", "ZARVO.SYS changed")


if __name__ == "__main__":
    call_over_connect_back(win)
    call_over_connect_back(hang_up_at_the_prompt)
