#!/usr/bin/python3
"""The web game in Debian's headless Chromium with a phone's profile (2340x1080 landscape, pixel ratio 3, touch,
safe-area insets): a first start through real touch events to the first night with its HUD and options inside
the safe area, Chromium's installability check, the stick walking the player, the pause in the background and
upright, the save kept over a reload, carried out and back, an imported night-3 save bringing its threats, a
bad import refused, the bot playing in the page, the first start again on a smaller phone and a tablet, and a
new version taking over at a start before the game plays with the server gone.

usage: tests/web/browser_test.py DIST_FOLDER [SCREENSHOT_FOLDER]"""
import faulthandler
import json
import math
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parents[2]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}", flush=True)
    return condition


def state(page):
    return page.evaluate("window.yoake.dumpState()")


def wait_for(page, what, predicate, timeout):
    """Polls the state dump until predicate holds; the last dump either way."""
    deadline = time.monotonic() + timeout
    while True:
        dump = state(page)
        if predicate(dump) or time.monotonic() > deadline:
            if not predicate(dump):
                print(f"  waited {timeout} s for {what}; the state: scene {dump.get('scene')}", flush=True)
            return dump
        time.sleep(0.25)


def frames(page, count=2):
    """Waits for the page's next animation frames: once they have passed, the game has run a frame."""
    page.evaluate(f"""new Promise((resolve) => {{ let left = {count};
      const next = () => (--left > 0 ? requestAnimationFrame(next) : resolve(true)); requestAnimationFrame(next); }})""")


def locate(page, path, timeout=20, tappable=False):
    """Where the object shows, once it does (and, when asked, once a tap there reaches it); None after timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        at = page.evaluate(f"window.yoake.locate({json.dumps(path)})")
        if at and (at["tappable"] or not tappable):
            return at
        time.sleep(0.2)
    return None


def touch(page, kind, points):
    page.send("Input.dispatchTouchEvent", type=kind,
              touchPoints=[{"x": x, "y": y, "id": ident, "radiusX": 4, "radiusY": 4, "force": 1}
                           for ident, (x, y) in points.items()])


def tap(page, path):
    """A finger down and up on the object's centre, as a player's tap, once a tap there reaches it (a fade
    over it may hold taps off for a while), with a game frame between the two; False when it never does."""
    print(f"  tap {path}", flush=True)
    at = locate(page, path, tappable=True)
    if not check(at is not None, f"'{path}' shows on the screen and takes a tap"):
        return False
    touch(page, "touchStart", {0: (at["x"], at["y"])})
    frames(page)
    touch(page, "touchEnd", {})
    frames(page)
    return True


def tap_until(page, path, what, predicate, tries=3):
    """Taps the object until the game's state shows the tap was taken; the last dump."""
    for _ in range(tries):
        if not tap(page, path):
            break
        dump = wait_for(page, what, predicate, 10)
        if predicate(dump):
            return dump
    return state(page)


def briefing(dump):
    return dump.get("briefing") or {}


def walk_the_briefing(page):
    """From the briefing's first page to the last one, whose start button then shows."""
    for _ in range(10):
        dump = state(page)
        if dump["scene"] != "NightStart" or page.evaluate("window.yoake.locate('Canvas/start')"):
            break
        turned = briefing(dump).get("page", 0)
        tap_until(page, "Canvas/right", "the next page", lambda d: briefing(d).get("page", 0) > turned)


def safe_area(page):
    """The page's edges less the safe area's insets, as CSS sees them: (left, top, right, bottom)."""
    return page.evaluate("""(() => {
      const probe = document.createElement("div");
      probe.style.cssText = "position:fixed;padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) "
        + "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
      document.body.appendChild(probe);
      const style = getComputedStyle(probe);
      const inset = (side) => parseFloat(style["padding" + side]);
      const area = [inset("Left"), inset("Top"), innerWidth - inset("Right"), innerHeight - inset("Bottom")];
      probe.remove();
      return area;
    })()""")


