#!/usr/bin/env python3
"""`make package` gives a .deb named for the architecture it was built for,
that lintian passes without an error, whose dependencies were computed, and
that holds every file of the installation under /usr, its programs built for
that architecture. On a machine of that architecture dpkg installs it and
removes it without a trace; dpkg works on a scratch root, so the machine's own
packages are left alone."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import BUILD, check_installed_tree, files_under, make  # noqa: E402


# dpkg looks for ldconfig and start-stop-daemon, which a user's PATH may lack.
SYSTEM_PATH = dict(os.environ, PATH=os.environ.get("PATH", "") + ":/usr/local/sbin:/usr/sbin:/sbin")


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=150,
                            env=SYSTEM_PATH)
    if result.returncode != 0:
        raise AssertionError("%s failed:\n%s" % (" ".join(command), result.stdout.decode(errors="replace")))
    return result.stdout.decode(errors="replace")


# ELF's e_machine of each Debian architecture's programs.
MACHINES = {"amd64": 62, "i386": 3, "arm64": 183, "armhf": 40}


def elf_machine(path):
    with open(path, "rb") as f:
        header = f.read(20)
    if header[:4] != b"\x7fELF":
        raise AssertionError("%s is no ELF program" % path)
    return int.from_bytes(header[18:20], "little" if header[5] == 1 else "big")


def needed_libraries(path):
    """The shared libraries a program names for the loader."""
    return set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(["readelf", "--dynamic", path])))


def check_contents(deb, architecture):
    """The files of the installation, unpacked without installing, the
    programs built for `architecture`; the shared libraries they load."""
    root = tempfile.mkdtemp(prefix="zarvo-deb-")
    needed = set()
    try:
        run(["dpkg-deb", "--extract", deb, root])
        check_installed_tree(os.path.join(root, "usr"))
        for program in ("usr/bin/zarvo30", "usr/bin/zarvocfg"):
            machine = elf_machine(os.path.join(root, program))
            if machine != MACHINES.get(architecture):
                raise AssertionError("%s is for machine %d, the package for %s" % (program, machine, architecture))
            needed |= {library_of(name) for name in needed_libraries(os.path.join(root, program))}
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return needed


# The libraries the programs may load, and the packages that hold them
# (the loader, named by the static unwinder, is the C library's).
LIBRARY_PACKAGES = {"libc.so.6": "libc6", "libstdc++.so.6": "libstdc++6", "libgcc_s.so.1": "libgcc-s1",
                    "libc++.so.1": "libc++1", "libsodium.so.23": "libsodium23"}


def library_of(needed):
    return "libc.so.6" if needed.startswith("ld-linux") or needed == "libm.so.6" else needed


def main():
    machine = run(["dpkg", "--print-architecture"]).strip()
    # A cross build's architecture, as its toolchain file names it.
    architecture = os.environ.get("ZARVO_DEBIAN_ARCHITECTURE") or machine
    for old in glob.glob(os.path.join(BUILD, "zarvo_*.deb")):
        os.remove(old)
    make("package")
    debs = glob.glob(os.path.join(BUILD, "zarvo_*.deb"))
    if len(debs) != 1:
        raise AssertionError("make package made %s" % debs)
    deb = debs[0]

    fields = dict(line.split(": ", 1) for line in
                  run(["dpkg-deb", "--field", deb, "Package", "Version", "Architecture", "Depends"]).splitlines())
    if fields.get("Package") != "zarvo" or fields.get("Architecture") != architecture:
        raise AssertionError("control fields: %s, built for %s" % (fields, architecture))
    if os.path.basename(deb) != "zarvo_%s_%s.deb" % (fields["Version"], architecture):
        raise AssertionError("the package is named %s" % os.path.basename(deb))
    depends = {entry.split()[0] for entry in fields.get("Depends", "").split(", ") if entry}
    run(["lintian", "--fail-on", "error", "--allow-root", deb])
    needed = check_contents(deb, architecture)
    # A package for each of these libraries the programs load, and for none
    # they do not: the build links the C++ runtime and libsodium in where it
    # has their archives (a clang build, or a sanitized one, loads them).
    if "libc.so.6" not in needed:
        raise AssertionError("the programs load %s" % sorted(needed))
    for library, package in LIBRARY_PACKAGES.items():
        if (library in needed) != (package in depends):
            raise AssertionError("the programs %s %s, and Depends is %s" %
                                 ("load" if library in needed else "do not load", library, sorted(depends)))
    # A package for another architecture is not for this machine's dpkg.
    if architecture != machine:
        return

    root = tempfile.mkdtemp(prefix="zarvo-dpkg-")
    try:
        admin = os.path.join(root, "var/lib/dpkg")
        os.makedirs(os.path.join(admin, "info"))
        os.makedirs(os.path.join(admin, "updates"))
        open(os.path.join(admin, "status"), "w").close()
        dpkg = ["dpkg", "--root=" + root, "--force-not-root", "--force-script-chrootless"]
        # The libraries it depends on are the machine's, not the scratch root's.
        run(dpkg + ["--force-depends", "-i", deb])
        check_installed_tree(os.path.join(root, "usr"))
        run(dpkg + ["--purge", "zarvo"])
        left = [f for f in files_under(root) if not f.startswith("var/")]
        if left:
            raise AssertionError("dpkg -r left %s" % left)
        if os.path.exists(os.path.join(root, "usr")):
            raise AssertionError("dpkg -r left directories: %s" % list(os.walk(os.path.join(root, "usr"))))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
