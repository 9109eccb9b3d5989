"""Headless Chromium driven through chromedriver with plain W3C WebDriver calls, and the game's page
served from a folder, for the page's end-to-end test and the measurements.

    with Site(folder) as site, Browser(phone=(390, 844)) as browser:
        browser.open(site.url)
        browser.tap(100, 200)
"""

import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import site_server  # noqa: E402

CHROMIUM = os.environ.get("CHECKERS_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("CHECKERS_CHROMEDRIVER", "/usr/bin/chromedriver")


# Recorded in the page from its first line (Page.addScriptToEvaluateOnNewDocument) as
# window.checkersRecord: every animation frame's time and the gap before it (the page is frozen between
# two), the frames the game drew, the start and end of each of the computer's searches (from its log
# lines), and when the page saw each touch go down and come up. Setting window.checkersRecord.touchAtSearch
# to an object's name touches it just after the next search begins.
RECORDER = """
(function () {
    var r = window.checkersRecord = {gaps: [], drawn: [], thinking: [], taps: [], ups: []};
    var last = null, drawnBefore = 0;
    function tick(now) {
        requestAnimationFrame(tick);
        if (last !== null) r.gaps.push([last, now - last]);
        last = now;
        var drawn = 0;
        try {
            drawn = window.checkers.firstFrameMs ? window.Module._checkers_frames_drawn() : 0;
        } catch (e) { /* not started yet */ }
        if (drawn > drawnBefore) r.drawn.push(now);
        drawnBefore = drawn;
    }
    requestAnimationFrame(tick);
    // A touch on the middle of the drawn object of that name.
    function touch(name) {
        var line = window.checkers.layout().split('\\n').filter(function (l) {
            return l.split(' ')[2] === name;
        })[0];
        if (!line) return;
        var f = line.split(' ').map(Number);
        var x = f[3] + f[5] / 2, y = f[4] + f[6] / 2;
        var target = document.elementFromPoint(x, y);
        ['pointerdown', 'pointerup'].forEach(function (type) {
            target.dispatchEvent(new PointerEvent(type, {clientX: x, clientY: y, pointerId: 7, pointerType: 'touch',
                                                         isPrimary: true, bubbles: true, cancelable: true}));
        });
    }
    var log = console.log;
    console.log = function (line) {
        var text = String(line);
        if (text.indexOf('IA Moving') === 0) {
            r.thinking.push([performance.now(), null]);
            // A touch asked for at the start of the next search comes just after it began.
            var at = r.touchAtSearch;
            r.touchAtSearch = null;
            if (at) setTimeout(function () { touch(at); }, 0);
        }
        if (text.indexOf('Best move') === 0 && r.thinking.length)
            r.thinking[r.thinking.length - 1][1] = performance.now();
        return log.apply(console, arguments);
    };
    // When the page saw each touch, on the computer's clock (the script that touches keeps its own).
    window.addEventListener('pointerdown', function () {
        r.taps.push(performance.timeOrigin + performance.now());
    }, true);
    window.addEventListener('pointerup', function () {
        r.ups.push(performance.timeOrigin + performance.now());
    }, true);
})();
"""


class Failure(Exception):
    pass


def program_file(folder, name):
    """The site's name of a program file asked for as name (checkers.wasm): it carries its hash."""
    stem, ext = name.rsplit(".", 1)
    pattern = re.compile(r"^%s\.[0-9a-f]{12}\.%s$" % (re.escape(stem), ext))
    found = [n for n in os.listdir(folder) if pattern.match(n)]
    if len(found) != 1:
        raise Failure("not one %s in %s: %r" % (name, folder, found))
    return found[0]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Site:
    """A static server on 127.0.0.1 for a folder, as scripts/web.sh serves the site."""

    def __init__(self, folder):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), site_server.handler(folder, quiet=True))
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One chromedriver and one headless Chromium session with a fresh profile. `phone` is a CSS
    viewport (width, height) emulated as a touch phone; `language` the browser's language."""

    def __init__(self, phone=(390, 844), pixel_ratio=3, language="en-US", extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="checkers-chromium-")
        self.port = free_port()
        self.driver = subprocess.Popen([CHROMEDRIVER, "--port=%d" % self.port],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.port
        self.phone = phone
        self.pixel_ratio = pixel_ratio
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + self.profile, "--lang=" + language,
                "--autoplay-policy=user-gesture-required"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to run as root inside its sandbox
        args.extend(extra_args)
        options = {
            "binary": CHROMIUM,
            "args": args,
            "prefs": {"intl.accept_languages": language},
            "mobileEmulation": {"deviceMetrics": {"width": phone[0], "height": phone[1],
                                                  "pixelRatio": pixel_ratio, "touch": True}},
        }
        self.wait_for_driver()
        answer = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options,
            "goog:loggingPrefs": {"browser": "ALL"}}}})
        self.session = "/session/" + answer["sessionId"]

    def wait_for_driver(self):
        for _ in range(200):
            try:
                self.call("GET", "/status")
                return
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.05)
        raise Failure("chromedriver did not start")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            self.call("DELETE", self.session)
        except Exception:
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            raise Failure("%s %s: %s" % (method, path, error.read().decode(errors="replace")[:2000]))

    # --- the page ---------------------------------------------------------------------------------
    def open(self, url):
        self.call("POST", self.session + "/url", {"url": url})

    def run(self, script, *args):
        return self.call("POST", self.session + "/execute/sync", {"script": script, "args": list(args)})

    def console(self):
        """The browser console's entries since the last call: [(level, message)]."""
        entries = self.call("POST", self.session + "/se/log", {"type": "browser"}) or []
        return [(e.get("level"), e.get("message")) for e in entries]

    def cdp(self, command, params):
        return self.call("POST", self.session + "/goog/cdp/execute", {"cmd": command, "params": params})

    def turn(self, width, height):
        """The phone turned: a new viewport of width x height CSS pixels, touch still on."""
        angle = 90 if width > height else 0
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.pixel_ratio, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary" if angle else "portraitPrimary",
                                  "angle": angle}})

    def new_tab(self):
        """Opens a tab beside the current one and gives its handle; switch() goes to it."""
        return self.call("POST", self.session + "/window/new", {"type": "tab"})["handle"]

    def tab(self):
        return self.call("GET", self.session + "/window")

    def switch(self, handle):
        self.call("POST", self.session + "/window", {"handle": handle})

    def close_tab(self):
        """Closes the current tab; switch() to another one before driving the page again."""
        self.call("DELETE", self.session + "/window")

    def screenshot(self, path):
        import base64
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.call("GET", self.session + "/screenshot")))

    def tap(self, x, y, hold_ms=60):
        """One finger's touch at (x, y) in CSS pixels of the viewport, let go after hold_ms."""
        self.call("POST", self.session + "/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "duration": 0, "x": int(round(x)), "y": int(round(y)),
                         "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pause", "duration": hold_ms},
                        {"type": "pointerUp", "button": 0}]}]})
        self.call("DELETE", self.session + "/actions")

    def wait_for(self, what, check, seconds=15):
        deadline = time.time() + seconds
        while True:
            value = check()
            if value:
                return value
            if time.time() > deadline:
                raise Failure("timed out waiting for " + what)
            time.sleep(0.05)


