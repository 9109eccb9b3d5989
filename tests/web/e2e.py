#!/usr/bin/env python3
"""End to end: the game's page in headless Chromium on a touch phone, played with real touches
through chromedriver, as a new player would; a purchase kept over a reload, and a second tab that
waits while the first plays; then the page in Spanish, with storage that refuses writes and holds a
damaged value, and with a WebAssembly that does not load.

Usage: e2e.py SITE_FOLDER
"""

import gzip
import json
import os
import re
import shutil
import struct
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import RECORDER, Browser, Failure, Layout, Site, program_file  # noqa: E402

PHONE = (390, 844)


def check(condition, what):
    if not condition:
        raise Failure(what)


def layout(browser):
    return Layout(browser.run("return window.checkers.layout()"))


def wait_layout(browser, what, test, seconds=15):
    """Waits until test(layout) holds; gives that layout."""
    found = []

    def ready():
        if not browser.run("return !!(window.checkers && window.checkers.layout && window.checkers.firstFrameMs)"):
            return False
        shown = layout(browser)
        if test(shown):
            found.append(shown)
            return True
        return False

    browser.wait_for(what, ready, seconds)
    return found[0]


def tap_object(browser, name):
    browser.tap(*layout(browser).centre(name))


def occupied(shown):
    """The squares with a piece on them, as (row, column), counted from the top-left."""
    squares = shown.squares()
    check(squares is not None, "no board is drawn")
    return {(i // 8 + 1, i % 8 + 1) for i, (_, kids) in enumerate(squares) if kids}


def square_centre(shown, row, column):
    square, _ = shown.squares()[(row - 1) * 8 + column - 1]
    return square["x"] + square["w"] / 2, square["y"] + square["h"] / 2


def errors(entries):
    return [message for level, message in entries if level == "SEVERE"]


def new_player(site):
    print("-- a new player on a phone: the consent panel takes the first touch")
    with Browser(phone=PHONE) as browser:
        browser.open(site.url)
        shown = wait_layout(browser, "the consent panel over the menu",
                            lambda l: l.find("_consentPanel") and l.find("GoToGameScene"))
        check((shown.width, shown.height) == PHONE, "the page is %dx%d, not the phone's %dx%d" %
              (shown.width, shown.height, *PHONE))
        tap_object(browser, "GoToGameScene")

        print("-- agree; a touch on a switch flips it once (no touch counts twice); then play")
        # Touches are taken in order: once the answer has closed the panel, the touch before it has
        # been taken too, and it must have reached neither the play control nor the panel's answers.
        tap_object(browser, "_yesiagree")
        shown = wait_layout(browser, "the consent panel to close", lambda l: not l.find("_consentPanel"))
        check(shown.scene == 0, "a touch on the consent panel reached the play control")
        check("\nCONSENTGIVEN 1\n" in (stored(browser) or ""),
              "the consent panel went away without an answer")
        for state in ("toggle-off", "toggle-on"):
            tap_object(browser, "_Togglemodekill")
            wait_layout(browser, "one touch to leave the capture switch %s" % state,
                        lambda l, state=state: state in l.find("_Togglemodekill")["widgets"])
        tap_object(browser, "GoToGameScene")
        shown = wait_layout(browser, "the match with its pieces",
                            lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))

        # What the menu did not show is made while the page is idle: every picture, and the sound's
        # clips once the first touch opened the sound.
        stats = browser.wait_for("the pictures and clips made ahead", lambda: (lambda s: s if (
            s["pictures_to_draw"] == 0 and s["clips_made"] == 9) else None)(browser.run(
                "return window.checkers.stats()")), 20)
        check(stats["frames_drawn"] > 0, "no frame drawn")

        print("-- a move by two touches: Bottom's man from row 6, column 1 to row 5, column 2")
        before = occupied(shown)
        check((5, 2) not in before, "row 5, column 2 is taken at the start")
        browser.tap(*square_centre(shown, 6, 1))
        browser.tap(*square_centre(shown, 5, 2))
        shown = wait_layout(browser, "the man on its new square",
                            lambda l: (5, 2) in occupied(l) and (6, 1) not in occupied(l))
        top_before = {s for s in occupied(shown) if s[0] <= 4}

        print("-- the computer's reply")
        shown = wait_layout(browser, "Top's move", lambda l: {s for s in occupied(l) if s[0] <= 4} != top_before,
                            seconds=10)
        position = occupied(shown)
        check(len(position) == 24, "a piece went missing: %d on the board" % len(position))

        print("-- the phone turned to landscape keeps the position")
        browser.turn(PHONE[1], PHONE[0])
        shown = wait_layout(browser, "the landscape layout", lambda l: l.width > l.height and l.squares())
        check(occupied(shown) == position, "the position changed when the phone turned")
        board = [s for s, _ in shown.squares()]
        check(all(s["x"] + s["w"] <= shown.width and s["y"] + s["h"] <= shown.height for s in board),
              "the board does not fit the landscape screen")
        browser.turn(*PHONE)
        wait_layout(browser, "portrait again", lambda l: l.height > l.width and l.squares())

        print("-- the browser's back asks before it leaves the match; 2 coins for a rewarded video")
        browser.call("POST", browser.session + "/back", {})
        wait_layout(browser, "the question before leaving", lambda l: l.find("_leaveYes"))
        tap_object(browser, "_leaveYes")
        wait_layout(browser, "the menu", lambda l: l.scene == 0 and l.find("_board2Toggle"))
        tap_object(browser, "_board2Toggle")
        wait_layout(browser, "the shop", lambda l: l.find("UnlockItem"))
        tap_object(browser, "UnlockItem")
        wait_layout(browser, "the offer of a video", lambda l: l.find("_yesCoin"))
        tap_object(browser, "_yesCoin")
        wait_layout(browser, "the video", lambda l: l.find("houseVideoClose"))
        wait_layout(browser, "the reward", lambda l: l.text("_coinsText") == "2", seconds=12)
        tap_object(browser, "houseVideoClose")
        wait_layout(browser, "the video to close", lambda l: not l.find("houseVideo"))

        print("-- a reload keeps the consent and the coins")
        browser.open(site.url)
        shown = wait_layout(browser, "the menu after the reload", lambda l: l.find("GoToGameScene"))
        check(not shown.find("_consentPanel"), "the consent panel came back after a reload")
        check(shown.text("_coinsText") == "2", "the coins after a reload read %r" % shown.text("_coinsText"))
        check(not shown.find("_storageNotice"), "the menu says progress cannot be saved")
        check(not errors(browser.console()), "errors on the console")

        print("-- the match left for the menu is still there after the reload, where it was")
        check(shown.find("ResumeMatch"), "no control to continue the match after the reload")
        tap_object(browser, "ResumeMatch")
        shown = wait_layout(browser, "the match continued", lambda l: l.scene == 1 and l.squares() and occupied(l))
        check(occupied(shown) == position, "the continued match shows another position")


def message(browser):
    return browser.run("var m = document.getElementById('message');"
                       "return m && getComputedStyle(m).display !== 'none' ? m.textContent : ''")


def stored(browser):
    return browser.run("return localStorage.getItem('checkers-preferences')")


def purchase_and_two_tabs(site):
    print("-- a player of the earlier page (one stored key a value) buys a theme; a reload keeps it all")
    with Browser(phone=PHONE) as browser:
        browser.open(site.url + "manifest.webmanifest")  # the page's origin, before the game runs
        browser.run("localStorage.clear();"
                    "[['COINS', '25'], ['CONSENT', '1'], ['CONSENTGIVEN', '1'], ['BOARD2', '1']]"
                    ".forEach(function (e) { localStorage.setItem(e[0], e[1]); });")
        browser.open(site.url)
        shown = wait_layout(browser, "the menu with the coins kept before",
                            lambda l: l.find("_lockBoard3") and l.text("_coinsText") == "25")
        check(not shown.find("_consentPanel") and not shown.find("_lockBoard2"),
              "the consent or the bought theme of before was lost")
        tap_object(browser, "_lockBoard3")
        wait_layout(browser, "the shop", lambda l: l.find("UnlockItem"))
        tap_object(browser, "UnlockItem")
        wait_layout(browser, "the purchase", lambda l: not l.find("_lockBoard3") and l.text("_coinsText") == "5")
        browser.open(site.url)
        shown = wait_layout(browser, "the menu after the reload", lambda l: l.find("GoToGameScene"))
        check(shown.text("_coinsText") == "5", "the coins after a reload read %r" % shown.text("_coinsText"))
        check(not shown.find("_lockBoard3") and not shown.find("_lockBoard2"), "a bought theme is locked again")

        print("-- a second tab says the game is open in the first and writes nothing")
        first = browser.tab()
        before = stored(browser)
        second = browser.new_tab()
        browser.switch(second)
        browser.open(site.url)
        words = browser.wait_for("the second tab's message", lambda: message(browser))
        check("already open in another tab" in words, "the second tab says %r" % words)
        check(not browser.run("return window.checkers && window.checkers.firstFrameMs"),
              "the second tab started a game")
        check(stored(browser) == before, "the second tab changed what is stored")

        print("-- the first tab plays on (a rule switched); once it closes, the second starts with it all")
        browser.switch(first)
        check(layout(browser).text("_coinsText") == "5", "the first tab's coins changed")
        tap_object(browser, "_Togglemodekill")
        wait_layout(browser, "the switch off", lambda l: "toggle-off" in l.find("_Togglemodekill")["widgets"])
        browser.close_tab()
        browser.switch(second)
        shown = wait_layout(browser, "the game in the second tab", lambda l: l.find("GoToGameScene"))
        check(not message(browser), "the message stays over the game")
        check(shown.text("_coinsText") == "5", "the second tab's coins read %r" % shown.text("_coinsText"))
        check("toggle-off" in shown.find("_Togglemodekill")["widgets"], "the first tab's last change is lost")
        check(not shown.find("_lockBoard3"), "the bought theme is locked in the second tab")
        # The manifest opened to reach the origin has the browser ask for a /favicon.ico the site lacks.
        console = [m for m in errors(browser.console()) if "favicon.ico" not in m]
        check(not console, "errors on the console: %r" % console)


def seed(browser, site, value, before_page=""):
    """The page's origin with only `value` stored as the game's preferences."""
    if before_page:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": before_page})
    browser.open(site.url + "manifest.webmanifest")
    browser.run("localStorage.clear(); localStorage.setItem('checkers-preferences', arguments[0]);", value)


NO_LOCKS = "delete Navigator.prototype.locks;"


def tabs_without_locks(site):
    print("-- a browser without Web Locks: both tabs play, and one's save keeps what the other bought")
    with Browser(phone=PHONE) as browser:
        seed(browser, site, "# checkers preferences 1\nCOINS 25\nCONSENT 1\nCONSENTGIVEN 1\n# end\n", NO_LOCKS)
        browser.open(site.url)
        wait_layout(browser, "the first tab's menu", lambda l: l.text("_coinsText") == "25")
        first = browser.tab()
        second = browser.new_tab()
        browser.switch(second)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": NO_LOCKS})
        browser.open(site.url)
        wait_layout(browser, "the second tab's menu", lambda l: l.text("_coinsText") == "25")
        browser.switch(first)
        tap_object(browser, "_lockBoard3")
        wait_layout(browser, "the shop", lambda l: l.find("UnlockItem"))
        tap_object(browser, "UnlockItem")
        wait_layout(browser, "the purchase", lambda l: not l.find("_lockBoard3"))
        browser.switch(second)
        tap_object(browser, "_Togglemodekill")
        wait_layout(browser, "the switch off", lambda l: "toggle-off" in l.find("_Togglemodekill")["widgets"])
        browser.open(site.url)
        shown = wait_layout(browser, "the menu after the reload", lambda l: l.find("GoToGameScene"))
        check(shown.text("_coinsText") == "5", "the coins after both saves read %r" % shown.text("_coinsText"))
        check(not shown.find("_lockBoard3"), "the theme bought in the other tab is locked")
        check("toggle-off" in shown.find("_Togglemodekill")["widgets"], "this tab's own change is lost")


def damaged_store(site):
    print("-- a stored value cut short: its entries kept, the value copied aside whole before it is replaced")
    cut = "# checkers preferences 1\nBOARD2 1\nCOINS 7\nCONSENT 1\nCONSENTGIVEN 1\nFirstT"
    with Browser(phone=PHONE) as browser:
        seed(browser, site, cut)
        browser.open(site.url)
        shown = wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"))
        check(shown.text("_coinsText") == "7" and not shown.find("_lockBoard2"),
              "the damaged value's entries were not kept")
        tap_object(browser, "_Togglemodekill")
        wait_layout(browser, "the switch off", lambda l: "toggle-off" in l.find("_Togglemodekill")["widgets"])
        check(browser.run("return localStorage.getItem('checkers-preferences.corrupt')") == cut,
              "the damaged value is not kept whole under a key of its own")
        check("COINS 7" in stored(browser) and "MUSTKILL 0" in stored(browser), "the clean value is not stored")
        damaged = [m for m in errors(browser.console()) if "damaged" in m]
        check(len(damaged) == 1, "the damage is not reported once: %r" % damaged)


def spanish(site):
    print("-- a browser set to Spanish shows the Spanish menu")
    with Browser(phone=PHONE, language="es-ES") as browser:
        browser.open(site.url)
        shown = wait_layout(browser, "the menu", lambda l: l.find("_play"))
        texts = {name: shown.text(name) for name in ("_play", "_rules", "_yesiagree")}
        check(texts == {"_play": "JUGAR", "_rules": "REGLAS", "_yesiagree": "Sí, estoy de acuerdo"},
              "the menu's texts in Spanish: %r" % texts)
        lang = browser.run("return document.documentElement.lang")
        check(lang == "es", "the page's language is %r" % lang)
        check(not errors(browser.console()), "errors on the console")


def bad_storage(site):
    print("-- storage that refuses writes and holds a damaged value: playable, one warning")
    with Browser(phone=PHONE) as browser:
        browser.open(site.url + "manifest.webmanifest")  # the page's origin, before the game runs
        browser.run("localStorage.clear(); localStorage.setItem('COINS', '12 coins');")
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            Storage.prototype.setItem = function () {
                throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
            };"""})
        browser.open(site.url)
        shown = wait_layout(browser, "the menu", lambda l: l.find("_consentPanel"))
        check(shown.text("_coinsText") == "0", "a damaged coin count reads %r, not 0" % shown.text("_coinsText"))
        check(shown.find("_storageNotice"), "the menu does not say that progress cannot be saved")
        tap_object(browser, "_yesiagree")
        wait_layout(browser, "the consent panel to close", lambda l: not l.find("_consentPanel"))
        tap_object(browser, "GoToGameScene")
        wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares())
        console = browser.console()
        warnings = [m for level, m in console if level == "WARNING" and "Preferences" in m]
        check(len(warnings) == 1, "not one warning about the preferences: %r" % console)
        damaged = [m for level, m in console if level == "SEVERE" and "COINS" in m]
        check(len(damaged) == 1, "the damaged value is not reported once: %r" % console)



def top_moved(shown, before):
    return {s for s in occupied(shown) if s[0] <= 4} != before


def searching(browser):
    """Whether the computer's search under way has not answered yet."""
    return browser.run("var t = window.checkersRecord.thinking;"
                       "return t.length > 0 && t[t.length - 1][1] === null")


def master_in_worker(site):
    print("-- Master thinks on a phone 6 times slower, off the page's thread")
    with Browser(phone=PHONE) as browser:
        browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 6})
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
        seed(browser, site, "# checkers preferences 1\nCONSENT 1\nCONSENTGIVEN 1\nFirstTime 1\nMUSTKILL 1\n"
             "PLAYERTOP 4\n# end\n")
        browser.open(site.url)
        wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"), seconds=30)
        first = browser.run("return window.checkers.firstFrameMs")
        tap_object(browser, "GoToGameScene")
        shown = wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l),
                            seconds=30)
        print("-- undo just after Master began to think takes the move back, and no reply comes")
        before = occupied(shown)
        browser.run("window.checkersRecord.touchAtSearch = 'UndoMove'")
        browser.tap(*square_centre(shown, 6, 1))
        browser.tap(*square_centre(shown, 5, 2))
        browser.wait_for("the search", lambda: browser.run("return window.checkersRecord.thinking.length"), 30)
        shown = wait_layout(browser, "the move taken back", lambda l: occupied(l) == before, seconds=30)

        print("-- the back control touched while Master thinks is answered before the search ends")
        top_before = {s for s in occupied(shown) if s[0] <= 4}
        browser.run("window.checkersRecord.touchAtSearch = 'RequestToGoBack'")
        browser.tap(*square_centre(shown, 6, 1))
        browser.tap(*square_centre(shown, 5, 2))
        wait_layout(browser, "the question before leaving", lambda l: l.find("_leaveYes"), seconds=30)
        record = browser.run("return window.checkersRecord")
        start, end = record["thinking"][-1]
        seen = record["ups"][-1] - browser.run("return performance.timeOrigin")
        # A page that searched on its own thread would see the touch only once the search had ended.
        check(len(record["thinking"]) == 2 and (end is None or seen < end),
              "the back control was answered only when Master's search had ended")
        # The search given up on never answers, not even once the next one is under way.
        check(record["thinking"][0][1] is None, "the search given up on still answered: %r" % record["thinking"])
        tap_object(browser, "_leaveNo")
        wait_layout(browser, "Master's reply", lambda l: top_moved(l, top_before), seconds=60)
        record = browser.run("return window.checkersRecord")
        spans = [(a, b) for a, b in record["thinking"] if b is not None]
        gaps = [g for at, g in record["gaps"] if any(a <= at + g and at <= b for a, b in spans)]
        print("   (at 6x: first frame %.0f ms; longest frame gap while Master thought %.0f ms)" %
              (first, max(gaps) if gaps else 0))
        console = [m for m in errors(browser.console()) if "favicon.ico" not in m]
        check(not console, "errors on the console: %r" % console)


