"""The real console on a real terminal (tmux): glyphs and colours of the cell
model, keys decoded into PC keys, raw mode, a quiet wait, and the terminal
given back on every way out."""
import time

from harness import check, fail
from terminal_probe_session import (coloured_rows, cpu_ticks, keys_row, probe_pid,
                                    probe_session, wait_keys_end)


def check_screen(tmux, term):
    shown = tmux.screen().splitlines()
    check(shown[2].startswith("  \u2554" + "\u2550" * 18 + "\u2557"), "%s: top of the box: %r" % (term, shown[2]))
    check(shown[3].startswith("  \u2551     Zarvo"), "%s: box side: %r" % (term, shown[3]))
    check(shown[5].startswith("  \u255a" + "\u2550" * 18 + "\u255d"), "%s: bottom of the box: %r" % (term, shown[5]))
    glyphs = "\u2191\u2193\u25ba\u25c4\u00b0\u00e9\u263a\u2591\u2588\u2302"
    check(shown[7].startswith("  " + glyphs), "%s: glyph row %r" % (term, shown[7]))
    # The caller's escape sequence is shown, not obeyed.
    check(shown[8].startswith("  \u2190[31mX\u2190]0;t"), "%s: caller bytes %r" % (term, shown[8]))

    coloured = coloured_rows(tmux.screen(escapes=True))
    box = coloured[2]
    check(box[2] == ("\u2554", 15, 1) and box[21] == ("\u2557", 15, 1),
          "%s: box colours %r" % (term, box[2:22]))
    inside = coloured[3]
    check(inside[8] == ("Z", 14, 1), "%s: yellow on blue %r" % (term, inside[8]))
    glyph_cells = coloured[7]
    check(all(cell[1:] == (10, 0) for cell in glyph_cells[2:12]),
          "%s: light green glyphs %r" % (term, glyph_cells[2:12]))
    caller = coloured[8]
    check(caller[7] == ("X", 7, 0), "%s: caller's X took a colour: %r" % (term, caller[7]))
    red = coloured[9]
    check(red[2] == ("R", 12, 7), "%s: light red on grey %r" % (term, red[2]))


def check_keys(tmux, term):
    cases = [
        (["F10"], "0+68"),
        (["Up"], "0+72"),
        (["C-Left"], "0+115"),
        (["C-Right"], "0+116"),
        (["F1"], "0+59"),
        (["Home", "End"], "0+71 0+79"),
        (["IC", "DC"], "0+82 0+83"),
        (["Down", "Left", "Right"], "0+80 0+75 0+77"),
        (["C-c", "C-s", "C-q", "C-p"], "3 19 17 16"),
        (["BSpace"], "8"),
        (["Escape"], "27"),
        (["Enter"], "13"),
    ]
    for keys, expected in cases:
        tmux.keys(*keys)
        wait_keys_end(tmux, " " + expected)
    tmux.text("\u00e9")
    wait_keys_end(tmux, " 130")
    tmux.text("\u20ac")  # not in code page 437: nothing arrives
    tmux.text("a")
    wait_keys_end(tmux, " 130 97")


def check_idle(tmux, term):
    pid = probe_pid(tmux)
    time.sleep(0.3)
    before = cpu_ticks(pid)
    time.sleep(2.0)
    used = cpu_ticks(pid) - before
    check(used <= 2, "%s: the waiting probe used %d clock ticks in 2 s" % (term, used))


def stty_after(tmux):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        shown = tmux.screen()
        if "speed" in shown and "baud" in shown:
            time.sleep(0.2)
            return tmux.screen()
        time.sleep(0.1)
    fail("no stty output after the probe ended:\n" + tmux.screen())


def check_restored(shown, how):
    words = shown.split()
    for flag in ("icanon", "echo", "isig", "ixon", "icrnl"):
        check(flag in words, "%s: %s not restored:\n%s" % (how, flag, shown))


def check_every_way_out():
    # Quitting, a crash (abort), and the BBS's SIGTERM all give the terminal back.
    ways = [("quit", lambda t, pid: t.keys("q")),
            ("crash", lambda t, pid: t.keys("k")),
            ("SIGTERM", lambda t, pid: __import__("os").kill(pid, 15))]
    for how, end in ways:
        tmux = probe_session("screen", after="stty -a")
        try:
            end(tmux, probe_pid(tmux))
            check_restored(stty_after(tmux), how)
        finally:
            tmux.close()


def main():
    for term in ("screen", "xterm-256color"):
        tmux = probe_session(term)
        try:
            check_screen(tmux, term)
            check_keys(tmux, term)
            check_idle(tmux, term)
        finally:
            tmux.close()
    check_every_way_out()


if __name__ == "__main__":
    main()
