"use strict";
// The page around the game: the query's switches as the command line's options, the touch surface that
// never scrolls, zooms or shows a menu, and window.yoake for tests and tools.
(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");

  // The command line's options the page takes from its query, with the same meaning; true when the
  // option takes a value. Options naming files have no meaning in a page and are not taken.
  const SWITCHES = { seed: true, scene: true, frames: true, seconds: true, controls: true, quality: true, autoplay: false };

  function argumentsFromQuery(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      if (!(name in SWITCHES)) {
        console.warn(`yoake: the page takes no switch '${name}'`);
        continue;
      }
      args.push(`--${name}`);
      if (SWITCHES[name]) args.push(value);
    }
    return args;
  }

  // The game's first frame or its stop ends the loading.
  function show(text) {
    loading.hidden = true;
    status.textContent = text;
    status.hidden = !text;
  }

  let resolveReady;
  let rejectReady;
  const ready = new Promise((resolve, reject) => {
    resolveReady = resolve;
    rejectReady = reject;
  });
  const errors = [];

  window.yoake = {
    // Resolved at the first drawn frame.
    ready,
    // The same JSON as --dump-state writes.
    dumpState() {
      return JSON.parse(Module.UTF8ToString(Module._yoake_dump_state()));
    },
    // The prefs.json text.
    exportSave() {
      return Module.yoakeReadSave();
    },
    // Checks and stores text as the save, then starts the page again on it. Rejects, keeping the save as
    // it was, when text is not a save of the game.
    importSave(text) {
      return new Promise((resolve, reject) => {
        const problem = Module.ccall("yoake_import_save", "string", ["string"], [String(text)]);
        if (problem) {
          reject(new Error(problem));
          return;
        }
        Module.yoakeWhenSaveKept((kept) => {
          if (!kept) {
            reject(new Error("the browser did not keep the imported save"));
            return;
          }
          resolve();
          location.reload();
        });
      });
    },
    // The centre (x, y) and edges of the on-screen object at a scene path ("Canvas/buttons/newGame") in the
    // page's CSS pixels and whether a tap there reaches it now, or null when it is not showing: for tests
    // that touch the page where a player would.
    locate(path) {
      const at = JSON.parse(Module.UTF8ToString(Module.ccall("yoake_locate", "number", ["string"], [path])));
      if (!at) return null;
      const box = canvas.getBoundingClientRect();
      const [left, top, right, bottom] = [box.left + at[0] * box.width, box.top + at[1] * box.height,
        box.left + at[2] * box.width, box.top + at[3] * box.height];
      return { x: (left + right) / 2, y: (top + bottom) / 2, left, top, right, bottom, tappable: at[4] === 1 };
    },
    // The size the last frame's scene was drawn at and its drawing's milliseconds, as the renderer measured
    // them; null before the first frame.
    renderStats() {
      return JSON.parse(Module.UTF8ToString(Module._yoake_render_stats()));
    },
    // The exit code once the run has ended (a bot's play, --frames or --seconds); null while it runs.
    exitCode: null,
  };

  window.Module = {
    canvas,
    arguments: argumentsFromQuery(location.search),
    print: (text) => console.log(text),
    printErr: (text) => {
      errors.push(text);
      console.warn(text);
    },
    // emcc's word on the download: "Downloading data... (done/total)" while the files arrive.
    setStatus(text) {
      const got = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (got && Number(got[2]) > 0) loading.value = Number(got[1]) / Number(got[2]);
    },
    yoakeFirstFrame() {
      show("");
      Module.yoakeSendSafeInsets();
      resolveReady();
    },
    // The game is open in another tab, which holds the saves; this one starts once that one closes.
    yoakeOpenElsewhere(elsewhere) {
      status.textContent = elsewhere
        ? "夜明けは別のタブで開いています。\nそのタブを閉じると、ここで続きから遊べます。"
        : "読み込み中…";
      status.hidden = false;
    },
    yoakeEnded(code) {
      window.yoake.exitCode = code;
    },
    // main returned without starting the frames: a bad switch, or no WebGL 2.
    onExit(code) {
      window.yoake.exitCode = code;
      if (code !== 0) {
        show(errors.join("\n") || `The game stopped (${code}).`);
        rejectReady(new Error(errors.join("\n")));
      }
    },
    onAbort(what) {
      show("The game stopped because of an error.");
      rejectReady(new Error(String(what)));
    },
  };

  // The browser should not throw the saves away when it runs short of room.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();

  // The first tap asks for the whole screen, and sideways where the browser lets a page lock it.
  document.addEventListener("pointerup", () => {
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
      .catch(() => {});
  }, { once: true, capture: true });

  // The game owns every touch: no scrolling, zooming, long-press menu or double-tap zoom.
  const stop = (event) => event.preventDefault();
  for (const type of ["touchmove", "gesturestart", "gesturechange", "dblclick", "contextmenu"]) {
    document.addEventListener(type, stop, { passive: false });
  }
})();
