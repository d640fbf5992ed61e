#!/usr/bin/env python3
"""Writes the 20 arena level templates (assets/Prefabs/Levels/<Ident>.json).

A level is a grid of unit cells around the origin, their walking tops at height 0. Every cell is
an object of its own on the cell layer (8) with a box collider, so that a bomb blast can take it
out alone; its origin sits on its walking top, where the blast measures its distance. Raised
cells are taller columns (tops at 0.5 or 1.0, which the character climbs); missing cells are
holes, and one-cell gaps are jumped. A "Scenery" child adds floating islands and clouds round the
arena that are only drawn.

Every level keeps a flat, whole floor within START_RADIUS of the origin, where the scene's
"Center" stands and the start ring (radius 3) is laid out, and is checked here to be connected
by the character's own moves (walking, climbing up to 1.0, dropping, jumping one-cell gaps).

  tools/level_generator.py [--out DIR]
"""
import argparse
import json
import math
import os
import random
import re

TOP_THICKNESS = 0.2   # coloured slab on each cell; the rest of the column is its side colour
FLOOR_DEPTH = 1.0     # floor cells reach from -1 up to their top at 0
START_RADIUS = 4.2    # whole flat floor within this distance of the origin
CLIMBABLE = (0.0, 0.5, 1.0)


def mix(a, b, t):
    return [round(a[i] + (b[i] - a[i]) * t, 3) for i in range(3)]


