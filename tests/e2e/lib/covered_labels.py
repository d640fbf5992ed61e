#!/usr/bin/env python3
"""Checks that the UI draws over the names above the arena's characters: wherever a nearly opaque
panel of a window or the HUD covers a world label (both from one layout dump, `--dump-layout`),
the screenshot of the same frame shows the panel there, no brighter than its own colour (a name
drawn on top would show its light glyphs). Prints the faults and how many covered names it
looked at; exits 1 on a fault.

usage: covered_labels.py DUMP.json SHOT.png [NAME]"""
import json
import subprocess
import sys

INSET = 32  # pixels kept clear of a panel's rounded corners and frame
MARGIN = 0.12  # brightness a panel may gain from what it lets through


def luma(c):
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]


def brightest(shot, x0, y0, x1, y1):
    crop = "%dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0)
    out = subprocess.run(["convert", shot, "-crop", crop, "+repage", "-colorspace", "Gray", "-format",
                          "%[fx:maxima]", "info:"], capture_output=True, text=True, check=True).stdout
    return float(out)


def main():
    dump = json.load(open(sys.argv[1]))
    shot, name = sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else sys.argv[1]
    elements = dump["elements"]
    names = [e for e in elements if e["kind"] == "worldLabel"]
    panels = [e for e in elements if e["kind"] == "image" and e.get("canvas") and
              e["color"][3] * e["alpha"] >= 0.9 and "Fill" not in e["name"]]
    texts = [e["rect"] for e in elements if e["kind"] in ("text", "label") or
             (e["kind"] == "image" and e.get("canvas") and e not in panels)]
    faults, looked = [], 0
    for label in names:
        lx, ly, lw, lh = label["rect"]
        for p in panels:
            px, py, pw, ph = p["rect"]
            x0, y0 = int(max(lx, px + INSET)), int(max(ly, py + INSET))
            x1, y1 = int(min(lx + lw, px + pw - INSET)), int(min(ly + lh, py + ph - INSET))
            # Only where nothing else of the UI is drawn over the panel.
            if x1 - x0 < 4 or y1 - y0 < 4 or any(
                    t[0] < x1 and x0 < t[0] + t[2] and t[1] < y1 and y0 < t[1] + t[3] for t in texts):
                continue
            looked += 1
            limit = luma(p["color"]) + MARGIN
            got = brightest(shot, x0, y0, x1, y1)
            if got > limit:
                faults.append("%s: the name %r shows over %s (brightness %.2f, the panel's %.2f)" %
                              (name, label["text"], p["path"].split("/", 2)[-1], got, limit))
    for f in faults:
        print(f)
    print("%s: %d covered names looked at" % (name, looked))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
