#!/usr/bin/env python3
"""Measures the game's page in headless Chromium on a phone-sized page: first the table of a phone
player's figures with the CPU at full speed, 4x slower (a mid phone) and 6x slower (a low one): the
first frame of a cold start, how long the page stands frozen per Master move, how long a tap waits
while Master thinks, and the frames a glide gets; then the site's size gzipped, the time from
navigation to the first frame, the longest frame while the computer plays itself at Hard, and the wasm
memory over computer-against-computer matches. Prints the figures and the goals.

Usage: measure.py SITE_FOLDER [MATCHES]   (MATCHES 0 prints only the table)
       measure.py SITE_FOLDER --against OTHER_SITE_FOLDER   (the table of both, measured in one run:
                  a change's before and after on a machine whose load is not steady)
"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import RECORDER, Browser, Layout, Site, program_file  # noqa: E402

PHONE = (390, 844)
SITE_FILES = ["index.html", "checkers.js", "checkers.wasm", "checkers-search.js", "checkers-search.wasm",
              "manifest.webmanifest", "icon.svg", "service-worker.js"]


def prepare(browser, site, **prefs):
    """Stored preferences for the page's origin, set before the game runs."""
    browser.open(site.url + "manifest.webmanifest")
    browser.run("localStorage.clear(); var p = arguments[0];"
                "for (var k in p) localStorage.setItem(k, String(p[k]));", prefs)


def layout(browser):
    return Layout(browser.run("return window.checkers.layout()"))


def started(browser):
    return browser.wait_for("the first frame", lambda: browser.run(
        "return window.checkers && window.checkers.firstFrameMs"), 20)


RATES = (1, 4, 6)


def throttled_browser(rate):
    browser = Browser(phone=PHONE)
    browser.cdp("Emulation.setCPUThrottlingRate", {"rate": rate})
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": RECORDER})
    return browser


def cold_first_frame(site, rate, runs=3):
    times = []
    for _ in range(runs):
        with throttled_browser(rate) as browser:
            prepare(browser, site, CONSENT=1)
            browser.open(site.url)
            times.append(float(started(browser)))
    return statistics.median(times)


def master_moves(site, rate, moves=30):
    """Master against Master: the longest frame gap between the start of one search and the next,
    the delay of touches made while a search runs, and the frame rate of the glides."""
    with throttled_browser(rate) as browser:
        prepare(browser, site, CONSENT=1, PLAYERTOP=4, PLAYERBOTTOM=4, FirstTime=1)
        browser.open(site.url)
        started(browser)
        browser.tap(*layout(browser).centre("GoToGameScene"))
        shown = browser.wait_for("the match", lambda: (lambda l: l if l.scene == 1 and l.squares() else None)(
            layout(browser)), 30)
        # A light square: a touch there changes nothing in the match.
        corner, _ = shown.squares()[0]
        spot = (corner["x"] + corner["w"] / 2, corner["y"] + corner["h"] / 2)
        origin = browser.run("window.checkersRecord.taps = []; return performance.timeOrigin")
        sent = []
        deadline = time.time() + 40 + moves * 4 * rate
        while time.time() < deadline:
            # A script waits for the page as a touch does, so the page is asked only now and then: the
            # touches in between go out at any moment of the searches.
            record = browser.run("return {n: window.checkersRecord.thinking.length,"
                                 " over: !!window.checkers.layout().match(/ ReturnToMenuAfterGame /)}")
            if record["n"] > moves or record["over"]:
                break
            for _ in range(8):
                sent.append(time.time() * 1000.0)
                browser.tap(*spot, hold_ms=20)
                time.sleep(0.05)
        record = browser.run("return window.checkersRecord")
    spans = [t for t in record["thinking"] if t[1] is not None]
    starts = [t[0] for t in record["thinking"]]
    worst = []
    for a, b in zip(starts, starts[1:]):
        gaps = [g for at, g in record["gaps"] if a <= at + g and at < b]
        worst.append(max(gaps) if gaps else 0.0)
    # A touch sent while a search ran, and how long it waited until the page saw it.
    delays = [seen - at for at, seen in zip(sent, record["taps"])
              if any(s <= at - origin <= e for s, e in spans)]
    drawn = record["drawn"]
    # A touch is drawn too (the square under the finger lights): the glide's rate is read between
    # drawn frames with no touch going down or up among them.
    touched = sorted(t - origin for t in record["taps"] + record["ups"])
    def near_touch(a, b):
        return any(a - 40 <= t <= b for t in touched)
    steps = [b - a for a, b in zip(drawn, drawn[1:]) if b - a < 100 and not near_touch(a, b)]
    fps = 1000.0 / statistics.median(steps) if steps else 0.0
    return worst, delays, fps


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "unknown"


