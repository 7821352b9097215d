"""Measures the real zarvo30 on remote calls and prints each figure beside its
target. The caller's line is a loopback TCP socket handed over as a
descriptor (ZARVO_COM1=fd:3) or a pseudo-terminal (ZARVO_COM1=/dev/pts/N);
the sysop's screen is a pseudo-terminal of its own, or none (headless).
System calls are counted with strace when it is installed.

Usage: door_bench.py [--short]   (--short: seconds instead of minutes, a few
nodes instead of 64; it checks that every figure comes out, not its value)"""
import os
import re
import select
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import door_calls  # noqa: E402
import harness  # noqa: E402

SHORT = "--short" in sys.argv[1:]
IDLE_SECONDS = 1.5 if SHORT else 60.0
ECHO_KEYS = 20 if SHORT else 200
NODES = 4 if SHORT else 64
STRACE = shutil.which("strace")
# Running doors beside the one whose start-up is counted, and its goal.
BESIDE = 256
STARTUP_CALLS = 120
# What may differ between two starts (a directory read in one more piece).
STARTUP_SLACK = 4
PROMPT = door_calls.PROMPT.encode()


# ---- the caller's side of the line ----

class SocketLine:
    """A loopback TCP connection: the door gets one end as descriptor 3."""
    kind = "socket on fd 3"

    def __init__(self):
        with socket.socket() as server:
            server.bind(("127.0.0.1", 0))
            server.listen(1)
            self.near = socket.create_connection(server.getsockname())
            self.far, _ = server.accept()
        self.near.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.received = b""

    def door_setup(self):
        return {"ZARVO_COM1": "fd:3"}, {3: self.far.fileno()}

    def started(self):
        self.far.close()  # the door holds its own copy

    def fileno(self):
        return self.near.fileno()

    def send(self, data):
        self.near.sendall(data)

    def read_some(self):
        try:
            return self.near.recv(65536)
        except OSError:
            return b""

    def close(self):
        self.near.close()
        if self.far.fileno() >= 0:
            self.far.close()


class PtyLine(harness.CallerLine):
    kind = "pseudo-terminal"

    def door_setup(self):
        return {"ZARVO_COM1": self.path}, {}

    def started(self):
        pass

    def fileno(self):
        return self.master

    def read_some(self):
        try:
            return os.read(self.master, 65536)
        except OSError:
            return b""

    def close(self):
        self.hang_up()


def read_until(line, pattern, timeout=10.0):
    """Everything received until `pattern`; None when it does not come."""
    deadline = time.monotonic() + timeout
    while pattern not in line.received:
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        ready, _, _ = select.select([line.fileno()], [], [], left)
        if ready:
            chunk = line.read_some()
            if not chunk:
                return None
            line.received += chunk
    return line.received


# ---- the sysop's side ----

class SysopScreen:
    """A pseudo-terminal as the sysop's 80 x 25 terminal; what the door draws
    on it is read and dropped, as a terminal would show it."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        os.set_blocking(self.master, True)
        subprocess.run(["stty", "rows", "25", "cols", "80"], stdin=self.slave, check=False)
        self.drawn = 0
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                os.close(self.master)
                return
            self.drawn += len(chunk)

    def close(self):
        if self.slave >= 0:
            os.close(self.slave)
            self.slave = -1
        # The drain thread ends when the master reports the slave gone.


class Node:
    """One door on one call: its installation, caller's line and screen."""

    def __init__(self, line_class, with_screen, wrapper=(), place=None):
        self.inst = door_calls.install()
        self.line = line_class()
        self.screen = SysopScreen() if with_screen else None
        env, fds = self.line.door_setup()
        env = dict(os.environ, TERM="xterm-256color", **env)
        if place:
            env["XDG_RUNTIME_DIR"] = place  # where the door offers its screen
        end = self.screen.slave if self.screen else subprocess.DEVNULL
        self.started_at = time.monotonic()
        self.proc = subprocess.Popen([*wrapper, harness.binary("zarvo30")], cwd=self.inst.path(),
                                     env=env, stdin=end, stdout=end, stderr=subprocess.DEVNULL,
                                     pass_fds=tuple(set(fds) | set(fds.values())),
                                     preexec_fn=(lambda: _move_fds(fds)) if fds else None)
        self.line.started()
        self.first_byte = self.first_screen = None

    def wait_for_prompt(self):
        if read_until(self.line, b"\x0c") is None:
            harness.fail("%s: nothing came from the door" % self.line.kind)
        self.first_byte = time.monotonic() - self.started_at
        if read_until(self.line, PROMPT) is None:
            harness.fail("%s: the first screen did not end with its prompt" % self.line.kind)
        self.first_screen = time.monotonic() - self.started_at

    def pid(self):
        return self.proc.pid

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.line.close()
        if self.screen:
            self.screen.close()
        self.inst.cleanup()


