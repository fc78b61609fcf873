"use strict";
// Play without a network: the service worker keeps the game's files. A new version, once fully kept, takes
// over at the page's next start, never in the middle of a game, and the page says so when it has.
(function () {
  // file:// pages and old browsers have no service workers: the game plays from the network as before.
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
  const workers = navigator.serviceWorker;
  const VERSION_KEY = "yoake-version";

  function versionOf(worker) {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data);
      worker.postMessage("version", [channel.port2]);
    });
  }

  function tell(text) {
    const notice = document.createElement("div");
    notice.id = "notice";
    notice.textContent = text;
    document.body.appendChild(notice);
    setTimeout(() => notice.remove(), 6000);
  }

  // Keeps the version playing now, to tell the next start whether it is a new one.
  function noteVersion() {
    if (!workers.controller) return;
    versionOf(workers.controller).then((version) => {
      let before = null;
      try {
        before = localStorage.getItem(VERSION_KEY);
        localStorage.setItem(VERSION_KEY, version);
      } catch (error) {
        return;  // no storage: nothing to compare with
      }
      if (before && before !== version) tell("新しいバージョンになりました");
    });
  }

  workers.getRegistration().then((registration) => {
    const waiting = registration && registration.waiting;
    if (waiting && workers.controller) {
      // A version kept whole on an earlier visit waits: it takes over now, at the start, and the page
      // starts again on it.
      workers.addEventListener("controllerchange", () => location.reload(), { once: true });
      waiting.postMessage("take-over");
      return;
    }
    noteVersion();
    // The first visit's worker takes the page once it has kept every file.
    workers.addEventListener("controllerchange", noteVersion, { once: true });
    // Once the game has its files, so that the worker's copies come from the browser's cache rather than
    // a second download; registering again also looks for a new version.
    window.yoake.ready.then(() => workers.register("service-worker.js")).catch((error) =>
      console.warn("yoake: the game cannot be kept for play without a network:", error));
  });
})();
