#!/usr/bin/env python3
"""End to end online: checkers-server serves the built site and its socket; the page is played in
headless Chromium from it. The site and its service worker under the game server (a join link loses
its code from the address bar, the socket is never the worker's, a page reloaded while the server is
down still plays the computer), then two pages play each other through the server: one creates a
room and copies its link, the other joins by the link (and once by typing the code), the server is
killed with SIGKILL in the middle of the match and started again, both pages come back by themselves
and play on, and the match is played to its end; no hop is lost or played twice.

Usage: online.py SERVER_PROGRAM SITE_FOLDER [WINDOW_PROGRAM]   (with the window's program, a page also
plays the window, in a virtual display)
"""

import gzip
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Failure, Layout, free_port, program_file  # noqa: E402
from e2e import layout, occupied, square_centre, tap_object, wait_layout  # noqa: E402

PHONE = (390, 844)
TABLET = (1024, 768)


def check(condition, what):
    if not condition:
        raise Failure(what)


class GameServer:
    """checkers-server on a free port of 127.0.0.1 over a database of its own; killed and started
    again on the same port and database, as a crashed server is restarted."""

    def __init__(self, program, site, folder):
        self.program, self.site = program, site
        self.port = free_port()
        self.db = os.path.join(folder, "server.db")
        self.log_path = os.path.join(folder, "server.log")
        self.url = "http://127.0.0.1:%d/" % self.port
        self.process = None

    def start(self):
        log = open(self.log_path, "a")
        self.process = subprocess.Popen([self.program, "--host", "127.0.0.1", "--port", str(self.port),
                                         "--db", self.db, "--site", self.site],
                                        stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        log.close()
        deadline = time.time() + 20
        while True:
            check(self.process.poll() is None, "the server stopped at start:\n" + self.log())
            try:
                with urllib.request.urlopen(self.url, timeout=2):
                    return
            except (urllib.error.URLError, ConnectionError):
                check(time.time() < deadline, "the server does not answer:\n" + self.log())
                time.sleep(0.05)

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(10)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()[-4000:]

    def hops(self):
        """Every stored hop of every room, as (room, game, n, from, to); the server must be stopped."""
        with sqlite3.connect(self.db) as db:
            return db.execute("SELECT room, game, n, from_square, to_square FROM hops ORDER BY room, game, n").fetchall()


def errors(browser, allowed=()):
    return [m for level, m in browser.console()
            if level == "SEVERE" and "favicon.ico" not in m and not any(a in m for a in allowed)]


CONSENTED = "# checkers preferences 1\nCONSENT 1\nCONSENTGIVEN 1\nFirstTime 1\n# end\n"


def seed(browser, server):
    """The server's origin with the consent given, so the menu comes at once."""
    browser.open(server.url + "manifest.webmanifest")
    browser.run("localStorage.clear(); localStorage.setItem('checkers-preferences', arguments[0]);", CONSENTED)


def fetch(url, gzip_ok=True):
    request = urllib.request.Request(url, headers={"Accept-Encoding": "gzip"} if gzip_ok else {})
    with urllib.request.urlopen(request) as answer:
        return answer.read(), answer.headers


def served(server):
    print("-- the game server serves the site: gzipped, hashed files kept for good, the page asked again")
    page, headers = fetch(server.url + "?join=ABCDEFGH")
    check(headers.get("Content-Encoding") == "gzip" and "no-cache" in headers.get("Cache-Control", ""),
          "the join link's page comes %r, %r" % (headers.get("Content-Encoding"), headers.get("Cache-Control")))
    html = gzip.decompress(page).decode()
    files = json.loads(re.search(r"window\.checkersFiles = (\{.*?\});", html).group(1))
    for name in ("checkers.js", "checkers.wasm", "checkers-search.js", "checkers-search.wasm"):
        check(files.get(name) == program_file(server.site, name), "the page asks for %r as %r" % (name, files.get(name)))
        _, headers = fetch(server.url + files[name])
        check("immutable" in headers.get("Cache-Control", ""), "%s may not be kept: %r" % (name, headers.get("Cache-Control")))
    worker, headers = fetch(server.url + "service-worker.js", gzip_ok=False)
    check("no-cache" in headers.get("Cache-Control", ""), "the service worker may be kept: %r" % headers.get("Cache-Control"))
    kept = json.loads(re.search(rb"var FILES = (\[.*?\]);", worker).group(1))
    check("ws" not in kept and not any(n.startswith("ws") or "?" in n for n in kept),
          "the service worker keeps %r" % kept)
    for name in kept:
        fetch(server.url + (name if name != "./" else ""), gzip_ok=False)  # every kept file is there


# A WebSocket opened from the page to the server it came from, as the game opens its own: what it
# heard is kept in window.checkersSocketHeard.
OPEN_SOCKET = """
var heard = window.checkersSocketHeard = [];
var ws = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws');
ws.onopen = function () { heard.push('open'); ws.send(arguments[0]); }.bind(null, arguments[0]);
ws.onmessage = function (e) { heard.push(e.data); };
ws.onclose = function (e) { heard.push('closed ' + e.code); };
"""


def worker_and_join_link(server):
    print("-- a join link: the page comes up, and its address loses the code, keeping the rest")
    with Browser(phone=PHONE) as browser:
        seed(browser, server)
        browser.open(server.url + "?join=abcd-efgh&clockrate=1#top")
        wait_layout(browser, "the menu from a join link", lambda l: l.scene == 0 and l.find("GoToGameScene"))
        address = browser.run("return location.search + location.hash")
        check(address == "?clockrate=1#top", "the address after the join link reads %r" % address)

        print("-- the service worker keeps the site, and the game's socket is never its to answer")
        browser.wait_for("the site kept for offline play", lambda: browser.run(
            "return !!navigator.serviceWorker.controller || (navigator.serviceWorker.ready.then(function () {"
            " window.checkersKept = true; }), !!window.checkersKept)"), 30)
        browser.open(server.url + "?join=ABCDEFGH")
        wait_layout(browser, "the menu under the service worker", lambda l: l.find("GoToGameScene"))
        check(browser.run("return !!navigator.serviceWorker.controller"), "no service worker runs the page")
        browser.run(OPEN_SOCKET, json.dumps({"type": "create", "side": "bottom", "rules": {
            "mandatoryCapture": True, "backwardCapture": False, "flyingKings": False}}))
        heard = browser.wait_for("the server's answer on the socket", lambda: browser.run(
            "var h = window.checkersSocketHeard; return h.length > 1 ? h : null"))
        seated = json.loads(heard[1])
        check(heard[0] == "open" and seated.get("type") == "seated" and re.fullmatch(r"[A-Z]{8}", seated.get("code", "")),
              "the socket heard %r" % heard)
        # A plain request for the socket's address goes to the server too, never the kept page.
        status = browser.run("return fetch('/ws').then(function (r) { return r.status + ' ' + r.headers.get('content-type'); },"
                             "                         function (e) { return 'failed ' + e; });")
        check(not str(status).endswith("text/html"), "the service worker answered /ws with the page: %r" % status)

        print("-- the server goes down; the page reloaded from a join link still plays the computer")
        server.kill()
        browser.open(server.url + "?join=ABCDEFGH")
        wait_layout(browser, "the join link's room asked for with the server down",
                            lambda l: l.find("CloseOnline") and l.text("_onlineStatus"))
        tap_object(browser, "CloseOnline")
        wait_layout(browser, "the menu with the server down", lambda l: l.find("GoToGameScene") and not l.find("CloseOnline"))
        tap_object(browser, "GoToGameScene")
        shown = wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))
        top_before = {s for s in occupied(shown) if s[0] <= 4}
        browser.tap(*square_centre(shown, 6, 1))
        browser.tap(*square_centre(shown, 5, 2))
        wait_layout(browser, "the computer's reply", lambda l: {s for s in occupied(l) if s[0] <= 4} != top_before)
        server.start()
        problems = errors(browser, allowed=("/ws",))
        check(not problems, "errors on the console: %r" % problems)


