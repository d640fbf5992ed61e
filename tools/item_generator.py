#!/usr/bin/env python3
"""Writes the object templates of the cosmetic items, boosters and effects.

  assets/Prefabs/Resources/<Ident>.json  every resource record: character skins (the rig of
                                         Prefabs/Characters/Rig with its own colours and
                                         accessories on named bones), name-text skins, bombs,
                                         pets, trails, coins and the no-ads badge
  assets/Prefabs/Boosters/<Ident>.json   booster pick-up models
  assets/Prefabs/Effects/<Name>.json     booster effects on a character, bomb explosion, death and
                                         appearance puffs, the refused-pass sign

Everything is built from primitives (box, sphere, capsule, cylinder, cone). Characters and pets
face +Z; their left is -X.

  tools/item_generator.py [--assets DIR] [--trail-effect]
"""
import argparse
import copy
import json
import math
import os
import re

# Colours by name, so the item tables below read as design notes.
C = {
    "skin": [1.0, 0.82, 0.66], "skin_dark": [0.62, 0.42, 0.3], "white": [0.96, 0.96, 0.96],
    "black": [0.12, 0.12, 0.14], "grey": [0.55, 0.57, 0.6], "silver": [0.78, 0.8, 0.84],
    "red": [0.88, 0.2, 0.2], "orange": [0.98, 0.55, 0.16], "yellow": [0.99, 0.84, 0.2],
    "gold": [0.95, 0.74, 0.2], "green": [0.3, 0.72, 0.32], "dark_green": [0.14, 0.42, 0.2],
    "blue": [0.25, 0.55, 0.95], "navy": [0.16, 0.22, 0.42], "sky": [0.55, 0.8, 1.0],
    "purple": [0.5, 0.3, 0.78], "pink": [0.98, 0.55, 0.72], "brown": [0.5, 0.32, 0.2],
    "tan": [0.82, 0.66, 0.45], "cream": [0.98, 0.93, 0.8], "teal": [0.2, 0.7, 0.7],
}


def rgba(name, alpha):
    return C[name] + [alpha]


def part(name, primitive, position, colour, rotation=None, scale=None, **shape):
    node = {"name": name, "position": position}
    if rotation:
        node["rotation"] = rotation
    if scale:
        node["scale"] = scale
    colour = C[colour] if isinstance(colour, str) else colour
    node["components"] = [dict({"type": "MeshFilter", "primitive": primitive}, **shape),
                          {"type": "MeshRenderer", "color": colour}]
    return node


def group(name, position, children, rotation=None, components=None):
    node = {"name": name, "position": position}
    if rotation:
        node["rotation"] = rotation
    if components:
        node["components"] = components
    node["children"] = children
    return node


def spin(degrees_per_second, axis=1):
    rotation = [0, 0, 0]
    rotation[axis] = degrees_per_second
    return {"type": "Rotator", "Rotation": rotation, "Time": 1}


def emitter(name, position, duration, colour, colour_alt=None, loop=False, **fields):
    """A child object whose ParticleSystem throws moving particles (see the engine's fields)."""
    system = {"type": "ParticleSystem", "duration": duration, "loop": loop, "playOnAwake": True}
    system["startColor"] = C[colour] if isinstance(colour, str) else colour
    if colour_alt is not None:
        system["startColorAlt"] = C[colour_alt] if isinstance(colour_alt, str) else colour_alt
        system["randomColor"] = True
    system.update(fields)
    return {"name": name, "position": position, "components": [system]}


# --- Character skins -------------------------------------------------------------------------

# Which colour slot each bone's part takes.
BONE_SLOTS = {
    "Hips": "trousers", "Spine": "shirt", "Chest": "shirt", "Neck": "skin", "Head": "skin",
    "LeftUpperArm": "sleeve", "RightUpperArm": "sleeve", "LeftLowerArm": "skin", "RightLowerArm": "skin",
    "LeftHand": "hands", "RightHand": "hands", "LeftUpperLeg": "trousers", "RightUpperLeg": "trousers",
    "LeftLowerLeg": "trousers", "RightLowerLeg": "trousers", "LeftFoot": "shoes", "RightFoot": "shoes",
}


def eyes(colour="black"):
    return [part("EyeL", "Sphere", [-0.065, 0.19, 0.165], colour, radius=0.03),
            part("EyeR", "Sphere", [0.065, 0.19, 0.165], colour, radius=0.03)]


def cap(colour, visor):
    return [part("Cap", "Sphere", [0, 0.26, 0.0], colour, scale=[1, 0.55, 1], radius=0.19),
            part("Visor", "Box", [0, 0.25, 0.17], visor, size=[0.26, 0.025, 0.14])]