def _move_fds(fds):
    for target, source in fds.items():
        if source != target:
            os.dup2(source, target)
            os.set_inheritable(target, True)


# ---- what /proc tells of a process ----

def status_field(pid, name):
    with open("/proc/%d/status" % pid) as f:
        for text in f:
            if text.startswith(name + ":"):
                return int(text.split()[1])
    raise KeyError(name)


def rollup_field(pid, name):
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for text in f:
            if text.startswith(name + ":"):
                return int(text.split()[1])
    raise KeyError(name)


def settle_page_cache():
    """Writes back every dirty page of the page cache: a binary just built,
    or a file the door wrote, counts as private dirty memory of the process
    that maps it until it is written back."""
    os.sync()


def cpu_seconds(pid):
    """CPU time to the nanosecond where the kernel keeps it, else in ticks."""
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[0]) / 1e9
    except OSError:
        return door_calls.cpu_seconds(pid)


def switches(pid):
    return status_field(pid, "voluntary_ctxt_switches") + status_field(pid, "nonvoluntary_ctxt_switches")


def idle_figures(pids, seconds):
    """CPU (share of one core) and wake-ups per second of all `pids` together."""
    cpu = [cpu_seconds(p) for p in pids]
    wakes = [switches(p) for p in pids]
    time.sleep(seconds)
    used = sum(cpu_seconds(p) for p in pids) - sum(cpu)
    woke = sum(switches(p) for p in pids) - sum(wakes)
    return 100.0 * used / seconds, woke / seconds


def echo_times(line, count):
    times = []
    for n in range(count):
        key = b"abcdefghij"[n % 10:n % 10 + 1]
        line.received = b""
        sent = time.monotonic()
        line.send(key)
        if read_until(line, key, timeout=5) is None:
            harness.fail("%s: key %r was not echoed" % (line.kind, key))
        times.append(time.monotonic() - sent)
        time.sleep(0.005)
    return times


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


# ---- system calls, from strace ----

CALL = re.compile(r"^(\d+\.\d+) (\w+)\((.*)\) += (-?\d+|\?)")
WRITES = ("write", "writev", "send", "sendto", "sendmsg")
READS = ("read", "readv", "recv", "recvfrom", "recvmsg")
# The waits, by the name each architecture gives them (arm64 has only
# ppoll), and their timeouts: poll's in milliseconds, ppoll's a timespec
# (NULL: none).
WAITS = ("poll", "ppoll")
WAIT_TIMEOUT = re.compile(r"\], \d+, (-?\d+|NULL|\{tv_sec=\d+, tv_nsec=\d+\})")


def may_sleep(name, args):
    """A poll or ppoll whose timeout is not zero: a wait, not a look."""
    m = WAIT_TIMEOUT.search(args)
    return (name in WAITS and m is not None
            and m.group(1) not in ("0", "{tv_sec=0, tv_nsec=0}"))


class Call:
    def __init__(self, m):
        self.at, self.name, self.args, self.result = float(m.group(1)), m.group(2), m.group(3), m.group(4)

    def on(self, fd):
        return self.args.startswith("%d," % fd)

    def waits_for_input(self, fd):
        """A poll that sleeps (a timeout not zero) watching the line for input."""
        return may_sleep(self.name, self.args) and ("{fd=%d, events=POLLIN}" % fd) in self.args


def read_trace(path):
    with open(path, errors="replace") as f:
        return [Call(m) for m in map(CALL.match, f) if m]


def link_descriptor(calls, line):
    if isinstance(line, SocketLine):
        return 3
    opened = [c for c in calls if c.name == "openat" and line.path in c.args and c.result.isdigit()]
    return int(opened[0].result) if opened else None


def first_screen_calls(calls, fd):
    """Writes to the line, and all system calls, from the first byte the
    caller gets to the last one before the door first waits for input."""
    writes = [i for i, c in enumerate(calls) if c.name in WRITES and c.on(fd)]
    if not writes:
        return None, None
    wait = next((i for i in range(writes[0], len(calls)) if calls[i].waits_for_input(fd)), len(calls))
    last = max(i for i in writes if i < wait)
    return sum(1 for i in writes if i <= last), last - writes[0] + 1


