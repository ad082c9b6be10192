// The page's side of the program: it draws the cells the program hands it, passes keys and
// clicks on, keeps param.dat in the browser's storage, downloads the files and sounds the tone.
// Everything else (forms, checks, texts, the runs) is the program's own.
Module.selva = (function () {
  "use strict";

  const COLUMNS = 80;
  // The run's views: the whole bug-world, the compact view (two of its rows in one) and the
  // dots view (2 x 4 of its cells in one).
  const RUN_ROWS = 50, COMPACT_ROWS = 26, DOTS_ROWS = 24;
  // The compact view's text is legible down to the forms' 8 x 16 font at three quarters.
  const LEGIBLE_COMPACT_ROW = 12;
  const PALETTE = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  // Each colour as one pixel of an ImageData seen as 32-bit words, whatever the byte order.
  const PIXEL = PALETTE.map((rgb) => {
    const bytes = new Uint8Array([rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 255]);
    return new Uint32Array(bytes.buffer)[0];
  });
  const STORAGE = "selvagorium/";
  const STORED = STORAGE + "param.dat";
  // The last run log, so that the next visit keeps it as output.dat.1, as the next start of
  // the terminal version does; one too large for the storage is not kept.
  const STORED_LOG = STORAGE + "output.dat";
  const CTRL = 1, ALT = 2, SHIFT = 4;
  // The inputs that wait while the program is busy, as many as a terminal's input buffer holds
  // (4,096 characters): what comes beyond them is dropped, as there.
  const WAITING_LIMIT = 4096;

  const fonts = {};
  for (const name of Object.keys(selvaFonts)) {
    const font = selvaFonts[name];
    fonts[name] = {
      height: font.height,
      glyphs: Uint8Array.from(atob(font.glyphs), (c) => c.charCodeAt(0)),
    };
  }

  const inputs = [];
  let wake = null;
  let cells = new Uint8Array(0);
  let rows = 0;
  let glyphText = [];
  let image = null;
  let pixels = null;
  let waitingForever = false;
  let ended = false;
  let storedText = null;
  let logStamp = null;
  let storageFailed = false;
  let audio = null;

  const $ = (id) => document.getElementById(id);

  // The messages go in a box of its own height under the screen that scrolls, the newest in
  // view, so that they never take the screen's room. One about the last run (about "run")
  // replaces the one before it, and goes when another run ends.
  function forget(about) {
    for (const line of document.querySelectorAll("#messages [data-about=" + about + "]")) {
      line.remove();
    }
  }

  function say(text, about) {
    const line = document.createElement("div");
    line.textContent = text;
    if (about) {
      forget(about);
      line.dataset.about = about;
    }
    const box = $("messages");
    box.appendChild(line);
    box.scrollTop = box.scrollHeight;
  }

  function push(line) {
    if (ended || inputs.length >= WAITING_LIMIT) {
      return;
    }
    inputs.push(line);
    if (wake) {
      const w = wake;
      wake = null;
      w(1);
    }
  }

  // --- The screen ---

  // The whole bug-world in its small font; everything else, the compact views among them, in
  // the forms' font, whose cells are twice as tall as wide, as a terminal's.
  function fontFor(screenRows) {
    return screenRows === RUN_ROWS ? fonts.run : fonts.forms;
  }

  // How tall a row of a screen of so many rows comes out, scaled to the room.
  function rowHeight(screenRows, room) {
    const font = fontFor(screenRows);
    return Math.min((room.clientWidth / (COLUMNS * 8)) * font.height,
      room.clientHeight / screenRows);
  }

  // The most detailed view that is legible in the room: the whole run with its font at its own
  // size or larger, else the compact view with its text legible; where neither is, the one
  // with the larger text of the compact and the dots views.
  function runView() {
    const room = $("room");
    if (rowHeight(RUN_ROWS, room) >= fonts.run.height) {
      return RUN_ROWS;
    }
    const compact = rowHeight(COMPACT_ROWS, room);
    return compact >= LEGIBLE_COMPACT_ROW || compact >= rowHeight(DOTS_ROWS, room)
      ? COMPACT_ROWS : DOTS_ROWS;
  }

  // The view the program last drew a run in; once the room calls for another, the program is
  // told, so that a paused run is drawn again too.
  let runViewTold = 0;

  // During a run the page's other parts give the run their room: the files' buttons act on
  // runs that have ended, and the messages keep one line.
  function running(now) {
    document.body.classList.toggle("running", now);
    const box = $("messages");
    box.scrollTop = box.scrollHeight;
  }

  function fit() {
    if (runViewTold && runView() !== runViewTold) {
      runViewTold = 0;
      push("R");
    }
    const canvas = $("screen");
    if (!rows) {
      return;
    }
    const room = $("room");
    const width = room.clientWidth;
    const height = room.clientHeight;
    const scale = Math.min(width / canvas.width, height / canvas.height);
    canvas.style.width = Math.floor(canvas.width * scale) + "px";
    canvas.style.height = Math.floor(canvas.height * scale) + "px";
  }

  // The program may hand over a screen every tick: the latest is kept, and drawn once a frame,
  // or at once when the program is about to wait.
  let shown = new Uint8Array(0);
  let shownRows = 0;
  let cursorRow = -1;
  let cursorColumn = -1;
  let drawPending = false;

  function show(newCells, newRows, newCursorRow, newCursorColumn) {
    if (newRows !== rows) {
      rows = newRows;
      cells = new Uint8Array(rows * COLUMNS * 3);
    }
    cells.set(newCells);
    cursorRow = newCursorRow;
    cursorColumn = newCursorColumn;
    if (!drawPending) {
      drawPending = true;
      requestAnimationFrame(draw);
    }
  }

  // The cells that changed since the last frame, blitted a 32-bit pixel at a time, and only
  // the rows that hold them put on the canvas.
  function draw() {
    if (!drawPending) {
      return;
    }
    drawPending = false;
    const canvas = $("screen");
    const font = fontFor(rows);
    const context = canvas.getContext("2d");
    const resized = shownRows !== rows;
    if (resized) {
      shownRows = rows;
      canvas.width = COLUMNS * 8;
      canvas.height = rows * font.height;
      image = context.createImageData(canvas.width, canvas.height);
      pixels = new Uint32Array(image.data.buffer);
      shown = new Uint8Array(rows * COLUMNS * 3);
      fit();
    }
    let top = rows, bottom = -1;
    for (let cell = 0; cell < rows * COLUMNS; ++cell) {
      const at = cell * 3;
      const code = cells[at], fg = cells[at + 1], bg = cells[at + 2];
      if (!resized && code === shown[at] && fg === shown[at + 1] && bg === shown[at + 2]) {
        continue;
      }
      const row = Math.floor(cell / COLUMNS);
      top = Math.min(top, row);
      bottom = row;
      const front = PIXEL[fg], back = PIXEL[bg];
      const glyph = code * font.height;
      let p = row * font.height * canvas.width + (cell % COLUMNS) * 8;
      for (let y = 0; y < font.height; ++y, p += canvas.width) {
        const bits = font.glyphs[glyph + y];
        for (let x = 0; x < 8; ++x) {
          pixels[p + x] = bits & (0x80 >> x) ? front : back;
        }
      }
    }
    shown.set(cells);
    if (bottom >= 0) {
      context.putImageData(image, 0, 0, 0, top * font.height, canvas.width,
        (bottom - top + 1) * font.height);
    }
    if (cursorRow < 0) {
      hideCursor();
    } else {
      const cursor = $("cursor");
      cursor.style.left = (cursorColumn * 100) / COLUMNS + "%";
      cursor.style.top = ((cursorRow + 0.8) * 100) / rows + "%";
      cursor.style.width = 100 / COLUMNS + "%";
      cursor.style.height = 12 / rows + "%";
      blinkCursor();
    }
  }

  // The cursor blinks by a timer, shown afresh wherever it goes: a CSS animation would have the
  // browser draw the page every frame while a form waits.
  const BLINK_MS = 535;
  let blink = null;

  function blinkCursor() {
    const cursor = $("cursor");
    cursor.hidden = false;
    cursor.style.visibility = "visible";
    clearInterval(blink);
    blink = setInterval(() => {
      cursor.style.visibility = cursor.style.visibility === "hidden" ? "visible" : "hidden";
    }, BLINK_MS);
  }

  function hideCursor() {
    clearInterval(blink);
    blink = null;
    $("cursor").hidden = true;
  }

  function screenText() {
    const lines = [];
    for (let row = 0; row < rows; ++row) {
      let line = "";
      for (let column = 0; column < COLUMNS; ++column) {
        line += glyphText[cells[(row * COLUMNS + column) * 3]];
      }
      lines.push(line);
    }
    return lines;
  }

  // --- Waiting, the program's side ---

  function waitForInput(milliseconds) {
    draw();
    if (inputs.length > 0) {
      return Promise.resolve(1);
    }
    return new Promise((resolve) => {
      let timer = null;
      waitingForever = milliseconds < 0;
      wake = (came) => {
        if (timer !== null) {
          clearTimeout(timer);
        }
        waitingForever = false;
        resolve(came);
      };
      if (milliseconds >= 0) {
        timer = setTimeout(() => {
          wake = null;
          waitingForever = false;
          resolve(0);
        }, milliseconds);
      }
    });
  }

  // A message through a channel comes back without a timer's clamp.
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = () => yielded.shift()();
  function yieldOnce() {
    return new Promise((resolve) => {
      yielded.push(resolve);
      channel.port2.postMessage(0);
    });
  }

  // --- Keys, clicks and the buttons ---

  // Keys the browser keeps for itself whatever the page does, or that only the browser needs.
  function browsersOwn(event) {
    return event.key === "F5" || event.key === "F11" || event.key === "F12" ||
      (event.ctrlKey && event.shiftKey && (event.key === "I" || event.key === "J"));
  }

  function onKey(event) {
    if (event.isComposing || browsersOwn(event) || event.target.tagName === "INPUT") {
      return;
    }
    const mods = (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0) |
      (event.shiftKey ? SHIFT : 0);
    // Some systems type a character with Alt and a letter (Alt+R is "®" on a Mac): the
    // letter's key is the one meant.
    const place = /^(Key|Digit)(.)$/.exec(event.code || "");
    const name = event.altKey && place ? place[2].toLowerCase() : event.key;
    push("K\t" + mods + "\t" + name);
    event.preventDefault();
  }

  function onMouse(event, released) {
    if (event.button !== 0 || !rows) {
      return;
    }
    const box = $("screen").getBoundingClientRect();
    const row = Math.floor(((event.clientY - box.top) / box.height) * rows);
    const column = Math.floor(((event.clientX - box.left) / box.width) * COLUMNS);
    if (row < 0 || row >= rows || column < 0 || column >= COLUMNS) {
      return;
    }
    push("M\t" + row + "\t" + column + "\t" + (released ? 1 : 0));
    event.preventDefault();
  }

  // --- Files ---

  function bytesToBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function readFile(name) {
    try {
      return FS.readFile(name);
    } catch (e) {
      return null;
    }
  }

  // The storage's entry for one of the program's files, which the program checks and restores.
  function kept(name) {
    try {
      const text = window.localStorage.getItem(STORAGE + name);
      if (name === "param.dat") {
        storedText = text;
      }
      return text;
    } catch (e) {
      storageUnusable();
      return null;
    }
  }

  function stamp(name) {
    try {
      const stat = FS.stat(name);
      return stat.size + "@" + stat.mtime.getTime();
    } catch (e) {
      return null;
    }
  }

  function keepLog() {
    const now = stamp("output.dat");
    if (now === logStamp) {
      return;
    }
    logStamp = now;
    try {
      window.localStorage.setItem(STORED_LOG, bytesToBase64(readFile("output.dat")));
    } catch (e) {
      window.localStorage.removeItem(STORED_LOG);
    }
  }

  function storageUnusable() {
    if (!storageFailed) {
      storageFailed = true;
      say("This browser does not let the page keep files (a private window, or its storage " +
        "is full): the parameters will not be kept after this page is closed.");
    }
  }

  function filesChanged() {
    const bytes = readFile("param.dat");
    if (storageFailed) {
      return;
    }
    keepLog();
    if (bytes === null) {
      return;
    }
    const text = bytesToBase64(bytes);
    if (text === storedText) {
      return;
    }
    try {
      window.localStorage.setItem(STORED, text);
      storedText = text;
    } catch (e) {
      storageUnusable();
    }
  }

  function offer(name, bytes) {
    if (bytes === null) {
      say("There is no " + name + " yet.");
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  function download(name) {
    offer(name, readFile(name));
  }

  // The bytes Exit would write, from the program while it runs; before it starts, once it has
  // ended or after a fault, the file as written.
  function downloadParameters() {
    const given = Module.calledRun && !ended ? Module._selva_parameter_bytes() >> 2 : 0;
    if (!given) {
      download("param.dat");
      return;
    }
    const [size, at, refused] = HEAPU32.subarray(given, given + 3);
    if (refused) {
      say(UTF8ToString(at, size));
    } else {
      offer("param.dat", HEAPU8.slice(at, at + size));
    }
  }

  function load(file) {
    const refusal = UTF8ToString(Module._selva_upload_refusal(file.size));
    if (refusal !== "") {
      say(refusal);
      return;
    }
    file.arrayBuffer().then((buffer) => {
      try {
        window.localStorage.setItem(STORED, bytesToBase64(new Uint8Array(buffer)));
      } catch (e) {
        storageUnusable();
        return;
      }
      // The loaded file is the next start, not a lesson's values.
      setAddressPreset("");
      window.location.reload();
    });
  }

  // --- The tone ---

  function tone(hertz, seconds) {
    try {
      audio = audio || new AudioContext();
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = "square";
      oscillator.frequency.value = hertz;
      gain.gain.value = 0.15;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
      oscillator.stop(audio.currentTime + seconds);
    } catch (e) {
      // No sound on this browser: the message box still says what was refused.
    }
  }

  // --- The address ---

  // The address's options with its preset put in its place (none when name is empty), the
  // others as they were; without a reload, which a change of the hash would otherwise cause.
  function setAddressPreset(name) {
    const others = window.location.hash.replace(/^#/, "").split("&").filter((part) => {
      if (part === "") {
        return false;
      }
      try {
        return decodeURIComponent(part.split("=")[0]) !== "preset";
      } catch (e) {
        return true;
      }
    });
    const parts = name ? ["preset=" + encodeURIComponent(name)].concat(others) : others;
    const base = window.location.href.split("#")[0];
    window.history.replaceState(null, "", parts.length ? base + "#" + parts.join("&") : base);
  }

  // --- The link to a run ---

  let runLink = null;

  function runEnded(options) {
    runViewTold = 0;
    running(false);
    fit();
    forget("run");
    if (options === "") {
      runLink = null;
      $("copy-link").disabled = true;
      say("This run has no link: its F1 presses make a longer address than the page reads.", "run");
      return;
    }
    runLink = window.location.href.split("#")[0] + "#" + options;
    if (!crashed) {
      $("copy-link").disabled = false;
    }
  }

  function copyLink() {
    if (runLink === null) {
      return;
    }
    const told = () => say("The link to this run: " + runLink, "run");
    if (navigator.clipboard) {
      navigator.clipboard.writeText(runLink).then(
        () => say("Copied the link to this run (same parameters, same seed, same F1 " +
          "presses): " + runLink, "run"), told);
    } else {
      told();
    }
  }

  // --- A fault ---

  // The program cannot go on after an abort or a trap: the page stops feeding it and says so.
  let crashed = false;

  function faultText(fault) {
    return fault instanceof Error ? fault.message : String(fault);
  }

  function crash(what) {
    if (crashed) {
      return;
    }
    crashed = true;
    ended = true;
    inputs.length = 0;
    hideCursor();
    for (const button of document.querySelectorAll("#bar button")) {
      button.disabled = true;
    }
    say("The program has stopped on a fault (" + what + ") and cannot go on. Reload the " +
      "page to start it again: the parameters are kept as the last Exit saved them.");
  }

  // --- Start-up ---

  function start() {
    document.addEventListener("keydown", onKey);
    $("screen").addEventListener("mousedown", (e) => onMouse(e, false));
    $("screen").addEventListener("mouseup", (e) => onMouse(e, true));
    $("screen").addEventListener("contextmenu", (e) => e.preventDefault());
    window.addEventListener("resize", fit);
    window.addEventListener("error", (e) => crash(faultText(e.error || e.message)));
    window.addEventListener("unhandledrejection", (e) => crash(faultText(e.reason)));
    // A link to a run pasted over this page's address changes only its hash: start again.
    window.addEventListener("hashchange", () => window.location.reload());
    for (const button of document.querySelectorAll("[data-key]")) {
      button.addEventListener("click", () => {
        push("K\t0\t" + button.dataset.key);
        button.blur();
      });
    }
    $("copy-link").addEventListener("click", copyLink);
    $("save-params").addEventListener("click", downloadParameters);
    $("save-output").addEventListener("click", () => download("output.dat"));
    $("save-output-1").addEventListener("click", () => download("output.dat.1"));
    $("load-params").addEventListener("click", () => $("params-file").click());
    $("params-file").addEventListener("change", (e) => {
      if (e.target.files.length > 0) {
        load(e.target.files[0]);
      }
      // The same file may be chosen again.
      e.target.value = "";
    });
  }

  Module.onAbort = (what) => crash(faultText(what));
  Module.print = say;
  // After a fault the runtime tells its own abort again: the page has said it once.
  Module.printErr = (text) => crashed || say(text);
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", start);
  } else {
    start();
  }

  const selva = {
    show,
    runRows: () => {
      running(true);
      runViewTold = runView();
      return runViewTold;
    },
    takeInput: () => (inputs.length > 0 ? inputs.shift() : null),
    waitForInput,
    yieldOnce,
    tone,
    runEnded,
    address: () => window.location.hash.replace(/^#/, ""),
    setAddressPreset,
    kept,
    filesRestored: () => {
      logStamp = stamp("output.dat");
    },
    filesChanged,
    describeGlyphs: (table) => {
      glyphText = Array.from(table, (c) => String.fromCodePoint(c));
    },
    ended: () => {
      ended = true;
      hideCursor();
      say("The program has ended. Reload the page to start it again.");
    },
  };
  // What the browser tests read and drive, as capture-pane and send-keys do a terminal's.
  window.selvaTest = {
    screenText,
    rows: () => rows,
    idle: () => waitingForever && inputs.length === 0,
    ended: () => ended,
    queued: () => inputs.length,
    runLink: () => runLink,
    send: push,
    file: (name) => {
      const bytes = readFile(name);
      return bytes === null ? null : bytesToBase64(bytes);
    },
  };
  return selva;
})();
