// The charts of a sweep's report page, drawn with Vega-Lite from the figures the page holds:
// each share and mean against each varied parameter with its interval, the time to takeover,
// and each point's time course with its band. Each chart saves as SVG and as PNG.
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

  function chart(parent, title, name, definition) {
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
        const view = new vega.View(vega.parse(vegaLite.compile(definition).spec), {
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
    // As wide as its column, whatever its legend takes.
    width: "container",
    height: 200,
    background: "white",
    config: { legend: { labelLimit: 400 } },
  };
  const noteStyle = { fontSize: 11, fontWeight: "normal", color: "#555" };

  // Where a varied parameter's values stand along x: at their values on a linear scale, on a
  // log scale when all are positive and span two decades or more, and evenly in order when
  // that scale would crowd two of them; ticks at the varied values alone, labelled as written.
  function placing(texts) {
    const distinct = [...new Set(texts)];
    if (!numeric(distinct) || distinct.length < 2) {
      return { type: "ordinal", domain: distinct };
    }
    distinct.sort((a, b) => Number(a) - Number(b));
    const values = distinct.map(Number);
    const log = values[0] > 0 && values.at(-1) / values[0] >= 100;
    const at = values.map(log ? Math.log : (v) => v);
    const gaps = at.slice(1).map((v, i) => v - at[i]);
    if (Math.min(...gaps) >= (at.at(-1) - at[0]) / 12) {
      const label = `${JSON.stringify(distinct)}[indexof(${JSON.stringify(values)}, datum.value)]`;
      return { type: log ? "log" : "linear", values, label };
    }
    return { type: "ordinal", domain: distinct };
  }

  // Lines at the same x stand apart by this many pixels, so that no whisker hides another.
  const dodgeStep = (lines) => (lines > 1 ? Math.min(6, 30 / (lines - 1)) : 0);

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
      const x = placing(data.points.map((p) => keysOf(p)[k]));
      const seriesOf = (p) =>
        keysOf(p)
          .filter((_, o) => o !== k)
          .join(", ");
      const lines = [...new Set(data.points.map(seriesOf))];
      const lineTitle = others.join(", ");
      const step = dodgeStep(lines.length);
      const dodge = (series) => (lines.indexOf(series) - (lines.length - 1) / 2) * step;
      const xEncoding =
        x.type === "ordinal"
          ? {
              field: "x",
              type: "ordinal",
              title: key,
              scale: { domain: x.domain },
              axis: { labelAngle: 0 },
            }
          : {
              field: "x",
              type: "quantitative",
              title: key,
              scale: {
                type: x.type,
                domain: [x.values[0], x.values.at(-1)],
                nice: false,
                ...(x.type === "linear" ? { zero: false } : {}),
                padding: 24 + step * (lines.length - 1),
              },
              axis: {
                values: x.values,
                labelExpr: x.label,
                grid: false,
              },
            };
      for (const { measure, index } of charted) {
        const rows = data.points.map((p) => {
          const [count, value, low, high] = p.figures[index];
          const keys = keysOf(p);
          const series = seriesOf(p);
          return {
            x: x.type === "ordinal" ? keys[k] : Number(keys[k]),
            at: keys[k],
            series,
            dodge: dodge(series),
            point: p.point,
            runs: count,
            value,
            low,
            high,
          };
        });
        const zero =
          rows.some((r) => r.value === 0) &&
          rows.every((r) => [r.value, r.low, r.high].every((v) => !v));
        const y = { type: "quantitative", title: measure };
        if (measure.startsWith("share_")) {
          y.scale = { domain: [0, 1] };
        } else if (zero) {
          // No scale to read off: the one level, named, mid-chart.
          y.scale = { domain: [-1, 1] };
          y.axis = { values: [0], format: "d" };
        }
        const encoding = { x: xEncoding };
        const tooltip = [
          { field: "point", type: "ordinal" },
          ...(data.keyNames.length ? [{ field: "at", type: "nominal", title: key }] : []),
          ...(others.length ? [{ field: "series", type: "nominal", title: lineTitle }] : []),
          { field: "runs", type: "quantitative" },
          { field: "value", type: "quantitative", title: measure },
          { field: "low", type: "quantitative" },
          { field: "high", type: "quantitative" },
        ];
        if (others.length) {
          encoding.color = {
            field: "series",
            type: "nominal",
            // A name a line, so that a long one is not cut.
            title: others.length > 1 ? others : lineTitle,
            scale: { domain: lines },
          };
        }
        const off = { expr: "datum.dodge" };
        const definition = {
          ...base,
          ...(zero ? { title: { text: `${measure} is 0 at every point`, ...noteStyle } } : {}),
          data: { values: rows },
          encoding,
          layer: [
            {
              mark: { type: "rule", xOffset: off },
              encoding: { y: { field: "low", ...y }, y2: { field: "high" } },
            },
            ...["low", "high"].map((end) => ({
              mark: { type: "tick", orient: "horizontal", size: 7, thickness: 1, xOffset: off },
              encoding: { y: { field: end, ...y } },
            })),
            { mark: { type: "line", xOffset: off }, encoding: { y: { field: "value", ...y } } },
            {
              mark: { type: "point", filled: true, size: 40, opacity: 1, xOffset: off },
              encoding: { y: { field: "value", ...y }, tooltip },
            },
          ],
        };
        chart(grid, `${measure} against ${key}`, fileName(`${measure}-${key}`), definition);
      }
    });
  }

  // Round ticks about a fifth of the axis apart, and its end, so that the horizon is labelled.
  const tickValues = (end) => {
    const rough = Math.max(end / 5, 1);
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
    const values = [];
    for (let t = 0; t < end - step / 2; t += step) {
      values.push(t);
    }
    return [...values, end];
  };

  function courseCharts() {
    const place = document.getElementById("courses");
    if (!data.series || !place) {
      return;
    }
    const grid = document.createElement("div");
    grid.className = "grid";
    place.append(grid);
    // The y axis is the means' (one for every point, unless each has its own): a band stops
    // there rather than stretch it.
    const highest = (p) =>
      Math.max(0, ...["alive", "resistant"].flatMap((m) => p[m].value.filter((v) => v !== null)));
    const shared = Math.max(0, ...data.points.map(highest));
    const horizon = Math.max(
      0,
      ...data.points.map((p) => (p.alive.value.length - 1) * data.interval),
    );
    for (const p of data.points) {
      const top = data.ownCourseScales ? highest(p) : shared;
      const rows = [];
      for (const measure of ["alive", "resistant"]) {
        const course = p[measure];
        course.value.forEach((value, i) => {
          if (value !== null) {
            const tick = i * data.interval;
            const [low, high, runs] = [course.low[i], course.high[i], course.runs[i]];
            // A band only over enough runs; a count is never below 0, though a t band may
            // reach there.
            const band = low !== null && runs >= p.bandRuns;
            const floor = band ? Math.max(0, low) : null;
            const ceiling = band ? Math.min(top, high) : null;
            rows.push({ tick, measure, value, low, high, floor, ceiling, runs });
          }
        });
      }
      const y = { type: "quantitative", scale: { domain: [0, top || 1] } };
      const keys = data.keyNames.map((name, k) => `${name} = ${p.values[k]}`).join(", ");
      const colour = {
        field: "measure",
        type: "nominal",
        title: "mean",
        sort: ["alive", "resistant"],
        legend: { symbolType: "stroke", symbolOpacity: 1, symbolStrokeWidth: 2 },
      };
      const definition = {
        ...base,
        data: { values: rows },
        encoding: {
          x: {
            field: "tick",
            type: "quantitative",
            title: "tick",
            scale: { nice: false },
            axis: { values: tickValues(horizon), labelFlush: true },
          },
        },
        layer: [
          {
            layer: [
              {
                mark: { type: "area", opacity: 0.25, invalid: "break-paths-filter-domains" },
                encoding: {
                  y: { field: "floor", ...y, title: "bacteria" },
                  y2: { field: "ceiling" },
                  color: colour,
                },
              },
              {
                mark: "line",
                encoding: { y: { field: "value", ...y }, color: colour },
              },
            ],
          },
          {
            transform: [{ filter: { field: "measure", equal: "alive" } }],
            mark: { type: "line", color: "gray", strokeDash: [4, 3], strokeWidth: 1 },
            encoding: {
              y: {
                field: "runs",
                type: "quantitative",
                title: "runs counted (dashed)",
                axis: { tickMinStep: 1, format: "d" },
              },
            },
          },
        ],
        resolve: { scale: { y: "independent" } },
      };
      const title = `point ${p.point}${keys ? `: ${keys}` : ""}`;
      chart(grid, title, fileName(`point-${p.point}`), definition);
    }
  }

  // Every point's curve in one chart, so that they compare; the tooltip names each point.
  function takeoverChart() {
    const place = document.getElementById("takeover");
    if (!place) {
      return;
    }
    const rows = data.points.flatMap((p) => {
      const keys = data.keyNames.map((name, k) => `${name} = ${p.values[k]}`).join(", ");
      const name = `point ${p.point}${keys ? `: ${keys}` : ""}`;
      return p.takeover.tick.map((tick, i) => ({
        point: name,
        tick,
        notTakenOver: p.takeover.notTakenOver[i],
      }));
    });
    const definition = {
      ...base,
      data: { values: rows },
      layer: [
        {
          mark: { type: "line", interpolate: "step-after", point: true },
          encoding: {
            x: { field: "tick", type: "quantitative", title: "tick", scale: { nice: false } },
            y: {
              field: "notTakenOver",
              type: "quantitative",
              title: "not yet taken over",
              scale: { domain: [0, 1] },
            },
            color: { field: "point", type: "nominal", title: "point", sort: null },
            shape: { field: "point", type: "nominal", title: "point", sort: null },
            tooltip: [
              { field: "point", type: "nominal" },
              { field: "tick", type: "quantitative" },
              { field: "notTakenOver", type: "quantitative", format: ".4" },
            ],
          },
        },
        {
          mark: { type: "rule", color: "gray", strokeDash: [4, 3] },
          encoding: { y: { datum: 0.5, type: "quantitative" } },
        },
      ],
    };
    const title = "time to takeover (dashed: one half, where each curve gives its median)";
    chart(place, title, "takeover", definition);
  }

  try {
    measureCharts();
    takeoverChart();
    courseCharts();
  } catch (error) {
    fail(error);
  }
})();
