"""A screen as UTF-8 text that a diff can show, and back: the caller's code
page 437 bytes decoded, or the cells of a terminal as tmux gives them, each
character as it is, except that a backslash is written \\\\, Esc \\e, a
carriage return \\r, and the other control characters but the line end
\\xNN. The line end stays one, so each row of a screen is a line.

A PNG drawn from such a text carries its SHA-256 in a tEXt chunk, "Source"."""
import hashlib
import re
import struct
import zlib

NAMED = {"\\": "\\\\", "\x1b": "\\e", "\r": "\\r"}
SOURCE_KEY = b"Source"


def escaped(text):
    """A screen's characters with every control character but the line end
    written out."""
    out = []
    for ch in text:
        if ch in NAMED:
            out.append(NAMED[ch])
        elif ch < " " and ch != "\n" or ch == "\x7f":
            out.append("\\x%02x" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def unescaped(text):
    def one(match):
        escape = match.group(0)
        if escape.startswith("\\x"):
            return chr(int(escape[2:], 16))
        return {"\\\\": "\\", "\\e": "\x1b", "\\r": "\r"}[escape]
    return re.sub(r"\\(?:x[0-9a-f]{2}|[\\er])", one, text)


def source_hash(text):
    return "sha256:" + hashlib.sha256(text.encode("utf-8")).hexdigest()


def _chunks(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG")
    at = 8
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        yield at, kind, png[at + 8:at + 8 + length]
        at += 12 + length


def mark_source(path, text):
    """Writes the text's hash into the PNG at `path`, after its header."""
    with open(path, "rb") as f:
        png = f.read()
    chunks = list(_chunks(png))
    if chunks[0][1] != b"IHDR":
        raise ValueError("%s has no header first" % path)
    body = SOURCE_KEY + b"\0" + source_hash(text).encode()
    chunk = struct.pack(">I", len(body)) + b"tEXt" + body + struct.pack(">I", zlib.crc32(b"tEXt" + body))
    after_header = chunks[1][0]
    with open(path, "wb") as f:
        f.write(png[:after_header] + chunk + png[after_header:])


def marked_source(path):
    """The hash a PNG says it was drawn from, or None."""
    with open(path, "rb") as f:
        png = f.read()
    for _, kind, body in _chunks(png):
        if kind == b"tEXt" and body.startswith(SOURCE_KEY + b"\0"):
            return body[len(SOURCE_KEY) + 1:].decode()
    return None