def no_workers(site):
    print("-- a browser where no worker can start: said once, and the computer thinks inline")
    with Browser(phone=PHONE) as browser:
        seed(browser, site, "# checkers preferences 1\nCONSENT 1\nCONSENTGIVEN 1\nFirstTime 1\nPLAYERTOP 2\n# end\n",
             "window.Worker = function () { throw new Error('workers are off'); };")
        browser.open(site.url)
        wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"))
        tap_object(browser, "GoToGameScene")
        shown = wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))
        top_before = {s for s in occupied(shown) if s[0] <= 4}
        browser.tap(*square_centre(shown, 6, 1))
        browser.tap(*square_centre(shown, 5, 2))
        wait_layout(browser, "the computer's reply", lambda l: top_moved(l, top_before), seconds=10)
        said = [m for level, m in browser.console() if "search worker" in m]
        check(len(said) == 1, "not said once that the computer thinks inline: %r" % said)



def png_size(data):
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    return struct.unpack(">II", data[16:24])


def fetch(url, gzip_ok=True):
    request = urllib.request.Request(url, headers={"Accept-Encoding": "gzip"} if gzip_ok else {})
    with urllib.request.urlopen(request) as answer:
        return answer.read(), answer.headers


def served_and_installable(site):
    print("-- served as a static host serves it: gzipped, hashed files kept for good, the page asked again")
    page, headers = fetch(site.url)
    check(headers.get("Content-Encoding") == "gzip" and headers.get("Cache-Control") == "no-cache",
          "the page comes %r, %r" % (headers.get("Content-Encoding"), headers.get("Cache-Control")))
    html = gzip.decompress(page).decode()
    files = json.loads(re.search(r"window\.checkersFiles = (\{.*?\});", html).group(1))
    wasm, headers = fetch(site.url + files["checkers.wasm"])
    check(headers.get("Content-Encoding") == "gzip" and "immutable" in headers.get("Cache-Control", ""),
          "the program comes %r, %r" % (headers.get("Content-Encoding"), headers.get("Cache-Control")))
    plain, headers = fetch(site.url + files["checkers.wasm"], gzip_ok=False)
    check(plain[:4] == b"\0asm" and gzip.decompress(wasm) == plain, "the program differs gzipped and plain")
    _, headers = fetch(site.url + "service-worker.js")
    check(headers.get("Cache-Control") == "no-cache", "the service worker may be kept: %r" % headers.get("Cache-Control"))

    print("-- the manifest: PNG icons of 192 and 512 pixels, a maskable one, an id and a screenshot")
    manifest = json.loads(fetch(site.url + "manifest.webmanifest", gzip_ok=False)[0])
    check(manifest.get("id") and manifest.get("screenshots"), "no id or screenshot in the manifest")
    icons = {}
    for entry in manifest["icons"] + manifest["screenshots"]:
        data = fetch(site.url + entry["src"], gzip_ok=False)[0]
        if entry.get("type") == "image/png":
            check("%dx%d" % png_size(data) == entry["sizes"], "%s is not %s" % (entry["src"], entry["sizes"]))
            icons.setdefault(entry.get("purpose", "any"), []).append(entry["sizes"])
    check({"192x192", "512x512"} <= set(icons.get("any", [])) and icons.get("maskable"),
          "the manifest's PNG icons: %r" % icons)
    touch_icon = re.search(r'rel="apple-touch-icon" href="([^"]+)"', html).group(1)
    check(png_size(fetch(site.url + touch_icon, gzip_ok=False)[0]) == (180, 180), "no 180 px apple-touch-icon")