# Ident: colour slots and accessories by bone name (each a list of parts under that bone).
SKINS = {
    "Skin_Rookie": ({"shirt": "blue", "sleeve": "blue", "trousers": "navy", "shoes": "black"},
                    {"Head": eyes() + cap("red", "red")}),
    "Skin_Firefighter": ({"shirt": "red", "sleeve": "red", "trousers": "red", "shoes": "black", "hands": "black"},
                         {"Head": eyes() + [
                             part("Helmet", "Sphere", [0, 0.25, 0], "yellow", scale=[1, 0.7, 1.05], radius=0.2),
                             part("Brim", "Cylinder", [0, 0.2, -0.02], "yellow", radius=0.26, height=0.03),
                             part("Badge", "Box", [0, 0.3, 0.19], "gold", size=[0.08, 0.08, 0.02])],
                          "Chest": [part("Stripe", "Box", [0, 0.02, 0.0], "yellow", size=[0.4, 0.04, 0.24])],
                          "Hips": [part("Belt", "Box", [0, 0.07, 0], "yellow", size=[0.34, 0.04, 0.22])]}),
    "Skin_Miner": ({"shirt": "orange", "sleeve": "orange", "trousers": "brown", "shoes": "black"},
                   {"Head": eyes() + [
                       part("HardHat", "Sphere", [0, 0.25, 0], "yellow", scale=[1, 0.65, 1], radius=0.2),
                       part("Lamp", "Cylinder", [0, 0.29, 0.19], "white", rotation=[90, 0, 0], radius=0.045, height=0.05)],
                    "Chest": [part("Strap", "Box", [0, 0.09, 0.0], "yellow", rotation=[0, 0, 35], size=[0.06, 0.36, 0.24])]}),
    "Skin_Chef": ({"shirt": "white", "sleeve": "white", "trousers": "black", "shoes": "black"},
                  {"Head": eyes() + [
                      part("HatBand", "Cylinder", [0, 0.3, 0], "white", radius=0.17, height=0.12),
                      part("HatPuff", "Sphere", [0, 0.44, 0], "white", scale=[1, 0.8, 1], radius=0.22)],
                   "Neck": [part("Scarf", "Cylinder", [0, 0.0, 0], "red", radius=0.09, height=0.06)],
                   "Chest": [part("ButtonTop", "Sphere", [0.06, 0.15, 0.11], "black", radius=0.02),
                             part("ButtonBottom", "Sphere", [0.06, 0.05, 0.11], "black", radius=0.02)]}),
    "Skin_Robot": ({"skin": "silver", "shirt": "grey", "sleeve": "grey", "trousers": "grey", "shoes": "navy",
                    "hands": "silver"},
                   {"Head": [part("Visor", "Box", [0, 0.19, 0.15], "teal", size=[0.26, 0.08, 0.06]),
                             part("Antenna", "Cylinder", [0, 0.4, 0], "silver", radius=0.015, height=0.16),
                             part("AntennaTip", "Sphere", [0, 0.49, 0], "red", radius=0.04)],
                    "Chest": [part("Panel", "Box", [0, 0.1, 0.11], "teal", size=[0.16, 0.1, 0.02]),
                              part("Light", "Sphere", [0.1, 0.16, 0.11], "yellow", radius=0.02)]}),
    "Skin_Ninja": ({"skin": "black", "shirt": "black", "sleeve": "black", "trousers": "black", "shoes": "black",
                    "hands": "black"},
                   {"Head": [part("EyeSlit", "Box", [0, 0.19, 0.155], "skin", size=[0.22, 0.06, 0.04])] + eyes() + [
                       part("Headband", "Cylinder", [0, 0.25, 0.01], "red", radius=0.185, height=0.04),
                       part("Knot", "Box", [0.0, 0.24, -0.2], "red", rotation=[30, 0, 20], size=[0.04, 0.16, 0.02])],
                    "Chest": [part("Sash", "Box", [0, -0.04, 0], "red", size=[0.4, 0.05, 0.24])]}),
    "Skin_Astronaut": ({"skin": "white", "shirt": "white", "sleeve": "white", "trousers": "white", "shoes": "grey",
                        "hands": "grey"},
                       {"Head": [part("Face", "Sphere", [0, 0.17, 0.06], "skin", radius=0.15)] + eyes() + [
                           part("Helmet", "Sphere", [0, 0.17, 0.01], rgba("sky", 0.35), radius=0.25)],
                        "Chest": [part("Pack", "Box", [0, 0.05, -0.17], "silver", size=[0.3, 0.34, 0.12]),
                                  part("Flag", "Box", [-0.1, 0.15, 0.11], "red", size=[0.07, 0.05, 0.02])]}),
    "Skin_Pirate": ({"shirt": "red", "sleeve": "white", "trousers": "navy", "shoes": "brown"},
                    {"Head": eyes() + [
                        part("Patch", "Box", [0.065, 0.19, 0.175], "black", size=[0.07, 0.06, 0.02]),
                        part("HatBase", "Cylinder", [0, 0.3, 0], "black", radius=0.22, height=0.05),
                        part("HatTop", "Sphere", [0, 0.33, 0], "black", scale=[1.1, 0.6, 0.7], radius=0.17),
                        part("Skull", "Sphere", [0, 0.36, 0.11], "white", radius=0.03)],
                     "Chest": [part("Stripe", "Box", [0, 0.15, 0.0], "white", size=[0.39, 0.04, 0.23])]}),
    "Skin_Knight": ({"skin": "silver", "shirt": "silver", "sleeve": "silver", "trousers": "grey", "shoes": "grey",
                     "hands": "grey"},
                    {"Head": [part("Helm", "Sphere", [0, 0.17, 0.0], "silver", radius=0.2),
                              part("Slot", "Box", [0, 0.19, 0.18], "black", size=[0.2, 0.03, 0.04]),
                              part("Plume", "Cone", [0, 0.45, -0.02], "red", radius=0.06, height=0.22)],
                     "Chest": [part("Cross", "Box", [0, 0.1, 0.115], "red", size=[0.05, 0.2, 0.01]),
                               part("CrossBar", "Box", [0, 0.13, 0.115], "red", size=[0.16, 0.05, 0.01])],
                     "LeftLowerArm": [part("Shield", "Cylinder", [-0.07, -0.12, 0], "blue", rotation=[0, 0, 90],
                                           radius=0.13, height=0.03)]}),
    "Skin_Wizard": ({"shirt": "purple", "sleeve": "purple", "trousers": "purple", "shoes": "navy"},
                    {"Head": eyes() + [
                        part("Beard", "Cone", [0, 0.05, 0.14], "white", rotation=[180, 0, 0], radius=0.11, height=0.24),
                        part("HatBrim", "Cylinder", [0, 0.29, 0], "navy", radius=0.26, height=0.03),
                        part("Hat", "Cone", [0, 0.5, 0], "navy", radius=0.17, height=0.42),
                        part("Star", "Sphere", [0.05, 0.45, 0.11], "yellow", radius=0.035)],
                     "Hips": [part("Robe", "Cone", [0, -0.2, 0], "purple", radius=0.3, height=0.6)]}),
}