def inside_the_safe_area(page, profile, paths):
    """Checks that each object under the paths lies inside the safe area that the profile's insets leave."""
    insets = browser.PROFILES[profile][1]
    left, top, right, bottom = safe_area(page)
    check([left, top, page.evaluate("innerWidth") - right, page.evaluate("innerHeight") - bottom] ==
          [insets["left"], insets["top"], insets["right"], insets["bottom"]],
          f"{profile}: the page sees the safe area's insets {insets}")
    for path in paths:
        at = locate(page, path, timeout=5)
        if not check(at is not None, f"{profile}: '{path}' shows"):
            continue
        # Half a pixel of rounding between the game's pixels and the page's.
        check(at["left"] >= left - 0.5 and at["top"] >= top - 0.5 and at["right"] <= right + 0.5 and
              at["bottom"] <= bottom + 0.5,
              f"{profile}: '{path}' at {[round(at[k]) for k in ('left', 'top', 'right', 'bottom')]} lies inside "
              f"the safe area {[round(v) for v in (left, top, right, bottom)]}")


# The hand button shows only at a chore; the screenshots show it.
HUD = ["Canvas/joystick", "Canvas/optionButton", "Canvas/mapButton"]
OPTIONS = ["Canvas/option/resetCamera", "Canvas/option/toTitle", "Canvas/option/close", "Canvas/option/more"]


def first_start_reaches_the_first_night(page, url, shots, profile="phone"):
    """A first start by touch through the briefing to the first night, its HUD and the options page kept
    inside the safe area, with a screenshot of each."""
    # No quality switch: a fresh save on SwiftShader starts at the level the desktop gives software GL.
    browser.navigate(page, url + "?seed=7")
    browser.wait_ready(page)
    dump = state(page)
    check(dump["scene"] == "Title", f"the page starts at the title, not {dump['scene']}")
    check(dump["settings"]["quality"] == 2 and any("Software OpenGL" in line for line in dump["log"]),
          f"SwiftShader is seen behind WebGL and a fresh save starts at Medium, not {dump['settings']['quality']}")
    metrics = browser.PROFILES[profile][0]
    check(page.evaluate("[innerWidth, innerHeight, devicePixelRatio]") ==
          [metrics["width"], metrics["height"], metrics["deviceScaleFactor"]], f"the {profile}'s profile")
    shot = profile.replace(" ", "-")
    browser.screenshot(page, shots / f"{shot}-title.png")
    tap_until(page, "Canvas/brightnessCheck/done", "the brightness check done",
              lambda d: not page.evaluate("window.yoake.locate('Canvas/brightnessCheck')"))
    inside_the_safe_area(page, profile, ["Canvas/buttons/newGame"])
    tap_until(page, "Canvas/buttons/newGame", "the first briefing", lambda d: d["scene"] == "NightStart")
    walk_the_briefing(page)
    tap_until(page, "Canvas/start", "the start of the night",
              lambda d: d["scene"] == "Game" or briefing(d).get("starting"))
    dump = wait_for(page, "the first night", lambda d: d["scene"] == "Game", 40)
    check(dump["scene"] == "Game", f"{profile}: a new game reaches the first night through touches")
    check(dump["store"]["nightIndex"] == 0, "the first night")
    time.sleep(2)
    browser.screenshot(page, shots / f"{shot}-night.png")
    inside_the_safe_area(page, profile, HUD)
    tap(page, "Canvas/optionButton")
    time.sleep(0.5)
    browser.screenshot(page, shots / f"{shot}-options.png")
    inside_the_safe_area(page, profile, OPTIONS)
    tap(page, "Canvas/option/close")
    return dump


def another_device_s_first_start(page, url, shots, profile):
    """The first start on a fresh profile of another screen: the game's storage cleared, its files kept."""
    browser.navigate(page, "about:blank")
    page.send("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="indexeddb,local_storage")
    browser.use_profile(page, profile)
    first_start_reaches_the_first_night(page, url, shots, profile)


def the_page_installs_as_an_app(page):
    manifest = page.send("Page.getAppManifest")
    check(manifest.get("errors") == [], f"the manifest reads without errors: {manifest.get('errors')}")
    errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"Chromium's installability check passes: {errors}")
    # Each icon draws at the size the manifest gives it.
    icons = json.loads(manifest.get("data") or "{}").get("icons", [])
    check(len(icons) >= 3 and any(icon.get("purpose") == "maskable" for icon in icons), "a maskable icon among them")
    for icon in icons:
        drawn = page.evaluate(f"""new Promise((resolve) => {{ const image = new Image();
          image.onload = () => resolve(image.naturalWidth + "x" + image.naturalHeight);
          image.onerror = () => resolve("none"); image.src = {json.dumps(icon["src"])}; }})""")
        check(drawn == icon["sizes"], f"the icon {icon['src']} is {icon['sizes']} (drawn {drawn})")
    touch_icon = page.evaluate("document.querySelector('link[rel=apple-touch-icon]').href")
    check(page.evaluate(f"fetch({json.dumps(touch_icon)}).then((r) => r.ok)"), "the apple-touch-icon is there")