def offline(site):
    print("-- after one visit the page plays offline")
    with Browser(phone=PHONE) as browser:
        seed(browser, site, "# checkers preferences 1\nCONSENT 1\nCONSENTGIVEN 1\nFirstTime 1\n# end\n")
        browser.open(site.url)
        wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"))
        browser.wait_for("the site kept for offline play", lambda: browser.run(
            "return !!navigator.serviceWorker.controller || (navigator.serviceWorker.ready.then(function () {"
            " window.checkersKept = true; }), !!window.checkersKept)"), 30)
        browser.cdp("Network.enable", {})
        browser.cdp("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                         "uploadThroughput": -1})
        browser.open(site.url)
        wait_layout(browser, "the menu offline", lambda l: l.find("GoToGameScene"))
        tap_object(browser, "GoToGameScene")
        shown = wait_layout(browser, "the match offline", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))
        top_before = {s for s in occupied(shown) if s[0] <= 4}
        browser.tap(*square_centre(shown, 6, 1))
        browser.tap(*square_centre(shown, 5, 2))
        wait_layout(browser, "the computer's reply offline", lambda l: top_moved(l, top_before), seconds=15)
        said = [m for level, m in browser.console() if "search worker" in m]
        check(not said, "the search worker did not run offline: %r" % said)



