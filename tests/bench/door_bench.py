"""Measures the real zarvo30 on a remote call whose line is a pseudo-terminal
(ZARVO_COM1=/dev/pts/N) and prints the figures against their targets."""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import door_calls  # noqa: E402
import harness  # noqa: E402

IDLE_SECONDS = 10.0
ECHO_SAMPLES = 50


def status_field(pid, name):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise KeyError(name)


def cpu_seconds(pid):
    """CPU time to the nanosecond where the kernel keeps it, else in ticks."""
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[0]) / 1e9
    except OSError:
        return door_calls.cpu_seconds(pid)


def first_byte_seconds(inst, line):
    started = time.monotonic()
    proc = door_calls.start(inst, line)
    line.read_until(b"\x0c", timeout=10)
    return proc, time.monotonic() - started


def echo_seconds(line):
    times = []
    for n in range(ECHO_SAMPLES):
        key = b"abcdefghij"[n % 10:n % 10 + 1]
        line.received = b""
        sent = time.monotonic()
        line.send(key)
        line.read_until(key, timeout=5)
        times.append(time.monotonic() - sent)
        time.sleep(0.01)
    return times


def main():
    inst = door_calls.install()
    line = door_calls.HeldLine()
    proc = None
    try:
        proc, first_byte = first_byte_seconds(inst, line)
        line.read_until(door_calls.PROMPT)
        time.sleep(0.5)
        cpu_before = cpu_seconds(proc.pid)
        wakes_before = status_field(proc.pid, "voluntary_ctxt_switches")
        forced_before = status_field(proc.pid, "nonvoluntary_ctxt_switches")
        time.sleep(IDLE_SECONDS)
        cpu = cpu_seconds(proc.pid) - cpu_before
        wakes = status_field(proc.pid, "voluntary_ctxt_switches") - wakes_before
        forced = status_field(proc.pid, "nonvoluntary_ctxt_switches") - forced_before
        echoes = echo_seconds(line)
        peak_kb = status_field(proc.pid, "VmHWM")

        print("zarvo30 on a remote call over a pseudo-terminal")
        print("  waiting %.0f s at the main prompt:" % IDLE_SECONDS)
        print("    CPU             %.4f%% of a core     (target < 0.05%%)"
              % (100.0 * cpu / IDLE_SECONDS))
        print("    wake-ups        %.1f per second        (target about 1)"
              % ((wakes + forced) / IDLE_SECONDS))
        print("  start to first byte  %.1f ms            (target < 10 ms)" % (1000 * first_byte))
        print("  key to echo          median %.3f ms, max %.3f ms over %d keys   (target < 1 ms)"
              % (1000 * statistics.median(echoes), 1000 * max(echoes), len(echoes)))
        print("  peak memory          %.1f MB (VmHWM)     (target < 8 MB)" % (peak_kb / 1024.0))
    finally:
        if proc and proc.poll() is None:
            proc.kill()
            proc.wait()
        line.close()
        inst.cleanup()


if __name__ == "__main__":
    main()
