#!/usr/bin/python3
"""Ticks a second as fast as the screen allows, the terminal version at 80 x 50 in tmux against
the web page in headless Chromium, over the same seed; and Chromium's processor time while a run
goes on at 1 x and while a form waits. Each goal is judged beyond the noise it was measured
under, and says so; exits with status 1 when one is missed (the page slower than the terminal,
Chromium using 5 % of a core or more at 1 x, the page's renderer using more while the intro
waits than with a blank page), and 2 when the noise leaves one undecided or a figure could not
be measured.

run_pace_bench.py [--program PROGRAM] [--page selvagorium.html] [--seed N] [--repeats N]

A window's rate comes from runs that end by --until at its two ends: the difference of their
median times, from the pace keys to the end of the run, over the difference of their ticks, so
that the start-up, the forms and the pace keys cancel out; its noise, from the quartiles of the
times at each end. Where the noise could make the window's time nothing, its ends are timed
again, and at last refused. Nothing reads a screen while a run is timed: the page tells the end
of its run through the copy-link button, and the terminal's end is the program's wait for a key,
seen in /proc."""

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
# How often a window's ends are timed again before its rate is refused.
ROUNDS = 3
# Each processor time is this many spans of the measured seconds, told by their median.
CPU_SPANS = 3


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


# The step of the page's clock, which browsers make coarse on purpose: the smallest of a few.
CLOCK_STEP = """
let smallest = Infinity;
for (let i = 0, last = performance.now(); i < 20; ++i) {
  let now;
  do { now = performance.now(); } while (now === last);
  smallest = Math.min(smallest, now - last);
  last = now;
}
return smallest;
"""


def page_clock_resolution(driver):
    return driver.execute_script(CLOCK_STEP) / 1000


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


def cpu_ticks(root):
    """Processor time, user and system, in clock ticks, of the process and each descendant, by
    process id, with whether it is a renderer (the page's own)."""
    ticks = {}
    for pid in process_tree(root):
        try:
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()
            renderer = b"--type=renderer" in pathlib.Path(f"/proc/{pid}/cmdline").read_bytes()
        except OSError:
            continue
        ticks[pid] = (int(fields[11]) + int(fields[12]), renderer)
    return ticks


def cpu_percent(driver, seconds):
    """Chromium's processor time over the next seconds, in per cent of one core: all of it,
    and the page's renderer alone. A process that ended meanwhile took its time with it, so
    each is counted from what it had used before, or from nothing if it is new."""
    root = driver.service.process.pid
    before, start = cpu_ticks(root), time.monotonic()
    time.sleep(seconds)
    after, took = cpu_ticks(root), time.monotonic() - start
    used = [0, 0]
    for pid, (ticks, renderer) in after.items():
        grown = ticks - before.get(pid, (0, renderer))[0]
        used[0] += grown
        used[1] += grown if renderer else 0
    return [100 * u / os.sysconf("SC_CLK_TCK") / took for u in used]


def cpu_spans(driver, seconds):
    """cpu_percent over CPU_SPANS spans that share the seconds: their figures, all of Chromium's
    and the renderer's."""
    spans = [cpu_percent(driver, seconds / CPU_SPANS) for _ in range(CPU_SPANS)]
    return [s[0] for s in spans], [s[1] for s in spans]


def page_seconds_shown(driver):
    field = page_text(driver).rpartition("Seconds:")[2].strip()
    return int(field) if field.isdigit() else -1


def page_cpu(driver, url, seed, limit, seconds):
    """Chromium's processor time: with a blank page, while the intro waits for a key, while a
    dialog waits with its text cursor blinking, at 1 x at the start of a run and at 1 x near its
    births limit."""
    def settled():
        time.sleep(3)
        return cpu_spans(driver, seconds)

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

class Rate:
    """Ticks a second: from the median times, and the slowest and fastest that their quartiles
    allow."""

    def __init__(self, ticks, median, shortest, longest, runs):
        self.median, self.slowest, self.fastest = ticks / median, ticks / longest, ticks / shortest
        self.runs = runs

    def __str__(self):
        return f"{self.median:.0f} ticks/s ({self.slowest:.0f} to {self.fastest:.0f})"


def quartiles(samples):
    first, _, third = statistics.quantiles(samples, n=4, method="inclusive")
    return first, third