class Layout:
    """The page's layout listing, window.checkers.layout(): a header "screen W H scene N", then one
    drawn object a line, "number parent name x y width height widgets... [text words]"."""

    def __init__(self, text):
        lines = text.splitlines()
        if not lines or not lines[0].startswith("screen "):
            raise Failure("no layout listing: %r" % text[:200])
        head = lines[0].split()
        self.width, self.height, self.scene = int(head[1]), int(head[2]), int(head[4])
        self.objects = []
        for line in lines[1:]:
            f = line.split(" ")
            words = ""
            if " text " in line:
                words = line.split(" text ", 1)[1]
            self.objects.append({"number": int(f[0]), "parent": int(f[1]), "name": f[2],
                                 "x": int(f[3]), "y": int(f[4]), "w": int(f[5]), "h": int(f[6]),
                                 "widgets": f[7:], "text": words})

    def find(self, name):
        for o in self.objects:
            if o["name"] == name:
                return o
        return None

    def text(self, name):
        """The words of the first drawn object of that name that shows a text, or None."""
        for o in self.objects:
            if o["name"] == name and "text" in o["widgets"]:
                return o["text"]
        return None

    def centre(self, name):
        o = self.find(name)
        if o is None:
            raise Failure("no object named %s is drawn" % name)
        return o["x"] + o["w"] / 2, o["y"] + o["h"] / 2

    def squares(self):
        """The board's 64 squares in reading order from the top-left, each with its drawn children."""
        kids = {}
        for o in self.objects:
            kids.setdefault(o["parent"], []).append(o)
        for parent, children in kids.items():
            if parent != -1 and len(children) == 64:
                return [(c, kids.get(c["number"], [])) for c in children]
        return None
