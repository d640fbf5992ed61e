#!/usr/bin/env python3
"""Checks one layout dump of the game (`--dump-layout`): every visible control and label on the
screen and inside the safe area, every text inside its box, and no two controls or top-level
blocks overlapping. Prints one line per fault and exits 1 when there is any.

usage: layout_check.py DUMP.json [NAME [SKIP]]   (NAME heads the fault lines; SKIP: a comma list of
owners, such as JoystickControl, left out)"""
import json
import sys

SLACK = 1.0  # pixels of rounding allowed everywhere
CONTROLS = {"button", "toggle", "input", "scroll"}
# Windows that dim what is under them: their panel may cover the HUD and the windows beneath.
SHIELDED = {"SettingsWindow", "NoInternetWindow", "RateUsWindow", "RewardedWindow", "GDPRWindow", "BlockWindow",
            "DialogWindow", "WarningWindow", "BaseWindow", "WindowsShield"}


def box(r):
    x, y, w, h = r
    return (x, y, x + w, y + h)


def inside(inner, outer, slack=SLACK):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and inner[2] <= outer[2] + slack and
            inner[3] <= outer[3] + slack)


def overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return w > SLACK and h > SLACK


def empty(b):
    return b[2] - b[0] <= SLACK or b[3] - b[1] <= SLACK


def glyphs(e):
    """Where a text's laid-out glyphs sit in its box, from its alignment."""
    x0, y0, x1, y1 = e["box"]
    tw, th = e["textSize"]
    column, row = e.get("alignment", 4) % 3, e.get("alignment", 4) // 3
    x = x0 + (x1 - x0 - tw) * column / 2
    y = y0 + (y1 - y0 - th) * row / 2
    return (x, y, x + tw, y + th)


def owner(e):
    """The window (or HUD, joystick, ad) an element belongs to: the object holding its root canvas."""
    canvas = e.get("canvas", "").split("/")
    return canvas[-2] if len(canvas) >= 2 else canvas[0]


def fmt(b):
    return "[%d,%d %dx%d]" % (b[0], b[1], b[2] - b[0], b[3] - b[1])


def check(dump, skip=()):
    sw, sh = dump["screen"]
    screen = (0, 0, sw, sh)
    safe = box(dump["safeArea"])
    faults = []
    listed = []
    for i, e in enumerate(dump["elements"]):
        b = box(e["rect"])
        shown = box(e["visible"]) if "visible" in e else b
        listed.append(dict(e, index=i, box=b, shown=shown, full=inside(screen, b, 2),
                           hidden=empty(shown) or e["kind"] == "worldLabel" or
                           owner(e) in ("WindowsShield",) + tuple(skip)))
    elements = [e for e in listed if not e["hidden"]]

    def ancestors(e):
        return [listed[i] for i in e["ancestors"]]

    def related(a, b):
        return a["index"] in b["ancestors"] or b["index"] in a["ancestors"]

    for e in elements:
        if e["full"]:
            continue  # backdrops cover the screen by design
        name = e["path"].split("/", 2)[-1]
        if not inside(e["shown"], screen):
            faults.append("%s %s leaves the screen %s" % (name, fmt(e["shown"]), fmt(screen)))
        elif ("/SafeArea/" in e["path"] or e["kind"] == "label") and not inside(e["shown"], safe):
            faults.append("%s %s leaves the safe area %s" % (name, fmt(e["shown"]), fmt(safe)))
        if e["kind"] == "text" and e.get("text"):
            tw, th = e["textSize"]
            if tw > e["rect"][2] + SLACK or th > e["rect"][3] + SLACK:
                faults.append("%s: text %r (%dx%d) runs out of its box %s" % (name, e["text"], tw, th, fmt(e["box"])))
            parent = next((a for a in ancestors(e) if not a["full"]), None)
            if parent and not inside(e["shown"], parent["shown"]):
                faults.append("%s %s sticks out of %s %s" % (name, fmt(e["shown"]), parent["name"],
                                                            fmt(parent["shown"])))

    # Texts of one window must not run into each other (a badge over a label, two labels).
    texts = [e for e in elements if e["kind"] == "text" and e.get("text")]
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            if owner(a) == owner(b) and not related(a, b) and overlap(glyphs(a), glyphs(b)):
                faults.append("text %r %s runs into text %r %s" % (a["text"], fmt(glyphs(a)), b["text"],
                                                                   fmt(glyphs(b))))

    # Blocks: controls, and the outermost graphics under a backdrop (panels, counters, titles).
    blocks = [e for e in elements if not e["full"] and
              (e["kind"] in CONTROLS or not any(not a["full"] for a in ancestors(e)))]
    for i, a in enumerate(blocks):
        for b in blocks[i + 1:]:
            if related(a, b):
                continue
            wa, wb = owner(a), owner(b)
            if wa != wb and "HouseAd" not in (wa, wb) and (wa in SHIELDED or wb in SHIELDED):
                continue
            if overlap(a["shown"], b["shown"]):
                faults.append("%s %s overlaps %s %s" % (a["path"].split("/", 2)[-1], fmt(a["shown"]),
                                                       b["path"].split("/", 2)[-1], fmt(b["shown"])))
    return faults


def main():
    dump = json.load(open(sys.argv[1]))
    name = sys.argv[2] if len(sys.argv) > 2 else sys.argv[1]
    faults = check(dump, sys.argv[3].split(",") if len(sys.argv) > 3 else ())
    for f in faults:
        print("%s: %s" % (name, f))
    if not dump["elements"]:
        print("%s: nothing laid out" % name)
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