def rate(timed, window, repeats, resolution):
    """Ticks a second over the window of ticks, from runs that end at its two ends, timed on a
    clock of that resolution; its ends timed again while their noise could make the window's
    time no longer than the clock can tell. A Rate, or why there is none."""
    low, high = window
    times = {until: [] for until in window}
    for _ in range(ROUNDS):
        for until in window:
            times[until] += [timed(until) for _ in range(repeats)]
        low_first, low_third = quartiles(times[low])
        high_first, high_third = quartiles(times[high])
        shortest = high_first - low_third
        if shortest > resolution:
            median = statistics.median(times[high]) - statistics.median(times[low])
            return Rate(high - low, median, shortest, high_third - low_first, len(times[low]))
    return (f"no rate: over {len(times[low])} runs to each end, the runs to tick {high} took"
            f" {high_first:.3f} s to {high_third:.3f} s between their quartiles, those to tick"
            f" {low} {low_first:.3f} s to {low_third:.3f} s")


def judged(met, missed):
    """A goal beyond the noise: met, missed, or neither."""
    return "met" if met else "NOT met" if missed else "within the noise"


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
    if args.repeats < 2:
        parser.error("--repeats must be at least 2: the noise is told from their spread")
    for built in (args.program, args.page):
        if not built.exists():
            sys.exit(f"{built} is not built")
    url = args.page.resolve().as_uri()
    limit = births_limit_tick(args.program, args.seed)
    print(f"seed {args.seed}: the births limit at tick {limit}")
    # Each goal's line, and how it was judged.
    verdicts = []

    windows = {"the start": (limit // 20, limit // 2),
               "near the births limit": (limit * 17 // 20, limit * 49 // 50)}
    with Chromium() as driver:
        for name, window in windows.items():
            line = f"as fast as the screen allows, ticks {window[0]} to {window[1]} ({name})"
            terminal = rate(lambda t: terminal_seconds(args.program, args.seed, t), window,
                            args.repeats, time.get_clock_info("monotonic").resolution)
            page = rate(lambda t: page_seconds(driver, url, args.seed, t), window, args.repeats,
                        page_clock_resolution(driver))
            unmeasured = [f"{who} {r}" for who, r in (("terminal", terminal), ("page", page))
                          if isinstance(r, str)]
            if unmeasured:
                print(f"{line}: {'; '.join(unmeasured)}")
                verdicts.append((line, "not measured"))
                continue
            verdict = judged(page.slowest >= terminal.fastest, page.fastest < terminal.slowest)
            print(f"{line}: terminal {terminal}, page {page} ({page.median / terminal.median:.1f}"
                  f" x), medians of {terminal.runs} and {page.runs} runs to each end, the"
                  f" quartiles' spread between brackets; the page at least as fast: {verdict}")
            verdicts.append((line, verdict))

    with Chromium() as driver:
        measured = page_cpu(driver, url, args.seed, limit, args.cpu_seconds)
        # One clock tick of /proc's count over a span, in per cent of a core.
        tick = 100 / os.sysconf("SC_CLK_TCK") / (args.cpu_seconds / CPU_SPANS)
        blank = max(measured["a blank page"][1])
        for what, (everything, page) in measured.items():
            line = f"processor time with {what}"
            print(f"{line}: all of Chromium {statistics.median(everything):.1f} % of a core"
                  f" (spans {min(everything):.1f} to {max(everything):.1f}), the page's renderer"
                  f" {statistics.median(page):.1f} % (spans {min(page):.1f} to {max(page):.1f}),"
                  f" medians of {CPU_SPANS} spans of {args.cpu_seconds / CPU_SPANS:.1f} s")
            if "1 x" in what:
                verdict = judged(max(everything) < 5, min(everything) >= 5)
                print(f"  under 5 % of a core: {verdict}")
                verdicts.append((line, verdict))
            elif what == "the intro waiting for a key":
                # None: no more than the blank page's renderer used, within a clock tick.
                verdict = judged(max(page) <= blank + tick, min(page) > blank + tick)
                print(f"  the renderer no busier than with a blank page (at most {blank:.1f} %"
                      f" in its spans), give or take a clock tick ({tick:.1f} %): {verdict}")
                verdicts.append((line, verdict))
    print_verdicts(verdicts)


def print_verdicts(verdicts):
    """The closing lines: every goal met, or those that were not; the exit status says which."""
    missed = [line for line, verdict in verdicts if verdict == "NOT met"]
    open_ = [f"{line} ({verdict})" for line, verdict in verdicts
             if verdict not in ("met", "NOT met")]
    if missed:
        print("goals NOT met: " + "; ".join(missed))
    if open_:
        print("goals not decided: " + "; ".join(open_))
    if not missed and not open_:
        print("goals met")
    sys.exit(1 if missed else 2 if open_ else 0)


if __name__ == "__main__":
    main()