def keyboard(site):
    print("-- keyboard play: the arrows walk the focus to a man and to its square, Enter moves it, and the reply")
    keys = {"left": "\ue012", "up": "\ue013", "right": "\ue014", "down": "\ue015", "enter": "\ue007"}
    with Browser(phone=PHONE) as browser:
        seed(browser, site, "# checkers preferences 1\nCONSENT 1\nCONSENTGIVEN 1\nFirstTime 1\n# end\n")
        browser.open(site.url)
        wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"))
        tap_object(browser, "GoToGameScene")
        shown = wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))
        top_before = {s for s in occupied(shown) if s[0] <= 4}
        names = {(i // 8 + 1, i % 8 + 1): square["name"] for i, (square, _) in enumerate(shown.squares())}
        where = {name: at for at, name in names.items()}

        def press(key):
            browser.call("POST", browser.session + "/actions", {"actions": [{
                "type": "key", "id": "keyboard", "actions": [{"type": "keyDown", "value": keys[key]},
                                                             {"type": "keyUp", "value": keys[key]}]}]})
            browser.call("DELETE", browser.session + "/actions")

        def focused():
            return browser.run("return window.checkers.focused()")

        def step(key):
            # A key is taken at the page's next frame, so the focus is read once it has moved.
            before = focused()
            press(key)
            return browser.wait_for("the focus to move on " + key,
                                    lambda: (lambda now: now if now and now != before else None)(focused()))

        def walk_to(row, column):
            on = step("right")  # the first arrow shows the focus
            for _ in range(40):
                at = where.get(on)
                if at == (row, column):
                    return
                if at is None:
                    on = step("up")  # a control under the board: back onto it
                elif at[0] != row:
                    on = step("down" if at[0] < row else "up")
                else:
                    on = step("right" if at[1] < column else "left")
            check(False, "the focus did not reach row %d, column %d (it is on %s)" % (row, column, focused()))

        walk_to(6, 1)
        press("enter")
        walk_to(5, 2)
        press("enter")
        wait_layout(browser, "the man moved by the keyboard", lambda l: (5, 2) in occupied(l) and (6, 1) not in occupied(l))
        wait_layout(browser, "the computer's reply", lambda l: top_moved(l, top_before), seconds=10)
        browser.tap(*square_centre(shown, 6, 3))
        browser.wait_for("the focus to hide after a touch", lambda: focused() == "")

        print("-- the live region says each move for a screen reader")
        said = browser.wait_for("the reply said", lambda: (lambda s: s if len(s) >= 2 else None)(
            browser.run("return window.checkers.said || []")))
        check(said[0] == "White 21-17", "the person's move was said as %r" % said[0])
        check(said[1].startswith("Black ") and "-" in said[1], "the reply was said as %r" % said[1])
        region = browser.run("var r = document.getElementById('said');"
                             "return [r.getAttribute('aria-live'), r.textContent]")
        check(region == ["polite", said[-1]], "the live region reads %r" % region)


def copied(browser):
    """The screen's copy in the document, each item as (tag, words, focused)."""
    return browser.run("return Array.from(document.querySelectorAll('#screen-copy > *')).map(function (e) {"
                       "  return [e.tagName, e.textContent, e.hasAttribute('aria-current')]; })")


def press_copied(browser, words):
    """Presses the copy's button with those words, as a screen reader does."""
    browser.run("var words = arguments[0];"
                "Array.from(document.querySelectorAll('#screen-copy button'))"
                ".filter(function (b) { return b.textContent === words; })[0].click()", words)


def colour_at(browser, x, y):
    """The canvas's colour at (x, y) in CSS pixels."""
    return browser.run("var c = document.getElementById('game'), r = c.width / window.innerWidth;"
                       "var d = c.getContext('2d').getImageData(Math.round(arguments[0] * r),"
                       "                                        Math.round(arguments[1] * r), 1, 1).data;"
                       "return [d[0], d[1], d[2]];", x, y)


def screen_reader(site):
    print("-- a screen reader: the copy of the screen starts a match, and its squares say what stands on them")
    with Browser(phone=PHONE) as browser:
        seed(browser, site, "# checkers preferences 1\nCONSENT 1\nCONSENTGIVEN 1\nFirstTime 1\n# end\n")
        browser.open(site.url)
        wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"))
        browser.wait_for("the play control in the copy", lambda: ["BUTTON", "PLAY", False] in copied(browser))
        press_copied(browser, "PLAY")
        shown = wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))
        squares = browser.wait_for("the board in the copy", lambda: [
            w for tag, w, _ in copied(browser) if tag == "BUTTON" and (w[0].isdigit() or w == "light square")])
        check(len(squares) == 64, "the copy has %d squares, not 64" % len(squares))
        words = [w for _, w, _ in copied(browser)]
        for expected in ("22, white man", "11, black man", "18, empty", "Back"):
            check(expected in words, "the copy lacks %r: %r" % (expected, words))
        check(words.index("Back") < words.index("1, black man") < words.index("32, white man"),
              "the copy does not read from the top: %r" % words)

        print("-- pressed there, 22 and then 18 play the move (said), with the keyboard's ring on what was pressed")
        press_copied(browser, "22, white man")
        browser.wait_for("22 selected", lambda: ["BUTTON", "22, white man, selected", True] in copied(browser))
        square, _ = shown.squares()[5 * 8 + 2]
        colour = colour_at(browser, square["x"] + square["w"] / 2, square["y"])
        check(colour == [20, 110, 255], "no focus ring round the square pressed: %r" % colour)
        press_copied(browser, "18, empty, move here")
        wait_layout(browser, "the man on 18", lambda l: (5, 4) in occupied(l) and (6, 3) not in occupied(l))

        said = browser.wait_for("the move said", lambda: browser.run("return window.checkers.said || []"))
        check(said[0] == "White 22-18", "the move pressed on the copy was said as %r" % said[0])
        console = [m for m in errors(browser.console()) if "favicon.ico" not in m]
        check(not console, "errors on the console: %r" % console)

    print("-- in Spanish, the copy's squares and the move said are Spanish")
    with Browser(phone=PHONE, language="es-ES") as browser:
        seed(browser, site, "# checkers preferences 1\nCONSENT 1\nCONSENTGIVEN 1\nFirstTime 1\n# end\n")
        browser.open(site.url)
        browser.wait_for("the play control in the copy", lambda: ["BUTTON", "JUGAR", False] in copied(browser))
        press_copied(browser, "JUGAR")
        browser.wait_for("the board in Spanish", lambda: "22, peón blanco" in [w for _, w, _ in copied(browser)])
        press_copied(browser, "22, peón blanco")
        browser.wait_for("the move in Spanish", lambda: "18, vacía, mover aquí" in [w for _, w, _ in copied(browser)])
        press_copied(browser, "18, vacía, mover aquí")
        said = browser.wait_for("the move said", lambda: browser.run("return window.checkers.said || []"))
        check(said[0] == "Blancas 22-18", "the move was said as %r" % said[0])


