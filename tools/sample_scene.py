#!/usr/bin/env python3
"""Writes assets/Scenes/SampleScene.json: the arena placeholder (camera, light, sky, a chequered
10 x 10 grid of cells and a few capsule characters, one of them labelled)."""
import json
import os

CELL = 1.3      # cell pitch in metres
GAP = 0.0
GRID = 10
LIGHT_CELL = [0.93, 0.86, 0.72]
DARK_CELL = [0.80, 0.66, 0.52]

CHARACTERS = [  # name, cell (column, row), body colour
    ("Player", (4, 4), [0.95, 0.33, 0.30]),
    ("Bot1", (2, 6), [0.30, 0.56, 0.96]),
    ("Bot2", (7, 7), [0.98, 0.80, 0.22]),
    ("Bot3", (6, 2), [0.56, 0.40, 0.90]),
    ("Bot4", (1, 2), [0.30, 0.80, 0.50]),
]


def cell_centre(column, row):
    return [(column - (GRID - 1) / 2) * CELL, (row - (GRID - 1) / 2) * CELL]


def cells():
    out = []
    for row in range(GRID):
        for column in range(GRID):
            x, z = cell_centre(column, row)
            out.append({
                "name": f"Cell_{column}_{row}",
                "layer": 8,
                "position": [x, -0.5, z],
                "scale": [CELL - GAP, 1, CELL - GAP],
                "components": [
                    {"type": "MeshFilter", "primitive": "Box"},
                    {"type": "MeshRenderer", "color": LIGHT_CELL if (row + column) % 2 == 0 else DARK_CELL},
                ],
            })
    return out


def eye(side):
    return {
        "name": "Eye" + side,
        "position": [0.17 if side == "R" else -0.17, 0.5, -0.44],
        "scale": 0.18,
        "components": [
            {"type": "MeshFilter", "primitive": "Sphere"},
            {"type": "MeshRenderer", "color": [0.12, 0.12, 0.16]},
        ],
    }


def character(name, cell, colour):
    x, z = cell_centre(*cell)
    node = {
        "name": name,
        "layer": 9,
        "position": [x, 0.75, z],
        "children": [
            {
                "name": "Shadow",
                "position": [0, -0.74, 0],
                "components": [
                    {"type": "MeshFilter", "primitive": "Cylinder", "radius": 0.42, "height": 0.01},
                    {"type": "MeshRenderer", "color": [0.15, 0.1, 0.1, 0.28]},
                ],
            },
            {
                "name": "Body",
                "scale": [0.75, 0.75, 0.75],
                "components": [
                    {"type": "MeshFilter", "primitive": "Capsule"},
                    {"type": "MeshRenderer", "color": colour},
                ],
                "children": [eye("L"), eye("R")],
            }
        ],
    }
    if name == "Player":
        node["children"].append({
            "name": "NameLabel",
            "position": [0, 1.55, 0],
            "components": [{
                "type": "Label", "space": "World", "text": "Hot Fuse", "fontSize": 72, "worldScale": 0.012,
                "color": [1, 0.86, 0.3, 1], "outlineColor": [0.25, 0.1, 0.05, 1], "outlineWidth": 3,
                "shadowColor": [0.1, 0.05, 0.0, 0.35], "shadowOffset": [4, -5],
            }],
        })
    return node


def scene():
    return {
        "name": "SampleScene",
        "roots": [
            {
                "name": "Main Camera",
                "tag": "MainCamera",
                "position": [0, 15.3, -13.4],
                "rotation": [50, 0, 0],
                "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 200}],
            },
            {
                "name": "Directional Light",
                "rotation": [50, -30, 0],
                "components": [{"type": "Light", "color": [1, 0.96, 0.9], "intensity": 0.75}],
            },
            {
                "name": "RenderSettings",
                "components": [{
                    "type": "RenderSettings",
                    "ambientLight": [0.40, 0.42, 0.50],
                    "skyTop": [0.36, 0.60, 0.96],
                    "skyHorizon": [0.86, 0.93, 1.0],
                    "skyBottom": [0.50, 0.62, 0.90],
                }],
            },
            {"name": "Level", "children": cells()},
            {"name": "Characters", "children": [character(*c) for c in CHARACTERS]},
        ],
    }


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(root, "assets", "Scenes", "SampleScene.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