def kept_version(page, timeout=60):
    """The version of the game's files that the service worker controlling the page keeps."""
    return page.evaluate("""new Promise((resolve) => {
      const ask = () => { const worker = navigator.serviceWorker.controller;
        if (!worker) { setTimeout(ask, 100); return; }
        const channel = new MessageChannel(); channel.port1.onmessage = (event) => resolve(event.data);
        worker.postMessage("version", [channel.port2]); };
      ask(); })""", timeout=timeout)


def kept_caches(page):
    return page.evaluate("caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name)"
                         ".then((cache) => cache.keys()).then((keys) => [name, keys.length]))))")


def wait_for_page(page, expression, timeout):
    """Polls expression in the page until it is true, over the page's own reloads; its last value."""
    deadline = time.monotonic() + timeout
    value = None
    while time.monotonic() < deadline:
        try:
            value = page.evaluate(expression)
        except browser.DevToolsError:
            value = None  # the page was reloading
        if value:
            return value
        time.sleep(0.25)
    return value


def new_build(dist, page_script):
    """A build of the game in dist with yoake-page.js changed: the service worker written over the files again."""
    (dist / "yoake-page.js").write_text(page_script)
    subprocess.run(["cmake", f"-DDIST={dist}", f"-DTEMPLATE={SOURCE / 'web' / 'service-worker.js'}",
                    "-P", str(SOURCE / "web" / "WriteServiceWorker.cmake")], check=True)


# Looks for a new version now; how its install ended: "installed", "redundant" (failed) or "none".
UPDATE = """navigator.serviceWorker.getRegistration().then((r) => r.update().then(() => new Promise((resolve) => {
  const worker = r.installing || r.waiting;
  if (!worker) { resolve("none"); return; }
  const settled = () => ["installed", "activated", "redundant"].includes(worker.state);
  if (settled()) { resolve(worker.state); return; }
  worker.addEventListener("statechange", () => { if (settled()) resolve(worker.state); });
})))"""