def recolour(node, slots):
    name = node.get("name", "")
    for child in node.get("children", []):
        bone = child["name"][:-4] if child["name"].endswith("Part") else None
        if bone == name and bone in BONE_SLOTS:
            slot = BONE_SLOTS[bone]
            colour = slots.get(slot) or slots.get({"sleeve": "shirt", "hands": "skin"}.get(slot, ""), "skin")
            for component in child.get("components", []):
                if component["type"] == "MeshRenderer":
                    component["color"] = C[colour] if isinstance(colour, str) else colour
        else:
            recolour(child, slots)


def dress(node, accessories):
    if node.get("name") in accessories:
        node["children"] = node.get("children", []) + accessories[node["name"]]
    for child in node.get("children", []):
        if not child.get("name", "").endswith("Part"):
            dress(child, accessories)


def skin(ident, rig):
    slots, accessories = SKINS[ident]
    slots = dict({"skin": "skin", "hands": slots.get("skin", "skin")}, **slots)
    node = copy.deepcopy(rig)
    node["name"] = ident
    recolour(node, slots)
    dress(node, accessories)
    return node


# --- Name-text skins ---------------------------------------------------------------------------

# A white face colour means "the character's own name colour" to the character, so only the
# plain skin is white.
TEXT_SKINS = {
    "TextSkin_Plain": ([1, 1, 1, 1], [0.1, 0.1, 0.12, 0.9]),
    "TextSkin_Ember": ([1.0, 0.55, 0.15, 1], [0.45, 0.05, 0.02, 1]),
    "TextSkin_Frost": ([0.75, 0.92, 1.0, 1], [0.15, 0.35, 0.7, 1]),
    "TextSkin_Neon": ([1.0, 0.3, 0.85, 1], [0.1, 0.95, 1.0, 1]),
    "TextSkin_Gold": ([1.0, 0.82, 0.25, 1], [0.45, 0.28, 0.05, 1]),
    "TextSkin_Toxic": ([0.6, 1.0, 0.2, 1], [0.1, 0.3, 0.05, 1]),
    "TextSkin_Candy": ([1.0, 0.6, 0.78, 1], [0.98, 0.98, 0.98, 1]),
    "TextSkin_Shadow": ([0.25, 0.25, 0.3, 1], [0.85, 0.85, 0.9, 1]),
    "TextSkin_Rainbow": ([0.55, 0.35, 1.0, 1], [1.0, 0.85, 0.2, 1]),
}


def text_skin(ident):
    face, outline = TEXT_SKINS[ident]
    label = {"type": "Label", "text": "", "space": "World", "alignment": "Center", "fontSize": 36,
             "worldScale": 0.01, "richText": True, "color": face, "outlineColor": outline, "outlineWidth": 3}
    if ident == "TextSkin_Shadow":
        label.update({"shadowColor": [0, 0, 0, 0.6], "shadowOffset": [2, -2]})
    return {"name": ident, "components": [{"type": "Billboard"}], "children": [
        {"name": "Label", "components": [label]}]}


# --- Bombs -------------------------------------------------------------------------------------

def hand_targets(radius):
    # The plain targets sit left and right of the body; the "Broken" ones serve rigs whose spine
    # is turned a quarter, where the bomb is held a quarter turn round.
    return [{"name": "LeftHandTarget", "position": [-radius, 0, 0]},
            {"name": "RightHandTarget", "position": [radius, 0, 0]},
            {"name": "LeftHandTargetBroken", "position": [0, 0, radius]},
            {"name": "RightHandTargetBroken", "position": [0, 0, -radius]}]


def fuse(top, colour="tan"):
    return [part("Fuse", "Cylinder", [0, top + 0.08, 0], colour, rotation=[0, 0, 15], radius=0.025, height=0.16),
            part("Spark", "Sphere", [-0.02, top + 0.18, 0], "yellow", radius=0.05),
            part("SparkGlow", "Sphere", [-0.02, top + 0.18, 0], rgba("orange", 0.45), radius=0.09)]


def ring(name, count, radius, y, make):
    out = []
    for k in range(count):
        a = 2 * math.pi * k / count
        out.append(make(f"{name}{k}", [round(radius * math.cos(a), 3), y, round(radius * math.sin(a), 3)],
                        round(-math.degrees(a), 1)))
    return out


