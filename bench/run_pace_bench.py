#!/usr/bin/python3
"""Ticks a second as fast as the screen allows, the terminal version at 80 x 50 in tmux against
the web page in headless Chromium, over the same seed; and Chromium's processor time while a run
goes on at 1 x and while a form waits. Exits with status 1 when the page is slower than the
terminal, when Chromium uses 5 % of a core or more at 1 x, or when the page uses any while the
intro waits.

run_pace_bench.py [--program PROGRAM] [--page selvagorium.html] [--seed N] [--repeats N]

A window's rate comes from runs that end by --until at its two ends: the difference of their
median times, from the pace keys to the end of the run, over the difference of their ticks, so
that the start-up, the forms and the pace keys cancel out. Nothing reads a screen while a run is
timed: the page tells the end of its run through the copy-link button, and the terminal's end
is the program's wait for a key, seen in /proc."""

import argparse
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

TOP = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(TOP / "tests/web"))
from headless import start_chromium  # noqa: E402  (beside the browser tests)

# The pace keys step 1 x, 2 x, 5 x, 20 x, 50 x, 100 x, then as fast as the screen allows.
TO_FASTEST = 6
TICKS_A_SECOND = 5
TIMEOUT = 120
# A page that waits uses no processor time; /proc counts it in clock ticks, and Chromium's own
# housekeeping may fall in the page's process.
IDLE_PERCENT = 0.5


def births_limit_tick(program, seed):
    end = subprocess.run([program, "batch", "--seed", str(seed)], check=True,
                         capture_output=True, text=True).stdout
    match = re.search(r"end=births-limit tick=(\d+)", end)
    if not match:
        sys.exit(f"seed {seed} does not reach the births limit: {end.strip()}")
    return int(match.group(1))


def wait(condition, what):
    end = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > end:
            sys.exit(f"no {what} within {TIMEOUT} s")
        time.sleep(0.01)


# --- The terminal ---

class Tmux:
    # A fresh server for every start: a killed one may still be going down.
    started = 0

    def __init__(self, program, arguments, directory):
        Tmux.started += 1
        self.server = f"selva-bench-{os.getpid()}-{Tmux.started}"
        command = " ".join(["cd", str(directory), "&&", "env", "LANG=C.UTF-8",
                            "TERM=tmux-256color", str(program), *arguments, "; sleep 600"])
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "50", "-s", "bench",
                  command)
        self.tmux("set", "-sg", "escape-time", "10")

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-L", self.server, *arguments], check=True,
                              capture_output=True, text=True).stdout

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "bench")

    def shows(self, text):
        return text in self.screen()

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "bench", *keys)

    def program(self):
        """The program's process id: the one child of the pane's shell."""
        shell = self.tmux("display", "-p", "-t", "bench", "#{pane_pid}").strip()
        return int(pathlib.Path(f"/proc/{shell}/task/{shell}/children").read_text().split()[0])

    def close(self):
        subprocess.run(["tmux", "-L", self.server, "kill-server"], capture_output=True)
        # The server leaves its socket behind.
        sockets = pathlib.Path(os.environ.get("TMUX_TMPDIR", "/tmp")) / f"tmux-{os.getuid()}"
        (sockets / self.server).unlink(missing_ok=True)


# ppoll on x86-64: the program waits for a key with no timeout only in a form, never in a run
# (which waits with one, or not at all).
PPOLL = 271


def waits_in_a_form(pid):
    try:
        call = pathlib.Path(f"/proc/{pid}/syscall").read_text().split()
    except OSError:
        return False
    return len(call) > 3 and int(call[0]) == PPOLL and int(call[3], 16) == 0


