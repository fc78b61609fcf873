// Runs inside the game's module, before main: the save and cache folders in IndexedDB, their copies into it,
// and the sound's start at the first gesture.
Module.preRun = Module.preRun || [];

// A folder kept in IndexedDB copied there: callback(error) once done.
Module.yoakeCopyToIndexedDb = function (folder, callback) {
  var mount = FS.lookupPath(folder).node.mount;
  mount.type.syncfs(mount, false, callback);
};

Module.preRun.push(function () {
  // The save folder and the cache (the navigation mesh and the painted pictures, which a first start makes)
  // live in IndexedDB; main reads prefs.json only once what IndexedDB holds is copied in.
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  FS.mkdir("/cache");
  FS.mount(IDBFS, {}, "/cache");
  addRunDependency("save-folder");
  var read = function () {
    FS.syncfs(true, function (error) {
      if (error) console.error("yoake: the saves in IndexedDB cannot be read:", error);
      removeRunDependency("save-folder");
    });
  };
  // One tab at a time plays and saves, as one game at a time holds a save folder on the desktop: a second
  // tab says why it waits and starts, on the saves the first one left, once that one is closed. Without
  // Web Locks every tab plays, as before.
  var hold = function () {
    read();
    // Held while the page lives. A page kept in the back-forward cache would hold it away from a tab the
    // player can see: it lets go once it has saved on leaving (the focus's pagehide listener, added
    // before this one, saves), and coming back it starts again on the saves as they are then.
    return new Promise(function (release) {
      window.addEventListener("pagehide", function (event) {
        if (event.persisted) release();
      });
      window.addEventListener("pageshow", function (event) {
        if (event.persisted) location.reload();
      });
    });
  };
  if (!navigator.locks) {
    read();
    return;
  }
  navigator.locks.request("yoake-save", { ifAvailable: true }, function (lock) {
    if (lock) return hold();
    Module.yoakeOpenElsewhere(true);
    return navigator.locks.request("yoake-save", function () {
      Module.yoakeOpenElsewhere(false);
      return hold();
    });
  }).catch(function (error) {
    console.warn("yoake: the save cannot be locked to this tab:", error);
    read();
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
    Module.yoakeCopyToIndexedDb("/save", function (error) {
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

// The cache's new files into IndexedDB, after a scene that made them; one copy at a time. A cache that
// cannot be kept is made again at the next start.
(function () {
  var copying = false;
  Module.yoakeFlushCache = function () {
    if (copying) return;
    copying = true;
    Module.yoakeCopyToIndexedDb("/cache", function (error) {
      copying = false;
      if (error) console.warn("yoake: IndexedDB did not keep the cache:", error);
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

// The options' save export: the text as a file download.
Module.yoakeOfferFile = function (fileName, text) {
  var url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
  var link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () {
    URL.revokeObjectURL(url);
  }, 60000);
};

// The options' save import: a file picker whose file's text goes to the game. Closing it sends nothing.
Module.yoakePickFile = function () {
  var picker = document.createElement("input");
  picker.type = "file";
  picker.accept = ".json,application/json";
  picker.addEventListener("change", function () {
    var file = picker.files && picker.files[0];
    if (!file) return;
    file.text().then(function (text) {
      Module.ccall("yoake_file_picked", null, ["string"], [text]);
    }, function (error) {
      console.error("yoake: the picked file cannot be read:", error);
      // An unreadable file is refused like a damaged one.
      Module.ccall("yoake_file_picked", null, ["string"], [""]);
    });
  });
  picker.click();
};

// In the background the page gets no frames: the game hears of it at once, pauses and saves.
Module.preRun.push(function () {
  var report = function (focused) {
    if (Module.calledRun) Module.ccall("yoake_set_focused", null, ["number"], [focused ? 1 : 0]);
  };
  document.addEventListener("visibilitychange", function () {
    report(document.visibilityState === "visible");
  });
  window.addEventListener("pagehide", function () {
    report(false);
  });
  window.addEventListener("pageshow", function (event) {
    if (event.persisted) report(true);
  });
});

// The display's cut-outs and the gesture bar, as the safe area's insets in CSS pixels.
(function () {
  var probe = null;
  Module.yoakeSendSafeInsets = function () {
    if (!Module.calledRun) return;
    if (!probe) {
      probe = document.createElement("div");
      probe.style.cssText =
        "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var px = function (value) {
      return Math.round(parseFloat(value) || 0);
    };
    Module.ccall("yoake_set_safe_insets", null, ["number", "number", "number", "number"],
      [px(style.paddingLeft), px(style.paddingRight), px(style.paddingTop), px(style.paddingBottom)]);
  };
  ["resize", "orientationchange"].forEach(function (type) {
    window.addEventListener(type, function () {
      Module.yoakeSendSafeInsets();
    });
  });
})();