def phone_table(sites, runs=3):
    """The table for each of `sites` [(label, site)], measured in one run: each cold start is made
    for every site in turn, and each site's Master match at a rate follows the other's, so a machine
    whose load changes meanwhile weighs on all of them alike."""
    rows = {label: {"first": [], "frozen": [], "tap": [], "glide": []} for label, _ in sites}
    print("   (load average %s at the start)" % load_average(), flush=True)
    for rate in RATES:
        firsts = {label: [] for label, _ in sites}
        for _ in range(runs):
            for label, site in sites:
                firsts[label].append(cold_first_frame(site, rate, runs=1))
        for label, site in sites:
            rows[label]["first"].append("%.0f ms" % statistics.median(firsts[label]))
            worst, delays, fps = master_moves(site, rate)
            rows[label]["frozen"].append("%.0f/%.0f ms" % (statistics.median(worst), max(worst)) if worst else "-")
            rows[label]["tap"].append("%.0f/%.0f ms" % (statistics.median(delays), max(delays)) if delays else "-")
            rows[label]["glide"].append("%.0f fps" % fps)
            print("   (%s %dx measured: %d Master moves, %d touches while it thought)" %
                  (label, rate, len(worst), len(delays)), flush=True)
    print("   (load average %s at the end)" % load_average())
    for label, _ in sites:
        if len(sites) > 1:
            print("\n%s:\n" % label)
        r = rows[label]
        print("| measure | 1x | 4x | 6x | goal at 6x |")
        print("|---|---|---|---|---|")
        print("| first frame, cold start (`window.checkers.firstFrameMs`) | %s | under 500 ms |" % " | ".join(r["first"]))
        print("| longest frame gap per Master move (median / worst) | %s | no frame gap over 50 ms |" %
              " | ".join(r["frozen"]))
        print("| a tap during Master's thinking, input delay (median / worst) | %s | under 100 ms |" %
              " | ".join(r["tap"]))
        print("| frames during a glide | %s | the screen's rate (60 fps at 1x) |" % " | ".join(r["glide"]))


def site_size(folder):
    total = 0
    for name in SITE_FILES:
        if not os.path.exists(os.path.join(folder, name)):
            name = program_file(folder, name)
        with open(os.path.join(folder, name), "rb") as f:
            packed = len(gzip.compress(f.read(), 9))
        print("   %-34s %7.1f KB gzipped" % (name, packed / 1024))
        total += packed
    print("site, everything the page loads: %.1f KB gzipped (goal at most 300 KB)" % (total / 1024))


def first_frames(site, runs=7):
    times = []
    for _ in range(runs):
        with Browser(phone=PHONE) as browser:  # a fresh profile: nothing cached
            prepare(browser, site, CONSENT=1)
            browser.open(site.url)
            times.append(float(started(browser)))
    times.sort()
    print("first frame from navigation: median %.0f ms, best %.0f ms, worst %.0f ms over %d fresh browsers "
          "(goal under 500 ms median)" % (statistics.median(times), times[0], times[-1], runs))


