#!/usr/bin/env python3
"""Writes the window templates (assets/Prefabs/Windows/*.json), the arena's HUD and joystick
(assets/Prefabs/UI/*.json) and the UI sprites they use (assets/Sprites/UI/*.png). Layout is for a portrait phone: canvas units of a 720 x 1280 screen,
which every screen holds whole (the canvases expand on the longer side).
Run from the repository root; the output is committed."""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ROUNDED = "Sprites/UI/Rounded"
CIRCLE = "Sprites/UI/Circle"
FRAME = "Sprites/UI/RoundedFrame"
RING = "Sprites/UI/Ring"
ARROW = "Sprites/UI/Arrow"

# Palette: bright toy colours over the arena.
YELLOW, ORANGE, GREEN, BLUE, PURPLE = "#FFC93C", "#FF8A3D", "#5BD16B", "#3FA7F5", "#9C6BFF"
RED, WHITE, DARK, PANEL, INK = "#F2474A", "#FFFFFF", "#2B2D42", "#FFF6E5", "#3A2E39"


# ---- sprites ---------------------------------------------------------------------------------

def write_png(path, size, alpha_at):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row += bytes([255, 255, 255, alpha_at(x + 0.5, y + 0.5)])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def coverage(distance_inside):
    return max(0, min(255, int(round((distance_inside + 0.5) * 255))))


def rounded(size=64, radius=24):
    def alpha(x, y):
        cx = min(max(x, radius), size - radius)
        cy = min(max(y, radius), size - radius)
        return coverage(radius - ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5)
    return alpha


def rounded_frame(size=64, radius=24, width=7):
    inside = rounded(size, radius)
    inner = rounded(size - 2 * width, radius - width)
    return lambda x, y: max(0, inside(x, y) - (inner(x - width, y - width)
                                             if width <= x < size - width and width <= y < size - width else 0))


def ring(size=128, width=10):
    r = size / 2
    def alpha(x, y):
        d = ((x - r) ** 2 + (y - r) ** 2) ** 0.5
        return min(coverage(r - d), coverage(d - (r - width)))
    return alpha


def arrow(size=64):
    # A solid triangle pointing up the texture (screen up once placed), with a soft edge.
    def alpha(x, y):
        tip, base, half = 4.0, size - 6.0, size / 2 - 6.0
        if y < tip or y > base:
            return 0
        w = half * (y - tip) / (base - tip)
        return coverage(min(w - abs(x - size / 2), base - y) * 1.0)
    return alpha


def circle(size=64):
    r = size / 2
    return lambda x, y: coverage(r - ((x - r) ** 2 + (y - r) ** 2) ** 0.5)


# ---- template helpers ------------------------------------------------------------------------