# --- the board as the page's screen copy names it: squares 1 to 32 in the game's numbering ---------

SQUARE_WORDS = re.compile(r"^(\d+), (empty|white man|white king|black man|black king)(, .*)?$")


def board(browser):
    """{square: "white man" | "black king" | ...} of the squares with a piece; None without a board."""
    items = browser.run("return Array.from(document.querySelectorAll('#screen-copy button'))"
                        ".map(function (b) { return b.textContent; })")
    found, squares = {}, 0
    for words in items:
        m = SQUARE_WORDS.match(words)
        if m:
            squares += 1
            if m.group(2) != "empty":
                found[int(m.group(1))] = m.group(2)
    return found if squares == 32 else None


def square_place(n):
    """Square n's (row, column) counted from 0 at the top-left of the bottom player's view."""
    row = (n - 1) // 4
    return row, 2 * ((n - 1) % 4) + (1 if row % 2 == 0 else 0)


def square_at(row, column):
    if not (0 <= row < 8 and 0 <= column < 8) or (row + column) % 2 == 0:
        return None
    return row * 4 + column // 2 + 1


START = {**{n: "black man" for n in range(1, 13)}, **{n: "white man" for n in range(21, 33)}}


def quiet_moves(position, colour):
    """The plain moves (no capture) of colour's pieces: with captures not forced, each is legal."""
    moves = []
    for n, piece in sorted(position.items()):
        if not piece.startswith(colour):
            continue
        row, column = square_place(n)
        ahead = [-1] if piece == "white man" else [1] if piece == "black man" else [-1, 1]
        for dr in ahead:
            for dc in (-1, 1):
                to = square_at(row + dr, column + dc)
                if to and to not in position:
                    moves.append((n, to))
    return moves


