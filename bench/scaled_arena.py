#!/usr/bin/env python3
"""Writes the reference arena (peer-arena.json) scaled to another grid and roster, for running the
physics and navigation benchmarks at other sizes: HF_PEER_ARENA=out.json build/PhysicsBench.

The 20x20 pattern of holes and raised blocks repeats over the larger grid; the explosion takes the
five non-hole cells nearest the origin, as in the reference.

  bench/scaled_arena.py GRID CHARACTERS [--from peer-arena.json] > out.json
"""
import argparse
import json
import sys

parser = argparse.ArgumentParser()
parser.add_argument("grid", type=int)
parser.add_argument("characters", type=int)
parser.add_argument("--from", dest="source", default="/work/shared/bench/peer-arena.json")
args = parser.parse_args()

with open(args.source) as f:
    arena = json.load(f)
base = arena["grid"]
reps = -(-args.grid // base)


def tile(cells):
    out = []
    for ti in range(reps):
        for tj in range(reps):
            for i, j in cells:
                a, b = i + ti * base, j + tj * base
                if a < args.grid and b < args.grid:
                    out.append([a, b])
    return out


arena["grid"] = args.grid
arena["holes"] = tile(arena["holes"])
arena["blocks"]["cells"] = tile(arena["blocks"]["cells"])
holes = {tuple(h) for h in arena["holes"]}
half = args.grid / 2
cells = [(i, j) for i in range(args.grid) for j in range(args.grid) if (i, j) not in holes]
cells.sort(key=lambda c: ((c[0] + 0.5 - half) ** 2 + (c[1] + 0.5 - half) ** 2, c))
arena["explosion"]["cells"] = [list(c) for c in cells[:5]]
arena["characters"]["count"] = args.characters
json.dump(arena, sys.stdout, indent=1)