BOMBS = {
    "Bomb_Classic": lambda: [part("Body", "Sphere", [0, 0, 0], "black", radius=0.28),
                             part("Cap", "Cylinder", [0, 0.27, 0], "grey", radius=0.08, height=0.06),
                             part("Shine", "Sphere", [0.1, 0.12, 0.17], rgba("white", 0.5), radius=0.05)] + fuse(0.3),
    "Bomb_Pumpkin": lambda: [part("Body", "Sphere", [0, 0, 0], "orange", scale=[1.1, 0.85, 1.1], radius=0.28)]
    + ring("Rib", 6, 0.2, 0, lambda n, p, a: part(n, "Sphere", p, [0.9, 0.45, 0.1], rotation=[0, a, 0],
                                                   scale=[0.5, 0.85, 1], radius=0.2))
    + [part("Stem", "Cylinder", [0, 0.27, 0], "dark_green", radius=0.04, height=0.1)] + fuse(0.3, "dark_green"),
    "Bomb_Watermelon": lambda: [part("Body", "Sphere", [0, 0, 0], "green", radius=0.28)]
    + ring("Stripe", 6, 0.0, 0, lambda n, p, a: part(n, "Box", p, "dark_green", rotation=[0, a, 0],
                                                      size=[0.04, 0.5, 0.575]))
    + [part("Cap", "Cylinder", [0, 0.27, 0], "dark_green", radius=0.07, height=0.05)] + fuse(0.3),
    "Bomb_Disco": lambda: [part("Body", "Sphere", [0, 0, 0], "silver", radius=0.28)]
    + ring("TileA", 8, 0.27, 0.06, lambda n, p, a: part(n, "Box", p, "pink", rotation=[0, a, 0], size=[0.03, 0.07, 0.07]))
    + ring("TileB", 8, 0.25, -0.12, lambda n, p, a: part(n, "Box", p, "sky", rotation=[0, a + 22, 0], size=[0.03, 0.07, 0.07]))
    + [part("Cap", "Cylinder", [0, 0.27, 0], "gold", radius=0.07, height=0.05)] + fuse(0.3),
    "Bomb_Snowball": lambda: [part("Body", "Sphere", [0, 0, 0], "white", radius=0.28),
                              part("Band", "Cylinder", [0, 0, 0], "sky", radius=0.285, height=0.06),
                              part("Cap", "Cylinder", [0, 0.27, 0], "sky", radius=0.07, height=0.05)] + fuse(0.3),
    "Bomb_Cactus": lambda: [part("Body", "Capsule", [0, 0, 0], "green", radius=0.2, height=0.62),
                            part("ArmL", "Capsule", [-0.24, 0.02, 0], "green", rotation=[0, 0, 30], radius=0.07, height=0.25),
                            part("ArmR", "Capsule", [0.24, 0.08, 0], "green", rotation=[0, 0, -30], radius=0.07, height=0.25),
                            part("Flower", "Sphere", [0, 0.3, 0], "pink", radius=0.07)]
    + ring("Spike", 6, 0.2, -0.05, lambda n, p, a: part(n, "Cone", p, "cream", rotation=[0, a, -90], radius=0.02, height=0.07))
    + fuse(0.34),
    "Bomb_Donut": lambda: [part("Dough", "Sphere", [0, -0.04, 0], "tan", scale=[1, 0.55, 1], radius=0.3),
                           part("Icing", "Sphere", [0, 0.02, 0], "pink", scale=[1, 0.45, 1], radius=0.29)]
    + ring("Sprinkle", 7, 0.18, 0.13, lambda n, p, a: part(n, "Capsule", p, ["yellow", "sky", "white"][int(abs(a)) % 3],
                                                            rotation=[90, a, 0], radius=0.012, height=0.06))
    + fuse(0.15),
    "Bomb_Planet": lambda: [part("Body", "Sphere", [0, 0, 0], "blue", radius=0.26),
                            part("Land", "Sphere", [0.08, 0.08, 0.12], "green", scale=[1, 0.6, 0.8], radius=0.16),
                            group("Rings", [0, 0, 0], [part("Ring", "Cylinder", [0, 0, 0], rgba("gold", 0.7),
                                                            radius=0.42, height=0.015)],
                                  rotation=[18, 0, 10], components=[spin(60)])] + fuse(0.28),
    "Bomb_Skull": lambda: [part("Body", "Sphere", [0, 0.03, 0], "cream", radius=0.26),
                           part("Jaw", "Box", [0, -0.2, 0.05], "cream", size=[0.24, 0.12, 0.2]),
                           part("EyeL", "Sphere", [-0.09, 0.06, 0.2], "black", radius=0.06),
                           part("EyeR", "Sphere", [0.09, 0.06, 0.2], "black", radius=0.06),
                           part("Nose", "Cone", [0, -0.04, 0.24], "black", radius=0.03, height=0.05)] + fuse(0.28),
}


def bomb(ident):
    return {"name": ident, "children": BOMBS[ident]() + hand_targets(0.3)}


# --- Pets --------------------------------------------------------------------------------------

def pet_eyes(y, z, spread=0.06, size=0.025):
    return [part("EyeL", "Sphere", [-spread, y, z], "black", radius=size),
            part("EyeR", "Sphere", [spread, y, z], "black", radius=size)]


def legs(colour, y=0.06, dx=0.08, dz=0.09):
    return [part(f"Leg{k}", "Capsule", [sx * dx, y, sz * dz], colour, radius=0.035, height=0.12)
            for k, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]