def play_on(position, hop):
    after = dict(position)
    piece = after.pop(hop[0])
    row, _ = square_place(hop[1])
    if (piece == "white man" and row == 0) or (piece == "black man" and row == 7):
        piece = piece.split()[0] + " king"
    after[hop[1]] = piece
    return after


def press_square(browser, n):
    """Presses square n (its words say what stands on it, and may say it is picked or a way to go)."""
    pressed = browser.run("var start = arguments[0] + ', ';"
                          "var b = Array.from(document.querySelectorAll('#screen-copy button'))"
                          ".filter(function (b) { return b.textContent.indexOf(start) === 0; })[0];"
                          "if (b) b.click(); return !!b;", n)
    check(pressed, "no square %d in the screen copy" % n)


def picked(browser, n):
    return browser.run("var start = arguments[0] + ', ';"
                       "return Array.from(document.querySelectorAll('#screen-copy button')).some(function (b) {"
                       "  return b.textContent.indexOf(start) === 0 && / selected$/.test(b.textContent); })", n)


def status(browser):
    return layout(browser).text("_onlineStatus") or ""


def same_board(pages, expected, what, seconds=20):
    for page in pages:
        page.wait_for(what, lambda page=page: board(page) == expected, seconds)


# --- two pages, one room ---------------------------------------------------------------------------

def open_online(browser):
    wait_layout(browser, "the menu", lambda l: l.scene == 0 and l.find("OpenOnline"))
    # Plain moves stay legal beside a capture: the match is played with the capture not forced.
    if "toggle-on" in layout(browser).find("_Togglemodekill")["widgets"]:
        tap_object(browser, "_Togglemodekill")
        wait_layout(browser, "the capture not forced", lambda l: "toggle-off" in l.find("_Togglemodekill")["widgets"])
    tap_object(browser, "OpenOnline")
    wait_layout(browser, "the online panel", lambda l: l.find("CreateRoom") and l.find("OpenJoin"))


def create_room(browser):
    """Page A makes a room, playing Bottom; gives its code and link as the page shows them."""
    open_online(browser)
    tap_object(browser, "OnlineSideBottom")
    tap_object(browser, "CreateRoom")
    shown = wait_layout(browser, "the room's code", lambda l: re.fullmatch(r"[A-Z]{8}", l.text("_roomCode") or ""))
    # The page shows the link on two lines (the room's part under the server's address).
    code, link = shown.text("_roomCode"), "".join((shown.text("_roomLink") or "").split())
    check(link and link.endswith("/?join=" + code), "the room's link reads %r" % link)
    check("Waiting for your friend" in (shown.text("_waitingLine") or ""), "no waiting line")
    return code, link