def hex_colour(text):
    return [round(int(text[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)]


# Each palette: floor top (two for the chequer), cell sides, raised tops by height, gem accent.
PALETTES = {
    "meadow": ("#8ED16F", "#7CC35F", "#8A6A4B", {0.5: "#F2C14E", 1.0: "#F08A4B"}),
    "blossom": ("#F7C6D9", "#EDB2C8", "#9C6B7E", {0.5: "#B5E2FA", 1.0: "#8AC6E8"}),
    "desert": ("#F4D58D", "#EAC67A", "#B07B4F", {0.5: "#E76F51", 1.0: "#C8553D"}),
    "slate": ("#9AA7B8", "#8B98AA", "#4F5B6B", {0.5: "#F4A259", 1.0: "#5B8E7D"}),
    "lavender": ("#C7B8EA", "#B8A6E0", "#6B5B95", {0.5: "#FFD6A5", 1.0: "#FDFFB6"}),
    "neon": ("#3A3F7A", "#333870", "#1F2247", {0.5: "#39E5C2", 1.0: "#FF5DA2"}),
    "mint": ("#A8E6CF", "#97DBBF", "#5E8C7A", {0.5: "#FFD3B6", 1.0: "#FFAAA5"}),
    "candy": ("#FFE5EC", "#FFD6E0", "#C9718B", {0.5: "#9BF6FF", 1.0: "#CAFFBF"}),
    "autumn": ("#E9B872", "#DFA862", "#8C5A3C", {0.5: "#C44536", 1.0: "#772E25"}),
    "ice": ("#DDF3FF", "#CBEAFB", "#6F9FC0", {0.5: "#A0C4FF", 1.0: "#BDB2FF"}),
    "ember": ("#5C4B51", "#53434A", "#2F2428", {0.5: "#F26B38", 1.0: "#FFB347"}),
    "ocean": ("#6EC6CA", "#5DB8BD", "#2F6F73", {0.5: "#FCE38A", 1.0: "#F38181"}),
}

# Ident, palette, shape. The order follows the sky cycle of the levels' records (noon, morning,
# sunset, storm, dusk, night).
LEVELS = [
    ("Level01", "meadow", "square"),
    ("Level02", "blossom", "round"),
    ("Level03", "desert", "cross"),
    ("Level04", "slate", "ring_bridges"),
    ("Level05", "lavender", "islands"),
    ("Level06", "neon", "diamond"),
    ("Level07", "mint", "terraces"),
    ("Level08", "candy", "stepping_stones"),
    ("Level09", "autumn", "hexagon"),
    ("Level10", "slate", "star"),
    ("Level11", "lavender", "double_moat"),
    ("Level12", "ember", "castle"),
    ("Level13", "meadow", "flower"),
    ("Level14", "ice", "spiral"),
    ("Level15", "desert", "lattice"),
    ("Level16", "ocean", "hourglass"),
    ("Level17", "lavender", "archipelago"),
    ("Level18", "neon", "pyramid"),
    ("Level19", "ocean", "crescents"),
    ("Level20", "candy", "grand_arena"),
]


# Shapes: cell (i, j) covers x in [i, i + 1], z in [j, j + 1]; a shape maps the cell's centre
# (x, z) to its top height, or None for a hole.
def cheb(x, z):
    return max(abs(x), abs(z))


def square(x, z):
    if cheb(x, z) > 6:
        return None
    if cheb(x, z) > 4.5 and abs(abs(x) - abs(z)) < 1.2:
        return 0.5
    return 0.0


def round_(x, z):
    r = math.hypot(x, z)
    if r > 7.3:
        return None
    a = math.degrees(math.atan2(z, x)) % 45
    if r > 5.6 and a < 11:
        return 0.5
    return 0.0


def cross(x, z):
    r = math.hypot(x, z)
    arm = (abs(x) < 2.1 and abs(z) < 9) or (abs(z) < 2.1 and abs(x) < 9)
    if r > 4.6 and not arm:
        return None
    if cheb(x, z) > 7 and arm:
        return 1.0
    if cheb(x, z) > 5.5 and arm:
        return 0.5
    return 0.0


def ring_bridges(x, z):
    r = math.hypot(x, z)
    bridge = abs(x) < 1.1 or abs(z) < 1.1
    if r < 4.6:
        return 0.0
    if r < 6.2:
        return 0.0 if bridge else None
    if r < 8.6:
        a = math.degrees(math.atan2(z, x)) % 90
        return 0.5 if 35 < a < 55 and r > 7.2 else 0.0
    return None


def islands(x, z):
    c = cheb(x, z)
    if c < 4.6:
        return 0.0
    if c < 5.6:  # a one-cell moat, jumped
        return None
    if c < 8.6:
        if min(abs(x), abs(z)) < 0.9 or abs(abs(x) - abs(z)) < 0.9:  # channels cut the ring into islands
            return None
        return 0.5 if c > 7.6 and abs(abs(x) - abs(z)) > 4 else 0.0
    return None


def diamond(x, z):
    d = abs(x) + abs(z)
    if d > 10:
        return None
    if d > 6 and (math.floor(d) % 2 == 1) and min(abs(x), abs(z)) > 1.2:
        return 0.5
    return 0.0


def terraces(x, z):
    r = math.hypot(x, z)
    if r > 8.6:
        return None
    if r > 7.1:
        return 1.0
    if r > 5.6:
        return 0.5
    return 0.0


def stepping_stones(x, z):
    if cheb(x, z) > 7:
        return None
    i, j = math.floor(x), math.floor(z)
    if math.hypot(x, z) > START_RADIUS + 0.5 and i % 3 == 0 and j % 3 == 0:
        return None
    if math.hypot(x, z) > START_RADIUS + 0.5 and (i + j) % 7 == 0 and i % 3 == 1:
        return 0.5
    return 0.0


def hexagon(x, z):
    # Flat-topped hexagon of circumradius 8.8.
    q = abs(x) * math.cos(math.radians(30)) + abs(z) * math.sin(math.radians(30))
    if q > 7.6 or abs(z) > 7.6:
        return None
    rim = q > 6.4 or abs(z) > 6.4
    if rim:
        a = math.degrees(math.atan2(z, x)) % 60
        return None if 26 < a < 34 else 1.0
    if math.hypot(x, z) > 5 and (math.floor(x) + math.floor(z)) % 5 == 0:
        return 0.5
    return 0.0


def star(x, z):
    r = math.hypot(x, z)
    a = math.atan2(z, x) + math.pi / 2  # a point straight ahead
    limit = 4.6 + 4.6 * abs(math.cos(2.5 * a)) ** 3  # five points, 72 degrees apart
    if r > limit:
        return None
    if r > 7.4:
        return 0.5
    return 0.0


def double_moat(x, z):
    c = cheb(x, z)
    bridge = min(abs(x), abs(z)) < 1.0 and c < 6.6
    if c < 4.6:
        return 0.0
    if c < 5.6:
        return 0.0 if bridge and (x > 0) == (z > 0) else None  # two bridges; elsewhere jump
    if c < 7.6:
        return 0.5 if c > 6.6 and abs(abs(x) - abs(z)) < 1 else 0.0
    if c < 8.6:
        return None
    if c < 10.6:
        return 0.0
    return None


def castle(x, z):
    c = cheb(x, z)
    if c > 8:
        return None
    if c > 6 and min(abs(x), abs(z)) > 6:  # corner towers
        return 1.0
    if 5 < c < 6 and min(abs(x), abs(z)) > 1.1:  # walls with four gates
        return 0.5
    return 0.0


def flower(x, z):
    r = math.hypot(x, z)
    if r < 4.7:
        return 0.0
    for k in range(6):
        a = math.radians(60 * k + 30)
        px, pz = 6.6 * math.cos(a), 6.6 * math.sin(a)
        d = math.hypot(x - px, z - pz)
        if d < 1.2:
            return 0.5
        if d < 2.7:
            return 0.0
    return None


def spiral(x, z):
    r = math.hypot(x, z)
    if r > 8.8:
        return None
    if r < START_RADIUS + 0.6:
        return 0.0
    # One arm winding outward, 3.4 units a turn, two cells wide.
    t = (math.atan2(z, x) % (2 * math.pi)) / (2 * math.pi)
    for turn in range(3):
        if abs(r - (4.6 + 3.4 * (t + turn))) < 0.8:
            return 0.5
    return 0.0


def lattice(x, z):
    if cheb(x, z) > 9.5:
        return None
    if math.hypot(x, z) < 4.7:
        return 0.0
    i, j = math.floor(x), math.floor(z)
    if (i + 2) % 3 == 0 or (j + 2) % 3 == 0:  # one-cell channels between 2 x 2 plates
        return None
    # The outermost corners carry a block.
    return 0.5 if abs(i + 0.5) > 9 and abs(j + 0.5) > 9 else 0.0


def hourglass(x, z):
    if math.hypot(x, z) < 4.7:
        return 0.0
    if abs(z) > 9 or abs(x) > abs(z) + 1.5:
        return None
    if abs(z) > 7.5:
        return 1.0 if abs(x) < 2 else 0.5
    return 0.0


def archipelago(x, z):
    r = math.hypot(x, z)
    if r < 4.7:
        return 0.0
    for k in range(8):
        a = math.radians(45 * k)
        ux, uz = math.cos(a), math.sin(a)
        along = x * ux + z * uz
        side = abs(-x * uz + z * ux)
        d = math.hypot(x - 7.5 * ux, z - 7.5 * uz)
        if d < 1.9:
            return 0.5 if d < 0.8 else 0.0
        # Straight bridges on the axes; the diagonal islands are reached over one-cell gaps.
        if k % 2 == 0 and side < 0.6 and 4 < along < 6.5:
            return 0.0
        if k % 2 == 1 and side < 1.1 and 4 < along < 5.4:
            return 0.0
    return None


def pyramid(x, z):
    c = cheb(x, z)
    if c > 8:
        return None
    if c > 7:
        return 1.0 if min(abs(x), abs(z)) > 1.1 else 0.5
    if c > 5.5:
        return 0.5 if min(abs(x), abs(z)) > 1.1 else 0.0
    return 0.0


def crescents(x, z):
    r = math.hypot(x, z)
    if r < 4.7:
        return 0.0
    if r > 9:
        return None
    # Two crescent bites taken out of the disc, leaving moon shapes.
    for cx, cz in ((3.2, 3.2), (-3.2, -3.2)):
        if math.hypot(x - cx * 1.6, z - cz * 1.6) < 3.6:
            return None
    a = math.degrees(math.atan2(z, x)) % 360
    return 0.5 if r > 7.5 and (int(a) // 20) % 3 == 0 else 0.0


def grand_arena(x, z):
    r = math.hypot(x, z)
    if r > 10.2:
        return None
    a = math.degrees(math.atan2(z, x)) % 360
    bridge = any(abs(((a - b + 180) % 360) - 180) * math.pi / 180 * r < 1.1 for b in (0, 90, 180, 270))
    if 5.2 < r < 6.2 and not bridge:  # moat, jumped
        return None
    if r > 8.6 and int(a) % 45 < 12:
        return 1.0
    if r > 7.4 and int(a) % 45 < 16:
        return 0.5
    return 0.0


SHAPES = {
    "square": square, "round": round_, "cross": cross, "ring_bridges": ring_bridges, "islands": islands,
    "diamond": diamond, "terraces": terraces, "stepping_stones": stepping_stones, "hexagon": hexagon,
    "star": star, "double_moat": double_moat, "castle": castle, "flower": flower, "spiral": spiral,
    "lattice": lattice, "hourglass": hourglass, "archipelago": archipelago, "pyramid": pyramid,
    "crescents": crescents, "grand_arena": grand_arena,
}

GRID_HALF = 12  # cells from -12 to 11 on each axis are asked of the shape


def layout(shape):
    cells = {}
    for i in range(-GRID_HALF, GRID_HALF):
        for j in range(-GRID_HALF, GRID_HALF):
            x, z = i + 0.5, j + 0.5
            h = 0.0 if math.hypot(x, z) < START_RADIUS else shape(x, z)
            if h is not None:
                cells[(i, j)] = h
    return cells


def reachable_from(cells, start):
    """Cells the character reaches from `start`: walk, climb (up to 1.0) or drop to a side
    neighbour, or jump a one-cell gap to a cell of the same height."""
    seen = {start}
    todo = [start]
    while todo:
        i, j = todo.pop()
        for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            steps = [(i + di, j + dj)]
            if (i + di, j + dj) not in cells:
                far = (i + 2 * di, j + 2 * dj)
                if far in cells and cells[far] == cells[(i, j)]:
                    steps = [far]
            for n in steps:
                if n in cells and n not in seen and abs(cells[n] - cells[(i, j)]) <= 1.0:
                    seen.add(n)
                    todo.append(n)
    return seen


def check(ident, cells):
    for (i, j), h in cells.items():
        assert h in CLIMBABLE, (ident, i, j, h)
    for i in range(-5, 5):
        for j in range(-5, 5):
            if math.hypot(i + 0.5, j + 0.5) < START_RADIUS:
                assert cells.get((i, j)) == 0.0, (ident, "start area", i, j)
    reached = reachable_from(cells, (0, 0))
    missing = sorted(set(cells) - reached)
    assert not missing, (ident, "unreachable cells", missing[:8])


def box(name, position, size, colour):
    return {"name": name, "position": position,
            "components": [{"type": "MeshFilter", "primitive": "Box", "size": size},
                           {"type": "MeshRenderer", "color": colour}]}


def cell_node(i, j, h, palette):
    top_a, top_b, side, raised = palette
    depth = h + FLOOR_DEPTH
    if h == 0:
        top = hex_colour(top_a if (i + j) % 2 == 0 else top_b)
    else:
        top = hex_colour(raised[h])
        if (i + j) % 2:
            top = mix(top, [1, 1, 1], 0.12)
    side_colour = hex_colour(side) if h == 0 else mix(hex_colour(raised[h]), hex_colour(side), 0.55)
    below = depth - TOP_THICKNESS
    return {
        "name": f"Cell_{i}_{j}",
        "layer": 8,
        "position": [i + 0.5, h, j + 0.5],
        "components": [{"type": "BoxCollider", "size": [1, depth, 1], "center": [0, -depth / 2, 0]}],
        "children": [
            box("Top", [0, -TOP_THICKNESS / 2, 0], [1, TOP_THICKNESS, 1], top),
            box("Side", [0, -TOP_THICKNESS - below / 2, 0], [0.96, below, 0.96], side_colour),
        ],
    }


def shape_part(name, primitive, position, colour, **shape):
    return {"name": name, "position": [round(v, 3) for v in position],
            "components": [dict({"type": "MeshFilter", "primitive": primitive}, **shape),
                           {"type": "MeshRenderer", "color": colour}]}


def scenery(ident, palette, cells):
    """Floating islands with trees and a few clouds round and below the arena: drawn only, on the
    default layer and without colliders, so nothing walks on them, blasts them or bakes them."""
    top_a, _, side, raised = palette
    rng = random.Random(ident)
    reach = max(math.hypot(i + 0.5, j + 0.5) for i, j in cells) + 1.5
    parts = []
    for k in range(7):
        a = 2 * math.pi * (k + rng.uniform(0.15, 0.85)) / 7
        r = reach + rng.uniform(3, 9)
        x, z, y = r * math.cos(a), r * math.sin(a), rng.uniform(-8, -3.5)
        size = rng.uniform(1.6, 3.2)
        island = [shape_part("Rock", "Cone", [0, -size * 0.6, 0], hex_colour(side), radius=size, height=size * 1.2),
                  shape_part("Turf", "Cylinder", [0, 0, 0], hex_colour(top_a), radius=size, height=0.3)]
        for t in range(rng.randint(1, 3)):
            tx, tz = rng.uniform(-0.5, 0.5) * size, rng.uniform(-0.5, 0.5) * size
            height = rng.uniform(0.9, 1.6)
            island.append(shape_part(f"Trunk{t}", "Cylinder", [tx, 0.15 + height / 2, tz], hex_colour(side),
                                     radius=0.12, height=height))
            island.append(shape_part(f"Crown{t}", "Cone" if t % 2 == 0 else "Sphere", [tx, 0.15 + height + 0.45, tz],
                                     hex_colour(raised[1.0 if t % 2 else 0.5]), radius=0.55, height=1.3))
        parts.append({"name": f"Island{k}", "position": [round(x, 3), round(y, 3), round(z, 3)], "children": island})
    for k in range(6):
        a = rng.uniform(0, 2 * math.pi)
        r = reach + rng.uniform(0, 12)
        cloud = [shape_part(f"Puff{p}", "Sphere", [p * 0.9 - 0.9, rng.uniform(-0.15, 0.15), rng.uniform(-0.3, 0.3)],
                            [1, 1, 1, 0.8], radius=rng.uniform(0.7, 1.1)) for p in range(3)]
        parts.append({"name": f"Cloud{k}", "position": [round(r * math.cos(a), 3), round(rng.uniform(-11, -5), 3),
                                                       round(r * math.sin(a), 3)], "children": cloud})
    return {"name": "Scenery", "children": parts}


def level(ident, palette_name, shape_name):
    cells = layout(SHAPES[shape_name])
    check(ident, cells)
    palette = PALETTES[palette_name]
    children = [cell_node(i, j, h, palette) for (i, j), h in sorted(cells.items(), key=lambda c: (c[0][1], c[0][0]))]
    return {"name": ident, "children": children + [scenery(ident, palette, cells)]}, cells


def sketch(cells):
    """The layout as text, for a look in the terminal: '.' floor, 'o' and 'O' raised."""
    rows = []
    for j in range(GRID_HALF - 1, -GRID_HALF - 1, -1):
        row = "".join({None: " ", 0.0: ".", 0.5: "o", 1.0: "O"}[cells.get((i, j))] for i in range(-GRID_HALF, GRID_HALF))
        if row.strip():
            rows.append(row.rstrip())
    return "\n".join(rows)


def dump(node):
    text = json.dumps(node, indent=1)
    # Short arrays and component objects on one line each, as the hand-written assets have them.
    text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    text = re.sub(r"\{\s*(\"type\"[^{}]*?)\s*\}", lambda m: "{ " + re.sub(r"\s*\n\s*", " ", m.group(1)) + " }", text)
    return text + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Prefabs", "Levels"))
    parser.add_argument("--sketch", action="store_true", help="print each layout as text")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for ident, palette, shape in LEVELS:
        node, cells = level(ident, palette, shape)
        with open(os.path.join(args.out, ident + ".json"), "w") as f:
            f.write(dump(node))
        raised = sum(1 for h in cells.values() if h > 0)
        print(f"{ident}: {shape}, {len(cells)} cells, {raised} raised")
        if args.sketch:
            print(sketch(cells))


if __name__ == "__main__":
    main()
