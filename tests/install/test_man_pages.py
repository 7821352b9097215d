#!/usr/bin/env python3
"""The man pages pass mandoc's lint and groff's warnings, each lists every
option its program's --help prints, render as this program's pages, and
zarvo30(6) gives the same door.err numbers as the README."""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import BUILD, RUNNER, SOURCE  # noqa: E402

PAGES = ["zarvo30.6", "zarvocfg.6"]


def main():
    for page in PAGES:
        path = os.path.join(SOURCE, "programs", page)
        lint = subprocess.run(["mandoc", "-T", "lint", "-W", "warning", path],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if lint.returncode != 0 or lint.stdout:
            raise AssertionError("mandoc on %s:\n%s" % (page, lint.stdout.decode()))
        groff = subprocess.run(["groff", "-ww", "-mandoc", "-Tutf8", "-z", path],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if groff.returncode != 0 or groff.stdout:
            raise AssertionError("groff on %s:\n%s" % (page, groff.stdout.decode()))

    for program in ("zarvo30", "zarvocfg"):
        with tempfile.TemporaryDirectory() as scratch:
            usage = subprocess.run([*RUNNER, os.path.join(BUILD, program), "--help"], cwd=scratch,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, timeout=20)
            if usage.returncode != 0 or os.listdir(scratch):
                raise AssertionError("%s --help: status %d, left %s" % (program, usage.returncode, os.listdir(scratch)))
        source = os.path.join(SOURCE, "programs", program + ".6")
        version = subprocess.run([*RUNNER, os.path.join(BUILD, program), "--version"], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, timeout=20).stdout.decode().split()[-1]
        # Rendered as this program's page, not the system's ("BSD Games
        # Manual"), by mandoc and by groff, which Debian's man uses.
        for renderer in (["mandoc", "-T", "ascii"], ["groff", "-mandoc", "-Tascii", "-P-cbou"]):
            rendered = subprocess.run([*renderer, source], stdout=subprocess.PIPE, check=True).stdout.decode()
            page = re.sub(".\b", "", rendered)  # overstruck bold and underline
            if not page.rstrip().endswith("The Zarvo " + version) or "BSD" in page.splitlines()[0]:
                raise AssertionError("%s(6) does not render in %s as The Zarvo %s's page:\n%s" %
                                     (program, renderer[0], version, page[-200:]))
        for option in sorted(set(re.findall(r"--[a-z0-9]+", usage.stdout.decode()))):
            if option not in page:
                raise AssertionError("%s(6) does not mention %s" % (program, option))


def error_numbers():
    with open(os.path.join(SOURCE, "README.md")) as f:
        readme = f.read()
    table = readme[readme.index("| number | failure |"):]
    table = table[:table.index("\n\n")]
    in_readme = set(re.findall(r"^\| (\d+) \|", table, re.M))
    with open(os.path.join(SOURCE, "programs", "zarvo30.6")) as f:
        page = f.read()
    diagnostics = page[page.index(".Sh DIAGNOSTICS"):page.index(".Sh SEE ALSO")]
    in_page = set(re.findall(r"^\.It (\d+)$", diagnostics, re.M))
    if not in_readme or in_readme != in_page:
        raise AssertionError("door.err numbers: README %s, zarvo30(6) %s" % (sorted(in_readme), sorted(in_page)))


if __name__ == "__main__":
    main()
    error_numbers()