# A page without navigator.clipboard, as one served over plain http from another machine: the test
# keeps it aside as window.checkersClipboard, to read back what the older way copied.
NO_CLIPBOARD = "window.checkersClipboard = navigator.clipboard; delete Navigator.prototype.clipboard;"


def copied_link(browser, server):
    """The room's link by the copy control, read back from the browser's clipboard."""
    browser.cdp("Browser.grantPermissions", {"origin": server.url.rstrip("/"),
                                             "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    tap_object(browser, "CopyCode")
    return browser.wait_for("the link on the clipboard", lambda: browser.run(
        "var c = navigator.clipboard || window.checkersClipboard;"
        "return c.readText().then(function (t) { return t; }, function () { return ''; })"))


def join_by_typing(browser, code):
    open_online(browser)
    tap_object(browser, "OpenJoin")
    wait_layout(browser, "the letter pad", lambda l: l.find("JoinRoom") and l.find("CodeKeyA"))
    for letter in code:
        tap_object(browser, "CodeKey" + letter)
    wait_layout(browser, "the code typed", lambda l: l.text("_joinCode") == code)
    tap_object(browser, "JoinRoom")


def back_to_menu(browser):
    """Continue after the match, to the menu; a house card the match ends with is closed first."""
    def step():
        shown = layout(browser)
        if shown.scene == 0 and shown.find("OpenOnline"):
            return True
        if shown.find("houseInterstitialClose"):
            tap_object(browser, "houseInterstitialClose")
        elif shown.find("ReturnToMenuAfterGame"):
            tap_object(browser, "ReturnToMenuAfterGame")
        time.sleep(0.3)
        return False

    browser.wait_for("the menu after the match", step, 20)


def both_in_match(a, b):
    for page, who in ((a, "the room's maker"), (b, "the friend")):
        wait_layout(page, "the match on %s's page" % who, lambda l: l.scene == 1 and l.squares(), seconds=20)
        page.wait_for("the starting position on %s's page" % who, lambda page=page: board(page) == START, 20)


def play_hops(pages, colours, position, hops, played):
    """`hops` plain moves in turn from pages[0] (colours[0]) on, each seen on both pages before the next."""
    for i in range(hops):
        mover, colour = pages[i % 2], colours[i % 2]
        moves = quiet_moves(position, colour)
        check(moves, "%s has no plain move left" % colour)
        hop = moves[len(played) % len(moves)]
        press_square(mover, hop[0])
        mover.wait_for("the piece on %d picked up" % hop[0], lambda: picked(mover, hop[0]))
        press_square(mover, hop[1])
        position = play_on(position, hop)
        played.append(hop)
        same_board(pages, position, "hop %d-%d on both pages" % hop)
    return position


def friends_online(server):
    print("-- page A makes a room and copies its link; page B (a tablet) opens the link")
    with Browser(phone=PHONE) as a, Browser(phone=TABLET) as b:
        for page in (a, b):
            seed(page, server)
            page.open(server.url)
        code, link = create_room(a)
        check(copied_link(a, server) == link, "the clipboard does not hold the room's link")
        b.open(link)
        both_in_match(a, b)
        check(b.run("return location.search") == "", "the join link stays in the friend's address bar")
        pages, colours, played = (a, b), ("white", "black"), []
        position = play_hops(pages, colours, START, 6, played)

        print("-- the server is killed in the middle of the match; a hop is made at once; the server restarts")
        server.kill()
        moves = quiet_moves(position, "white")
        hop = moves[0]
        press_square(a, hop[0])
        a.wait_for("the piece on %d picked up" % hop[0], lambda: picked(a, hop[0]))
        press_square(a, hop[1])
        position = play_on(position, hop)
        played.append(hop)
        a.wait_for("page A's board with its hop", lambda: board(a) == position)
        for page in pages:
            page.wait_for("the line that the connection is lost", lambda page=page: "Reconnecting" in status(page), 20)
        time.sleep(1.0)
        server.start()
        same_board(pages, position, "page A's hop made while the server was down on both pages", 40)
        for page in pages:
            page.wait_for("the connection back", lambda page=page: "Reconnecting" not in status(page), 40)
        position = play_hops((b, a), ("black", "white"), position, 5, played)

        print("-- B offers a draw, A accepts: the match ends on both pages")
        same_board(pages, position, "the same board on both pages before the offer")
        tap_object(b, "OfferDraw")
        wait_layout(a, "the draw offer on A's page", lambda l: l.find("AcceptDraw"))
        tap_object(a, "AcceptDraw")
        for page in pages:
            wait_layout(page, "the end of the match", lambda l: l.find("AskRematch") and l.find("ReturnToMenuAfterGame"))

        print("-- a second room: B makes it on a page without the newer clipboard (as over plain http from")
        print("   another machine) and copies its code the older way; A types the code; A gives up")
        for page in pages:
            back_to_menu(page)
        b.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": NO_CLIPBOARD})
        b.open(server.url)
        check(b.run("return !navigator.clipboard && !!window.checkersClipboard"), "the newer clipboard is still there")
        code2, link2 = create_room(b)
        check(code2 != code, "the second room has the first one's code")
        check(copied_link(b, server) == link2, "the older way did not put the room's link on the clipboard")
        join_by_typing(a, code2)
        both_in_match(b, a)
        second = []
        play_hops((b, a), colours, START, 2, second)
        tap_object(a, "RequestResign")
        wait_layout(a, "the question before giving up", lambda l: l.find("ConfirmResign"))
        tap_object(a, "ConfirmResign")
        for page in pages:
            wait_layout(page, "the end of the second match", lambda l: l.find("ReturnToMenuAfterGame"))
        for page in pages:
            problems = errors(page, allowed=("/ws",))
            check(not problems, "errors on the console: %r" % problems)

    print("-- every hop is stored once, in order, and nothing else")
    server.stop()
    stored = server.hops()
    rooms = sorted({room for room, *_ in stored})
    check(len(rooms) == 2, "hops stored in %d rooms" % len(rooms))
    for room, hops in zip(rooms, (played, second)):
        kept = [(f, t) for r, game, n, f, t in stored if r == room]
        check(kept == hops, "room %d keeps %r, the pages played %r" % (room, kept, hops))


# --- a page against the window ---------------------------------------------------------------------

class Window:
    """The game's window in a display of its own (Xvfb), its drawn objects read from the layout file it
    writes at each frame (CHECKERS_DUMP_LAYOUT), clicked with real X events (xdotool)."""

    def __init__(self, program, folder, args):
        self.game = self.xvfb = None
        try:
            self.start(program, folder, args)
        except BaseException:
            self.close()
            raise

    def start(self, program, folder, args):
        self.layout_path = os.path.join(folder, "layout")
        # Xvfb picks a free display and writes its number down the pipe.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        check(display, "Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + display,
                        XDG_CONFIG_HOME=os.path.join(folder, "config"), XDG_STATE_HOME=os.path.join(folder, "state"),
                        CHECKERS_DUMP_LAYOUT=self.layout_path, SDL_AUDIODRIVER="dummy")
        os.makedirs(os.path.join(folder, "config", "checkers"))
        with open(os.path.join(folder, "config", "checkers", "preferences"), "w") as prefs:
            prefs.write(CONSENTED)
        self.err_path = os.path.join(folder, "game.err")
        with open(self.err_path, "w") as err:
            self.game = subprocess.Popen([program, "--size=540x960"] + args, env=self.env, stdout=subprocess.DEVNULL,
                                         stderr=err, stdin=subprocess.DEVNULL)
        self.wait_for("the window's first frame", lambda: os.path.exists(self.layout_path) and self.layout())
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.game.pid)],
                               env=self.env, capture_output=True, text=True, timeout=20).stdout.split()
        check(found, "no window of the game's")
        self.window = found[0]

    def close(self):
        for process in (self.game, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def layout(self):
        try:
            with open(self.layout_path) as f:
                return Layout(f.read())
        except (Failure, ValueError, IndexError, OSError):
            return None  # caught halfway through a write

    def wait_for(self, what, test, seconds=20):
        deadline = time.time() + seconds
        while True:
            if self.game is not None and self.game.poll() is not None:
                with open(self.err_path, errors="replace") as err:
                    raise Failure("the window closed: " + err.read()[-2000:])
            value = test()
            if value:
                return value
            check(time.time() < deadline, "timed out waiting for " + what)
            time.sleep(0.05)

    def wait_layout(self, what, test, seconds=20):
        return self.wait_for(what, lambda: (lambda l: l if l and test(l) else None)(self.layout()), seconds)

    def click(self, name):
        shown = self.layout()
        check(shown is not None, "no layout of the window")
        x, y = shown.centre(name)
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(int(x)), str(int(y)), "click", "1"],
                       env=self.env, check=True, timeout=10)

    def board(self):
        """The window's board as the page's board() gives it (men only: a short match crowns none)."""
        shown = self.layout()
        if shown is None:
            return None
        tiles = {o["number"]: o["name"] for o in shown.objects if o["name"].startswith("tile")}
        found = {}
        for o in shown.objects:
            if o["parent"] in tiles and o["name"] in ("pieceBottom", "pieceTop"):
                row, column = (int(v) - 1 for v in tiles[o["parent"]][4:].split("-"))
                found[square_at(row, column)] = "white man" if o["name"] == "pieceBottom" else "black man"
        return found if len(tiles) == 64 else None

    def click_square(self, n):
        row, column = square_place(n)
        self.click("tile%d-%d" % (row + 1, column + 1))


