#!/usr/bin/env python3
"""Writes the consent and rewarded-waiting window templates (assets/Prefabs/Windows/GDPRWindow.json,
RewardedWindow.json) and the house-ad network's screen (assets/Prefabs/Ads/HouseAd.json) with the
layout helpers of window_templates.py. Run from the repository root; the output is committed."""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_templates import (BLUE, DARK, GREEN, INK, ORANGE, RED, ROOT, WHITE, YELLOW, button, close_button,  # noqa: E402
                              image, label, node, panel, rect, scaler, stretch, text, window)


def gdpr():
    kids = [label("Title", rect((0.5, 1), size=(560, 80), pos=(0, -50), pivot=(0.5, 1)), term="GDPR.Title", size=50,
                  color=INK),
            label("Icon", rect((0.5, 1), size=(140, 120), pos=(0, -140), pivot=(0.5, 1)), value="\u2714", size=96,
                  color=BLUE),
            label("Description", rect((0.5, 0.5), size=(560, 260), pos=(0, 40)), term="GDPR.Description", size=30,
                  color=INK, best_fit=True, lines=0),
            button("PrivacyPolicyButton", rect((0.5, 0), size=(270, 70), pos=(-145, 260), pivot=(0.5, 0)), BLUE,
                   term="GDPR.PrivacyPolicy", size=28),
            button("TermsOfServiceButton", rect((0.5, 0), size=(270, 70), pos=(145, 260), pivot=(0.5, 0)), BLUE,
                   term="GDPR.TermsOfService", size=28),
            button("AcceptButton", rect((0.5, 0), size=(400, 104), pos=(0, 140), pivot=(0.5, 0)), GREEN,
                   term="GDPR.Accept", size=48),
            button("ExitButton", rect((0.5, 0), size=(260, 80), pos=(0, 40), pivot=(0.5, 0)), DARK, term="GDPR.Exit",
                   size=34)]
    return window("GDPRWindow", [panel((640, 820), kids)])


def rewarded():
    spinner = node("Spinner", rect((0.5, 0.5), size=(120, 120), pos=(0, 60)),
                   text(value="\u25F4", size=96, color=BLUE))
    kids = [label("Title", rect((0.5, 1), size=(520, 80), pos=(0, -50), pivot=(0.5, 1)), term="Rewarded.Title",
                  size=44, color=INK),
            spinner,
            label("Description", rect((0.5, 0.5), size=(520, 110), pos=(0, -70)), term="Rewarded.Description",
                  size=30, color=INK, best_fit=True, lines=0),
            button("CancelButton", rect((0.5, 0), size=(300, 96), pos=(0, 40), pivot=(0.5, 0)), RED, term="Cancel",
                   size=44),
            close_button("CustomCloseButton")]
    return window("RewardedWindow", [panel((600, 580), kids)])


def house_ad():
    """The full-screen house ad (countdown, then a close button) and the banner strip, above every
    window of the game."""
    fullscreen = node("Fullscreen", stretch(), [image("#1B1E3CF2", sprite=None)], [
        label("Sponsor", rect((0.5, 1), size=(600, 60), pos=(0, -60), pivot=(0.5, 1)), value="HOUSE AD", size=34,
              color="#FFFFFF99"),
        label("Icon", rect((0.5, 0.5), size=(300, 260), pos=(0, 220)), value="\u2605", size=220, color=ORANGE),
        label("Title", rect((0.5, 0.5), size=(640, 110), pos=(0, 20)), value="HOT FUSE", size=96, color=YELLOW,
              outline="#7A4B00"),
        label("Tagline", rect((0.5, 0.5), size=(640, 80), pos=(0, -80)), value="Pass the bomb. Be the last one standing!",
              size=34, color=WHITE, best_fit=True),
        label("Countdown", rect((0.5, 0), size=(640, 80), pos=(0, 200), pivot=(0.5, 0)), value="", size=44,
              color=WHITE),
        node("Reward", rect((0.5, 0), size=(640, 80), pos=(0, 120), pivot=(0.5, 0)),
             text(value="Reward earned!", size=44, color=GREEN), active=False),
        close_button("CloseButton", pos=(-30, -30), haptic=False),
    ], active=False)
    banner = node("Banner", rect((0, 0), (1, 0), size=(0, 110), pivot=(0.5, 0)),
                  [image("#FFFFFF", sprite=None, raycast=False)], [
        label("Label", stretch((20, 10, 20, 10)), value="\u2605 HOT FUSE  \u2022  house ad", size=36, color=INK,
              best_fit=True)], active=False)
    canvas = [{"type": "Canvas", "sortingOrder": 30000},
              scaler(),
              {"type": "GraphicRaycaster"}]
    return {"name": "HouseAd", "components": [stretch()] + canvas, "children": [banner, fullscreen]}


def main():
    ads = os.path.join(ROOT, "assets", "Prefabs", "Ads")
    os.makedirs(ads, exist_ok=True)
    with open(os.path.join(ads, "HouseAd.json"), "w", encoding="utf-8") as f:
        json.dump(house_ad(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    out = os.path.join(ROOT, "assets", "Prefabs", "Windows")
    os.makedirs(out, exist_ok=True)
    for name, t in {"GDPRWindow": gdpr(), "RewardedWindow": rewarded()}.items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(t, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