def a_new_version_takes_over_and_the_game_plays_offline(page, dist, shots):
    """A served copy of the game: kept on the first visit, a half-copied new build refused, a whole one found
    and kept while the old plays on, taken at the next start with a notice; then with the server gone, the
    game from the service worker's cache alone."""
    browser.use_profile(page, "phone")
    folder = pathlib.Path(tempfile.mkdtemp(prefix="yoake-served-"))
    copy = folder / "dist"
    shutil.copytree(dist, copy)
    server = browser.PageServer(copy)
    url = server.url
    files = len(json.loads("{" + (copy / "service-worker.js").read_text().split("const FILES = {")[1].split("};")[0] + "}"))
    try:
        browser.navigate(page, url + "?quality=low")
        browser.wait_ready(page)
        first = kept_version(page)
        check(kept_caches(page) == [[f"yoake-{first}", files]], f"the first visit keeps all {files} files of the game")

        # A new build half copied onto the server: its service worker there, one of its files not yet.
        page_script = copy / "yoake-page.js"
        old_script = page_script.read_text()
        new_build(copy, old_script + "// a later build\n")
        page_script.write_text(old_script)
        check(page.evaluate(UPDATE) == "redundant", "a new build missing a file is not kept")
        check(kept_caches(page) == [[f"yoake-{first}", files]] and kept_version(page) == first,
              "the version before stays whole and in charge")

        # The whole new build.
        new_build(copy, old_script + "// a later build\n")
        check(page.evaluate(UPDATE) == "installed", "the new version is found and kept while the game plays")
        check(kept_version(page) == first, "the running game stays on the version it started with")
        check(len(kept_caches(page)) == 2, "the new version is kept beside the old until it takes over")

        browser.navigate(page, url + "?quality=low")
        notice = wait_for_page(page, "document.getElementById('notice') && document.getElementById('notice').textContent", 60)
        check(notice == "新しいバージョンになりました", f"the next start tells of the new version (shows {notice!r})")
        browser.wait_ready(page)
        browser.screenshot(page, shots / "new-version.png")
        second = kept_version(page)
        check(second != first, "the next start takes the new version")
        check(kept_caches(page) == [[f"yoake-{second}", files]], "the old version's cache is gone")
        check(page.evaluate("fetch('yoake-page.js').then((r) => r.text())").endswith("// a later build\n"),
              "the new version's files are the ones served")
    finally:
        server.close()
    try:
        check(page.evaluate("fetch('service-worker.js', {cache: 'no-store'}).then(() => 'reached', () => 'unreachable')") == "unreachable",
              "the server is gone")
        browser.navigate(page, url + "?scene=Game&seed=3&quality=low")
        browser.wait_ready(page)
        dump = wait_for(page, "the night offline", lambda d: d["scene"] == "Game", 20)
        check(dump["scene"] == "Game", "without a network the game starts from the service worker's cache")
        the_stick_walks_the_player(page)
        check(kept_caches(page) == [[f"yoake-{second}", files]], "nothing but the game's files is kept")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def portrait_pauses_behind_the_notice(page, shots):
    """On the night the step before left running."""
    dump = wait_for(page, "the night", lambda d: d["scene"] == "Game" and d.get("paused") is False, 10)
    if not check(dump.get("paused") is False, "the night runs before the phone is turned upright"):
        return
    browser.turn_upright(page, True)
    # The first frames at the new size are slow on SwiftShader.
    dump = wait_for(page, "the pause", lambda d: d.get("paused") is True, 20)
    check(dump.get("paused") is True, "held upright, the night pauses")
    check(locate(page, "PortraitNotice/Text", timeout=3) is not None, "「横向きにしてください」 shows upright")
    time.sleep(1)
    browser.screenshot(page, shots / "portrait.png")
    browser.turn_upright(page, False)
    dump = wait_for(page, "the night going on", lambda d: d.get("paused") is False, 20)
    check(dump.get("paused") is False, "turned sideways again, the night goes on")
    check(page.evaluate("window.yoake.locate('PortraitNotice/Text')") is None, "the notice is gone sideways")


def the_stick_walks_the_player(page):
    before = wait_for(page, "the player", lambda d: "player" in d, 10)["player"]["position"]
    centre = locate(page, "Canvas/joystick")
    if not check(centre is not None, "the stick shows in the first night"):
        return
    x, y = centre["x"], centre["y"]
    touch(page, "touchStart", {1: (x, y)})
    # Pushed forward (up the screen) and held, while a second finger looks around on the right.
    for step in range(1, 31):
        touch(page, "touchMove", {1: (x, y - min(step, 10) * 6), 2: (600 + step, 180)} if step > 1 else {1: (x, y - 6)})
        time.sleep(0.1)
    touch(page, "touchEnd", {})
    after = state(page)["player"]["position"]
    moved = math.dist(before, after)
    check(moved > 0.5, f"the stick walks the player (moved {moved:.2f} m from {before} to {after})")