def terminal_seconds(program, seed, until):
    """Seconds from the pace keys to the end of a run of the seed to the tick. Reading the
    screen through tmux meanwhile would take time from the tmux server, which the run's output
    needs."""
    with tempfile.TemporaryDirectory() as directory:
        tmux = Tmux(program, ["--seed", str(seed), "--until", str(until)], directory)
        try:
            wait(lambda: tmux.shows("Press <ENTER> to continue"), "intro")
            tmux.keys("Enter")
            wait(lambda: tmux.shows("Press F10 or Alt+letter for a menu"), "main window")
            tmux.keys("C-r")
            wait(lambda: tmux.shows("Seconds:"), "run")
            pid = tmux.program()
            start = time.monotonic()
            tmux.keys(*["+"] * TO_FASTEST)
            while not waits_in_a_form(pid):
                if time.monotonic() > start + TIMEOUT:
                    sys.exit(f"no end of the run within {TIMEOUT} s")
                time.sleep(0.0005)
            took = time.monotonic() - start
            wait(lambda: tmux.shows("Total births:"), "analysis")
            return took
        finally:
            tmux.close()


# --- The page ---

def page_text(driver):
    return "\n".join(driver.execute_script(
        "return window.selvaTest ? selvaTest.screenText() : []"))


def page_open(driver, url, address):
    driver.get("about:blank")
    driver.get(url + "?" + str(time.monotonic_ns()) + ("#" + address if address else ""))
    wait(lambda: "Press <ENTER> to continue" in page_text(driver), "intro")


def page_start_run(driver):
    if "Press <ENTER> to continue" in page_text(driver):
        driver.execute_script("selvaTest.send('K\\t0\\tEnter')")
    wait(lambda: "Press F10 or Alt+letter for a menu" in page_text(driver), "main window")
    driver.execute_script("selvaTest.send('K\\t1\\tr')")
    wait(lambda: "Seconds:" in page_text(driver), "run")


# Sends the pace keys and answers, once the run is over, the milliseconds since: the copy-link
# button comes on when a run ends.
TIME_TO_END = """
const done = arguments[arguments.length - 1];
const button = document.getElementById("copy-link");
const start = performance.now();
new MutationObserver(() => { if (!button.disabled) done(performance.now() - start); })
    .observe(button, {attributes: true});
for (let i = 0; i < arguments[0]; ++i) selvaTest.send("K\\t0\\t+");
"""


def page_seconds(driver, url, seed, until):
    page_open(driver, url, f"seed={seed}&until={until}")
    page_start_run(driver)
    return driver.execute_async_script(TIME_TO_END, TO_FASTEST) / 1000


def process_tree(root):
    """The process and all its descendants."""
    children = {}
    for entry in pathlib.Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                parent = int((entry / "stat").read_text().rpartition(")")[2].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry.name))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_seconds(root):
    """Processor time, user and system, of the process and its descendants: all of them, and
    the renderers (the page's own) alone."""
    ticks = [0, 0]
    for pid in process_tree(root):
        try:
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()
            renderer = b"--type=renderer" in pathlib.Path(f"/proc/{pid}/cmdline").read_bytes()
        except OSError:
            continue
        used = int(fields[11]) + int(fields[12])
        ticks[0] += used
        ticks[1] += used if renderer else 0
    return [t / os.sysconf("SC_CLK_TCK") for t in ticks]


def cpu_percent(driver, seconds):
    """Chromium's processor time over the next seconds, in per cent of one core: all of it,
    and the page's renderer alone."""
    root = driver.service.process.pid
    before, start = cpu_seconds(root), time.monotonic()
    time.sleep(seconds)
    after, took = cpu_seconds(root), time.monotonic() - start
    return [100 * (a - b) / took for a, b in zip(after, before)]


def page_seconds_shown(driver):
    field = page_text(driver).rpartition("Seconds:")[2].strip()
    return int(field) if field.isdigit() else -1


