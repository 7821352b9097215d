"""A real league on 127.0.0.1: three binkd processes (a hub and two boards,
each with its own directories and session passwords), the real zarvo30 at
each board and at the hub, the boards polling the hub as cron would. A
round goes out; a caller wins on one board and every node agrees on the
champion; after the hub's RESET two boards claim one round in one poll and
exactly one wins, both told; a board joining mid-round gets the round; a
tampered file, a file from a non-member and a replayed one are refused; a
half-written file waits until it is whole."""
import hashlib
import hmac
import os
import secrets
import shutil
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BINKD = shutil.which("binkd") or "/usr/sbin/binkd"
HUB, BOARD1, BOARD2 = "700:1/1", "700:1/2", "700:1/3"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Node:
    """A BBS of the league: a door installation, an outbound, a secure and
    an unsecure inbound, and a binkd listening on a port of its own."""

    def __init__(self, root, address, name):
        self.address, self.name = address, name
        self.dir = os.path.join(root, address.replace(":", "-").replace("/", "-"))
        self.inst = harness.playable_installation(caller="CALLER OF " + name.upper())
        for sub in ("outbound", "inbound", "unsecure", "partial"):
            os.makedirs(self.path(sub))
        self.port = free_port()
        self.key = secrets.token_hex(32)
        self.binkd = None

    def path(self, *names):
        return os.path.join(self.dir, *names)

    def write_binkd_config(self, links):
        lines = ["domain fidonet %s 700" % self.path("outbound"), "address %s@fidonet" % self.address,
                 'sysname "%s"' % self.name, 'location "127.0.0.1"', 'sysop "Sysop"',
                 "nodeinfo 115200,TCP,BINKP", "iport %d" % self.port, "inbound " + self.path("inbound"),
                 "inbound-nonsecure " + self.path("unsecure"), "temp-inbound " + self.path("partial"),
                 "log " + self.path("binkd.log"), "loglevel 4", "pid-file " + self.path("binkd.pid")]
        lines += ["node %s@fidonet 127.0.0.1:%d %s" % (node.address, node.port, password) for node, password in links]
        with open(self.path("binkd.cfg"), "w") as f:
            f.write("\n".join(lines) + "\n")

    def write_league(self, hub, members=()):
        lines = ["address " + self.address, "hub " + hub.address, "name " + self.name,
                 "outbound " + self.path("outbound"), "inbound " + self.path("inbound"),
                 "key " + ("" if self is hub else self.key), "flavour normal",
                 "bulletin " + self.inst.path("LEAGUE.TXT"), "ansi-bulletin " + self.inst.path("LEAGUE.ANS")]
        lines += ["member %s %s %s" % (m.address, m.key, m.name) for m in members]
        self.inst.write("LEAGUE.CFG", lines)

    def start_binkd(self):
        self.binkd = subprocess.Popen([BINKD, "-s", self.path("binkd.cfg")], stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def league(self, word="LEAGUE"):
        result = subprocess.run([harness.binary("zarvo30"), word], cwd=self.inst.path(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=30, env=dict(os.environ, ZARVO_COM1="/dev/null"))
        harness.check(result.returncode == 0, "%s %s: %d %r" % (self.name, word, result.returncode, result.stderr))

    def state(self):
        with open(self.inst.path("LEAGUE/state"), "rb") as f:
            return f.read().decode("latin-1")

    def log(self):
        path = self.inst.path("LEAGUE/league.log")
        return open(path, "rb").read().decode("latin-1") if os.path.exists(path) else ""

    def spool(self):
        return sorted(os.listdir(self.inst.path("LEAGUE/spool")))

    def queued_for(self, node):
        flow = self.path("outbound", "%04x%04x.flo" % (1, int(node.address.split("/")[1])))
        return os.path.exists(flow)


def poll(board, hub):
    """The board's cron poll of the hub. `binkd -p` exits 0 even when the
    poll failed, so the poll is judged by its effect: nothing queued either
    way once the session is over."""
    subprocess.run([BINKD, "-p", "-q", "-P", hub.address + "@fidonet", board.path("binkd.cfg")],
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    deadline = time.monotonic() + 15
    while board.queued_for(hub) or hub.queued_for(board) or os.listdir(board.path("partial")):
        harness.check(time.monotonic() < deadline, "the poll of %s left mail queued" % board.name)
        time.sleep(0.05)


def message(sender, addressee, sequence, kind, body, key):
    """A league file as the door writes it, signed with `key`."""
    body = "".join(line + "\r\n" for line in body).encode()
    head = ("zarvo-league 1\r\nfrom %s\r\nto %s\r\nsequence %d\r\nkind %s\r\nlength %d\r\n"
            % (sender, addressee, sequence, kind, len(body))).encode()
    whole = head + body
    return whole + b"mac " + hmac.new(bytes.fromhex(key), whole, hashlib.sha256).hexdigest().encode() + b"\r\n"


def send_file(board, hub, name, data):
    """A file the board's mailer sends the hub at its next poll."""
    path = board.path(name)
    with open(path, "wb") as f:
        f.write(data)
    with open(board.path("outbound", "00010001.flo"), "a") as f:
        f.write("^%s\n" % path)


STARTED = []


def win(node):
    """A caller of `node` opens the safe (12 34 56); returns what the caller saw."""
    line = harness.CallerLine()
    proc = subprocess.Popen([harness.binary("zarvo30")], cwd=node.inst.path(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            env=dict(os.environ, ZARVO_COM1=line.path))
    STARTED.append(proc)
    return line, proc


def play_win(line):
    for prompt, answer in (("Your Whim ?", "P"), ("Dial Right to", "12"), ("Dial Left to", "34"),
                           ("Dial Right to", "56")):
        line.read_until(prompt, timeout=20)
        line.received = b""
        line.send(answer + "\r")
    screen = line.read_until("Press [ENTER] to continue...", timeout=30)
    line.send("\r")
    return screen


def finish(line, proc):
    line.read_until("Now Returning to", timeout=20)
    _, err = proc.communicate(timeout=20)
    harness.check(proc.returncode == 0, "call ended %d: %r" % (proc.returncode, err))
    line.hang_up()


def visit(node):
    """A caller who finds the safe open: the already-opened screen."""
    line, proc = win(node)
    screen = line.read_until("Press [ENTER] to continue...", timeout=20)
    line.send("\r")
    finish(line, proc)
    return screen


def champion_of(node):
    for line in node.state().splitlines():
        if line.startswith("champion "):
            return line.split(" ")[1].replace("%20", " ")
    return None


def main():
    root = os.path.realpath(harness.Installation().dir)
    hub, board1, board2 = Node(root, HUB, "The Hub"), Node(root, BOARD1, "Board One"), Node(root, BOARD2, "Board Two")
    nodes = (hub, board1, board2)
    try:
        hub.write_binkd_config([(board1, "pw-one"), (board2, "pw-two")])
        board1.write_binkd_config([(hub, "pw-one")])
        board2.write_binkd_config([(hub, "pw-two")])
        hub.write_league(hub, (board1, board2))
        board1.write_league(hub)
        board2.write_league(hub)
        for node in nodes:
            node.start_binkd()
        time.sleep(0.3)

        # The first round goes out; board two is not yet on the air and
        # loses what the hub sent it.
        hub.league()
        os.remove(hub.path("outbound", "00010003.flo"))
        poll(board1, hub)
        board1.league()
        harness.check("round 1" in board1.state(), "board one has no round:\n" + board1.state())

        # A caller wins on board one: claimed at once, decided by the hub.
        line, proc = win(board1)
        screen = play_win(line)
        finish(line, proc)
        harness.check(b"Your claim goes to the league" in screen, "no league line on the opened safe")
        harness.check(board1.inst.read("ZARVO.SYS") == b"CLOSED\r\n", "the board's own safe changed")
        screen = visit(board1)
        harness.check(b"claimed here and not yet decided" in screen, "no claimed line:\n%r" % screen[-600:])

        # Board two joins mid-round: its hello is answered with the round.
        board2.league()
        harness.check(len(board2.spool()) == 1, "board two sent no hello")
        hello = board2.inst.path("LEAGUE/spool/" + board2.spool()[0])
        shutil.copy(hello, board2.path("replayed-hello"))
        for board in (board1, board2):
            poll(board, hub)
        hub.league()
        for board in (board1, board2):
            poll(board, hub)
            board.league()
        for node in nodes:
            harness.check(champion_of(node) == "CALLER OF BOARD ONE", "%s: %s" % (node.name, node.state()))
        screen = visit(board2)
        harness.check(b"League champion: CALLER OF BOARD ONE on Board One" in screen,
                      "board two does not name the champion:\n%r" % screen[-600:])
        for node in nodes:
            harness.check(b"CALLER OF BOARD ONE From: SPRINGFIELD" in node.inst.read("LEAGUE.TXT"),
                          "%s: no box in the league bulletin" % node.name)

        # A tampered file, one from no member and a replayed one, through the
        # mailer; and a file a mailer is still writing, in the inbound itself.
        claim = message(BOARD1, HUB, 900, "claim", ["claim 1 900 FORGER X 1 x"], board1.key)
        send_file(board1, hub, "zarvo-700-1-2-0-900.zlm", claim.replace(b"FORGER", b"WINNER"))
        send_file(board1, hub, "zarvo-700-1-9-0-1.zlm",
                  message("700:1/9", HUB, 1, "hello", ["name Intruder"], secrets.token_hex(32)))
        send_file(board2, hub, "zarvo-700-1-3-0-1-again.zlm", open(board2.path("replayed-hello"), "rb").read())
        poll(board1, hub)
        poll(board2, hub)
        half = message(BOARD1, HUB, 901, "hello", ["name Board One"], board1.key)
        with open(hub.path("inbound", "zarvo-700-1-2-0-901.zlm"), "wb") as f:
            f.write(half[:len(half) // 2])
        hub.league()
        log = hub.log()
        for why in ("fails the check of its key", "from 700:1/9, no member", "repeats sequence"):
            harness.check(why in log, "the hub's log lacks %r:\n%s" % (why, log))
        harness.check(len(os.listdir(hub.inst.path("LEAGUE/refused"))) == 3, "refused files not moved aside")
        harness.check(os.path.exists(hub.path("inbound", "zarvo-700-1-2-0-901.zlm")), "the half-written file went")
        with open(hub.path("inbound", "zarvo-700-1-2-0-901.zlm"), "ab") as f:
            f.write(half[len(half) // 2:])
        hub.league()
        harness.check(not os.listdir(hub.path("inbound")), "the whole file was not taken in")
        harness.check(champion_of(hub) == "CALLER OF BOARD ONE", "a refused file changed the round")

        # The hub's RESET starts round two; both boards' callers open it
        # before the next poll. Board two's claim reaches the hub first.
        hub.league("RESET")
        for board in (board1, board2):
            poll(board, hub)
            board.league()
            harness.check("round 2" in board.state(), "%s has no round 2" % board.name)
        calls = [win(board1), win(board2)]
        for line, proc in calls:
            play_win(line)
        for line, proc in calls:
            finish(line, proc)
        poll(board2, hub)
        time.sleep(0.05)
        poll(board1, hub)
        hub.league()
        for board in (board1, board2):
            poll(board, hub)
            board.league()
        winner = champion_of(hub)
        harness.check(winner in ("CALLER OF BOARD ONE", "CALLER OF BOARD TWO"), "round 2: %s" % winner)
        for board in (board1, board2):
            harness.check(champion_of(board) == winner, "%s: %s" % (board.name, board.state()))
            verdicts = [line.split(" ")[7] for line in board.state().splitlines() if line.startswith("claim ")]
            harness.check(verdicts == ["won" if board.name.upper() in winner else "lost"],
                          "%s was not told: %r" % (board.name, verdicts))
        harness.check(hub.log().count("on round 2: won") == 1 and hub.log().count("on round 2: lost") == 1,
                      "the hub's decisions:\n" + hub.log())
    finally:
        for proc in STARTED:
            if proc.poll() is None:
                proc.kill()
        for node in nodes:
            if node.binkd:
                node.binkd.terminate()
                node.binkd.wait(timeout=10)
            node.inst.cleanup()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
