"""What the door appends, read back record by record: the bulletins' boxes
and door.log's blocks and lines. A record is whole, or torn by a kill and
its line then ended by the next append (healed); anything else -- two
records on one line, a record carried on from a fragment -- fails."""
import os

import harness

ESC = b"\x1b"
NOTICE_WIDTH = 53
LOG_RULE = b"-" * 75
# The labelled lines of door.log's start block, after the caller's name.
LOG_START_LABELS = [b" * Calling from...........: ", b" * Name of Door...........: ",
                    b" * Entered on.............: ", b" * Time entered...........: ",
                    b" * Baud rate..............: "]

_PLAIN_ROW, _ANSI_ROW = b"  ", b"  " + ESC + b"[1;37;44m"
_TOP = "┌───┬" + "─" * 54 + "┬───┐"
_BOTTOM = "└───┴" + "─" * 54 + "┴───┘"


def bulletin_record(notice, ansi):
    """The box of one visit as the plain or the ANSI bulletin holds it; the
    notice is five texts (str, or code page 437 bytes)."""
    texts = [t if isinstance(t, bytes) else t.encode("cp437") for t in notice]
    rows = [_TOP.encode("cp437")]
    rows += ["│ O │ ".encode("cp437") + t.ljust(NOTICE_WIDTH) + "│ O │".encode("cp437")
             for t in texts]
    rows.append(_BOTTOM.encode("cp437"))
    if ansi:
        box = b"".join(_ANSI_ROW + row + ESC + b"[1;37;40m\r\n" for row in rows)
        return box + ESC + b"[40m " + ESC + b"[0m\r\n"
    return b"".join(_PLAIN_ROW + row + b"\r\n" for row in rows) + b" \r\n"


def _healed(chunk, whole, at_end):
    """A torn record: a proper prefix of the whole one, its last line ended
    by the append that came after (at the end of the file nothing came)."""
    stripped = chunk
    if not at_end:
        harness.check(chunk.endswith(b"\n"), "a record carried on from a fragment: %r" % chunk)
        stripped = chunk[:-2] if chunk.endswith(b"\r\n") else chunk[:-1]
    return len(stripped) < len(whole) and whole.startswith(stripped)


def bulletin_notices(data, ansi, torn_allowed=False):
    """The notices of the bulletin's records in order (None for a torn
    one); fails on anything that is neither."""
    start = (_ANSI_ROW if ansi else _PLAIN_ROW) + _TOP.encode("cp437")[:1]
    offset = len(_ANSI_ROW if ansi else _PLAIN_ROW) + len("│ O │ ")
    notices = []
    while data:
        harness.check(data.startswith(start), "not a record: %r" % data[:80])
        following = data.find(start, 1)
        chunk, data = (data, b"") if following < 0 else (data[:following], data[following:])
        rows = chunk.split(b"\r\n")
        texts = [row[offset:offset + NOTICE_WIDTH] for row in rows[1:6]]
        texts += [b""] * (5 - len(texts))
        whole = bulletin_record(texts, ansi)
        if chunk == whole:
            notices.append([t.decode("cp437").rstrip() for t in texts])
            continue
        harness.check(torn_allowed and _healed(chunk, whole, not data),
                      "a record neither whole nor healed: %r" % chunk)
        notices.append(None)
    return notices


def log_records(data, torn_allowed=False):
    """door.log read back: the number of start blocks and the one-line
    records (the exits). With `torn_allowed`, what a kill tore is skipped.
    Fails on two records run together, a block out of order and, unless
    torn_allowed, on anything torn."""
    lines = data.split(b"\r\n")
    tail = lines.pop()
    harness.check(not tail or torn_allowed, "door.log ends inside a line: %r" % tail)
    blocks, singles, i = 0, [], 0
    while i < len(lines):
        if _whole_block(lines[i:i + 7]):
            blocks += 1
            i += 7
            continue
        line = lines[i]
        i += 1
        if line and line.strip(b"-") == b"":
            # A rule with the rest of its block torn off, or a torn rule.
            harness.check(torn_allowed and len(line) <= len(LOG_RULE), "door.log line %r" % line)
        elif line.startswith(b" * ") or (torn_allowed and b" * ".startswith(line)):
            harness.check(b" * " not in line[3:] and b"--" not in line,
                          "two records on one door.log line: %r" % line)
            singles.append(line)
        else:
            harness.fail("door.log line %r" % line)
    return blocks, singles


def _whole_block(lines):
    return (len(lines) == 7 and lines[0] == LOG_RULE and lines[1].startswith(b" * ")
            and all(line.startswith(label) for line, label in zip(lines[2:], LOG_START_LABELS)))


def check_nothing_left_behind(inst):
    """No temporary file of the door's (a hidden name) is in the directory."""
    left = [name for name in os.listdir(inst.path()) if name.startswith(".")]
    harness.check(left == [], "left behind: %r" % left)
