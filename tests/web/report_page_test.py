#!/usr/bin/python3
"""The page of `report --html` in headless Chromium, opened from disk with every network request
blocked: its table and every chart drawn, its data the figures of summary.csv and
series_summary.csv, outside text shown as text, no console error, no request, and each chart's
SVG and PNG saved through its buttons.

report_page_test.py PROGRAM"""

import csv
import json
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By

from headless import start_chromium

PROGRAM = pathlib.Path(sys.argv[1]).resolve()
TIMEOUT = 60
LOCAL_SCHEMES = ("file:", "data:", "blob:", "about:")
LABEL = '</script><b>"x"&'
QUOTED = LABEL.replace('"', '\\"')
EXPERIMENT = f"""# A label that is markup: {LABEL}
[vary]
doseCount = [1, 3]
"lifespanPool.1.name" = ["{QUOTED}", "Quick"]
[run]
replicates = 3
seed = 11
until = 1500
regimen_at = [400]
interval = 50
"""


# Values spanning decades, for the scale they are drawn on.
ODDS = """[vary]
mutationOdds = [100, 1000, 10000]
[run]
replicates = 2
seed = 5
until = 300
"""


def number(field):
    return None if field == "" else float(field)


class ReportPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        work = pathlib.Path(cls.scratch.name)
        for name, text in (("exp", EXPERIMENT), ("odds", ODDS)):
            (work / f"{name}.toml").write_text(text)
            subprocess.run([PROGRAM, "sweep", f"{name}.toml", "--quiet"], cwd=work, check=True)
            subprocess.run([PROGRAM, "report", f"{name}.out", "--html", f"{name}.html"],
                           cwd=work, check=True, capture_output=True)
        subprocess.run([PROGRAM, "report", "exp.out", "--html", "own.html", "--own-scales"],
                       cwd=work, check=True, capture_output=True)
        cls.work = work
        cls.dir = work / "exp.out"
        cls.downloads = work / "downloads"
        cls.downloads.mkdir()
        started = time.monotonic()
        cls.driver = start_chromium(work / "profile", (1200, 900), logs=("performance", "browser"),
                                    downloads=cls.downloads)
        # The browser's own start page is no request of the report's.
        cls.driver.get("about:blank")
        cls.driver.get_log("performance")
        cls.driver.get((work / "exp.html").as_uri())
        # The charts in sight draw themselves; the test draws the rest.
        end = time.monotonic() + TIMEOUT
        cls.in_sight = False
        while not cls.in_sight and time.monotonic() < end:
            cls.in_sight = cls.driver.execute_script(
                "return document.querySelector('#measures .chart.drawn svg') !== null")
            time.sleep(0.02)
        cls.ready = cls.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "selvaReport.drawAll().then(() => done('drawn'), (e) => done(String(e)));")
        print(f"page drawn in {time.monotonic() - started:.2f} s", file=sys.stderr)
        # What the page asked for while it was drawn, before any save.
        cls.requests = []
        for entry in cls.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                cls.requests.append(message["params"]["request"]["url"])
        cls.console = cls.driver.get_log("browser")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.scratch.cleanup()

    def data(self):
        return self.driver.execute_script(
            "return JSON.parse(document.getElementById('report-data').textContent)")

    def test_every_chart_is_drawn_without_an_error(self):
        self.assertTrue(self.in_sight, "no chart drew itself")
        self.assertEqual(self.ready, "drawn")
        self.assertEqual(self.driver.execute_script("return selvaReport.errors"), [])
        # Thirteen shares and means against each of the two varied parameters, the time to
        # takeover, and four courses.
        charts = self.driver.find_elements(By.CSS_SELECTOR, "figure .chart svg")
        self.assertEqual(len(charts), 13 * 2 + 1 + 4)
        for chart in charts:
            self.assertTrue(chart.find_elements(By.CSS_SELECTOR, "path, line, rect"))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#courses figure")), 4)
        self.assertEqual([e for e in self.console if e["level"] in ("WARNING", "SEVERE")], [])

    def test_no_request_leaves_the_file(self):
        self.assertEqual([u[:60] for u in self.requests if not u.startswith(LOCAL_SCHEMES)], [])
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((e) => e.name)"), [])

    def test_the_table_and_the_texts_show_outside_text_as_text(self):
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#summary tbody tr")
        self.assertEqual(len(rows), 4)
        cells = rows[0].find_elements(By.TAG_NAME, "td")
        self.assertEqual([c.text for c in cells[:4]], ["1", "1", LABEL, "3"])
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#summary b"), [])
        self.assertEqual(self.driver.find_element(By.ID, "experiment").text.strip(),
                         (self.dir / "experiment.toml").read_text().strip())
        self.assertEqual(self.driver.find_element(By.ID, "command").text,
                         "selvagorium sweep experiment.toml --out exp.out")

    def test_the_headings_are_exact_and_hold_no_other_element(self):
        # An unclosed heading would take in the text after it, up to the next heading.
        headings = self.driver.find_elements(By.CSS_SELECTOR, "h1, h2")
        self.assertEqual([(h.tag_name, h.text) for h in headings], [
            ("h1", "Sweep exp.out"), ("h2", "Summary"),
            ("h2", "Measures against the varied parameters"), ("h2", "Time to takeover"),
            ("h2", "Over time"),
            ("h2", "The experiment file"), ("h2", "To run it again")])
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "h1 :not(code), h2 *"), [])

    def test_the_data_are_the_figures_of_the_summary_files(self):
        data = self.data()
        points = {p["point"]: p for p in data["points"]}
        with open(self.dir / "summary.csv", newline="") as summary:
            rows = list(csv.DictReader(summary))
        self.assertEqual(len(rows), len(points) * len(data["measures"]))
        for row in rows:
            point = points[int(row["point"])]
            self.assertEqual(point["values"], [row["doseCount"], row["lifespanPool.1.name"]])
            figure = point["figures"][data["measures"].index(row["measure"])]
            self.assertEqual(figure, [int(row["runs"]), number(row["value"]), number(row["low"]),
                                      number(row["high"])], row)
        with open(self.dir / "series_summary.csv", newline="") as series:
            rows = list(csv.DictReader(series))
        seen = 0
        for row in rows:
            course = points[int(row["point"])][row["measure"].removeprefix("mean_")]
            i = int(row["tick"]) // data["interval"]
            self.assertEqual([course[k][i] for k in ("runs", "value", "low", "high")],
                             [int(row["runs"]), number(row["value"]), number(row["low"]),
                              number(row["high"])], row)
            seen += 1
        # Every sample that the page holds is a row there.
        held = sum(v is not None for p in points.values() for m in ("alive", "resistant")
                   for v in p[m]["value"])
        self.assertEqual(seen, held)

    def measure_charts(self):
        """Each measure chart by its caption: its x and y axis labels, its legend's labels and
        where its points stand across."""
        charts = {}
        for figure in self.driver.find_elements(By.CSS_SELECTOR, "#measures figure"):
            texts = lambda css: [t.text for t in figure.find_elements(By.CSS_SELECTOR, css)]
            axis = lambda name: texts(f"g[aria-label^='{name}-axis'] .role-axis-label text")
            across = [float(p.get_attribute("transform")[len("translate("):].split(",")[0])
                      for p in figure.find_elements(By.CSS_SELECTOR, ".mark-symbol.role-mark path")]
            charts[figure.find_element(By.TAG_NAME, "figcaption").text] = {
                "x": axis("X"), "y": axis("Y"), "legend": texts(".role-legend-label text"),
                "across": across}
        return charts

    def test_the_charts_read_as_the_sweep_was_varied(self):
        data = self.data()
        charts = self.measure_charts()
        self.assertEqual(len(charts), 13 * 2)
        names = {"doseCount": ["1", "3"], "lifespanPool.1.name": [LABEL, "Quick"]}
        zero = [m for i, m in enumerate(data["measures"])
                if all(v in (0, None) for p in data["points"] for v in p["figures"][i][1:])]
        # No run of this sweep ends with a resistant bacterium.
        self.assertIn("mean_resistant_share", zero)
        for caption, chart in charts.items():
            measure, key = caption.split(" against ")
            other = next(k for k in names if k != key)
            with self.subTest(caption):
                # Ticks at the varied values alone; a line for each other value, named by it.
                self.assertEqual(chart["x"], names[key])
                self.assertEqual(chart["legend"], names[other])
                # Lines at the same x stand apart, so that each one's whisker shows.
                self.assertTrue(chart["across"])
                self.assertEqual(len(set(round(x) for x in chart["across"])),
                                 len(chart["across"]), chart["across"])
                if measure.startswith("share_"):
                    self.assertEqual(chart["y"][-1], "1.0")
                elif measure in zero:
                    self.assertEqual(chart["y"], ["0"])

    def test_the_time_courses_count_from_0_and_runs_in_whole_numbers(self):
        tops = []
        for figure in self.driver.find_elements(By.CSS_SELECTOR, "#courses figure"):
            def axis(title):
                css = f"g[aria-label^=\"Y-axis titled '{title}'\"] .role-axis-label text"
                return [float(t.text.replace(",", "").replace("\u2212", "-"))
                        for t in figure.find_elements(By.CSS_SELECTOR, css)]
            # A band that reaches below 0 is drawn down to 0.
            bacteria, runs = axis("bacteria"), axis("runs counted (dashed)")
            self.assertEqual(min(bacteria), 0)
            self.assertEqual(min(runs), 0)
            self.assertTrue(all(n.is_integer() for n in runs), runs)
            tops.append(max(bacteria))
            ticks = [t.text for t in figure.find_elements(
                By.CSS_SELECTOR, "g[aria-label^='X-axis'] .role-axis-label text")]
            self.assertEqual(ticks[-1], "1,500", "the horizon is labelled")
        self.assertEqual(len(set(tops)), 1, f"one y scale for every point: {tops}")

    def course_tops(self):
        css = "g[aria-label^=\"Y-axis titled 'bacteria'\"] .role-axis-label text"
        return [max(float(t.text.replace(",", "")) for t in figure.find_elements(
                    By.CSS_SELECTOR, css))
                for figure in self.driver.find_elements(By.CSS_SELECTOR, "#courses figure")]

    def test_each_course_may_have_its_own_y_scale(self):
        self.assertFalse(self.data()["ownCourseScales"])
        self.driver.switch_to.new_window("tab")
        try:
            self.driver.get((self.work / "own.html").as_uri())
            self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "selvaReport.drawAll().then(() => done('drawn'), (e) => done(String(e)));")
            self.assertTrue(self.data()["ownCourseScales"])
            tops = self.course_tops()
            self.assertEqual(len(tops), 4)
            self.assertGreater(len(set(tops)), 1, tops)
            self.assertEqual(self.driver.execute_script("return selvaReport.errors"), [])
        finally:
            self.driver.close()
            self.driver.switch_to.window(self.driver.window_handles[0])

    def test_values_spanning_decades_stand_evenly_on_a_log_scale(self):
        self.driver.switch_to.new_window("tab")
        try:
            self.driver.get((self.work / "odds.html").as_uri())
            self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "selvaReport.drawAll().then(() => done('drawn'), (e) => done(String(e)));")
            axis = self.driver.find_element(By.CSS_SELECTOR, "#measures g[aria-label^='X-axis']")
            self.assertIn("log scale", axis.get_attribute("aria-label"))
            labels = axis.find_elements(By.CSS_SELECTOR, ".role-axis-label text")
            self.assertEqual([t.text for t in labels], ["100", "1000", "10000"])
            at = [t.location["x"] for t in labels]
            self.assertAlmostEqual(at[1] - at[0], at[2] - at[1], delta=2)
            self.assertEqual(self.driver.execute_script("return selvaReport.errors"), [])
            self.assertEqual([e for e in self.driver.get_log("browser")
                              if e["level"] in ("WARNING", "SEVERE")], [])
        finally:
            self.driver.close()
            self.driver.switch_to.window(self.driver.window_handles[0])

    def saved(self, suffix):
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            done = [p for p in self.downloads.iterdir() if p.suffix == suffix]
            if done:
                return done[0].read_bytes()
            time.sleep(0.05)
        self.fail(f"no {suffix} saved within {TIMEOUT} s: {list(self.downloads.iterdir())}")

    def test_a_chart_saves_as_svg_and_png(self):
        figure = self.driver.find_elements(By.CSS_SELECTOR, "#courses figure")[0]
        figure.find_element(By.XPATH, ".//button[normalize-space()='Save SVG']").click()
        svg = self.saved(".svg")
        self.assertTrue(svg.startswith(b"<svg"), svg[:60])
        figure.find_element(By.XPATH, ".//button[normalize-space()='Save PNG']").click()
        png = self.saved(".png")
        self.assertTrue(png.startswith(b"\x89PNG\r\n\x1a\n"), png[:8])
        self.assertGreater(len(png), 5000)
        self.assertEqual(self.driver.execute_script("return selvaReport.errors"), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