def going_to_the_background_pauses_the_night(page, url):
    browser.navigate(page, url + "?scene=Game&seed=3&quality=low")
    browser.wait_ready(page)
    wait_for(page, "the night", lambda d: d["scene"] == "Game" and d.get("paused") is False, 20)
    check(state(page).get("paused") is False, "the night runs before the page goes to the background")
    # Headless Chromium never hides its page: it is told it was, as a phone's switched app tells it. A hidden
    # page gets no frames, so the pause must be there at once.
    page.evaluate("Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                  "document.dispatchEvent(new Event('visibilitychange'))")
    check(state(page).get("paused") is True, "the night pauses at once when the page goes to the background")
    page.evaluate("delete document.visibilityState; document.dispatchEvent(new Event('visibilitychange'))")
    time.sleep(0.5)
    check(state(page).get("paused") is True, "coming back, the night waits paused for the player")
    check(locate(page, "Canvas/pause", timeout=3) is not None, "「一時停止中」 shows on coming back")
    tap(page, "Canvas/pause")
    dump = wait_for(page, "the night going on", lambda d: d.get("paused") is False, 5)
    check(dump.get("paused") is False, "a tap on 「一時停止中」 goes on with the night")


def the_save_survives_a_reload(page):
    saved = page.evaluate("window.yoake.exportSave()")
    check("savedata" in saved, "the save is in the page's save folder")
    page.send("Page.reload")
    page.wait_event("Page.loadEventFired")
    browser.wait_ready(page)
    check(page.evaluate("window.yoake.exportSave()") == saved, "the same save after a reload")
    dump = state(page)
    check(dump["settings"].get("quality") is not None and dump["store"]["nightIndex"] == 0,
          "the reloaded game reads the stored record")
    check(page.evaluate("window.yoake.locate('Canvas/brightnessCheck')") is None,
          "the brightness check, done once, does not show again after the reload")


def pick_file(page, text):
    """Gives the page's last file picker a file of that text, as the player choosing it would."""
    page.evaluate(f"(() => {{ const files = new DataTransfer(); files.items.add(new File([{json.dumps(text)}], 'yoake-save.json'));"
                  "window.testPicker.files = files.files; window.testPicker.dispatchEvent(new Event('change')); })()")


def the_options_carry_the_save_out_and_back(page, url):
    browser.navigate(page, url + "?scene=Game&seed=3&quality=low")
    browser.wait_ready(page)
    wait_for(page, "the night", lambda d: d["scene"] == "Game", 20)
    # The download and the picker stay in the page: the test takes the file and gives one.
    page.evaluate("window.testDownloads = [];"
                  "HTMLAnchorElement.prototype.click = function () { if (this.download)"
                  " fetch(this.href).then((r) => r.text()).then((t) => window.testDownloads.push([this.download, t])); };"
                  "HTMLInputElement.prototype.click = function () { if (this.type === 'file') window.testPicker = this; };")
    tap(page, "Canvas/optionButton")
    tap(page, "Canvas/option/more")
    if not tap(page, "Canvas/comfort/exportSave"):
        return
    time.sleep(0.5)
    downloads = page.evaluate("window.testDownloads")
    saved = page.evaluate("window.yoake.exportSave()")
    check(len(downloads) == 1 and downloads[0][1] == saved, "「セーブデータの書き出し」 downloads the save")
    if not downloads:
        return

    tap(page, "Canvas/comfort/importSave")
    pick_file(page, downloads[0][1][:40])
    time.sleep(0.5)
    check(page.evaluate("window.yoake.exportSave()") == saved, "a damaged file is refused and the save is unchanged")
    check(state(page)["scene"] == "Game", "a refused file leaves the night where it was")
    check(locate(page, "Canvas/comfort/saveMessage", timeout=2) is not None, "the refusal is told")

    # The carried save, moved on a night, comes back whole: the game starts again at the title on it.
    save = json.loads(downloads[0][1])
    record = json.loads(save["savedata"])
    record.update(nightIndex=1)
    save["savedata"] = json.dumps(record)
    tap(page, "Canvas/comfort/importSave")
    pick_file(page, json.dumps(save))
    dump = wait_for(page, "the title on the imported save", lambda d: d["scene"] == "Title", 10)
    check(dump["scene"] == "Title" and dump["store"]["nightIndex"] == 1,
          "「セーブデータの読み込み」 brings back the carried progress")
    page.send("Page.reload")
    page.wait_event("Page.loadEventFired")
    browser.wait_ready(page)
    check(state(page)["store"]["nightIndex"] == 1, "the imported save is kept over a reload")


def a_night_three_save_brings_its_threats(page, url):
    before = page.evaluate("window.yoake.exportSave()")
    refused = page.evaluate("window.yoake.importSave('not a save').then(() => '', (e) => e.message)")
    check(bool(refused), "a text that is not a save is refused")
    check(page.evaluate("window.yoake.exportSave()") == before, "a refused import leaves the save as it was")

    # The first start's save, moved on to the third night with the strange guy met.
    save = json.loads(before)
    record = json.loads(save["savedata"])
    record.update(nightIndex=2, metStrangeGuy=True)
    save["savedata"] = json.dumps(record)
    text = json.dumps(save)
    page.evaluate(f"window.yoake.importSave({json.dumps(text)}).then(() => true)")
    page.wait_event("Page.loadEventFired")
    browser.wait_ready(page)
    dump = state(page)
    check(dump["store"]["nightIndex"] == 2, "the imported save is the game's after the page restarts")
    browser.navigate(page, url + "?scene=Game&seed=3&quality=low")
    browser.wait_ready(page)
    dump = wait_for(page, "the third night", lambda d: d["scene"] == "Game", 20)
    threats = {t["name"]: t for t in dump.get("threats", [])}
    check(threats.get("strangeGuy", {}).get("active") is True, "the strange guy walks on the third night")
    check(threats.get("hanged", {}).get("startHating") is False, "the hanged figure waits for a later night")


def a_second_tab_waits_for_the_first(chromium, page, url):
    saved = page.evaluate("window.yoake.exportSave()")
    second = chromium.new_page()
    try:
        browser.navigate(second, url + "?quality=low")
        told = second.evaluate("""new Promise((resolve) => { const look = () =>
          document.getElementById("status").textContent.includes("別のタブ") ? resolve(true) : setTimeout(look, 100);
          look(); setTimeout(() => resolve(false), 20000); })""", timeout=30)
        check(told, "a second tab tells the player that the game is open in another tab")
        check(second.evaluate("Module.calledRun === true") is False, "the second tab does not start the game")
        # The first tab gone, the second starts on the saves it left.
        browser.navigate(page, "about:blank")
        browser.wait_ready(second)
        check(second.evaluate("window.yoake.exportSave()") == saved, "the second tab plays on the first one's save")
    finally:
        second.send("Page.close")
        second.close()


def autoplay_plays_in_the_page(page, url):
    browser.navigate(page, url + "?autoplay&seed=5&quality=low")
    browser.wait_ready(page)
    dump = wait_for(page, "the bot's night", lambda d: d["scene"] == "Game" and "player" in d, 60)
    if not check(dump["scene"] == "Game", f"the bot reaches the game scene (stuck in {dump['scene']})"):
        return
    start = dump["player"]["position"]
    time.sleep(15)
    dump = state(page)
    if dump["scene"] == "Game":
        moved = math.dist(start, dump["player"]["position"])
        check(moved > 1, f"the bot walks the school (moved {moved:.2f} m)")


def main():
    # A stopped test still closes its browser and server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    # kill -USR1 shows where a stuck run is.
    faulthandler.register(signal.SIGUSR1)
    dist = pathlib.Path(sys.argv[1])
    shots = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else dist.parent / "browser-test"
    shots.mkdir(parents=True, exist_ok=True)
    server = browser.PageServer(dist)
    chromium = browser.Browser()
    page = None
    steps = [("first start", lambda: first_start_reaches_the_first_night(page, server.url, shots)),
             ("installable", lambda: the_page_installs_as_an_app(page)),
             ("stick", lambda: the_stick_walks_the_player(page)),
             ("background", lambda: going_to_the_background_pauses_the_night(page, server.url)),
             ("portrait", lambda: portrait_pauses_behind_the_notice(page, shots)),
             ("reload", lambda: the_save_survives_a_reload(page)),
             ("save files", lambda: the_options_carry_the_save_out_and_back(page, server.url)),
             ("import", lambda: a_night_three_save_brings_its_threats(page, server.url)),
             ("second tab", lambda: a_second_tab_waits_for_the_first(chromium, page, server.url)),
             ("autoplay", lambda: autoplay_plays_in_the_page(page, server.url)),
             ("small phone", lambda: another_device_s_first_start(page, server.url, shots, "small phone")),
             ("tablet", lambda: another_device_s_first_start(page, server.url, shots, "tablet")),
             ("offline", lambda: a_new_version_takes_over_and_the_game_plays_offline(page, dist, shots))]
    try:
        page = chromium.open_page()
        browser.use_profile(page)
        for name, step in steps:
            print(f"== {name}", flush=True)
            started = time.monotonic()
            try:
                step()
            except Exception as error:  # one step's breakage is reported and the others still run
                check(False, f"{name}: {type(error).__name__}: {error}")
            try:
                browser.screenshot(page, shots / f"{name.replace(' ', '-')}.png")
            except Exception:
                pass
            print(f"   {time.monotonic() - started:.1f} s", flush=True)
        if failures:
            print("The page's console:\n  " + "\n  ".join(page.console[-30:]))
    finally:
        if page:
            page.close()
        chromium.close()
        server.close()
    print(f"{len(failures)} failed" if failures else "every browser check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
