"""The real zarvo30 on a Telnet socket handed over by DOOR32.SYS (comm type
2): the caller's bytes carry Telnet commands and Telnet line ends, the
board's name a 0xFF; a call played to a win. Under Synchronet, whose socket
is a relay with Telnet taken out, the same socket is raw: the 0xFF leaves
single."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import bbs_calls  # noqa: E402
import harness  # noqa: E402


def door32_socket_call(env, board, telnet, check_end):
    """A call on the socket that DOOR32.SYS hands over, played to a win."""
    inst = bbs_calls.installation("4", bbs_calls.BOARD)
    line = harness.SocketCallerLine()
    proc = None
    try:
        inst.write("door32.sys", bbs_calls.door32(line.door_fd))
        proc = bbs_calls.start(inst, env=env(inst), pass_fds=[line.door_fd])
        line.door_started()
        check_end(bbs_calls.play_to_a_win(line, board, telnet=telnet))
        bbs_calls.finish(proc)
        bbs_calls.check_win(inst)
    finally:
        if proc and proc.poll() is None:
            proc.kill()
            proc.wait()
        line.hang_up()
        inst.cleanup()


if __name__ == "__main__":
    # A Telnet socket: a ZARVO_COM1 of its own does not apply to DOOR32.SYS;
    # the 0xFF of the board's name arrives doubled, and none stands alone.
    door32_socket_call(lambda inst: {"ZARVO_COM1": "/nonexistent"}, b"Test \xff\xff Board", True,
                       lambda end: harness.check(not re.search(rb"(?<!\xff)\xff(\xff\xff)*(?!\xff)", end),
                                                 "a lone 0xFF went out"))
    # Synchronet's relay, raw: the 0xFF leaves single.
    door32_socket_call(lambda inst: {"SBBSNODE": inst.path() + "/", "SBBSCTRL": "/sbbs/ctrl/"},
                       b"Test \xff Board", False,
                       lambda end: harness.check(b"\xff\xff" not in end, "a 0xFF was doubled on a relayed socket"))
