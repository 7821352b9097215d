"""The terminal probe (tests/platform/terminal_probe.cpp) under tmux, and a
reader of tmux's captured SGR colours, shared by the terminal tests."""
import os
import re
import time

from harness import Tmux, binary, check

# curses colour order (SGR 30-37) to PC colour numbers.
SGR_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]


def probe_session(term, shell=None, after=""):
    """tmux running the probe with `term`; `after` runs in the pane once the
    probe has ended (for example `stty -a`)."""
    env = {"SHELL": shell} if shell else {}
    command = "TERM=%s %s%s; exec sleep 600" % (term, binary("terminal_probe"),
                                                  "; " + after if after else "")
    tmux = Tmux(command, cwd=os.getcwd(), env=env)
    tmux.wait_for("PROBE ")
    return tmux


def probe_pid(tmux):
    match = re.search(r"PROBE (\d+)", tmux.screen())
    check(match, "no pid on the probe's screen")
    return int(match.group(1))


def keys_row(tmux):
    for line in tmux.screen().splitlines():
        if line.startswith("KEYS:"):
            return line.rstrip()
    return ""


def wait_keys_end(tmux, expected, timeout=5.0):
    """Waits until the probe's key row ends with `expected` codes."""
    deadline = time.monotonic() + timeout
    while True:
        row = keys_row(tmux)
        if row.endswith(expected):
            return row
        if time.monotonic() > deadline:
            check(False, "key row %r does not end with %r" % (row, expected))
        time.sleep(0.05)


def coloured_rows(capture):
    """The rows of a `capture-pane -e` capture as lists of (character,
    foreground, background) in PC colours; colours carry across rows, as
    tmux writes them."""
    rows = [[]]
    fg, bg, bold = 7, 0, False
    i = 0
    while i < len(capture):
        ch = capture[i]
        if ch == "\n":
            rows.append([])
            i += 1
            continue
        if ch == "\x1b":
            match = re.match(r"\x1b\[([0-9;:]*)m", capture[i:])
            if not match:
                i += 1
                continue
            fg, bg, bold = apply_sgr(match.group(1), fg, bg, bold)
            i += match.end()
            continue
        rows[-1].append((ch, fg + 8 if bold and fg < 8 else fg, bg))
        i += 1
    return rows


def apply_sgr(text, fg, bg, bold):
    params = [int(p) if p else 0 for p in re.split("[;:]", text)]
    j = 0
    while j < len(params):
        p = params[j]
        if p == 0:
            fg, bg, bold = 7, 0, False
        elif p == 1:
            bold = True
        elif p == 22:
            bold = False
        elif 30 <= p <= 37:
            fg = SGR_TO_PC[p - 30]
        elif p == 39:
            fg = 7
        elif 40 <= p <= 47:
            bg = SGR_TO_PC[p - 40]
        elif p == 49:
            bg = 0
        elif 90 <= p <= 97:
            fg = SGR_TO_PC[p - 90] + 8
        elif p in (38, 48) and j + 2 < len(params) and params[j + 1] == 5:
            n = params[j + 2]
            colour = SGR_TO_PC[n & 7] + (8 if n >= 8 else 0) if n < 16 else -1
            if p == 38:
                fg = colour
            else:
                bg = colour
            j += 2
        j += 1
    return fg, bg, bold


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the whole line.
    return int(fields[11]) + int(fields[12])