def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(margins=(0, 0, 0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "margins": list(margins)}


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "components": [transform] + list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(color, sprite=ROUNDED, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite in (CIRCLE, RING, ARROW):  # shapes stretch whole
        c["sprite"] = sprite
    elif sprite:
        c.update({"sprite": sprite, "imageType": "Sliced", "spriteBorder": [24, 24, 24, 24], "pixelsPerUnit": 1})
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value=None, term=None, size=40, color=WHITE, align="Center", outline=None, best_fit=False, lines=1):
    c = [{"type": "Text", "text": value or "", "fontSize": size, "color": color, "alignment": align,
          "raycastTarget": False}]
    if outline:
        c[0].update({"outlineColor": outline, "outlineWidth": 3})
    if best_fit:
        c[0].update({"bestFit": True, "minSize": 14, "maxSize": size})
    if lines == 1:
        c[0]["wrap"] = False  # one-line labels shrink to fit instead of breaking
    if term:
        c.append({"type": "Localize", "Term": term})
    return c


def label(name, transform, **kw):
    return node(name, transform, text(**kw))

IMPACT_LIGHT = 3  # VibroType.ImpactLight


def badge(corner=(1, 1)):
    return node("RedBadge", rect(corner, size=(44, 44), pos=(-8, -8)), [image(RED, CIRCLE, raycast=False)],
                [label("Mark", stretch(), value="!", size=30, color=WHITE)])


def button(name, transform, color, term=None, value=None, size=44, children=(), active=True, text_color=WHITE,
           haptic=True):
    kids = []
    if term or value:
        kids.append(label("Label", stretch((16, 8, 16, 8)), term=term, value=value, size=size, color=text_color,
                          outline="#00000040", best_fit=True))
    # Game buttons answer a tap with a light haptic tick (the player can switch haptics off).
    components = [image(color), {"type": "Button"}]
    if haptic:
        components.append({"type": "VibrationButton", "VibroType": IMPACT_LIGHT})
    return node(name, transform, components, kids + list(children), active)


def close_button(name="CloseButton", corner=(1, 1), pos=(-20, -20), haptic=True):
    return button(name, rect(corner, size=(84, 84), pos=pos, pivot=(1, 1)), RED, value="\u2715", size=44, haptic=haptic)


def panel(size, children, pos=(0, 0), color=PANEL):
    return node("Panel", rect(size=size, pos=pos), [image(color)], children)


def scaler():
    # The whole 720 x 1280 layout stays on any screen shape: tall phones get spare height, tablets
    # and landscape windows spare width, and anchored parts move out to the edges. Measured in the
    # safe area, so a notched screen still holds the whole layout inside it.
    return {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
            "screenMatchMode": "Expand", "fitSafeArea": True}


def window(cls, children, scrim=None, safe=True):
    canvas_children = []
    if scrim:
        canvas_children.append(node("Background", stretch(), [image(scrim, sprite=None)]))
    canvas_children.append(node("SafeArea", stretch(), [{"type": "CanvasSafeAreaResizer"}] if safe else [], children))
    canvas = node("Canvas", stretch(), [
        {"type": "Canvas", "sortingOrder": 500},
        scaler(),
        {"type": "GraphicRaycaster"},
        {"type": "CanvasGroup"},
    ], canvas_children)
    return {"name": cls, "components": [{"type": cls}], "children": [canvas]}


def info_window(cls, title_term, buttons, description_term=None):
    kids = [label("Title", rect((0.5, 1), size=(520, 80), pos=(0, -60), pivot=(0.5, 1)), term=title_term, size=48,
                  color=INK),
            label("Description", rect((0.5, 0.5), size=(520, 220), pos=(0, 20)), term=description_term, size=32,
                  color=INK, best_fit=True, lines=0)]
    return window(cls, [panel((600, 560), kids + buttons)], safe=False)


# ---- windows ---------------------------------------------------------------------------------

def coins_counter():
    return node("Coins", rect((0, 1), size=(220, 84), pos=(24, -24), pivot=(0, 1)), [image("#2B2D42CC")], [
        label("Icon", rect((0, 0.5), size=(64, 64), pos=(12, 0), pivot=(0, 0.5)), value="\u25CF", size=52,
              color=YELLOW),
        node("Counter", rect((0, 0.5), size=(130, 70), pos=(80, 0), pivot=(0, 0.5)),
             text(value="0", size=44, color=WHITE, align="Left", best_fit=True) +
             [{"type": "ResourceCounter", "Field": "Counter", "ResourceIdent": "Coins"}]),
    ])


def main_menu():
    name_field = node("UserNameInputField", rect((0.5, 1), size=(560, 96), pos=(0, -150), pivot=(0.5, 1)),
                      [image("#FFFFFFE6"), {"type": "InputField", "characterLimit": 20, "caretColor": INK}], [
                          # Twenty wide (CJK) characters still fit: the name shrinks rather than run over.
                          label("Text", stretch((24, 8, 24, 8)), size=40, color=INK, align="Left", best_fit=True),
                          label("Placeholder", stretch((24, 8, 24, 8)), term="MainMenu.NamePlaceholder", size=36,
                                color="#3A2E3980", align="Left"),
                      ])
    settings = button("SettingsButton", rect((1, 1), size=(96, 96), pos=(-24, -24), pivot=(1, 1)), DARK,
                      value="\u2699", size=56)
    boosters = []
    for i, (ident, color, term, glyph) in enumerate([("Shield", BLUE, "MainMenu.ShieldBooster", "\u2B1F"),
                                                     ("Speedup", PURPLE, "MainMenu.SpeedupBooster", "\u27A4")]):
        x = -150 if i == 0 else 150
        boosters.append(button(ident + "BoosterButton", rect((0.5, 0), size=(270, 150), pos=(x, 420)), color,
                               children=[
                                   label("Icon", rect((0.5, 1), size=(80, 70), pos=(0, -8), pivot=(0.5, 1)),
                                         value=glyph, size=52),
                                   label("Label", rect((0.5, 0), size=(250, 44), pos=(0, 40), pivot=(0.5, 0)),
                                         term=term, size=26, best_fit=True),
                                   label("WatchAd", rect((0.5, 0), size=(250, 30), pos=(0, 8), pivot=(0.5, 0)),
                                         value="\u25B6 AD", size=22, color=YELLOW, best_fit=True),
                                   badge(),
                               ]))
    play = button("ContinueButton", rect((0, 0), size=(480, 150), pos=(210, 120), pivot=(0, 0)), GREEN,
                  term="Play", size=72)
    shop = button("ShopButton", rect((0, 0), size=(150, 150), pos=(30, 120), pivot=(0, 0)), ORANGE,
                  children=[label("Icon", rect((0.5, 1), size=(120, 84), pos=(0, -14), pivot=(0.5, 1)),
                                  value="\u2605", size=64),
                            label("Label", rect((0.5, 0), size=(140, 40), pos=(0, 10), pivot=(0.5, 0)), term="Shop",
                                  size=28, best_fit=True),
                            badge()])
    level = label("Level", rect((0.5, 1), size=(460, 70), pos=(0, -262), pivot=(0.5, 1)), term="MainMenu.Level",
                  size=50, color=WHITE, outline="#00000099", best_fit=True)
    return window("MainMenuWindow", [coins_counter(), name_field, level, settings] + boosters + [shop, play])


def place_row():
    return node("PlaceItemTemplate", rect((0.5, 1), size=(600, 45), pivot=(0.5, 1)),
                [image("#FFFFFF26", raycast=False), {"type": "PlaceItem"}], [
                    label("Place", rect((0, 0.5), size=(90, 46), pos=(20, 0), pivot=(0, 0.5)), size=30,
                          color=WHITE, align="Left"),
                    label("Name", rect((0, 0.5), size=(340, 46), pos=(110, 0), pivot=(0, 0.5)), size=30,
                          color=WHITE, align="Left", best_fit=True),
                    node("Reward", rect((1, 0.5), size=(150, 46), pos=(-16, 0), pivot=(1, 0.5)), [], [
                        label("Amount", rect((0, 0.5), size=(100, 46), pivot=(0, 0.5)), size=30, color=YELLOW,
                              align="Right"),
                        label("Coin", rect((1, 0.5), size=(40, 40), pivot=(1, 0.5)), value="\u25CF", size=32,
                              color=YELLOW),
                    ]),
                ], active=False)


def result():
    # Ten rows of 45 with 2 between, under a 60 header: the whole rating fits without scrolling,
    # between the banner (below the fuse gauge) and the offer, which stays above a bottom ad banner.
    # Nearly opaque: the names over the arena's characters must not read as rows of the table.
    rating = node("Rating", rect((0.5, 0), size=(640, 540), pos=(0, 380), pivot=(0.5, 0)),
                  [image("#2B2D42F2"), {"type": "RatingContainer"}], [
        # The level won or lost on the left of the header line, the player's place on the right.
        label("LevelWon", rect((0, 1), size=(340, 56), pos=(20, -4), pivot=(0, 1)), term="Result.LevelWon", size=34,
              color=YELLOW, align="Left", best_fit=True),
        label("LevelLost", rect((0, 1), size=(340, 56), pos=(20, -4), pivot=(0, 1)), term="Result.LevelLost", size=34,
              color="#FF8C8C", align="Left", best_fit=True),
        label("Header", rect((1, 1), size=(250, 56), pos=(-20, -4), pivot=(1, 1)), term="Result.Place", size=34,
              color=WHITE, align="Right", best_fit=True),
        node("List", rect((0.5, 1), size=(600, 470), pos=(0, -64), pivot=(0.5, 1)), [
            {"type": "SimpleList", "ListItemTemplate": "PlaceItemTemplate"},
            {"type": "LayoutGroup", "axis": "Vertical", "spacing": 2},
        ], [place_row()]),
    ])
    # Just above the rating, wherever a tall screen puts it.
    banners = [label("Win", rect((0.5, 0), size=(640, 110), pos=(0, 926), pivot=(0.5, 0)), term="Result.Win",
                     size=84, color=YELLOW, outline="#7A4B00"),
               label("Lose", rect((0.5, 0), size=(640, 110), pos=(0, 926), pivot=(0.5, 0)), term="Result.Lose",
                     size=84, color="#FF6B6B", outline="#5A1010")]
    rewarded = node("RewardedPanel", rect((0.5, 0), size=(640, 250), pos=(0, 120), pivot=(0.5, 0)), [], [
        button("RewardedButton", rect((0.5, 1), size=(520, 140), pos=(0, 0), pivot=(0.5, 1)), GREEN,
               term="Result.RewardMultiplier", size=60, children=[
                   label("Ad", rect((0, 1), size=(90, 40), pos=(10, -6), pivot=(0, 1)), value="\u25B6 AD", size=22,
                         color=YELLOW)]),
        button("NextLevelButton", rect((0.5, 0), size=(360, 90), pos=(0, 0), pivot=(0.5, 0)), "#00000055",
               term="Result.NoThanks", size=36),
    ])
    cont = node("ContinuePanel", rect((0.5, 0), size=(640, 250), pos=(0, 120), pivot=(0.5, 0)), [], [
        button("ContinueButton", rect((0.5, 0.5), size=(460, 140)), GREEN, term="Next", size=64)], active=False)
    replay = [button("SaveReplayButton", rect((1, 1), size=(230, 70), pos=(-20, -130), pivot=(1, 1)), BLUE,
                     term="Result.SaveReplay", size=30),
              node("ReplaySaved", rect((0.5, 1), size=(680, 44), pos=(0, -204), pivot=(0.5, 1)),
                   text(size=24, color=WHITE, outline="#00000099", best_fit=True), active=False)]
    return window("ResultWindow", banners + [rating, rewarded, cont] + replay)


def shop_cell():
    return node("ShopItemTemplate", rect((0, 0.5), size=(180, 220), pivot=(0, 0.5)),
                [image(WHITE), {"type": "Button"}, {"type": "ShopItem"}], [
                    node("Unlocked", stretch(), [image("#FFE9B8", raycast=False)], [
                        node("Icon", rect((0.5, 0.5), size=(150, 150), pos=(0, 14)), [image("#FFFFFF00", sprite=None,
                                                                                            raycast=False)]),
                        label("Name", rect((0.5, 0.5), size=(168, 120), pos=(0, 10)), size=34,
                              color=INK, best_fit=True, lines=0),
                    ]),
                    node("Locked", stretch(), [image("#8D8FA3", raycast=False)], [
                        label("Lock", rect((0.5, 0.5), size=(120, 120), pos=(0, 10)), value="?", size=96,
                              color="#FFFFFFB0"),
                        node("Rewarded", rect((0.5, 0), size=(150, 48), pos=(0, 10), pivot=(0.5, 0)),
                             [image(PURPLE, raycast=False)],
                             [label("Label", stretch(), value="\u25B6 AD", size=28, color=WHITE)]),
                    ]),
                    node("Selected", stretch((-4, -4, -4, -4)), [image(GREEN, FRAME, raycast=False)], [
                        node("Check", rect((1, 1), size=(48, 48), pos=(-8, -8)), [image(GREEN, CIRCLE, raycast=False)],
                             [label("Mark", stretch(), value="\u2713", size=34, color=WHITE)]),
                    ]),
                ], active=False)


def shop():
    tabs = []
    names = [("SkinsToggle", "Shop.SkinsTab"), ("TextsToggle", "Shop.TextsTab"), ("BombsToggle", "Shop.BombsTab"),
             ("PetsToggle", "Shop.PetsTab"), ("TrailsToggle", "Shop.TrailsTab")]
    for i, (name, term) in enumerate(names):
        tabs.append(node(name, rect((0, 0.5), size=(128, 80), pos=(8 + i * 134, 0), pivot=(0, 0.5)),
                         [image(DARK), {"type": "Toggle", "isOn": i == 0, "group": "TabsContainer",
                                        "graphic": name + ".On"}], [
                             node("On", stretch(), [image(ORANGE, raycast=False)]),
                             label("Label", stretch((6, 4, 6, 4)), term=term, size=28, best_fit=True),
                         ]))
    tabs_container = node("TabsContainer", rect((0.5, 0), size=(690, 96), pos=(0, 560), pivot=(0.5, 0)),
                          [image("#2B2D42B3"), {"type": "ToggleGroup"}], tabs)
    items = node("Items", rect((0, 0.5), size=(200, 240), pivot=(0, 0.5)), [
        {"type": "SimpleList", "ListItemTemplate": "ShopItemTemplate"},
        {"type": "LayoutGroup", "axis": "Horizontal", "spacing": 14, "padding": [14, 14, 0, 0],
         "childAlignment": "Left", "fitContent": True},
    ], [shop_cell()])
    viewport = node("Viewport", stretch(), [{"type": "RectMask2D"}, image("#00000001", sprite=None)], [items])
    # As wide as the screen: tablets and landscape windows show more cells.
    items_panel = node("ItemsPanel", rect((0, 0), (1, 0), size=(0, 270), pos=(0, 280), pivot=(0.5, 0)),
                       [image("#2B2D4299", sprite=None),
                        {"type": "ScrollRect", "content": "Items", "viewport": "Viewport", "horizontal": True,
                         "vertical": False, "movementType": "Elastic"}], [viewport])
    unlock = button("UnlockRandomSkinButton", rect((0, 0), size=(330, 150), pos=(20, 110), pivot=(0, 0)), ORANGE,
                    children=[label("Label", rect((0.5, 1), size=(310, 60), pos=(0, -10), pivot=(0.5, 1)),
                                    term="Shop.UnlockRandom", size=34, best_fit=True),
                              label("Amount", rect((0.5, 0), size=(310, 60), pos=(0, 14), pivot=(0.5, 0)),
                                    size=44, color=WHITE, outline="#00000060")])
    free = button("FreeMoneyButton", rect((1, 0), size=(330, 150), pos=(-20, 110), pivot=(1, 0)), GREEN,
                  children=[label("Label", rect((0.5, 1), size=(310, 60), pos=(0, -10), pivot=(0.5, 1)),
                                  term="Shop.FreeMoney", size=34, best_fit=True),
                            label("Amount", rect((0.5, 0), size=(310, 60), pos=(0, 14), pivot=(0.5, 0)), size=44,
                                  color=WHITE, outline="#00000060"),
                            label("Ad", rect((0, 0), size=(90, 36), pos=(12, 10), pivot=(0, 0)), value="\u25B6 AD",
                                  size=20, color=YELLOW)])
    coins = coins_counter()
    # Between the coin counter (24..244) and the close button (616..700), clear of both.
    title = label("Title", rect((0.5, 1), size=(320, 80), pos=(70, -26), pivot=(0.5, 1)), term="Shop", size=56,
                  color=WHITE, outline="#00000080", best_fit=True)
    return window("ShopWindow", [coins, title, close_button(), tabs_container, items_panel, unlock, free])


def settings():
    def switch(name, term, icon, y):
        # A row the player taps to switch one thing on or off: its name, then a lit or crossed icon.
        return button(name, rect((0.5, 1), size=(500, 72), pos=(0, y), pivot=(0.5, 1)), BLUE, children=[
            label("Label", rect((0, 0.5), size=(340, 64), pos=(28, 0), pivot=(0, 0.5)), term=term, size=38,
                  align="Left", best_fit=True),
            label("EnabledIcon", rect((1, 0.5), size=(76, 64), pos=(-16, 0), pivot=(1, 0.5)), value=icon, size=46),
            node("DisabledIcon", rect((1, 0.5), size=(76, 64), pos=(-16, 0), pivot=(1, 0.5)),
                 text(value=icon, size=46, color="#FFFFFF59"), active=False,
                 children=[label("Cross", stretch(), value="\u2715", size=50, color=RED)]),
        ])

    def language(name, value, x):
        # Each language named in itself, so a player lost in a foreign one still finds their own.
        return button(name, rect((1, 0.5), size=(140, 64), pos=(x, 0), pivot=(1, 0.5)), DARK, value=value, size=30,
                      children=[node("Selected", stretch(), [image(YELLOW, FRAME, raycast=False)], active=False)])

    languages = node("Language", rect((0.5, 1), size=(500, 72), pos=(0, -350), pivot=(0.5, 1)), [], [
        label("Label", rect((0, 0.5), size=(196, 64), pos=(0, 0), pivot=(0, 0.5)), term="Settings.Language",
              size=34, color=INK, align="Left", best_fit=True),
        language("EnglishButton", "English", -150),
        language("RussianButton", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439", 0),
    ])
    privacy = button("PrivacyPolicyButton", rect((0.5, 0), size=(500, 70), pos=(0, 24), pivot=(0.5, 0)), DARK,
                     term="Settings.PrivacyPolicy", size=30, active=False)
    kids = [label("Title", rect((0.5, 1), size=(400, 64), pos=(0, -24), pivot=(0.5, 1)), term="Settings.Title",
                  size=46, color=INK),
            switch("SoundButton", "Settings.Sound", "\u266A", -108),
            switch("MusicButton", "Settings.Music", "\u266B", -188),
            switch("HapticsButton", "Settings.Haptics", "\u224B", -268),
            languages, privacy, close_button()]
    # Short enough, and lifted enough, to clear the bottom banner on a landscape screen too.
    return window("SettingsWindow", [panel((600, 530), kids, pos=(0, 40))])


def no_internet():
    kids = [label("Title", rect((0.5, 1), size=(520, 80), pos=(0, -60), pivot=(0.5, 1)), term="NoInternet.Title",
                  size=46, color=INK),
            label("Icon", rect((0.5, 0.5), size=(140, 120), pos=(0, 90)), value="\u26A0", size=100, color=ORANGE),
            label("Description", rect((0.5, 0.5), size=(520, 140), pos=(0, -50)), term="NoInternet.Description",
                  size=32, color=INK, best_fit=True, lines=0),
            button("OkButton", rect((0.5, 0), size=(300, 100), pos=(0, 40), pivot=(0.5, 0)), GREEN, term="Ok",
                   size=48),
            close_button("CustomCloseButton")]
    return window("NoInternetWindow", [panel((600, 600), kids)])


def start():
    return window("StartWindow", [
        label("GetReady", rect((0.5, 0.5), size=(680, 130), pos=(0, 260)), term="Start.GetReady", size=90,
              color=YELLOW, outline="#7A4B00", best_fit=True),
        label("Run", rect((0.5, 0.5), size=(680, 90), pos=(0, 150)), term="Start.Run", size=56, color=WHITE,
              outline="#00000099", best_fit=True),
    ])


def waiting_players():
    return window("WaitingPlayersWindow", [
        node("Banner", rect((0.5, 1), size=(620, 110), pos=(0, -170), pivot=(0.5, 1)), [image("#2B2D42CC")], [
            label("Title", stretch((20, 10, 20, 10)), term="WaitingPlayers.Title", size=44, color=WHITE,
                  best_fit=True)])])


def tutorial():
    return window("TutorialWindow", [
        label("Hand", rect((0.5, 0), size=(200, 200), pos=(0, 330)), value="\u261D", size=150, color=WHITE,
              outline="#00000080"),
        label("Move", rect((0.5, 0), size=(640, 80), pos=(0, 180)), term="Tutorial.Move", size=44, color=WHITE,
              outline="#00000099", best_fit=True),
    ])


def shield():
    canvas = node("Canvas", stretch(), [
        {"type": "Canvas", "sortingOrder": 499},
        scaler(),
        {"type": "GraphicRaycaster"},
        {"type": "CanvasGroup"},
    ], [node("Dim", stretch(), [image("#0B0C1AA6", sprite=None)])])
    return {"name": "WindowsShield", "components": [{"type": "WindowsShield"}], "children": [canvas]}


def hud_canvas(name, order, children, raycaster=False):
    components = [{"type": "Canvas", "sortingOrder": order},
                  scaler()]
    if raycaster:
        components.append({"type": "GraphicRaycaster"})
    return node(name, stretch(), components, children)


def hud():
    # Under the timer; opaque, so no name over the arena reads as part of it.
    gauge = node("FuseGauge", rect((0.5, 1), size=(420, 34), pos=(0, -208), pivot=(0.5, 1)),
                 [image("#2B2D42F2", raycast=False), {"type": "BombTargetIndicator", "Fill": "FuseGauge.Fill"}], [
                     node("Fill", stretch((5, 5, 5, 5)),
                          [{"type": "Image", "color": "#FF5A36", "imageType": "Filled", "fillMethod": "Horizontal",
                            "fillAmount": 0, "raycastTarget": False}]),
                 ])
    safe = node("SafeArea", stretch(), [{"type": "CanvasSafeAreaResizer"}], [gauge])
    # Edge pointers at the carrier (red) and at the player (its own green) while either is off
    # screen, and the red screen-edge pulse of the bomb coming to the player.
    def pointer(name, color):
        return node(name, stretch(), [{"type": "TargetIndicator", "Indicator": name + ".Arrow", "EdgeBuffer": 56}], [
            node("Arrow", rect((0, 0), size=(64, 64)), [image(color, ARROW, raycast=False)], active=False)])
    pulse = node("BombPulse", stretch(), [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                                         image("#FF3B30", FRAME, raycast=False)])
    threat = node("Threat", stretch(), [{"type": "ThreatHud", "CarrierPointer": "CarrierPointer",
                                         "PlayerPointer": "PlayerPointer", "Pulse": "BombPulse"}],
                  [pulse, pointer("CarrierPointer", RED), pointer("PlayerPointer", "#A9FF36")])
    return {"name": "Hud", "children": [hud_canvas("Canvas", 100, [threat, safe])]}


def joystick():
    # The control keeps its screen-pixel anchors "Center" and "Knob" (the joystick moves their
    # transforms); the view draws the base and knob there while the finger is down.
    base = node("Base", rect((0, 0), size=(240, 240)), [image("#FFFFFF40", CIRCLE, raycast=False)], [
        node("Ring", stretch(), [image("#FFFFFFB3", RING, raycast=False)])], active=False)
    knob = node("Knob", rect((0, 0), size=(100, 100)), [image("#FFFFFFE6", CIRCLE, raycast=False)], active=False)
    return {"name": "JoystickControl", "components": [
        {"type": "Joystick", "center": "Center", "knob": "Knob", "centerWidth": 240, "range": 0.5,
         "fixedJoystick": False, "canvasScaleFactor": 1},
        {"type": "JoystickView", "Source": "JoystickControl", "Base": "View.Base", "Knob": "View.Knob"}],
            "children": [{"name": "Center", "position": [360, 240, 0]}, {"name": "Knob", "position": [360, 240, 0]},
                         hud_canvas("View", 150, [base, knob])]}


def main():
    sprites = os.path.join(ROOT, "assets", "Sprites", "UI")
    os.makedirs(sprites, exist_ok=True)
    write_png(os.path.join(sprites, "Rounded.png"), 64, rounded())
    write_png(os.path.join(sprites, "Circle.png"), 128, circle(128))
    write_png(os.path.join(sprites, "RoundedFrame.png"), 64, rounded_frame())
    write_png(os.path.join(sprites, "Ring.png"), 128, ring())
    write_png(os.path.join(sprites, "Arrow.png"), 64, arrow())
    ok_button = lambda name, term, color, x: button(name, rect((0.5, 0), size=(240, 96), pos=(x, 40),
                                                               pivot=(0.5, 0)), color, term=term, size=44)
    templates = {
        "WindowsShield": shield(),
        "BaseWindow": window("BaseWindow", [panel((600, 400), [close_button()])], safe=False),
        "BlockWindow": info_window("BlockWindow", "Block.Title", [], "TarvoCore.Gif.Share.Wait"),
        "DialogWindow": info_window("DialogWindow", "Warning.Title",
                                    [ok_button("YesButton", "Yes", GREEN, 140), ok_button("NoButton", "No", RED, -140),
                                     close_button()]),
        "WarningWindow": info_window("WarningWindow", "Warning.Title",
                                     [ok_button("YesButton", "Ok", GREEN, 0), close_button()]),
        "MainMenuWindow": main_menu(),
        "ResultWindow": result(),
        "ShopWindow": shop(),
        "SettingsWindow": settings(),
        "NoInternetWindow": no_internet(),
        "StartWindow": start(),
        "WaitingPlayersWindow": waiting_players(),
        "TutorialWindow": tutorial(),
    }
    ui = os.path.join(ROOT, "assets", "Prefabs", "UI")
    os.makedirs(ui, exist_ok=True)
    for name, t in {"Hud": hud(), "Joystick": joystick()}.items():
        with open(os.path.join(ui, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(t, f, ensure_ascii=False, indent=1)
            f.write("\n")
    out = os.path.join(ROOT, "assets", "Prefabs", "Windows")
    os.makedirs(out, exist_ok=True)
    for name, t in templates.items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(t, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
