#!/usr/bin/env python3
"""`make package` gives a .deb that lintian passes without an error, whose
dependencies were computed, and that dpkg installs (every file of the
installation, under /usr) and removes without a trace. dpkg works on a scratch
root, so the machine's own packages are left alone."""
import glob
import os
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


def main():
    for old in glob.glob(os.path.join(BUILD, "zarvo_*.deb")):
        os.remove(old)
    make("package")
    debs = glob.glob(os.path.join(BUILD, "zarvo_*.deb"))
    if len(debs) != 1:
        raise AssertionError("make package made %s" % debs)
    deb = debs[0]

    control = run(["dpkg-deb", "--field", deb, "Depends"])
    for library in ("libc6", "libstdc++6"):
        if library not in control:
            raise AssertionError("Depends lacks %s: %s" % (library, control))
    run(["lintian", "--fail-on", "error", "--allow-root", deb])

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
