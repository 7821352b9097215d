"""What the program showed last stays on the terminal after it ends, as on
a PC: leaving the alternate screen would wipe it, so it is written again as
plain text on the normal screen, on every way out, and only once."""
import os
import signal

from harness import check
from terminal_probe_session import probe_pid, probe_session, wait_keys_end

ENDED = "ENDED_42"


def probe_rows(pid, goodbye):
    rows = ["PROBE %d" % pid,
            "",
            "  \u2554" + "\u2550" * 18 + "\u2557",
            "  \u2551     Zarvo        \u2551",
            "  \u2551                  \u2551",
            "  \u255a" + "\u2550" * 18 + "\u255d",
            "",
            "  \u2191\u2193\u25ba\u25c4\u00b0\u00e9\u263a\u2591\u2588\u2302",
            "  \u2190[31mX\u2190]0;t",
            "  RED",
            "",
            "KEYS: 0+68"]
    return rows + ["", "", "", "GOODBYE"] if goodbye else rows


def check_left_showing(term, how, end, goodbye, as_text):
    # No line end after it: at the bottom row of a terminal without an
    # alternate screen that would scroll the drawing up.
    tmux = probe_session(term, after="printf ENDED_%d 42")
    try:
        pid = probe_pid(tmux)
        tmux.keys("F10")
        wait_keys_end(tmux, " 0+68")
        end(tmux, pid)
        lines = tmux.wait_for(ENDED).splitlines()
        rows = probe_rows(pid, goodbye)
        where = [i for i in range(len(lines)) if lines[i:i + len(rows)] == rows]
        check(len(where) == 1, "%s, %s: the last screen is not left once:\n%s" % (term, how, "\n".join(lines)))
        ended = next(i for i, line in enumerate(lines) if ENDED in line)
        check(ended >= where[0] + len(rows), "%s, %s: the text is not above what came after" % (term, how))
        if not as_text:
            return
        plain = tmux.screen(escapes=True).splitlines()
        check(all("\x1b" not in line for line in plain[where[0]:where[0] + len(rows)]),
              "%s, %s: the text kept colours:\n%r" % (term, how, plain[where[0]:where[0] + len(rows)]))
    finally:
        tmux.close()


def main():
    ways = [
        # term, how, end, whether the line drawn after the last wait shows,
        # whether the terminal has an alternate screen (and so gets text)
        ("screen", "quit", lambda t, pid: t.keys("q"), True, True),
        ("screen", "std::exit", lambda t, pid: t.keys("x"), False, True),
        ("screen", "crash", lambda t, pid: t.keys("k"), False, True),
        ("xterm-256color", "SIGTERM", lambda t, pid: os.kill(pid, signal.SIGTERM), False, True),
        # The drawing itself stays, colours and all, and is not doubled.
        ("vt100", "quit", lambda t, pid: t.keys("q"), True, False),
    ]
    for case in ways:
        check_left_showing(*case)


if __name__ == "__main__":
    main()
