#!/usr/bin/python3
"""The web game's budgets in Debian's headless Chromium with the phone's profile: the title's first frame from a
warm cache, the game scene after the tap that starts the night, the first play's download, the wasm heap, and the
frame callback's time (the frame rate on SwiftShader is a baseline, no phone's figure), and the render scale the
measured frames settle at on Ultra.

usage: bench/web_budgets.py [DIST_FOLDER]   (default build-web/dist, built by tools/web)"""
import gzip
import pathlib
import statistics
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "web"))
import browser  # noqa: E402
import browser_test  # noqa: E402

TITLE_RUNS = 5
FRAMES = 300

# Before the page's own scripts: the time window.yoake.ready resolves, and every animation-frame callback (the
# module's main loop among them) timed with performance.now().
PROBE = """
Object.defineProperty(window, "yoake", {configurable: true, get() { return this.__yoake; }, set(v) {
  this.__yoake = v; v.ready.then(() => { window.__readyAt = performance.now(); }); }});
window.__frames = [];
const requestFrame = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => requestFrame((stamp) => {
  const start = performance.now();
  callback(stamp);
  const end = performance.now();
  if (window.__frames.length < 100000) window.__frames.push([start, end]);
});
"""


def row(name, value, unit, budget=None):
    limit = f"  (budget {budget} {unit})" if budget is not None else ""
    print(f"{name:<34} {value:>12.2f} {unit}{limit}", flush=True)


def download_bytes(page, url):
    """Bytes the network brought for a first play with an empty cache, as this uncompressed server sends them."""
    page.send("Network.enable")
    page.send("Network.clearBrowserCache")
    page.events.clear()
    browser.navigate(page, url + "?seed=7&quality=low")
    browser.wait_ready(page)
    time.sleep(1)
    page.send("Runtime.evaluate", expression="0")  # drains the events that came meanwhile
    sent = sum(e["params"]["encodedDataLength"] for e in page.events if e.get("method") == "Network.loadingFinished")
    page.send("Network.disable")
    return sent


def gzip_bytes(dist):
    return sum(len(gzip.compress(f.read_bytes(), 9)) for f in dist.iterdir() if f.is_file() and f.name != "LICENSES.txt")


def title_first_frame(page):
    times = []
    for _ in range(TITLE_RUNS):
        page.send("Page.reload")
        page.wait_event("Page.loadEventFired")
        browser.wait_ready(page)
        times.append(page.evaluate("window.__readyAt"))
    return times


def game_scene_after_tap(page, url):
    """From the briefing's start tap to the first frame drawn in the game scene, and from the end of the
    briefing's designed leaving (its fades and the lamp's StartNightmare) to it, in ms. The scene's load is the
    longest frame between the two: it starts as the designed part ends."""
    browser.navigate(page, url + "?seed=7&quality=low&scene=NightStart")
    browser.wait_ready(page)
    browser_test.walk_the_briefing(page)
    at = browser_test.locate(page, "Canvas/start", tappable=True)
    browser_test.touch(page, "touchStart", {0: (at["x"], at["y"])})
    browser_test.frames(page)
    tapped = page.evaluate("performance.now()")
    browser_test.touch(page, "touchEnd", {})
    # Polled after each frame: the first frame that ends after the scene reads Game is its first drawn frame.
    drawn = page.evaluate("""new Promise((resolve) => {
      const poll = () => {
        if (window.yoake.dumpState().scene !== "Game") { setTimeout(poll, 0); return; }
        const seen = performance.now();
        const wait = () => {
          const drawn = window.__frames.find(([, end]) => end > seen);
          if (drawn) resolve(drawn[1]); else setTimeout(wait, 1);
        };
        wait();
      };
      poll();
    })""", timeout=60)
    frames = page.evaluate(f"window.__frames.filter(([start, end]) => end > {tapped} && end <= {drawn})")
    load_start = max(frames, key=lambda f: f[1] - f[0])[0]
    return drawn - tapped, drawn - load_start