def key_calls(calls, fd, since):
    """System calls from the wait that the key ends (counted) to the next
    wait for input (not counted), and the writes to the line among them."""
    woke = next((i for i, c in enumerate(calls) if c.at >= since), len(calls)) - 1
    if woke < 0 or not calls[woke].waits_for_input(fd):
        return None, None
    end = next((i for i in range(woke + 1, len(calls)) if calls[i].waits_for_input(fd)), len(calls))
    span = calls[woke:end]
    return sum(1 for c in span if c.name in WRITES and c.on(fd)), len(span)


def traced_call(line_class, with_screen):
    """The first screen and one echoed key under strace: (writes, calls) each."""
    trace = tempfile.NamedTemporaryFile(prefix="zarvo-bench-", suffix=".trace", delete=False)
    trace.close()
    node = Node(line_class, with_screen, wrapper=(STRACE, "-qq", "-ttt", "-s", "8", "-o", trace.name))
    try:
        node.wait_for_prompt()
        time.sleep(0.3)
        since = time.time()
        node.line.received = b""
        node.line.send(b"x")
        read_until(node.line, b"x", timeout=5)
        time.sleep(0.3)
        node.stop()
        calls = read_trace(trace.name)
        fd = link_descriptor(calls, node.line)
        return first_screen_calls(calls, fd), key_calls(calls, fd, since)
    finally:
        node.stop()
        os.unlink(trace.name)


def startup_calls(beside):
    """All system calls from the exec to the last byte of the whole first
    screen (socket on fd 3, headless, so the door offers its screen to
    watchers), with the sockets of `beside` running doors where it offers it."""
    place = tempfile.mkdtemp(prefix="zarvo-bench-")
    os.mkdir(os.path.join(place, "zarvo"), 0o700)
    others = []
    trace = tempfile.NamedTemporaryFile(prefix="zarvo-bench-", suffix=".trace", delete=False)
    trace.close()
    try:
        for n in range(beside):
            # Named as a door's, after a process that runs: this one.
            other = socket.socket(socket.AF_UNIX)
            other.bind(os.path.join(place, "zarvo", "node%d-%d.sock" % (n + 1, os.getpid())))
            other.listen(1)
            others.append(other)
        node = Node(SocketLine, False, wrapper=(STRACE, "-qq", "-ttt", "-s", "8", "-o", trace.name), place=place)
        try:
            node.wait_for_prompt()
            time.sleep(0.3)
        finally:
            node.stop()
        calls = read_trace(trace.name)
        writes = [i for i, c in enumerate(calls) if c.name in WRITES and c.on(3)]
        if not writes:
            return None
        wait = next((i for i in range(writes[0], len(calls)) if calls[i].waits_for_input(3)), len(calls))
        return max(i for i in writes if i < wait) + 1
    finally:
        for other in others:
            other.close()
        os.unlink(trace.name)
        shutil.rmtree(place, ignore_errors=True)


# ---- the figures ----

def one_call(line_class, with_screen):
    node = Node(line_class, with_screen)
    try:
        node.wait_for_prompt()
        time.sleep(0.5)
        cpu, wakes = idle_figures([node.pid()], IDLE_SECONDS)
        echoes = echo_times(node.line, ECHO_KEYS)
        settle_page_cache()
        memory = (status_field(node.pid(), "VmHWM"), rollup_field(node.pid(), "Private_Dirty"))
        return node.first_byte, node.first_screen, cpu, wakes, echoes, memory
    finally:
        node.stop()


def many_nodes(with_screen):
    nodes = []
    try:
        for _ in range(NODES):
            nodes.append(Node(SocketLine, with_screen))
        for node in nodes:
            node.wait_for_prompt()
        time.sleep(0.5)
        cpu, wakes = idle_figures([n.pid() for n in nodes], IDLE_SECONDS)
        settle_page_cache()
        pss = sum(rollup_field(n.pid(), "Pss") for n in nodes)
        return cpu, wakes, pss
    finally:
        for node in nodes:
            node.stop()