def page_against_window(server, program):
    print("-- a page makes a room; the window joins it at start (--server, --join) and plays it")
    folder = tempfile.mkdtemp(prefix="checkers-window-")
    window = None
    try:
        with Browser(phone=PHONE) as a:
            seed(a, server)
            a.open(server.url)
            code, _ = create_room(a)
            window = Window(program, folder, ["--server", "127.0.0.1:%d" % server.port, "--join", code])
            window.wait_layout("the match in the window", lambda l: l.scene == 1 and l.find("tile1-1"))
            window.wait_for("the starting position in the window", lambda: window.board() == START)
            wait_layout(a, "the match on the page", lambda l: l.scene == 1 and l.squares())
            a.wait_for("the starting position on the page", lambda: board(a) == START)
            # The window plays Top: its board is turned round, its own men at the bottom.
            shown = window.layout()
            check(shown.find("tile1-2")["y"] > shown.find("tile8-1")["y"], "the window's board is not turned for Top")
            position = START
            for i in range(4):
                colour = "white" if i % 2 == 0 else "black"
                hop = quiet_moves(position, colour)[i]
                if colour == "white":
                    press_square(a, hop[0])
                    a.wait_for("the piece on %d picked up" % hop[0], lambda: picked(a, hop[0]))
                    press_square(a, hop[1])
                else:
                    window.click_square(hop[0])
                    time.sleep(0.3)
                    window.click_square(hop[1])
                position = play_on(position, hop)
                a.wait_for("hop %d-%d on the page" % hop, lambda: board(a) == position)
                window.wait_for("hop %d-%d in the window" % hop, lambda: window.board() == position)
            print("-- the window gives the match up; the page hears it")
            window.click("RequestResign")
            window.wait_layout("the question before giving up", lambda l: l.find("ConfirmResign"))
            window.click("ConfirmResign")
            wait_layout(a, "the end of the match on the page", lambda l: l.find("ReturnToMenuAfterGame"))
            problems = errors(a, allowed=("/ws",))
            check(not problems, "errors on the console: %r" % problems)
    finally:
        if window:
            window.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-test/src/server/checkers-server")
    site = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build-web/site")
    window_program = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    check(os.access(program, os.X_OK), "no server program at " + program)
    check(os.path.exists(os.path.join(site, "index.html")), "no site in " + site)
    folder = tempfile.mkdtemp(prefix="checkers-online-")
    server = GameServer(program, site, folder)
    try:
        server.start()
        served(server)
        worker_and_join_link(server)
        friends_online(server)
        if window_program:
            server.start()
            page_against_window(server, window_program)
    except Failure:
        print("-- the server's log:\n" + server.log(), file=sys.stderr)
        raise
    finally:
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print("PASS: the page plays online through the game server")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