def page_cpu(driver, url, seed, limit, seconds):
    """Chromium's processor time: with a blank page, while the intro waits for a key, while a
    dialog waits with its text cursor blinking, at 1 x at the start of a run and at 1 x near its
    births limit."""
    def settled():
        time.sleep(3)
        return cpu_percent(driver, seconds)

    driver.get("about:blank")
    measured = {"a blank page": settled()}
    page_open(driver, url, f"seed={seed}")
    measured["the intro waiting for a key"] = settled()
    driver.execute_script("selvaTest.send('K\\t0\\tEnter')")
    wait(lambda: "Press F10 or Alt+letter for a menu" in page_text(driver), "main window")
    # The seed dialog, its focus moved on to the first text box.
    driver.execute_script("selvaTest.send('K\\t1\\ts')")
    wait(lambda: "Row      :" in page_text(driver), "the seed dialog")
    for _ in range(10):
        if not driver.execute_script("return document.getElementById('cursor').hidden"):
            break
        driver.execute_script("selvaTest.send('K\\t0\\tTab')")
        wait(lambda: driver.execute_script("return selvaTest.idle()"), "the seed dialog")
    measured["the seed dialog waiting, its cursor blinking"] = settled()
    driver.execute_script("selvaTest.send('K\\t0\\tEscape')")
    page_start_run(driver)
    measured["a run at 1 x, its start"] = settled()
    # At 100 x to near the limit, then back to 1 x: the last tenth lasts a minute at 1 x.
    for key in "+-":
        driver.execute_script(f"for (let i = 0; i < {TO_FASTEST - 1}; ++i)"
                              f" selvaTest.send('K\\t0\\t{key}')")
        if key == "+":
            wait(lambda: page_seconds_shown(driver) >= limit * 9 // 10 // TICKS_A_SECOND,
                 "the run near its births limit")
    measured["a run at 1 x, near its births limit"] = settled()
    return measured


# --- The comparison ---

def rate(timed, window, repeats):
    """Ticks a second over the window of ticks, from runs that end at its two ends."""
    low, high = window
    times = {}
    for until in window:
        times[until] = statistics.median(timed(until) for _ in range(repeats))
    return (high - low) / (times[high] - times[low])


class Chromium:
    """A fresh headless Chromium with a profile of its own and no network."""

    def __enter__(self):
        self.profile = tempfile.TemporaryDirectory()
        self.driver = start_chromium(self.profile.name, (1000, 800))
        return self.driver

    def __exit__(self, *_):
        self.driver.quit()
        self.profile.cleanup()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=TOP / "build/release/src/app/selvagorium",
                        type=pathlib.Path, help="the terminal version")
    parser.add_argument("--page", default=TOP / "build/web/src/app/selvagorium.html",
                        type=pathlib.Path)
    parser.add_argument("--seed", default=1, type=int)
    parser.add_argument("--repeats", default=5, type=int, help="runs to each end of a window")
    parser.add_argument("--cpu-seconds", default=10, type=float,
                        help="how long each processor time is measured")
    args = parser.parse_args()
    for built in (args.program, args.page):
        if not built.exists():
            sys.exit(f"{built} is not built")
    url = args.page.resolve().as_uri()
    limit = births_limit_tick(args.program, args.seed)
    print(f"seed {args.seed}: the births limit at tick {limit}")
    met = True

    windows = {"the start": (limit // 20, limit // 2),
               "near the births limit": (limit * 17 // 20, limit * 49 // 50)}
    with Chromium() as driver:
        for name, window in windows.items():
            terminal = rate(lambda t: terminal_seconds(args.program, args.seed, t), window,
                            args.repeats)
            page = rate(lambda t: page_seconds(driver, url, args.seed, t), window, args.repeats)
            print(f"as fast as the screen allows, ticks {window[0]} to {window[1]} ({name}):"
                  f" terminal {terminal:.0f} ticks/s, page {page:.0f} ticks/s"
                  f" ({page / terminal:.1f} x)")
            met = met and page >= terminal

    with Chromium() as driver:
        for what, (everything, page) in page_cpu(driver, url, args.seed, limit,
                                                 args.cpu_seconds).items():
            print(f"processor time with {what}: all of Chromium {everything:.1f} % of a core,"
                  f" the page's renderer {page:.1f} %")
            if "1 x" in what:
                met = met and everything < 5
            elif what == "the intro waiting for a key":
                met = met and page < IDLE_PERCENT
    print("goals met" if met else "goals NOT met")
    sys.exit(0 if met else 1)


if __name__ == "__main__":
    main()