def wakes_in_step(with_screen):
    """Across the nodes under strace: the most wake-ups that fell in one
    millisecond, and all wake-ups seen."""
    traces, nodes = [], []
    try:
        for n in range(NODES):
            trace = tempfile.NamedTemporaryFile(prefix="zarvo-bench-", suffix=".trace", delete=False)
            trace.close()
            traces.append(trace.name)
            nodes.append(Node(SocketLine, with_screen,
                              wrapper=(STRACE, "-qq", "-ttt", "-T", "-e", "trace=poll,ppoll", "-s", "8", "-o", trace.name)))
        for node in nodes:
            node.wait_for_prompt()
        begin = time.time()
        time.sleep(IDLE_SECONDS)
        end = time.time()
    finally:
        for node in nodes:
            node.stop()
    buckets = {}
    total = 0
    for path in traces:
        with open(path, errors="replace") as f:
            for text in f:
                # Only waits that sleep: a zero timeout is a look, not a wake-up.
                m = CALL.match(text)
                took = re.search(r"<(\d+\.\d+)>$", text.strip())
                if m and took and may_sleep(m.group(2), m.group(3)):
                    woke = float(m.group(1)) + float(took.group(1))
                    if begin <= woke <= end:
                        total += 1
                        key = int(woke * 1000)
                        buckets[key] = buckets.get(key, 0) + 1
        os.unlink(path)
    return max(buckets.values(), default=0), total


MISSING = []


def show(label, value, target):
    if "None" in value:
        MISSING.append(label)
    print("    %-38s %-40s %s" % (label, value, target))


def main():
    print("zarvo30, remote calls (idle %g s, %d keys, %d nodes%s)"
          % (IDLE_SECONDS, ECHO_KEYS, NODES, ", short run" if SHORT else ""))
    for line_class in (SocketLine, PtyLine):
        for with_screen in (True, False):
            first_byte, first_screen, cpu, wakes, echoes, (hwm, dirty) = one_call(line_class, with_screen)
            print("  %s, %s" % (line_class.kind, "local screen" if with_screen else "headless"))
            show("waiting at the prompt: wake-ups", "%.3f per second" % wakes,
                 "goal: <= 1/min" if with_screen else "goal: none until the deadline")
            show("waiting at the prompt: CPU", "%.4f %% of a core" % cpu, "goal: none")
            if STRACE:
                (writes, calls), (key_writes, key_all) = traced_call(line_class, with_screen)
                show("first screen: writes / system calls", "%s / %s" % (writes, calls),
                     "goal: 1 write, <= 20 calls")
                show("one echoed key: system calls", "%s (%s writes)" % (key_all, key_writes),
                     "goal: <= 6")
            else:
                show("system calls", "not counted", "(strace not installed)")
            show("start to first byte", "%.1f ms" % (1000 * first_byte), "")
            show("start to whole first screen", "%.1f ms" % (1000 * first_screen), "")
            show("key to echo, median / p99", "%.3f / %.3f ms over %d keys"
                 % (1000 * statistics.median(echoes), 1000 * percentile(echoes, 0.99), len(echoes)), "")
            show("VmHWM", "%d kB" % hwm, "(shared libraries count in it)")
            show("private dirty", "%d kB" % dirty,
                 "goal: <= %d kB" % (300 if with_screen else 200))
    if STRACE:
        print("  start-up, socket on fd 3, headless")
        alone = startup_calls(0)
        show("exec to whole first screen: calls", "%s" % alone, "goal: <= %d" % STARTUP_CALLS)
        beside = startup_calls(BESIDE)
        show("the same beside %d running doors" % BESIDE, "%s" % beside, "goal: the same")
        # Other doors may cost nothing: a start never looks at their sockets.
        if alone is not None and beside is not None and beside > alone + STARTUP_SLACK:
            harness.fail("start-up took %d system calls beside %d doors, %d alone" % (beside, BESIDE, alone))
    for with_screen in (True, False):
        cpu, wakes, pss = many_nodes(with_screen)
        print("  %d idle nodes at once, socket on fd 3, %s" % (NODES, "local screens" if with_screen else "headless"))
        show("wake-ups", "%.3f per second, %.2f per node per minute" % (wakes, 60.0 * wakes / NODES),
             "goal: about 1 per node per minute" if with_screen else "goal: none until the deadline")
        show("CPU", "%.4f %% of a core" % cpu, "")
        show("PSS", "%.1f MB" % (pss / 1024.0), "goal: <= %d MB" % (20 if with_screen else 13))
        if STRACE:
            most, total = wakes_in_step(with_screen)
            show("wake-ups in one millisecond", "at most %d of %d" % (most, total), "goal: not in step")
    if MISSING:
        harness.fail("figures not measured: %s" % ", ".join(MISSING))
    print("done")


if __name__ == "__main__":
    main()
