#!/usr/bin/python3
"""The page in headless Chromium, opened from disk with every network request blocked: its
screens against the in-memory terminal's for the same keys, a replayed run's output.dat against
batch's log, param.dat kept in the browser's storage, the buttons, and a bad address.

page_test.py PAGE PROGRAM FORMS_SCREENS"""

import base64
import contextlib
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from headless import start_chromium

PAGE, PROGRAM, FORMS_SCREENS = (pathlib.Path(p).resolve() for p in sys.argv[1:4])
if not PAGE.exists():
    print(f"{PAGE} is not built (cmake --preset web && cmake --build --preset web): skipped")
    sys.exit(77)
URL = PAGE.as_uri()
TIMEOUT = 60
LOCAL_SCHEMES = ("file:", "data:", "blob:", "about:", "chrome-error:")
LARGE_WINDOW = (1000, 800)
REPLAYED = "seed=4242&until=60&regimen-at=20"


def memory_screen(*lines):
    """The in-memory terminal's last screen for the same input lines: its text and colours."""
    with tempfile.TemporaryDirectory() as scratch:
        out = subprocess.run([FORMS_SCREENS, *lines], cwd=scratch, check=True,
                             capture_output=True, text=True).stdout
    rows = out.rstrip("\n").split("\n")
    return rows[: len(rows) // 2], rows[len(rows) // 2 :]


# The cells of the canvas whose pixels are not all of the cell's two colours, or lack its
# background (a glyph that fills its cell has none), as "row,column".
WRONG_COLOURS = """
const [colours, palette] = arguments;
const canvas = document.getElementById("screen");
const height = canvas.height / colours.length;
const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
const wrong = [];
colours.forEach((line, row) => {
  for (let column = 0; column < 80; ++column) {
    const fg = palette[parseInt(line[2 * column], 16)];
    const bg = palette[parseInt(line[2 * column + 1], 16)];
    let background = false, other = false;
    for (let y = row * height; y < (row + 1) * height; ++y) {
      for (let x = column * 8; x < column * 8 + 8; ++x) {
        const p = (y * canvas.width + x) * 4;
        const rgb = (pixels[p] << 16) | (pixels[p + 1] << 8) | pixels[p + 2];
        background = background || rgb === bg;
        other = other || (rgb !== bg && rgb !== fg);
      }
    }
    if (other || (!background && fg !== bg && line[2 * column] !== line[2 * column + 1])) {
      wrong.push(row + "," + column);
    }
  }
});
return wrong;
"""
# The PC's colours, as the VGA showed them.
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


# Web Audio and the clipboard, recorded: each tone's waveform, pitch, length and whether it
# reaches the speakers, and each text given to the clipboard.
RECORDERS = """
window.tones = [];
window.AudioContext = class {
  constructor() { this.currentTime = 0; this.destination = {}; }
  node(fields) {
    return Object.assign({connect(next) { this.next = next; return next; }}, fields);
  }
  createGain() { return this.node({gain: {value: 1}}); }
  createOscillator() {
    const context = this;
    let started = null;
    return this.node({
      type: "sine", frequency: {value: 440},
      start() { started = context.currentTime; },
      stop(at) {
        let node = this;
        while (node.next) node = node.next;
        window.tones.push([this.type, this.frequency.value, at - started,
                           node === context.destination]);
      },
    });
  }
};
window.copied = [];
Object.defineProperty(navigator, "clipboard", {value: {
  writeText: (text) => { window.copied.push(text); return Promise.resolve(); }}});
"""


def key(name, ctrl=False, alt=False, shift=False):
    return f"K\t{int(ctrl) | int(alt) << 1 | int(shift) << 2}\t{name}"


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.TemporaryDirectory()
        cls.driver = start_chromium(cls.profile.name, LARGE_WINDOW, logs=("performance",))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.profile.cleanup()

    def setUp(self):
        # A window that holds the whole bug-world at a legible size.
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.set_window_size(*LARGE_WINDOW)
        self.driver.get("about:blank")
        self.driver.get_log("performance")

    def tearDown(self):
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertEqual([u[:60] for u in requests if not u.startswith(LOCAL_SCHEMES)], [],
                         "requests beyond the page")

    # --- Helpers ---

    def open(self, address="", stored=None):
        """The page at URL#address, with stored as its kept param.dat (none when None)."""
        self.driver.get(URL)
        self.driver.execute_script(
            "localStorage.clear();"
            "if (arguments[0] !== null) localStorage.setItem('selvagorium/param.dat', arguments[0]);",
            None if stored is None else base64.b64encode(stored).decode())
        # Another query makes it load again; the address's options follow the hash.
        self.driver.get(URL + "?" + str(time.monotonic_ns()) + ("#" + address if address else ""))

    def screen(self):
        return self.driver.execute_script("return window.selvaTest ? selvaTest.screenText() : []")

    def wait(self, condition, what):
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            if condition():
                return
            time.sleep(0.02)
        self.fail(f"no {what} within {TIMEOUT} s; the screen:\n" + "\n".join(self.screen()))

    def wait_for(self, text):
        self.wait(lambda: text in "\n".join(self.screen()), repr(text))

    def seconds(self):
        lines = self.screen()
        field = (lines[-1] if lines else "").rpartition("Seconds:")[2].strip()
        return int(field) if field.isdigit() else -1

    def wait_for_seconds(self, least):
        self.wait(lambda: self.seconds() >= least, f"{least} s of the run")

    def runs_ended(self):
        found = re.search(r"(\d+) of \d+ runs ended", "\n".join(self.screen()))
        return int(found[1]) if found else -1

    def wait_idle(self):
        self.wait(lambda: self.driver.execute_script("return selvaTest.idle()"), "idle page")

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, letter):
        ActionChains(self.driver).key_down(modifier).send_keys(letter).key_up(modifier).perform()

    def button(self, label):
        self.driver.find_element(By.XPATH, f"//button[normalize-space()='{label}']").click()

    def file(self, name):
        text = self.driver.execute_script("return selvaTest.file(arguments[0])", name)
        return None if text is None else base64.b64decode(text)

    def assert_shows(self, screen):
        text, colours = screen
        self.assertEqual(self.screen(), text)
        self.assertEqual(self.driver.execute_script(WRONG_COLOURS, colours, PALETTE), [],
                         "cells in other colours than the terminal's")

    def messages(self):
        return self.driver.find_element(By.ID, "messages").text

    @contextlib.contextmanager
    def recording(self):
        """The pages opened meanwhile record their tones and what they copy (see RECORDERS)."""
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                             {"source": RECORDERS})
        try:
            yield
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)

    # --- Tests ---

    def test_screens_are_the_in_memory_terminals(self):
        started = time.monotonic()
        self.open()
        self.wait_for("Press <ENTER> to continue")
        self.wait_idle()
        print(f"page ready in {time.monotonic() - started:.2f} s", file=sys.stderr)
        self.assert_shows(memory_screen())
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.wait_idle()
        self.assert_shows(memory_screen(key("Enter")))
        # The Menu button is F10.
        self.button("Menu")
        self.keys(Keys.ENTER)
        self.wait_for("Ctrl+G")
        self.wait_idle()
        self.assert_shows(memory_screen(key("Enter"), key("F10"), key("Enter")))

    def open_output_dialog(self, address=""):
        """The page at the address, through the main window to the output file's dialog."""
        self.open(address)
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.chord(Keys.ALT, "r")
        self.wait_for("Output File")
        self.keys("o")
        self.wait_for("Interval secs: 30")

    def start_logged_run(self, address=""):
        """The page at the address, through the main window to a run that logs every second."""
        self.open_output_dialog(address)
        self.keys(" ", Keys.TAB, Keys.BACKSPACE * 2, "1", Keys.ENTER)
        self.wait(lambda: "Interval secs:" not in "\n".join(self.screen()), "closed dialog")
        self.chord(Keys.CONTROL, "r")
        self.wait_for("Seconds:")

    def batch_log(self):
        """What batch logs every 5 s of the run that REPLAYED gives the page."""
        with tempfile.TemporaryDirectory() as scratch:
            log = pathlib.Path(scratch) / "batch.log"
            subprocess.run([PROGRAM, "batch", "--seed", "4242", "--until", "60", "--regimen-at",
                            "20", "--log", log, "--log-interval", "5"], check=True,
                           capture_output=True)
            return log.read_bytes()

    def test_a_replayed_run_logs_what_batch_logs(self):
        expected = self.batch_log()
        self.start_logged_run(REPLAYED)
        self.button("Pause")
        self.wait_for("PAUSED:")
        self.button("Pause")
        for _ in range(4):
            self.button("Faster")
        self.wait_for("Total births:")
        analysis = "\n".join(self.screen())
        self.assertIn("Regimen at tick 20 (4 s)", analysis)
        self.assertIn("Seed: 4242", analysis)
        self.assertIn("Ended by:     --until", analysis)
        self.assertIn("Ended at tick 60 (12 s)", analysis)
        self.assertEqual(self.file("output.dat"), expected)
        self.assertTrue(self.driver.execute_script("return selvaTest.runLink()").endswith(
            "#seed=4242&regimen-at=20&until=60"))
        # The next visit keeps the last run log as output.dat.1, as the next start does.
        self.driver.get(URL + "?" + str(time.monotonic_ns()))
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.assertEqual(self.file("output.dat.1"), expected)
        self.assertEqual(self.file("output.dat"), b"")

    def viewport(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def test_a_small_window_shows_the_run_compactly_and_the_run_is_the_same(self):
        expected = self.batch_log()
        self.viewport(800, 500)
        self.start_logged_run(REPLAYED)
        self.wait(lambda: self.driver.execute_script("return selvaTest.rows()") == 26,
                  "the compact view")
        # Upper and lower half blocks, and a full one for both halves alike.
        self.wait(lambda: any(block in "\n".join(self.screen()[:-1]) for block in "▀▄█"),
                  "the seed bacterium in half blocks")
        self.assertIn("Seconds:", self.screen()[-1])
        # Paused, the run is drawn again in the view that each room calls for.
        self.button("Pause")
        self.wait_for("PAUSED:")
        for (width, height), rows, shown in (
                ((1000, 700), 50, "PAUSED:"),
                ((844, 360), 24, "natural death"),
                ((390, 844), 26, "PAUSED:"),
                ((800, 500), 26, "PAUSED:")):
            self.viewport(width, height)
            self.wait(lambda: self.driver.execute_script("return selvaTest.rows()") == rows,
                      f"{rows} rows in {width} x {height}")
            self.wait_for(shown)
            self.assertIn("PAUSED:", self.screen()[-1])
        self.button("Pause")
        for _ in range(4):
            self.button("Faster")
        self.wait_for("Total births:")
        self.assertEqual(self.file("output.dat"), expected)

    def displayed(self, label):
        return self.driver.find_element(By.XPATH, f"//button[normalize-space()='{label}']") \
            .is_displayed()

    def test_a_run_takes_the_rooms_of_the_files_and_the_notes_and_gives_them_back(self):
        self.viewport(1000, 700)
        self.open("seed=4242&until=40")
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        forms = self.screen_size()
        self.chord(Keys.CONTROL, "r")
        self.wait_for("Seconds:")
        self.assertEqual(self.driver.execute_script("return selvaTest.rows()"), 50)
        # The run's font, 8 pixels tall, at one and a half times its size or more.
        self.assertGreaterEqual(self.screen_size()[1] / 50, 12)
        self.assertFalse(self.displayed("Download param.dat"))
        self.assertTrue(self.displayed("End run (Esc)"))
        self.wait_for("Total births:")
        self.assertEqual(self.screen_size(), forms)
        self.assertTrue(self.displayed("Download param.dat"))

    def test_the_link_to_a_run_replays_it(self):
        # At 1 x, a run of a few ticks with F1 pressed on the way.
        with self.recording():
            self.start_logged_run()
            self.wait_for_seconds(1)
            self.button("Antibiotic (F1)")
            self.wait_for_seconds(2)
            self.button("End run (Esc)")
            self.wait_for("Total births:")
            played = self.file("output.dat")
            self.button("Copy link to this run")
            self.wait(lambda: "Copied the link to this run" in self.messages(), "copied link")
        copied = self.driver.execute_script("return window.copied")
        self.assertEqual(len(copied), 1, copied)
        link = copied[0]
        self.assertRegex(link, r"#seed=\d+&regimen-at=\d+&until=\d+$")
        self.assertIn(link, self.messages())
        # The analysis shows the tick that the link ends the replay at.
        self.assertIn("Ended at tick %s " % link.rsplit("=", 1)[1], "\n".join(self.screen()))
        # Replayed as fast as the screen allows, where the page draws only some of the ticks.
        self.start_logged_run(link.split("#")[1])
        self.keys("++++++")
        self.wait_for("Total births:")
        self.assertEqual(self.file("output.dat"), played, link)

    def linked_run_after_doses_changed(self, address, fields, seconds, faster="++++"):
        """A logged run at the address after typing fields into the Antibiotic dialog's
        fifth to eighth fields (rise, fall, interval, count), Esc at seconds at the pace that
        faster gives; its output.dat and its link."""
        with self.recording():
            self.open(address)
            self.wait_for("Press <ENTER> to continue")
            self.keys(Keys.ENTER)
            self.wait_for("Press F10 or Alt+letter for a menu")
            self.chord(Keys.CONTROL, "a")
            self.wait_for("Number of doses:")
            # From OK, typing after a Tab replaces what the next field holds.
            self.keys(Keys.TAB * (8 - len(fields)))
            for k, field in enumerate(fields):
                self.keys(*([Keys.TAB] if k else []), field)
            self.keys(Keys.ENTER)
            self.wait(lambda: "Number of doses:" not in "\n".join(self.screen()), "closed dialog")
            self.chord(Keys.ALT, "r")
            self.wait_for("Output File")
            self.keys("o")
            self.wait_for("Interval secs: 30")
            self.keys(" ", Keys.TAB, Keys.BACKSPACE * 2, "1", Keys.ENTER)
            self.wait(lambda: "Interval secs:" not in "\n".join(self.screen()), "closed dialog")
            self.chord(Keys.CONTROL, "r")
            self.wait_for("Seconds:")
            if "preset=" not in address:
                self.button("Antibiotic (F1)")
            if faster:
                self.keys(faster)
            self.wait_for_seconds(seconds)
            self.button("End run (Esc)")
            self.wait_for("Total births:")
            played = self.file("output.dat")
            self.button("Copy link to this run")
            self.wait(lambda: "Copied the link to this run" in self.messages(), "copied link")
        return played, self.driver.execute_script("return window.copied")[0]

    def assert_replays(self, link, played):
        """batch given the link's options, and the link opened with nothing stored, log
        played."""
        arguments = []
        for part in link.split("#")[1].split("&"):
            name, value = part.split("=", 1)
            arguments += ["--" + name, urllib.parse.unquote(value)]
        with tempfile.TemporaryDirectory() as scratch:
            log = pathlib.Path(scratch) / "batch.log"
            subprocess.run([PROGRAM, "batch", *arguments, "--log", log, "--log-interval", "5"],
                           check=True, capture_output=True)
            self.assertEqual(log.read_bytes(), played, link)
        self.start_logged_run(link.split("#")[1])
        self.keys("++++++")
        self.wait_for("Total births:")
        self.assertEqual(self.file("output.dat"), played, link)

    def test_the_link_to_a_run_carries_a_dialogs_change_and_batch_replays_it(self):
        # Short doses, so that their count tells in a short run.
        played, link = self.linked_run_after_doses_changed("", ["1", "1", "2", "8"], 30)
        self.assertRegex(link, r"#seed=\d+&set=riseTicks%3D5&set=fallTicks%3D5"
                         r"&set=doseIntervalTicks%3D10&set=doseCount%3D8&regimen-at=\d+&until=\d+$")
        self.assert_replays(link, played)

    def test_the_link_to_a_lessons_run_carries_the_lesson_and_what_differs_from_it(self):
        # The lesson's regimen starts by itself at 400 s; its third dose would come at 680 s.
        # Seed 1 keeps the colony alive past it; at the lesson's own pace Esc comes in time.
        played, link = self.linked_run_after_doses_changed("preset=full-course&seed=1", ["2"],
                                                           720, faster="")
        self.assertRegex(link, r"#preset=full-course&seed=1&set=doseCount%3D2"
                         r"&regimen-at=2000&until=\d+$")
        self.assert_replays(link, played)

    def screen_size(self):
        return self.driver.execute_script(
            "const box = document.getElementById('screen').getBoundingClientRect();"
            "return [box.width, box.height];")

    def test_messages_keep_the_screens_room_and_a_runs_link_goes_with_the_next_run(self):
        with self.recording():
            self.open("seed=4242&until=20")
            self.wait_for("Press <ENTER> to continue")
            self.keys(Keys.ENTER)
            self.wait_for("Press F10 or Alt+letter for a menu")
            self.chord(Keys.CONTROL, "r")
            self.wait_for("Total births:")
            size = self.screen_size()
            for copies in range(1, 5):
                self.button("Copy link to this run")
                self.wait(lambda: len(self.driver.execute_script("return window.copied")) == copies,
                          f"{copies} copied links")
            self.wait(lambda: "Copied the link to this run" in self.messages(), "copied link")
            self.assertEqual(self.screen_size(), size)
            self.assertEqual(self.messages().count("Copied the link"), 1, self.messages())
            # A message that does not fit scrolls in its box, the newest in view.
            for n in range(6):
                self.driver.execute_script("Module.print(arguments[0])", f"message {n}")
            self.assertEqual(self.screen_size(), size)
            self.assertTrue(self.driver.execute_script(
                "const box = document.getElementById('messages');"
                "const last = box.lastElementChild.getBoundingClientRect();"
                "const shown = box.getBoundingClientRect();"
                "return last.bottom <= shown.bottom + 1 && last.top >= shown.top - 1;"))
            self.keys(Keys.ENTER)
            self.wait_for("Press F10 or Alt+letter for a menu")
            self.chord(Keys.CONTROL, "r")
            self.wait_for("Total births:")
            self.wait(lambda: self.driver.execute_script("return selvaTest.idle()"), "idle page")
            self.assertNotIn("Copied the link", self.messages())
            self.assertIn("message 5", self.messages())

    def test_a_refused_field_sounds_the_tone(self):
        with self.recording():
            self.open_output_dialog()
            self.keys(Keys.TAB, Keys.BACKSPACE * 2, "9999", Keys.ENTER)
            self.wait_for("Interval must not exceed 6,553 seconds")
        # The PC's SOUND 70, 10: ten ticks of its 18.2 Hz clock, through the speakers.
        tones = self.driver.execute_script("return window.tones")
        self.assertEqual(len(tones), 1, tones)
        wave, hertz, seconds, heard = tones[0]
        self.assertEqual((wave, hertz, heard), ("square", 70, True))
        self.assertAlmostEqual(seconds, 10 / 18.2, places=3)

    def test_parameters_are_kept_in_the_browsers_storage(self):
        with tempfile.TemporaryDirectory() as scratch:
            params = pathlib.Path(scratch) / "param.dat"
            subprocess.run([PROGRAM, "params", "set", params, "mutationOdds=7",
                            "conjugationOdds=3"], check=True, capture_output=True)
            values = self.params_show(params)
            self.open(stored=params.read_bytes())
            self.wait_for("Press <ENTER> to continue")
            self.keys(Keys.ENTER)
            self.wait_for("Press F10 or Alt+letter for a menu")
            self.chord(Keys.CONTROL, "x")
            self.wait(lambda: self.driver.execute_script("return selvaTest.ended()"), "the end")
            # Exit wrote back the values that the forms started from, and the page kept them.
            saved = self.file("param.dat")
            params.write_bytes(saved)
            self.assertEqual(self.params_show(params), values)
            stored = self.driver.execute_script(
                "return localStorage.getItem('selvagorium/param.dat')")
            self.assertEqual(base64.b64decode(stored), saved)

            # Load param.dat takes another file, and the page starts again from it.
            other = pathlib.Path(scratch) / "other.dat"
            subprocess.run([PROGRAM, "params", "set", other, "doseCount=9"], check=True,
                           capture_output=True)
            self.driver.find_element(By.ID, "params-file").send_keys(str(other))
            self.wait(lambda: self.driver.execute_script(
                "return window.selvaTest !== undefined && !selvaTest.ended()"), "a new start")
            self.wait_for("Press <ENTER> to continue")
            self.keys(Keys.ENTER)
            self.wait_for("Press F10 or Alt+letter for a menu")
            self.chord(Keys.CONTROL, "x")
            self.wait(lambda: self.driver.execute_script("return selvaTest.ended()"), "the end")
            params.write_bytes(self.file("param.dat"))
            self.assertEqual(self.params_show(params), self.params_show(other))

    def downloaded(self, label, name):
        """The bytes of the file that the button downloads, as the browser saves them."""
        with tempfile.TemporaryDirectory() as folder:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": folder})
            self.button(label)
            saved = pathlib.Path(folder) / name
            self.wait(lambda: saved.exists() and not any(
                p.suffix == ".crdownload" for p in saved.parent.iterdir()), f"{name} saved")
            return saved.read_bytes()

    def test_param_dat_downloads_before_any_exit_what_exit_then_saves(self):
        self.open()
        self.wait_for("Press <ENTER> to continue")
        # Before the main window, the values it will start from: here the defaults.
        defaults = self.downloaded("Download param.dat", "param.dat")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.chord(Keys.CONTROL, "o")
        self.wait_for("Conjugation secs")
        self.keys(Keys.TAB, Keys.BACKSPACE * 8, "7", Keys.ENTER)
        self.wait(lambda: "Conjugation secs" not in "\n".join(self.screen()), "closed dialog")
        changed = self.downloaded("Download param.dat", "param.dat")
        # Nothing has been saved yet.
        self.assertEqual(self.file("param.dat"), b"")
        self.chord(Keys.CONTROL, "x")
        self.wait(lambda: self.driver.execute_script("return selvaTest.ended()"), "the end")
        self.assertEqual(changed, self.file("param.dat"))
        self.assertEqual(self.downloaded("Download param.dat", "param.dat"), changed)
        with tempfile.TemporaryDirectory() as scratch:
            saved = pathlib.Path(scratch) / "param.dat"
            saved.write_bytes(defaults)
            self.assertEqual(self.params_show(saved), subprocess.run(
                [PROGRAM, "params", "show"], check=True, capture_output=True, text=True).stdout)
            saved.write_bytes(changed)
            self.assertIn("conjugationTicks = 35\n", self.params_show(saved))

    def test_a_visit_before_any_exit_starts_the_next_from_the_defaults_in_silence(self):
        self.open()
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.wait(lambda: self.stored_params() == b"", "the empty param.dat kept")
        self.driver.get(URL + "?" + str(time.monotonic_ns()))
        self.wait_for("Press <ENTER> to continue")
        self.assertNotIn("browser kept", self.messages())
        self.assertEqual(self.file("param.dat"), b"")

    def test_full_storage_leaves_the_program_working_and_is_told_once(self):
        full = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Storage.prototype.setItem = () => {"
                      " throw new DOMException('full', 'QuotaExceededError'); };"})
        try:
            self.open()
            self.wait_for("Press <ENTER> to continue")
            self.keys(Keys.ENTER)
            self.wait_for("Press F10 or Alt+letter for a menu")
            self.chord(Keys.CONTROL, "x")
            self.wait(lambda: self.driver.execute_script("return selvaTest.ended()"), "the end")
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", full)
        self.assertEqual(self.messages().count("will not be kept"), 1, self.messages())
        self.assertIsNotNone(self.file("param.dat"))

    def test_repeated_runs_go_one_after_another_and_esc_stops_them(self):
        self.open()
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        for runs, seen in (("3", "3 runs, base seed 42."), ("1000", "Stopped with <ESC> after")):
            self.chord(Keys.ALT, "r")
            self.wait_for("Repeat runs...")
            self.keys("r")
            self.wait_for("Base seed :")
            self.keys(runs, Keys.TAB, "42", Keys.ENTER)
            if runs == "1000":
                # The progress shows "0 of 1000" before the first run ends.
                self.wait(lambda: self.runs_ended() >= 1, "a run ended")
                self.keys(Keys.ESCAPE)
            self.wait_for(seen)
            self.keys(Keys.ESCAPE)
            self.wait_for("Press F10 or Alt+letter for a menu")

    def test_a_preset_in_the_address_is_the_forms_start(self):
        # The program's preset, where the build put it for the program.
        preset = PROGRAM.parent.parent / "share/selvagorium/presets/full-course.dat"
        self.open("preset=full-course")
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.chord(Keys.CONTROL, "x")
        self.wait(lambda: self.driver.execute_script("return selvaTest.ended()"), "the end")
        with tempfile.TemporaryDirectory() as scratch:
            saved = pathlib.Path(scratch) / "param.dat"
            saved.write_bytes(self.file("param.dat"))
            self.assertEqual(self.params_show(saved), self.params_show(preset))

    def address(self):
        return self.driver.execute_script("return window.location.hash")

    def test_a_chosen_lesson_is_the_start_of_a_reload_until_default_or_a_loaded_file(self):
        self.open("seed=4242")
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.chord(Keys.ALT, "p")
        self.keys("l")
        self.wait_for("Description")
        # The second lesson, full-course, whose antibiotic starts by itself at 400 s.
        self.keys(Keys.DOWN, Keys.ENTER)
        self.wait_for("Lesson full-course:")
        self.assertEqual(self.address(), "#preset=full-course&seed=4242")
        # Its values were never saved: the reload has them from the lesson, as --preset does.
        self.driver.refresh()
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Lesson full-course:")
        self.chord(Keys.CONTROL, "r")
        self.wait_for("F1 at 400 s")
        self.keys(Keys.ESCAPE)
        self.wait_for("Total births:")
        self.keys(Keys.ESCAPE)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.chord(Keys.CONTROL, "d")
        self.wait(lambda: "Lesson full-course:" not in "\n".join(self.screen()), "no lesson")
        self.assertEqual(self.address(), "#seed=4242")
        self.driver.refresh()
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.assertNotIn("Lesson ", "\n".join(self.screen()))
        # A loaded param.dat is the next start, not the lesson's values.
        self.chord(Keys.ALT, "p")
        self.keys("l")
        self.wait_for("Description")
        self.keys(Keys.DOWN, Keys.ENTER)
        self.wait_for("Lesson full-course:")
        with tempfile.TemporaryDirectory() as scratch:
            other = pathlib.Path(scratch) / "other.dat"
            subprocess.run([PROGRAM, "params", "set", other, "doseCount=9"], check=True,
                           capture_output=True)
            self.driver.find_element(By.ID, "params-file").send_keys(str(other))
            self.wait(lambda: self.stored_params() == other.read_bytes(), "the new file kept")
        self.wait_for("Press <ENTER> to continue")
        self.assertEqual(self.address(), "#seed=4242")

    def params_show(self, path):
        return subprocess.run([PROGRAM, "params", "show", path], check=True, capture_output=True,
                              text=True).stdout

    def test_a_bad_address_says_what_the_command_line_says(self):
        said = subprocess.run([PROGRAM, "--seed", "-1"], capture_output=True, text=True)
        self.open("seed=-1")
        self.wait(lambda: self.driver.execute_script("return selvaTest.ended()"), "the end")
        self.assertIn(said.stderr.strip().splitlines()[0], self.messages())
        # Another address pasted over it starts the page again with its options.
        said = subprocess.run([PROGRAM, "--preset", "full-cours"], capture_output=True, text=True)
        self.driver.execute_script("location.hash = 'preset=full-cours'")
        self.wait(lambda: said.stderr.strip() in self.messages(), "the preset's refusal")
        self.assertNotIn("-1", self.messages())
        # A value the address sets is checked as the command line's --set, in the same words.
        for value, encoded in (("birthsLimit=5000", "birthsLimit%3D5000"),
                               ("doseCount=0", "doseCount%3D0")):
            said = subprocess.run([PROGRAM, "--set", value], capture_output=True, text=True)
            self.driver.execute_script("location.hash = arguments[0]", "set=" + encoded)
            self.wait(lambda: said.stderr.splitlines()[0] in self.messages(), value)

    # --- Outside input and faults ---

    def buttons_disabled(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#bar button')].map((b) => b.disabled)")

    def exit_program(self):
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        self.chord(Keys.CONTROL, "x")
        self.wait(lambda: self.driver.execute_script("return selvaTest.ended()"), "the end")

    def stored_params(self):
        stored = self.driver.execute_script("return localStorage.getItem('selvagorium/param.dat')")
        return None if stored is None else base64.b64decode(stored)

    def test_an_address_that_cannot_be_read_is_refused_and_the_page_starts_without_it(self):
        for address in ("seed=%FF", "preset=full-course&seed=%E0%80"):
            self.open(address)
            self.wait_for("Press <ENTER> to continue")
            self.assertIn("The page's address cannot be read", self.messages())
            self.assertFalse(self.driver.execute_script("return selvaTest.ended()"))
            self.exit_program()
            # The defaults, not the preset's values.
            defaults = subprocess.run([PROGRAM, "params", "show"], check=True,
                                      capture_output=True, text=True).stdout
            with tempfile.TemporaryDirectory() as scratch:
                saved = pathlib.Path(scratch) / "param.dat"
                saved.write_bytes(self.file("param.dat"))
                self.assertEqual(self.params_show(saved), defaults, address)

    def test_a_bad_stored_param_dat_is_refused_and_exit_or_load_replaces_it(self):
        with tempfile.TemporaryDirectory() as scratch:
            other = pathlib.Path(scratch) / "other.dat"
            subprocess.run([PROGRAM, "params", "set", other, "doseCount=9"], check=True,
                           capture_output=True)
            for entry, told, replace in (
                    ("not base64!", "is not a file the page wrote", "exit"),
                    (base64.b64encode(b"x" * 10).decode(), "is not one (it has 10 bytes", "load")):
                self.driver.get(URL)
                self.driver.execute_script("localStorage.clear();"
                                           "localStorage.setItem('selvagorium/param.dat', arguments[0])",
                                           entry)
                self.driver.get(URL + "?" + str(time.monotonic_ns()))
                self.wait_for("Press <ENTER> to continue")
                self.assertIn("The param.dat this browser kept " + told, self.messages())
                if replace == "exit":
                    self.exit_program()
                    self.assertEqual(self.stored_params(), self.file("param.dat"))
                else:
                    self.driver.find_element(By.ID, "params-file").send_keys(str(other))
                    self.wait(lambda: self.stored_params() == other.read_bytes(), "the new file kept")
                    self.wait_for("Press <ENTER> to continue")
                    self.assertNotIn("browser kept", self.messages())

    def test_an_upload_that_is_not_a_param_dat_is_refused_and_exit_is_still_kept(self):
        with tempfile.TemporaryDirectory() as scratch:
            big = pathlib.Path(scratch) / "big.dat"
            big.write_bytes(b"\0" * 10_000_000)
            self.open()
            self.wait_for("Press <ENTER> to continue")
            self.driver.find_element(By.ID, "params-file").send_keys(str(big))
            self.wait(lambda: "not a param.dat" in self.messages(), "the refusal")
            self.assertIn("That file is not a param.dat: it has 10000000 bytes, where a param.dat "
                          "has at most 1048576.", self.messages())
            self.assertIsNone(self.stored_params())
            self.exit_program()
            self.assertEqual(self.stored_params(), self.file("param.dat"))
            self.assertNotIn("will not be kept", self.messages())

    def test_a_flood_of_keys_waits_bounded_and_the_forms_go_on(self):
        self.open()
        self.wait_for("Press <ENTER> to continue")
        self.keys(Keys.ENTER)
        self.wait_for("Press F10 or Alt+letter for a menu")
        queued = self.driver.execute_script(
            "for (let i = 0; i < 150000; ++i) {"
            "  document.dispatchEvent(new KeyboardEvent('keydown', {key: 'x', bubbles: true}));"
            "}"
            "return selvaTest.queued();")
        self.assertLessEqual(queued, 4096)
        self.wait_idle()
        self.chord(Keys.ALT, "r")
        self.wait_for("Repeat runs...")
        self.assertNotIn("fault", self.messages())

    def test_a_fault_in_the_program_stops_the_page_and_says_what_to_do(self):
        # Put in the page as its own script, so that the browser reports what it throws to the
        # page as it would a fault of the program's.
        for fault, told in (
                ("throw new WebAssembly.RuntimeError('memory access out of bounds')",
                 "memory access out of bounds"),
                ("abort('on purpose')", "on purpose")):
            self.open()
            self.wait_for("Press <ENTER> to continue")
            self.wait_idle()
            self.driver.execute_script(
                "const script = document.createElement('script');"
                "script.textContent = 'Module.selva.takeInput = () => { ' + arguments[0] + '; };';"
                "document.head.appendChild(script);", fault)
            self.keys(Keys.ENTER)
            self.wait(lambda: "stopped on a fault" in self.messages(), "the fault told")
            self.assertIn("(" + told + ")", self.messages())
            self.assertIn("Reload the page to start it again: the parameters are kept",
                          self.messages())
            self.assertEqual(self.messages().count("Aborted"), 0, self.messages())
            self.assertTrue(all(self.buttons_disabled()))
            self.assertTrue(self.driver.execute_script("return selvaTest.ended()"))
            self.keys(Keys.ENTER, "x")
            self.assertEqual(self.driver.execute_script("return selvaTest.queued()"), 0)
            self.assertIn("Press <ENTER> to continue", "\n".join(self.screen()))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
