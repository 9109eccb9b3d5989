#!/usr/bin/env python3
"""Screenshots of the game's page on a phone, portrait and landscape, from the real page in headless
Chromium: a match after the first moves. Usage: screenshots.py SITE_FOLDER OUTPUT_FOLDER"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402
from e2e import PHONE, layout, occupied, square_centre, wait_layout  # noqa: E402


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "docs/screenshots")
    os.makedirs(out, exist_ok=True)
    with Site(folder) as site, Browser(phone=PHONE, pixel_ratio=2) as browser:
        browser.open(site.url + "manifest.webmanifest")
        browser.run("localStorage.clear(); localStorage.setItem('CONSENT', '1');")
        browser.open(site.url)
        wait_layout(browser, "the menu", lambda l: l.find("GoToGameScene"))
        time.sleep(0.5)
        browser.screenshot(os.path.join(out, "web-menu-portrait.png"))
        browser.tap(*layout(browser).centre("GoToGameScene"))
        shown = wait_layout(browser, "the match", lambda l: l.scene == 1 and l.squares() and (6, 1) in occupied(l))
        browser.tap(*square_centre(shown, 6, 3))
        browser.tap(*square_centre(shown, 5, 4))
        wait_layout(browser, "the move", lambda l: (5, 4) in occupied(l))
        time.sleep(2.5)  # the computer's reply
        browser.screenshot(os.path.join(out, "web-match-portrait.png"))
        browser.turn(PHONE[1], PHONE[0])
        wait_layout(browser, "landscape", lambda l: l.width > l.height)
        time.sleep(0.5)
        browser.screenshot(os.path.join(out, "web-match-landscape.png"))
    print("screenshots in " + out)


if __name__ == "__main__":
    main()