def frame_times(page):
    first = page.evaluate("window.__frames.length")
    page.evaluate(f"""new Promise((resolve) => {{ const check = () =>
      window.__frames.length >= {first + FRAMES} ? resolve() : setTimeout(check, 50); check(); }})""", timeout=300)
    frames = page.evaluate(f"window.__frames.slice({first}, {first + FRAMES})")
    work = sorted(end - start for start, end in frames)
    fps = (len(frames) - 1) / ((frames[-1][0] - frames[0][0]) / 1000)
    return work, fps


def render_scale_at_ultra(page, url):
    """The render scale the measured frames settle at in the game scene at Ultra: (scale, seconds to settle,
    the drawing's milliseconds there)."""
    browser.navigate(page, url + "?scene=Game&seed=3&quality=ultra")
    browser.wait_ready(page)
    start = time.monotonic()
    last, changed = None, start
    while time.monotonic() - start < 240:
        stats, width = page.evaluate("[window.yoake.renderStats(), canvas.width]", timeout=120)
        scale = stats["sceneWidth"] / width
        if scale != last:
            last, changed = scale, time.monotonic()
        elif time.monotonic() - changed > 30:
            break
        time.sleep(1)
    return last, changed - start, stats["drawMilliseconds"]


def main():
    dist = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build-web" / "dist")
    if not (dist / "index.html").exists():
        sys.exit(f"{dist} holds no built page; build it with tools/web")
    server = browser.PageServer(dist)
    chromium = browser.Browser()
    page = None
    try:
        page = chromium.open_page()
        browser.use_profile(page)
        page.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        sent = download_bytes(page, server.url)
        title = title_first_frame(page)
        # The first start makes the navigation mesh and the painted pictures, which a later one finds in
        # IndexedDB.
        first_scene = game_scene_after_tap(page, server.url)
        later_scene = game_scene_after_tap(page, server.url)
        heap = page.evaluate("Module.HEAP8.length")
        work, fps = frame_times(page)
        ultra_scale, ultra_seconds, ultra_draw = render_scale_at_ultra(page, server.url)
    finally:
        if page:
            page.close()
        chromium.close()
        server.close()
    mb = 1024 * 1024
    print("headless Chromium, phone profile (780x360 CSS px at ratio 3), WebGL 2 on SwiftShader")
    row("title_first_frame_warm_median", statistics.median(title) / 1000, "s", 3)
    print(f"  runs: {', '.join(f'{t / 1000:.2f}' for t in title)} s, navigation start to window.yoake.ready")
    for name, (from_tap, from_designed_end) in (("first", first_scene), ("later", later_scene)):
        row(f"game_scene_after_start_tap_{name}", from_tap / 1000, "s", 1.5)
        row(f"game_scene_after_designed_end_{name}", from_designed_end / 1000, "s")
    print("  (the briefing's leaving is designed to take 4 s: the label's fade, a dark pause, the closing fade)")
    row("first_play_download_gzip", gzip_bytes(dist) / mb, "MB", 15)
    row("first_play_download_uncompressed", sent / mb, "MB")
    print("  (the network's bytes from this server, which does not compress)")
    row("wasm_heap_in_game_scene", heap / mb, "MB", 256)
    row("frame_callback_median", statistics.median(work), "ms", 2)
    row("frame_callback_p90", work[int(len(work) * 0.9)], "ms")
    row("frame_callback_p99", work[int(len(work) * 0.99)], "ms")
    print(f"  ({len(work)} frames of the game scene; the whole main-loop callback timed in JS with performance.now(),")
    print("   so the WebGL calls' submission is inside it: an upper bound on the game's own work)")
    row("swiftshader_fps_baseline", fps, "fps")
    row("render_scale_settled_at_ultra", ultra_scale, "")
    print(f"  (from 1.0 in {ultra_seconds:.0f} s of the game scene; its drawing then {ultra_draw:.0f} ms a frame)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
