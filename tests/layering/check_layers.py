#!/usr/bin/env python3
"""Holds the code to its layers: every #include of a source folder, and every
library a folder's CMakeLists.txt links, must be one that the layer table of
the code map allows. The table is read from the code map itself, so the map
and the build cannot say different things.

    check_layers.py [SOURCE_ROOT]   exit 0 when every include and link is allowed
"""
import pathlib
import re
import sys

MAP_FILES = ("DEVELOPING.md", "README.md")
TABLE_START = "<!-- layers -->"
TABLE_END = "<!-- /layers -->"
INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]', re.MULTILINE)
LINK = re.compile(r"target_link_libraries\(\s*(\S+)([^)]*)\)", re.DOTALL)


def read_table(root):
    """{folder: (library, {folders it may use})} from the code map's table."""
    for name in MAP_FILES:
        path = root / name
        if path.exists() and TABLE_START in path.read_text():
            text = path.read_text()
            break
    else:
        sys.exit("check_layers: no layer table (%s ... %s) in %s" % (TABLE_START, TABLE_END, " or ".join(MAP_FILES)))
    body = text.split(TABLE_START, 1)[1].split(TABLE_END, 1)[0]
    table = {}
    for row in body.splitlines():
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        folder = cells[0].strip("`")
        library = cells[1].strip("`")
        uses = set(re.findall(r"`([^`]+/)`", cells[2]))
        table[folder] = (library, uses | {folder})
    return table


def layer_of(relative, table):
    """The deepest folder of the table that holds `relative`, or None."""
    best = None
    for folder in table:
        if relative.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def check(root):
    table = read_table(root)
    library_folder = {library: folder for folder, (library, _) in table.items()}
    faults = []
    for folder, (_, uses) in sorted(table.items()):
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".cpp", ".h") or layer_of(source.relative_to(root).as_posix(), table) != folder:
                continue
            relative = source.relative_to(root).as_posix()
            for included in INCLUDE.findall(source.read_text(errors="replace")):
                target = layer_of(included, table)
                if target is not None and target not in uses:
                    faults.append("%s includes %s: %s may not use %s" % (relative, included, folder, target))
        cmake = root / folder / "CMakeLists.txt"
        if cmake.exists():
            for _, libraries in LINK.findall(cmake.read_text()):
                for library in libraries.split():
                    target = library_folder.get(library)
                    if target is not None and target not in uses:
                        faults.append("%s links %s: %s may not use %s" % (cmake.relative_to(root), library, folder, target))
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print("check_layers: %d include(s) or link(s) outside their layer; the table is in the code map" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
