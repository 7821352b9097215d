#!/usr/bin/env python3
"""Wherever the manual, the man pages or a program's --help lists the drop-file
formats or the kinds of line, the list is whole: it names every entry of the
table in the code that the programs read them by (dropfiles/drop_files.h,
platform/unix/link_opener.cpp). Each such list is marked in the documents
by a comment before it ("lists every ..."); zarvo30 --help names both.
The marks cannot go missing unseen: each document must have one."""
import os
import re
import subprocess
import sys

SOURCE = os.path.abspath(os.environ.get("ZARVO_SOURCE", os.path.join(os.path.dirname(__file__), "..", "..")))
BUILD = os.path.abspath(os.environ.get("ZARVO_BUILD", os.path.join(SOURCE, "build")))


def source(path):
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return f.read()


def drop_file_formats():
    """The file names of the table of drop-file formats."""
    table = source("dropfiles/drop_files.h")
    table = table[table.index("kDropFileFormats"):]
    return re.findall(r'DropFileFormat\{"\d+", "[^"]+", \d+, \w+, "([^"]+)"', table)


def line_kinds():
    """The names of the table of kinds of line, as the documents write them
    (a kind that takes the rest of the setting without its argument)."""
    opener = source("platform/unix/link_opener.cpp")
    table = opener[opener.index("kLineKinds[] = {"):]
    table = table[:table.index("};")]
    constants = dict(re.findall(r'(k\w+)\s*=\s*"([^"]*)"', opener + source("platform/unix/line_setup.h")))
    return [constants.get(name, name) for name in re.findall(r"\{(k\w+),", table)]


MARK = "lists every "  # a comment line before a list: <!-- lists every ... --> or .\\" lists every ...
MACROS = r"\b(?:Pa|Li|Ar|Fl|Ev|Nm|Cm|Pf|Sy|Em|Op|Ql|Dq)\b"


def marked_lists(name, text):
    """(what the list is of, its text) for each list marked in a document:
    the paragraph after the marking comment (the man pages: up to the next
    paragraph, item or section)."""
    lines = text.split("\n")
    found = []
    for i, line in enumerate(lines):
        if MARK not in line or not line.lstrip().startswith(("<!--", '.\\"')):
            continue
        what = "kinds of line" if "kind" in line else "drop-file formats"
        body = []
        for following in lines[i + 1:]:
            if name.endswith(".6") and re.match(r"\.(?:Pp|It|Sh|Ss|El|Bl|\\\")", following) and body:
                break
            if not name.endswith(".6") and not following.strip() and body:
                break
            body.append(following)
        segment = " ".join(body)
        if name.endswith(".6"):
            segment = re.sub(r"(?m)^\.", " ", segment)
            segment = re.sub(MACROS, " ", segment)
            segment = re.sub(r"\s*\bNs\b\s*", "", segment)
        found.append((what, " ".join(segment.split())))
    return found


def names_in(segment, names):
    found = set()
    for name in names:
        stem = name.rstrip(":")
        pattern = re.escape(stem) + (r":" if name.endswith(":") else r"\b")
        if name.upper().startswith("DORINFO"):
            pattern = r"DORINFO(?:1|N|\*|<[^>]*>)?\.DEF"
        if re.search(pattern, segment, flags=re.IGNORECASE if "." in name else 0):
            found.add(name)
    return found


def main():
    formats, kinds = drop_file_formats(), line_kinds()
    assert len(formats) >= 4 and len(kinds) >= 4, "the tables were not found: %r %r" % (formats, kinds)
    documents = {"README.md": source("README.md"), "zarvo30.6": source("programs/zarvo30.6"),
                 "zarvocfg.6": source("programs/zarvocfg.6")}
    for program in ("zarvo30", "zarvocfg"):
        documents[program + " --help"] = subprocess.run([os.path.join(BUILD, program), "--help"],
                                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                                        timeout=20).stdout.decode()
    tables = {"drop-file formats": formats, "kinds of line": kinds}
    # The check can fail: a marked list that leaves one out is caught.
    for name, planted in (("README.md", "<!-- lists every drop-file format -->\nDOOR.SYS or DOOR32.SYS\n"),
                          ("zarvo30.6", '.\\" lists every kind of line\n.Li stdio ,\n.Li fd:\\& Ns Ar N\n.It')):
        (what, segment), = marked_lists(name, planted)
        assert names_in(segment, tables[what]) != set(tables[what]), "a short list passed: " + segment
    faults = []
    for document, text in documents.items():
        if document.endswith("--help"):
            lists = [(what, " ".join(text.split())) for what in tables if document.startswith("zarvo30")]
        else:
            lists = marked_lists(document, text)
            if not lists:
                faults.append("%s marks no list" % document)
        for what, segment in lists:
            missing = sorted(set(tables[what]) - names_in(segment, tables[what]))
            if missing:
                faults.append("%s lists the %s without %s: %s" % (document, what, missing, segment[:200]))
    assert not faults, "\n".join(faults)
    print("ok: every list of %s and of %s is whole" % (formats, kinds))


if __name__ == "__main__":
    sys.exit(main())