PETS = {
    "Pet_Chick": lambda: [part("Body", "Sphere", [0, 0.16, 0], "yellow", radius=0.16),
                          part("Beak", "Cone", [0, 0.18, 0.17], "orange", rotation=[90, 0, 0], radius=0.04, height=0.07),
                          part("Tuft", "Sphere", [0, 0.32, 0], "yellow", scale=[0.4, 1, 0.4], radius=0.05),
                          part("WingL", "Sphere", [-0.15, 0.14, 0], "gold", scale=[0.4, 0.7, 1], radius=0.08),
                          part("WingR", "Sphere", [0.15, 0.14, 0], "gold", scale=[0.4, 0.7, 1], radius=0.08)]
    + pet_eyes(0.22, 0.14),
    "Pet_Puppy": lambda: [part("Body", "Capsule", [0, 0.18, 0], "tan", rotation=[90, 0, 0], radius=0.1, height=0.34),
                          part("Head", "Sphere", [0, 0.3, 0.17], "tan", radius=0.11),
                          part("Snout", "Sphere", [0, 0.27, 0.27], "cream", radius=0.05),
                          part("Nose", "Sphere", [0, 0.29, 0.31], "black", radius=0.02),
                          part("EarL", "Box", [-0.1, 0.3, 0.15], "brown", rotation=[0, 0, 20], size=[0.04, 0.12, 0.07]),
                          part("EarR", "Box", [0.1, 0.3, 0.15], "brown", rotation=[0, 0, -20], size=[0.04, 0.12, 0.07]),
                          part("Tail", "Capsule", [0, 0.27, -0.18], "tan", rotation=[-40, 0, 0], radius=0.025, height=0.12)]
    + legs("tan") + pet_eyes(0.33, 0.26, 0.045),
    "Pet_Kitten": lambda: [part("Body", "Capsule", [0, 0.17, 0], "grey", rotation=[90, 0, 0], radius=0.09, height=0.3),
                           part("Head", "Sphere", [0, 0.3, 0.15], "grey", radius=0.1),
                           part("EarL", "Cone", [-0.06, 0.4, 0.15], "grey", radius=0.035, height=0.07),
                           part("EarR", "Cone", [0.06, 0.4, 0.15], "grey", radius=0.035, height=0.07),
                           part("Nose", "Sphere", [0, 0.28, 0.25], "pink", radius=0.015),
                           part("Tail", "Capsule", [0, 0.3, -0.2], "grey", rotation=[-20, 0, 0], radius=0.02, height=0.22)]
    + legs("grey") + pet_eyes(0.32, 0.23, 0.04),
    "Pet_Bunny": lambda: [part("Body", "Sphere", [0, 0.15, 0], "white", scale=[1, 0.9, 1.1], radius=0.14),
                          part("Head", "Sphere", [0, 0.3, 0.08], "white", radius=0.1),
                          part("EarL", "Capsule", [-0.04, 0.47, 0.06], "white", rotation=[0, 0, 10], radius=0.025, height=0.2),
                          part("EarR", "Capsule", [0.04, 0.47, 0.06], "white", rotation=[0, 0, -10], radius=0.025, height=0.2),
                          part("Nose", "Sphere", [0, 0.29, 0.18], "pink", radius=0.018),
                          part("Tail", "Sphere", [0, 0.15, -0.15], "cream", radius=0.05)] + pet_eyes(0.33, 0.16, 0.045),
    "Pet_Penguin": lambda: [part("Body", "Capsule", [0, 0.22, 0], "black", radius=0.13, height=0.42),
                            part("Belly", "Sphere", [0, 0.19, 0.06], "white", scale=[0.85, 1.2, 0.8], radius=0.11),
                            part("Beak", "Cone", [0, 0.31, 0.14], "orange", rotation=[90, 0, 0], radius=0.03, height=0.06),
                            part("FootL", "Box", [-0.05, 0.015, 0.04], "orange", size=[0.06, 0.03, 0.1]),
                            part("FootR", "Box", [0.05, 0.015, 0.04], "orange", size=[0.06, 0.03, 0.1])]
    + pet_eyes(0.35, 0.115, 0.045),
    "Pet_Drone": lambda: [part("Body", "Box", [0, 0.4, 0], "grey", size=[0.2, 0.08, 0.2]),
                          part("Eye", "Sphere", [0, 0.4, 0.1], "red", radius=0.03)]
    + [group(f"Rotor{k}", [sx * 0.15, 0.45, sz * 0.15],
             [part("Blade", "Box", [0, 0, 0], "silver", size=[0.16, 0.01, 0.03])], components=[spin(900)])
       for k, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    + [part(f"Arm{k}", "Box", [0, 0.42, 0], "black", rotation=[0, 45 + 90 * k, 0], size=[0.04, 0.02, 0.42]) for k in range(2)],
    "Pet_Slime": lambda: [part("Body", "Sphere", [0, 0.12, 0], rgba("green", 0.75), scale=[1.2, 0.8, 1.2], radius=0.15),
                          part("Core", "Sphere", [0, 0.12, 0], "dark_green", radius=0.05)] + pet_eyes(0.17, 0.15),
    "Pet_Ghost": lambda: [part("Body", "Capsule", [0, 0.38, 0], rgba("white", 0.7), radius=0.14, height=0.4),
                          part("Hem", "Cone", [0, 0.2, 0], rgba("white", 0.6), rotation=[180, 0, 0], radius=0.16, height=0.12)]
    + pet_eyes(0.45, 0.12, 0.05, 0.03),
    "Pet_Dragon": lambda: [part("Body", "Capsule", [0, 0.2, 0], "red", rotation=[90, 0, 0], radius=0.11, height=0.36),
                           part("Belly", "Sphere", [0, 0.16, 0.04], "gold", scale=[0.8, 0.7, 1.3], radius=0.1),
                           part("Head", "Sphere", [0, 0.34, 0.18], "red", radius=0.1),
                           part("HornL", "Cone", [-0.05, 0.45, 0.15], "cream", rotation=[-20, 0, 0], radius=0.02, height=0.08),
                           part("HornR", "Cone", [0.05, 0.45, 0.15], "cream", rotation=[-20, 0, 0], radius=0.02, height=0.08),
                           part("WingL", "Box", [-0.16, 0.3, -0.02], "orange", rotation=[0, 0, 30], size=[0.2, 0.02, 0.16]),
                           part("WingR", "Box", [0.16, 0.3, -0.02], "orange", rotation=[0, 0, -30], size=[0.2, 0.02, 0.16]),
                           part("Tail", "Cone", [0, 0.18, -0.27], "red", rotation=[-90, 0, 0], radius=0.05, height=0.18)]
    + legs("red") + pet_eyes(0.37, 0.26, 0.04),
}


def pet(ident):
    return {"name": ident, "children": [group("Model", [0, 0, 0], PETS[ident]())]}


# --- Trails ------------------------------------------------------------------------------------

def puffs(primitive, colours, count=5, shape=None, rotation_step=0, y=0.15, spacing=0.22, start=0.3):
    out = []
    for k in range(count):
        s = 1 - k / (count + 1)
        colour = colours[k % len(colours)]
        node = part(f"Puff{k}", primitive, [0, round(y + 0.04 * (k % 2), 3), round(-start - spacing * k, 3)], colour,
                    rotation=[0, 0, rotation_step * k] if rotation_step else None, scale=[s, s, s], **(shape or {}))
        out.append(node)
    return out


def heart(name, position, colour, scale):
    return group(name, position, [part("LobeL", "Sphere", [-0.035, 0.03, 0], colour, radius=0.045),
                                  part("LobeR", "Sphere", [0.035, 0.03, 0], colour, radius=0.045),
                                  part("Tip", "Cone", [0, -0.03, 0], colour, rotation=[180, 0, 0], radius=0.07, height=0.08)],
                 components=[spin(90)]) | {"scale": [scale] * 3}


def star(name, position, colour, scale):
    return group(name, position, [part("ArmA", "Box", [0, 0, 0], colour, size=[0.12, 0.03, 0.03]),
                                  part("ArmB", "Box", [0, 0, 0], colour, rotation=[0, 0, 60], size=[0.12, 0.03, 0.03]),
                                  part("ArmC", "Box", [0, 0, 0], colour, rotation=[0, 0, 120], size=[0.12, 0.03, 0.03])],
                 components=[spin(120, 2)]) | {"scale": [scale] * 3}


def shaped(make, colours, count=5):
    return [make(f"Puff{k}", [0, 0.2 + 0.05 * (k % 2), round(-0.3 - 0.22 * k, 3)], colours[k % len(colours)],
                 round(1 - k / (count + 1), 3)) for k in range(count)]


TRAILS = {
    "Trail_Smoke": (["grey", "silver"], lambda c: puffs("Sphere", [rgba(n, 0.55) for n in c], shape={"radius": 0.1})),
    "Trail_Sparks": (["yellow", "orange"], lambda c: puffs("Box", c, rotation_step=30, shape={"size": [0.06, 0.06, 0.06]})),
    "Trail_Bubbles": (["sky", "white"], lambda c: puffs("Sphere", [rgba(n, 0.65) for n in c], shape={"radius": 0.09}, y=0.2)),
    "Trail_Hearts": (["pink", "red"], lambda c: shaped(heart, c)),
    "Trail_Stars": (["yellow", "gold"], lambda c: shaped(star, c)),
    "Trail_Confetti": (["pink", "sky", "yellow", "green"],
                       lambda c: puffs("Box", c, count=7, rotation_step=40, spacing=0.15, shape={"size": [0.07, 0.015, 0.05]})),
    "Trail_Flames": (["orange", "red", "yellow"], lambda c: puffs("Cone", c, shape={"radius": 0.07, "height": 0.18}, y=0.12)),
    "Trail_Ice": (["sky", "white"], lambda c: puffs("Box", [rgba(n, 0.8) for n in c], rotation_step=45,
                                                     shape={"size": [0.08, 0.14, 0.08]}, y=0.1)),
    "Trail_Lightning": (["yellow", "white"], lambda c: puffs("Box", c, count=6, rotation_step=60, spacing=0.16,
                                                             shape={"size": [0.03, 0.16, 0.03]}, y=0.25)),
}


def trail(ident, with_effect):
    colours, make = TRAILS[ident]
    rgb = [C[c] if isinstance(c, str) else c[:3] for c in (colours[0], colours[-1])]
    components = [{"type": "ParticleSystem", "duration": 1, "loop": True, "playOnAwake": True}]
    # The shaped puffs are the item's own look (its icon is drawn from them).
    children = [{"name": "Puffs", "scale": [1.4, 1.4, 1.4], "children": make(colours)}]
    if with_effect:
        # The character aims the ribbon at its body and its own "TrailStart" / "TrailEnd" ramp
        # anchors, then enables it. Sparks in the trail's colours are dropped along the way (none
        # while standing) and stay where they fell, fading.
        components.append({"type": "TrailEffect", "enabled": False, "UseColorRamp": True, "Duration": 0.6,
                           "Width": 0.3, "StartColor": rgb[0] + [0.85], "EndColor": rgb[1] + [0]})
        children.append(emitter("Sparks", [0, 0.45, -0.25], 1, rgb[0] + [0.9], rgb[1] + [0.9], loop=True,
                                rateOverDistance=3, startLifetime=0.6, lifetimeRandom=0.3, startSpeed=0.6,
                                speedRandom=0.5, startSize=0.16, sizeRandom=0.4, spread=70, gravity=0.8,
                                shapeRadius=0.15, endSize=0.3, maxParticles=24))
    return {"name": ident, "components": components, "children": children}


# --- Other resources, boosters, effects --------------------------------------------------------

def coins():
    return {"name": "Coins", "components": [spin(90)], "children": [
        part("Coin", "Cylinder", [0, 0, 0], "gold", rotation=[90, 0, 0], radius=0.3, height=0.06),
        part("Mark", "Box", [0, 0, 0.035], [0.85, 0.6, 0.1], size=[0.08, 0.3, 0.01])]}


def no_ads():
    return {"name": "NoAds", "children": [
        part("Badge", "Cylinder", [0, 0, 0], "red", rotation=[90, 0, 0], radius=0.3, height=0.05),
        part("Inner", "Cylinder", [0, 0, 0.01], "white", rotation=[90, 0, 0], radius=0.23, height=0.05),
        part("Bar", "Box", [0, 0, 0.04], "red", rotation=[0, 0, 45], size=[0.46, 0.07, 0.02])]}


def shield_pickup():
    return {"name": "Shield", "components": [spin(90)], "children": [
        part("Bubble", "Sphere", [0, 0.5, 0], rgba("sky", 0.35), radius=0.4),
        part("Plate", "Cylinder", [0, 0.5, 0], "blue", rotation=[90, 0, 0], radius=0.22, height=0.06),
        part("Boss", "Sphere", [0, 0.5, 0.04], "silver", radius=0.08)]}


def speed_pickup():
    return {"name": "Speedup", "components": [spin(90)], "children": [
        part("Bolt", "Box", [0, 0.58, 0], "yellow", rotation=[0, 0, 25], size=[0.1, 0.34, 0.08]),
        part("BoltLow", "Box", [0.02, 0.36, 0], "yellow", rotation=[0, 0, 25], size=[0.1, 0.3, 0.08]),
        part("Joint", "Box", [0.02, 0.47, 0], "yellow", size=[0.22, 0.08, 0.08]),
        part("Glow", "Sphere", [0, 0.48, 0], rgba("orange", 0.3), radius=0.35)]}


def shield_effect():
    # Spawned under the head; the bubble hangs down round the whole body.
    return {"name": "ShieldEffect", "children": [
        part("Bubble", "Sphere", [0, -0.4, 0], rgba("sky", 0.28), radius=0.8),
        group("Orbit", [0, -0.4, 0], [part("Spark", "Sphere", [0.78, 0, 0], "white", radius=0.05)], components=[spin(180)]),
        emitter("Glints", [0, -0.4, 0], 1, rgba("white", 0.8), rgba("sky", 0.8), loop=True, rateOverTime=10,
                startLifetime=0.7, lifetimeRandom=0.3, startSpeed=0.4, startSize=0.1, sizeRandom=0.3,
                shapeRadius=0.75, endSize=0.2, maxParticles=16)]}


def speed_effect():
    # Sparks left behind on the ground mark the speed.
    return {"name": "SpeedupEffect", "components": [{"type": "ParticleSystem", "duration": 1, "loop": True,
                                                     "playOnAwake": True}],
            "children": [part(f"Streak{k}", "Box", [x, y, -0.45], rgba("yellow", 0.7), size=[0.03, 0.03, 0.5])
                         for k, (x, y) in enumerate(((-0.25, -0.3), (0.25, -0.3), (-0.2, -0.8), (0.2, -0.8)))]
            + [part("Halo", "Cylinder", [0, 0.3, 0], rgba("orange", 0.6), radius=0.2, height=0.02),
               emitter("Sparks", [0, -0.9, 0], 1, rgba("yellow", 0.9), rgba("orange", 0.9), loop=True,
                       rateOverTime=24, startLifetime=0.45, lifetimeRandom=0.4, startSpeed=1.2, speedRandom=0.6,
                       startSize=0.12, sizeRandom=0.3, spread=60, gravity=3, shapeRadius=0.25, endSize=0.2,
                       maxParticles=32)]}


def one_shot(name, duration, children):
    return {"name": name, "components": [{"type": "ParticleSystem", "duration": duration},
                                         {"type": "EffectController"}], "children": children}


def blast_parts():
    # A burst, not shapes: a quick fireball, smoke that billows out, slows and rises, and debris
    # thrown up that falls back. Each is its own system, started with the blast.
    return [emitter("Fire", [0, 0.2, 0], 1.2, rgba("yellow", 1), rgba("orange", 1), burstCount=24,
                    startLifetime=0.45, lifetimeRandom=0.4, startSpeed=5, speedRandom=0.6, startSize=0.9,
                    sizeRandom=0.4, drag=4, shapeRadius=0.3, endSize=2.2),
            emitter("Smoke", [0, 0.3, 0], 1.2, rgba("grey", 0.75), rgba("silver", 0.6), burstCount=18,
                    startLifetime=1.15, lifetimeRandom=0.35, startSpeed=3.5, speedRandom=0.5, startSize=0.8,
                    sizeRandom=0.3, drag=2.5, gravity=-1.2, spread=100, shapeRadius=0.4, endSize=2.6),
            emitter("Debris", [0, 0.2, 0], 1.2, "brown", "black", burstCount=28, startLifetime=1.1,
                    lifetimeRandom=0.3, startSpeed=8, speedRandom=0.5, startSize=0.2, sizeRandom=0.5, gravity=16,
                    spread=75, shapeRadius=0.2, endSize=0.8, endAlpha=0.6)]


def bomb_explosion():
    # The arena's own explosion object: shown again at every blast, so it does not destroy itself.
    return {"name": "BombExplosion", "components": [{"type": "ParticleSystem", "duration": 1.2,
                                                     "playOnAwake": True}], "children": blast_parts()}


def death():
    return one_shot("Death", 0.8, [
        emitter("Puff", [0, 0.5, 0], 0.8, rgba("white", 0.8), rgba("silver", 0.7), burstCount=14, startLifetime=0.75,
                lifetimeRandom=0.3, startSpeed=2.2, speedRandom=0.5, startSize=0.5, sizeRandom=0.3, drag=3,
                gravity=-0.8, shapeRadius=0.3, endSize=2),
        emitter("Stars", [0, 0.9, 0], 0.8, "yellow", "gold", burstCount=10, startLifetime=0.75, lifetimeRandom=0.2,
                startSpeed=4, speedRandom=0.3, startSize=0.16, gravity=7, spread=60, endSize=0.6, endAlpha=0.3)])


def pass_refused():
    # Over the carrier's head when a pass straight back is refused: a red cross and a few sparks.
    sign = {"name": "Sign", "components": [{"type": "Label", "space": "World", "text": "X", "fontSize": 64,
                                            "alignment": "Center", "color": rgba("red", 1),
                                            "outlineColor": rgba("white", 0.9), "outlineWidth": 3}]}
    return one_shot("PassRefused", 0.7, [sign, emitter("Sparks", [0, 0, 0], 0.7, rgba("red", 0.9), burstCount=6,
                                                        startLifetime=0.4, lifetimeRandom=0.3, startSpeed=1.5,
                                                        speedRandom=0.4, startSize=0.12, sizeRandom=0.3, spread=60,
                                                        shapeRadius=0.2, endSize=0.02)])


def appear():
    return one_shot("Start", 0.6, [part("Beam", "Cylinder", [0, 1.0, 0], rgba("sky", 0.35), radius=0.5, height=2.0),
                                   part("Ring", "Cylinder", [0, 0.02, 0], rgba("white", 0.6), radius=0.7, height=0.03),
                                   emitter("Sparkles", [0, 0.1, 0], 0.6, rgba("white", 0.9), rgba("sky", 0.9),
                                           burstCount=8, rateOverTime=40, startLifetime=0.5, lifetimeRandom=0.4,
                                           startSpeed=3, speedRandom=0.4, startSize=0.14, sizeRandom=0.3,
                                           spread=15, shapeRadius=0.5, endSize=0.3)])


def dump(node):
    text = json.dumps(node, indent=1)
    text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    text = re.sub(r"\{\s*(\"type\"[^{}]*?)\s*\}", lambda m: "{ " + re.sub(r"\s*\n\s*", " ", m.group(1)) + " }", text)
    return text + "\n"


def write(root, path, node):
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dump(node))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    parser.add_argument("--trail-effect", action="store_true",
                        help="give trails the engine's TrailEffect component (once the engine registers one)")
    args = parser.parse_args()
    with open(os.path.join(args.assets, "Prefabs", "Characters", "Rig.json")) as f:
        rig = json.load(f)
    with open(os.path.join(args.assets, "StaticData.json")) as f:
        data = json.load(f)
    with_effect = args.trail_effect
    makers = {"Skin": lambda i: skin(i, rig), "TextSkin": text_skin, "Bomb": bomb, "PetSkin": pet,
              "TrailSkin": lambda i: trail(i, with_effect),
              "Currency": lambda i: coins(), "Feature": lambda i: no_ads()}
    for record in data["ResourcesStatic"]:
        write(args.assets, "Prefabs/Resources/" + record["Ident"], makers[record["Type"]](record["Ident"]))
    pickups = {"Shield": shield_pickup, "Speedup": speed_pickup}
    for booster in data["GameParams"]["Boosters"]:
        write(args.assets, "Prefabs/" + booster["Type"] + "/" + booster["Ident"], pickups[booster["Ident"]]())
    for name, make in (("ShieldEffect", shield_effect), ("SpeedupEffect", speed_effect),
                       ("BombExplosion", bomb_explosion), ("Death", death), ("Start", appear),
                       ("PassRefused", pass_refused)):
        write(args.assets, "Prefabs/Effects/" + name, make())


if __name__ == "__main__":
    main()