def hard_against_hard(site, seconds=20):
    with Browser(phone=PHONE) as browser:
        prepare(browser, site, CONSENT=1, PLAYERTOP=3, PLAYERBOTTOM=3)
        browser.open(site.url)
        started(browser)
        browser.tap(*layout(browser).centre("GoToGameScene"))
        browser.wait_for("the match", lambda: layout(browser).scene == 1)
        browser.run("window.checkers.resetStats()")
        time.sleep(seconds)
        stats = browser.run("return window.checkers.stats()")
    print("longest frame while Hard plays Hard for %d s: %.1f ms over %d drawn frames (goal under 16 ms)" %
          (seconds, stats["longest_frame_ms"], stats["frames_drawn"]))


def many_matches(site, matches):
    """Computer against computer at Hard, the clock 100 times faster; a match that has not ended
    after a while is left with the back control (and the answer that leaves it). A returning player's: the
    rate-us prompt has been shown, so an interstitial follows each match."""
    with Browser(phone=PHONE) as browser:
        prepare(browser, site, CONSENT=1, PLAYERTOP=3, PLAYERBOTTOM=3, FirstTime=1)
        browser.open(site.url + "?clockrate=100")
        started(browser)
        played, ended, left = 0, 0, 0
        match_started = None
        memory = []
        deadline = time.time() + 60 * 20
        while played < matches or layout(browser).scene == 1:
            if time.time() > deadline:
                print("   (gave up waiting after %d matches)" % played)
                break
            shown = layout(browser)
            tap = None
            for name in ("_leaveYes", "houseInterstitialClose", "houseVideoClose", "CloseAdsAfterMatchButton",
                         "ReturnToMenuAfterGame"):
                if shown.find(name):
                    tap = name
                    break
            if tap == "ReturnToMenuAfterGame" and match_started is not None:
                ended += 1
                match_started = None
                memory.append(browser.run("return window.checkers.stats()"))
            if tap is None and shown.scene == 0 and played < matches:
                tap = "GoToGameScene"
                played += 1
                match_started = time.time()
            if tap is None and shown.scene == 1 and match_started and time.time() - match_started > 20:
                tap = "RequestToGoBack"
                left += 1
                match_started = None
                memory.append(browser.run("return window.checkers.stats()"))
            if tap:
                if os.environ.get("CHECKERS_MEASURE_TRACE"):
                    print("   match %d: %s" % (played, tap), flush=True)
                browser.tap(*shown.centre(tap))
            time.sleep(0.25)
        memory.append(browser.run("return window.checkers.stats()"))
    mb = [m["wasm_memory_bytes"] / 2**20 for m in memory]
    heap = [m["heap_in_use_bytes"] / 2**20 for m in memory]
    half = len(mb) // 2
    print("%d matches computer against computer at Hard (%d to the end, %d left unfinished)" % (played, ended, left))
    print("wasm memory: %.1f MB after the first match, %.1f MB after match %d, %.1f MB after the last "
          "(goal under 32 MB and not growing)" % (mb[0], mb[half - 1] if half else mb[0], half, mb[-1]))
    print("heap in use: %.2f MB after the first match, %.2f MB after match %d, %.2f MB after the last" %
          (heap[0], heap[half - 1] if half else heap[0], half, heap[-1]))


def main():
    args = sys.argv[1:]
    against = None
    if "--against" in args:
        at = args.index("--against")
        against = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    folder = os.path.abspath(args[0] if args else "build-web/site")
    matches = int(args[1]) if len(args) > 1 else 20
    print("== the site")
    site_size(folder)
    if against:
        print("== the site measured against")
        site_size(against)
        with Site(folder) as site, Site(against) as other:
            print("== a phone player's figures, CPU throttled 1x, 4x, 6x (390x844 at DPR 3, touch), "
                  "this site against the other in one run")
            phone_table([("this site (%s)" % folder, site), ("against (%s)" % against, other)])
        return
    with Site(folder) as site:
        print("== a phone player's figures, CPU throttled 1x, 4x, 6x (390x844 at DPR 3, touch)")
        phone_table([("", site)])
        if matches == 0:
            return
        print("== first frame")
        first_frames(site)
        print("== the computer against itself at Hard")
        hard_against_hard(site)
        print("== memory over matches")
        many_matches(site, matches)


if __name__ == "__main__":
    main()
