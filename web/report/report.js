// The charts of a sweep's report page, drawn with Vega-Lite from the figures the page holds:
// each share and mean against each varied parameter with its interval, and each point's time
// course with its band. Each chart saves as SVG and as PNG.
"use strict";
(() => {
  const data = JSON.parse(document.getElementById("report-data").textContent);
  const report = (window.selvaReport = { views: [], errors: [] });
  const fail = (error) => {
    report.errors.push(String(error));
    console.error(error);
  };

  // Without a varied parameter, the points themselves are what the measures go against.
  const keyNames = data.keyNames.length ? data.keyNames : ["point"];
  const keysOf = (p) => (data.keyNames.length ? p.values : [String(p.point)]);
  const numeric = (texts) => texts.every((t) => t.trim() !== "" && Number.isFinite(Number(t)));
  const charted = data.measures
    .map((measure, index) => ({ measure, index }))
    .filter(({ measure }) => measure.startsWith("share_") || measure.startsWith("mean_"));

  const fileName = (text) => text.replace(/[^A-Za-z0-9._=-]+/g, "_");

  async function save(view, name, type) {
    const url =
      type === "svg"
        ? URL.createObjectURL(new Blob([await view.toSVG()], { type: "image/svg+xml" }))
        : await view.toImageURL("png", 2);
    const link = document.createElement("a");
    link.href = url;
    link.download = `${name}.${type}`;
    document.body.append(link);
    link.click();
    link.remove();
    if (type === "svg") {
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }
  }

  // A tooltip in the chart's title attribute: Vega brings no handler of its own.
  const tooltipInto = (place) => (handler, event, item, value) => {
    place.title =
      value == null
        ? ""
        : typeof value === "object"
          ? Object.entries(value)
              .map(([k, v]) => `${k}: ${v}`)
              .join("\n")
          : String(value);
  };

  // A chart is drawn when it comes near the window, so that a page of many points opens at
  // once; saving one draws it first. drawAll draws every chart.
  const drawers = new Map();
  const near = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (entry.isIntersecting) {
          near.unobserve(entry.target);
          drawers.get(entry.target)().catch(fail);
        }
      }
    },
    { rootMargin: "300px" },
  );
  report.drawAll = () => Promise.all([...drawers.values()].map((draw) => draw()));

  function chart(parent, title, name, spec) {
    const figure = document.createElement("figure");
    const caption = document.createElement("figcaption");
    caption.textContent = title;
    const place = document.createElement("div");
    place.className = "chart";
    const buttons = document.createElement("div");
    buttons.className = "save";
    figure.append(caption, place, buttons);
    parent.append(figure);
    let drawn = null;
    const draw = () => {
      drawn ??= (async () => {
        const view = new vega.View(vega.parse(vegaLite.compile(spec).spec), {
          renderer: "svg",
          container: place,
          hover: true,
        });
        view.tooltip(tooltipInto(place));
        await view.runAsync();
        report.views.push(view);
        place.classList.add("drawn");
        return view;
      })();
      return drawn;
    };
    for (const type of ["svg", "png"]) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = `Save ${type.toUpperCase()}`;
      button.addEventListener("click", () =>
        draw()
          .then((view) => save(view, name, type))
          .catch(fail),
      );
      buttons.append(button);
    }
    drawers.set(figure, draw);
    near.observe(figure);
  }

  const base = {
    width: 320,
    height: 200,
    background: "white",
    config: { legend: { labelLimit: 400 } },
  };

  function measureCharts() {
    const place = document.getElementById("measures");
    keyNames.forEach((key, k) => {
      const section = document.createElement("section");
      const heading = document.createElement("h3");
      heading.textContent = `Against ${key}`;
      const grid = document.createElement("div");
      grid.className = "grid";
      section.append(heading, grid);
      place.append(section);
      const others = keyNames.filter((_, o) => o !== k);
      const quantitative = numeric(data.points.map((p) => keysOf(p)[k]));
      for (const { measure, index } of charted) {
        const rows = data.points.map((p) => {
          const [count, value, low, high] = p.figures[index];
          const keys = keysOf(p);
          return {
            x: quantitative ? Number(keys[k]) : keys[k],
            series: keys
              .filter((_, o) => o !== k)
              .map((v, o) => `${others[o]} = ${v}`)
              .join(", "),
            point: p.point,
            runs: count,
            value,
            low,
            high,
          };
        });
        const encoding = {
          x: quantitative
            ? { field: "x", type: "quantitative", title: key, scale: { zero: false } }
            : { field: "x", type: "ordinal", title: key, sort: null },
        };
        if (others.length) {
          const title = others.join(", ");
          encoding.color = { field: "series", type: "nominal", title, sort: null };
        }
        const spec = {
          ...base,
          data: { values: rows },
          encoding,
          layer: [
            {
              mark: { type: "errorbar", ticks: true },
              encoding: {
                y: { field: "low", type: "quantitative", title: measure },
                y2: { field: "high" },
              },
            },
            {
              mark: { type: "line", point: true, tooltip: { content: "data" } },
              encoding: { y: { field: "value", type: "quantitative", title: measure } },
            },
          ],
        };
        chart(grid, `${measure} against ${key}`, fileName(`${measure}-${key}`), spec);
      }
    });
  }

  function courseCharts() {
    const place = document.getElementById("courses");
    if (!data.series || !place) {
      return;
    }
    const grid = document.createElement("div");
    grid.className = "grid";
    place.append(grid);
    for (const p of data.points) {
      const rows = [];
      for (const measure of ["alive", "resistant"]) {
        const course = p[measure];
        course.value.forEach((value, i) => {
          if (value !== null) {
            const tick = i * data.interval;
            const [low, high, runs] = [course.low[i], course.high[i], course.runs[i]];
            rows.push({ tick, measure, value, low, high, runs });
          }
        });
      }
      const keys = data.keyNames.map((name, k) => `${name} = ${p.values[k]}`).join(", ");
      const colour = {
        field: "measure",
        type: "nominal",
        title: "mean",
        sort: ["alive", "resistant"],
      };
      const spec = {
        ...base,
        data: { values: rows },
        encoding: {
          x: { field: "tick", type: "quantitative", title: "tick", scale: { nice: false } },
        },
        layer: [
          {
            layer: [
              {
                mark: { type: "area", opacity: 0.25 },
                encoding: {
                  y: { field: "low", type: "quantitative", title: "bacteria" },
                  y2: { field: "high" },
                  color: colour,
                },
              },
              {
                mark: "line",
                encoding: { y: { field: "value", type: "quantitative" }, color: colour },
              },
            ],
          },
          {
            transform: [{ filter: { field: "measure", equal: "alive" } }],
            mark: { type: "line", color: "gray", strokeDash: [4, 3], strokeWidth: 1 },
            encoding: {
              y: { field: "runs", type: "quantitative", title: "runs counted (dashed)" },
            },
          },
        ],
        resolve: { scale: { y: "independent" } },
      };
      const title = `point ${p.point}${keys ? `: ${keys}` : ""}`;
      chart(grid, title, fileName(`point-${p.point}`), spec);
    }
  }

  try {
    measureCharts();
    courseCharts();
  } catch (error) {
    fail(error);
  }
})();
