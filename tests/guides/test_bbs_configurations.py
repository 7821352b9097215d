#!/usr/bin/env python3
"""Every ENiGMA½ configuration that the manual and the man page show is read
the way ENiGMA½ reads it (its own hjson package, a pinned version from the
npm registry) and gives the keys the guide means; both documents show the
one example file, so they cannot differ; and a value left unquoted where it
matters is caught."""
import json
import os
import re
import shutil
import subprocess
import sys

SOURCE = os.path.abspath(os.environ.get("ZARVO_SOURCE", os.path.join(os.path.dirname(__file__), "..", "..")))
BUILD = os.path.abspath(os.environ.get("ZARVO_BUILD", os.path.join(SOURCE, "build")))
# The hjson package ENiGMA½'s package.json takes (^3.2.1), pinned with its
# hash in package.json and package-lock.json beside this test.
HERE = os.path.dirname(os.path.abspath(__file__))
HJSON_VERSION = json.load(open(os.path.join(HERE, "package.json")))["dependencies"]["hjson"]
EXAMPLE = os.path.join(SOURCE, "programs", "examples", "enigma-doors-menu.hjson")
# Words that only an ENiGMA½ configuration has.
ENIGMA_WORDS = ("abracadabra", "dropFileType", "doorsMainMenu", "io: stdio", "io: socket")


def hjson_module():
    """The pinned hjson package, installed into the build tree once by
    `npm ci`, which refuses a download whose hash is not the lock file's."""
    prefix = os.path.join(BUILD, "npm")
    package = os.path.join(prefix, "node_modules", "hjson", "package.json")
    if not os.path.exists(package) or json.load(open(package))["version"] != HJSON_VERSION:
        os.makedirs(prefix, exist_ok=True)
        for name in ("package.json", "package-lock.json"):
            shutil.copy(os.path.join(HERE, name), prefix)
        subprocess.run(["npm", "ci", "--silent", "--no-audit", "--no-fund", "--ignore-scripts", "--prefix", prefix],
                       check=True, timeout=300)
    return os.path.join(prefix, "node_modules")


def parse(text, modules):
    result = subprocess.run(["node", os.path.join(HERE, "hjson_to_json.js")],
                            input=text.encode(), capture_output=True, timeout=30,
                            env=dict(os.environ, NODE_PATH=modules))
    if result.returncode != 0:
        return None, result.stderr.decode()
    return json.loads(result.stdout), ""


def faults_of(menu):
    """What is wrong with a parsed menu file, as the guide means it."""
    faults = []
    menus = menu.get("menus", {}) if isinstance(menu, dict) else {}
    submit = menus.get("doorsMainMenu", {}).get("submit", [])
    if {"value": {"command": "Z"}, "action": "@menu:doorZarvo"} not in submit:
        faults.append("the doors menu does not start doorZarvo: %r" % submit)
    entry = menus.get("doorZarvo", {})
    config = entry.get("config", {})
    expected = {"name": "Zarvo", "dropFileType": "DOOR", "cmd": "/srv/bbs/doors/zarvo/zarvo.sh",
                "cwd": "/srv/bbs/doors/zarvo", "encoding": "cp437", "io": "stdio"}
    if entry.get("module") != "abracadabra":
        faults.append("module %r" % entry.get("module"))
    for key, value in expected.items():
        if config.get(key) != value:
            faults.append("config.%s is %r, not %r" % (key, config.get(key), value))
    if config.get("args") != ["--com1=stdio", "--dropfile", "{dropFilePath}", "--logdir",
                              "/srv/bbs/doors/zarvo/logs/node{node}"]:
        faults.append("config.args is %r" % config.get("args"))
    env = config.get("env", {})
    if not isinstance(env, dict) or not all(isinstance(v, str) and " " not in v and "," not in v
                                            for v in env.values()):
        faults.append("config.env is %r" % env)
    return faults


def readme_blocks():
    """The README's indented code blocks, unindented."""
    text = open(os.path.join(SOURCE, "README.md")).read()
    blocks = re.findall(r"(?:^(?: {4}.*|)\n)+", text, re.MULTILINE)
    return [re.sub(r"(?m)^ {4}", "", b).strip("\n") + "\n" for b in blocks if b.strip()], text


def man_blocks():
    text = open(os.path.join(SOURCE, "programs", "zarvo30.6")).read()
    return [b.strip("\n") + "\n" for b in re.findall(r"^\.Bd -literal[^\n]*\n(.*?)^\.Ed", text,
                                                       re.MULTILINE | re.DOTALL)], text


def main():
    modules = hjson_module()
    example = open(EXAMPLE).read()
    menu, error = parse(example, modules)
    assert menu is not None, "ENiGMA's hjson cannot read the example: " + error
    assert faults_of(menu) == [], faults_of(menu)

    # Both documents show the example as it stands, and no other ENiGMA½
    # configuration, in a block or inline.
    for name, (blocks, text) in (("README.md", readme_blocks()), ("zarvo30.6", man_blocks())):
        assert example in blocks, "%s does not show %s as it stands" % (name, EXAMPLE)
        others = [b for b in blocks if b != example and any(w in b for w in ENIGMA_WORDS)]
        assert others == [], "%s shows another ENiGMA configuration:\n%s" % (name, others)
        inline = [span for span in re.findall(r"`([^`\n]+)`", text) if re.search(r"\b[A-Za-z_]\w*: *\{", span)]
        assert inline == [], "%s shows an ENiGMA configuration inline: %r" % (name, inline)

    # The check can fail: the old faults, one line with several keys, an
    # unquoted value inside braces, and an unquoted list on one line, are each
    # caught.
    for broken in (example.replace('            name: Zarvo\n            dropFileType: DOOR\n',
                                   '            name: Zarvo, dropFileType: DOOR,\n'),
                   example.replace('            io: stdio\n',
                                   '            io: stdio\n            env: { ZARVO_COM1: stdio, ZARVO_TERMINAL: auto }\n'),
                   re.sub(r"args: \[.*?\]", "args: [ --com1=stdio, --dropfile, {dropFilePath} ]", example,
                          flags=re.DOTALL)):
        parsed, _ = parse(broken, modules)
        assert parsed is None or faults_of(parsed), "a broken configuration passed:\n" + broken
    print("ok: the ENiGMA½ configuration of the manual and the man page reads as meant")


if __name__ == "__main__":
    sys.exit(main())