def finger_down(site):
    print("-- a finger held on a man: its square lights and the man lifts before the finger is let go")
    with Browser(phone=PHONE) as browser:
        browser.open(site.url + "manifest.webmanifest")
        browser.run("localStorage.clear(); localStorage.setItem('CONSENT', '1');")
        browser.open(site.url)
        wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"))
        tap_object(browser, "GoToGameScene")
        shown = wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))
        square = shown.squares()[5 * 8][0]  # row 6, column 1
        x, y = square_centre(shown, 6, 1)
        corner = (square["x"] + 2, square["y"] + 2)

        def man_across():
            """How far the red man reaches across its square, in CSS pixels, from its centre."""
            return sum(1 for dx in range(int(square["w"] / 2) + 4) if colour_at(browser, x + dx, y)[1] < 70)

        time.sleep(0.3)
        plain = colour_at(browser, *corner), man_across()
        browser.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        browser.wait_for("the square under the finger to light",
                         lambda: sum(colour_at(browser, *corner)) > sum(plain[0]) + 40)
        lifted = man_across()
        check(lifted >= plain[1] + 3, "the held man is not drawn larger: %d px across, %d before" % (lifted, plain[1]))
        browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        browser.wait_for("the man back to its size once let go", lambda: man_across() < lifted)


