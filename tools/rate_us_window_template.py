#!/usr/bin/env python3
"""Writes the rate-us window template (assets/Prefabs/Windows/RateUsWindow.json) with the layout
helpers of window_templates.py: five star toggles, a rate button that appears once a star is
chosen, a warning line and a close button. Run from the repository root; the output is committed."""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_templates import (GREEN, INK, RED, ROOT, YELLOW, button, close_button, label, node,  # noqa: E402
                              panel, rect, stretch, text, window)

STAR = "\u2605"
STAR_OFF = "#3A2E3933"
STAR_SIZE = 96
STAR_STEP = 104


def star(i):
    """Star i (1..5): a dim star, with the lit one as the toggle's check mark. The clear image is
    what the pointer hits."""
    name = "Star%d" % i
    x = (i - 3) * STAR_STEP
    return node(name, rect((0.5, 0.5), size=(STAR_SIZE, STAR_SIZE), pos=(x, 0)),
                [{"type": "Image", "color": "#00000000"}, {"type": "Toggle", "isOn": False, "graphic": name + ".On"}],
                [node("Off", stretch(), text(value=STAR, size=80, color=STAR_OFF)),
                 node("On", stretch(), text(value=STAR, size=80, color=YELLOW, outline="#C77800"))])


def rate_us():
    stars = node("Stars", rect((0.5, 0.5), size=(540, 120), pos=(0, 0)), [], [star(i) for i in range(1, 6)])
    rate = node("RateUsButtonContainerAnimation", rect((0.5, 0), size=(320, 104), pos=(0, 40), pivot=(0.5, 0)), [], [
        button("RateUsButton", stretch(), GREEN, term="RateUs.Rate", size=48)], active=False)
    kids = [label("Title", rect((0.5, 1), size=(400, 80), pos=(0, -50), pivot=(0.5, 1)), term="RateUs.Title", size=48,
                  color=INK, best_fit=True),
            label("Description", rect((0.5, 1), size=(540, 70), pos=(0, -135), pivot=(0.5, 1)),
                  term="RateUs.Description", size=32, color=INK, best_fit=True),
            stars,
            node("Warning", rect((0.5, 0), size=(540, 60), pos=(0, 156), pivot=(0.5, 0)),
                 text(term="RateUs.Warning", size=28, color=RED, best_fit=True), active=False),
            rate,
            close_button("CustomCloseButton")]
    return window("RateUsWindow", [panel((620, 540), kids)])


def main():
    out = os.path.join(ROOT, "assets", "Prefabs", "Windows")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "RateUsWindow.json"), "w", encoding="utf-8") as f:
        json.dump(rate_us(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
