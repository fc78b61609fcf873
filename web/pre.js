// Runs inside the game's module, before main: the save folder in IndexedDB, its flush after each save, and
// the sound's start at the first gesture.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The save folder lives in IndexedDB; main reads prefs.json only once what IndexedDB holds is copied in.
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("save-folder");
  FS.syncfs(true, function (error) {
    if (error) console.error("yoake: the saves in IndexedDB cannot be read:", error);
    removeRunDependency("save-folder");
  });
});

// One copy into IndexedDB at a time; a save made meanwhile is copied by one more after it.
(function () {
  var copying = false;
  var again = false;
  var waiting = [];
  // callback(kept) once the copies in flight are done; at once when there are none.
  Module.yoakeWhenSaveKept = function (callback) {
    if (copying) {
      waiting.push(callback);
    } else {
      callback(true);
    }
  };
  Module.yoakeFlushSave = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        Module.ccall("yoake_save_not_kept", null, ["string"], [String(error && (error.message || error.name || error))]);
      }
      if (again) {
        again = false;
        Module.yoakeFlushSave();
        return;
      }
      var done = waiting;
      waiting = [];
      done.forEach(function (callback) {
        callback(!error);
      });
    });
  };
})();

// Browsers keep sound off until a gesture; touchstart is not one, so the sound starts at the first that is.
["pointerup", "touchend", "click", "keydown"].forEach(function (type) {
  document.addEventListener(type, function () {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === "suspended") context.audioCtx.resume();
    }
  }, { capture: true, passive: true });
});

// The save as the page exports it.
Module.yoakeReadSave = function () {
  try {
    return FS.readFile("/save/prefs.json", { encoding: "utf8" });
  } catch (error) {
    return "";
  }
};
