"""Debian's Chromium, headless, driven over the DevTools protocol; and a server for the built page."""
import functools
import http.server
import json
import os
import pathlib
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

SIDEWAYS = {"type": "landscapePrimary", "angle": 90}
# Touch screens held sideways, in CSS pixels, with the safe area's insets: a phone's camera cut-out at the
# left and gesture bar below, and a tablet's home bar.
PROFILES = {
    # 2340x1080 device pixels at a pixel ratio of 3, a cut-out either side as an iPhone has.
    "phone": ({"width": 780, "height": 360, "deviceScaleFactor": 3, "mobile": True, "screenOrientation": SIDEWAYS},
              {"left": 44, "right": 44, "top": 0, "bottom": 21}),
    # 1600x720 at a pixel ratio of 2, a punch-hole camera at the left.
    "small phone": ({"width": 800, "height": 360, "deviceScaleFactor": 2, "mobile": True,
                     "screenOrientation": SIDEWAYS}, {"left": 32, "right": 0, "top": 0, "bottom": 16}),
    # 2048x1536 at a pixel ratio of 2.
    "tablet": ({"width": 1024, "height": 768, "deviceScaleFactor": 2, "mobile": True, "screenOrientation": SIDEWAYS},
               {"left": 0, "right": 0, "top": 0, "bottom": 20}),
}
PHONE = PROFILES["phone"][0]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class ClosingServer(http.server.ThreadingHTTPServer):
    """Keeps its open connections, so that closing it also cuts those the browser holds open for later."""

    def __init__(self, *args):
        super().__init__(*args)
        self.open_connections = set()

    def process_request(self, request, client_address):
        self.open_connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        self.open_connections.discard(request)
        super().shutdown_request(request)


class PageServer:
    """Serves a folder on 127.0.0.1 (a secure context, as IndexedDB persistence wants)."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.server = ClosingServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/"

    def close(self):
        """Stops serving: afterwards nothing reaches the folder, as with the network gone."""
        self.server.shutdown()
        for connection in list(self.server.open_connections):
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self.server.server_close()


class DevToolsError(RuntimeError):
    pass


class Page:
    """One tab: commands in order, events kept until asked for."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []

    def send(self, method, timeout=120, **params):
        """The command's result; it may take up to timeout seconds, events arriving meanwhile or not."""
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise DevToolsError(f"{method}: no answer within {timeout} s")
            self.ws.settimeout(remaining)
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                continue
            if message.get("id") == ident:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def _event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        self.events.append(message)

    def wait_event(self, method, timeout=60):
        deadline = time.monotonic() + timeout
        for i, message in enumerate(self.events):
            if message.get("method") == method:
                return self.events.pop(i)
        while time.monotonic() < deadline:
            self.ws.settimeout(max(0.1, deadline - time.monotonic()))
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                break
            if message.get("method") == method:
                self._event(message)
                self.events.remove(message)
                return message
            self._event(message)
        raise DevToolsError(f"no {method} within {timeout} s")

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression, a promise's once it settles."""
        result = self.send("Runtime.evaluate", timeout=timeout, expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise DevToolsError(details.get("exception", {}).get("description", details.get("text")))
        return result["result"].get("value")

    def close(self):
        self.ws.close()


class Browser:
    """Headless Chromium with WebGL 2 on SwiftShader and a fresh profile."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="yoake-chromium-")
        args = [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--disable-features=Translate,MediaRouter", "--mute-audio",
                "--autoplay-policy=user-gesture-required", f"--user-data-dir={self.profile}",
                "--remote-debugging-port=0", "about:blank"]
        # Chromium's sandbox cannot start as root.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = pathlib.Path(self.profile) / "DevToolsActivePort"
        deadline = time.monotonic() + 30
        while not (port_file.exists() and port_file.read_text().strip()):
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise DevToolsError("Chromium did not start")
            time.sleep(0.05)
        self.port = int(port_file.read_text().split()[0])

    def open_page(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as reply:
            targets = json.load(reply)
        target = next(t for t in targets if t["type"] == "page")
        page = Page(target["webSocketDebuggerUrl"])
        page.send("Runtime.enable")
        page.send("Page.enable")
        return page

    def new_page(self):
        """Another tab of the same profile, as a player opening the game twice."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        with urllib.request.urlopen(request) as reply:
            target = json.load(reply)
        page = Page(target["webSocketDebuggerUrl"])
        page.send("Runtime.enable")
        page.send("Page.enable")
        return page

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def use_profile(page, name="phone"):
    metrics, insets = PROFILES[name]
    page.send("Emulation.setDeviceMetricsOverride", **metrics)
    page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.send("Emulation.setSafeAreaInsetsOverride", insets=insets)


def turn_upright(page, upright):
    """Holds the profile's screen upright (portrait) or sideways again."""
    metrics = dict(PHONE)
    if upright:
        metrics.update(width=PHONE["height"], height=PHONE["width"],
                       screenOrientation={"type": "portraitPrimary", "angle": 0})
    page.send("Emulation.setDeviceMetricsOverride", **metrics)


def navigate(page, url):
    # A load the page did of itself before (a reload of its own) is not this one's.
    page.events = [event for event in page.events if event.get("method") != "Page.loadEventFired"]
    page.send("Page.navigate", url=url)
    page.wait_event("Page.loadEventFired")


def wait_ready(page, timeout=90):
    page.evaluate("window.yoake.ready.then(() => true)", timeout=timeout)


def screenshot(page, path):
    import base64
    data = page.send("Page.captureScreenshot", format="png")["data"]
    pathlib.Path(path).write_bytes(base64.b64decode(data))