def failed_start(site_folder):
    print("-- a WebAssembly that does not load, or a browser without it: a message in the page")
    broken = tempfile.mkdtemp(prefix="checkers-broken-site-")
    try:
        for name in os.listdir(site_folder):
            shutil.copy(os.path.join(site_folder, name), broken)
        wasm = os.path.join(broken, program_file(broken, "checkers.wasm"))
        with open(wasm, "wb") as f:
            f.write(b"this is not WebAssembly")
        os.remove(wasm + ".gz")
        cases = [(broken, "", "could not start"), (site_folder, "delete window.WebAssembly;", "WebAssembly")]
        for folder, before, words in cases:
            with Site(folder) as site, Browser(phone=PHONE) as browser:
                if before:
                    browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": before})
                browser.open(site.url)
                text = browser.wait_for("the message", lambda: browser.run(
                    "var m = document.getElementById('message');"
                    "return m && getComputedStyle(m).display !== 'none' ? m.textContent : ''"))
                check(words in text, "the message reads %r" % text)
    finally:
        shutil.rmtree(broken, ignore_errors=True)


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    check(os.path.exists(os.path.join(folder, "index.html")), "no site in " + folder)
    program_file(folder, "checkers.wasm")
    with Site(folder) as site:
        new_player(site)
        purchase_and_two_tabs(site)
        tabs_without_locks(site)
        damaged_store(site)
        spanish(site)
        bad_storage(site)
        master_in_worker(site)
        no_workers(site)
        served_and_installable(site)
        offline(site)
        keyboard(site)
        screen_reader(site)
        finger_down(site)
    failed_start(folder)
    print("PASS: the game plays in a web page")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
