#!/usr/bin/env python3
"""Writes the humanoid character rig template (assets/Prefabs/Characters/Rig.json).

The rig is a tree of bone objects named as the Animator looks them up, each carrying a
"<Bone>Part" child: the primitive that draws that bone. Skins are built from the same tree
with their own colours and extra parts.

  tools/character_rig.py [--meshes] [--out PATH]

--meshes adds MeshFilter and MeshRenderer components to the parts (needs the renderer's
components registered); without it the parts are placement only.
"""
import argparse
import json
import os
import re

SKIN = [1.0, 0.82, 0.66]
SHIRT = [0.25, 0.55, 0.95]
TROUSERS = [0.2, 0.25, 0.4]
SHOES = [0.15, 0.15, 0.15]

# Rest pose: standing at the origin facing +Z, arms hanging, about 1.75 tall. The arms leave
# the elbows a little bend when both hands hold something half a unit in front of the chest.
# Each bone: (name, local position, part, children). A part: (primitive, shape fields,
# local position, colour).
def limb(side, sign):
    arm = (f"{side}UpperArm", [0.21 * sign, 0.15, 0],
           ("Capsule", {"radius": 0.055, "height": 0.32}, [0, -0.145, 0], SHIRT),
           [(f"{side}LowerArm", [0, -0.29, 0],
             ("Capsule", {"radius": 0.048, "height": 0.3}, [0, -0.135, 0], SKIN),
             [(f"{side}Hand", [0, -0.27, 0],
               ("Sphere", {"radius": 0.065}, [0, -0.05, 0], SKIN), [])])])
    leg = (f"{side}UpperLeg", [0.1 * sign, -0.05, 0],
           ("Capsule", {"radius": 0.075, "height": 0.45}, [0, -0.21, 0], TROUSERS),
           [(f"{side}LowerLeg", [0, -0.42, 0],
             ("Capsule", {"radius": 0.065, "height": 0.43}, [0, -0.2, 0], TROUSERS),
             [(f"{side}Foot", [0, -0.4, 0],
               ("Box", {"size": [0.13, 0.08, 0.24]}, [0, -0.04, 0.05], SHOES), [])])])
    return arm, leg


def skeleton():
    left_arm, left_leg = limb("Left", -1)
    right_arm, right_leg = limb("Right", 1)
    head = ("Head", [0, 0.08, 0], ("Sphere", {"radius": 0.18}, [0, 0.16, 0.01], SKIN), [])
    neck = ("Neck", [0, 0.2, 0], ("Cylinder", {"radius": 0.05, "height": 0.1}, [0, 0.03, 0], SKIN), [head])
    chest = ("Chest", [0, 0.22, 0], ("Box", {"size": [0.38, 0.26, 0.22]}, [0, 0.09, 0], SHIRT),
             [neck, left_arm, right_arm])
    spine = ("Spine", [0, 0.1, 0], ("Box", {"size": [0.33, 0.22, 0.2]}, [0, 0.08, 0], SHIRT), [chest])
    return ("Hips", [0, 0.95, 0], ("Box", {"size": [0.32, 0.16, 0.2]}, [0, 0, 0], TROUSERS),
            [spine, left_leg, right_leg])


def part_node(bone, part, meshes):
    primitive, shape, position, colour = part
    node = {"name": bone + "Part", "position": position}
    if meshes:
        node["components"] = [dict({"type": "MeshFilter", "primitive": primitive}, **shape),
                              {"type": "MeshRenderer", "color": colour}]
    return node


def bone_node(bone, meshes):
    name, position, part, children = bone
    return {"name": name, "position": position,
            "children": [part_node(name, part, meshes)] + [bone_node(c, meshes) for c in children]}


def rig(meshes):
    return {"name": "Rig",
            "components": [{"type": "Animator", "speed": 1, "BlendTime": 0.15,
                            "cullingMode": "CullUpdateTransforms"}],
            "children": [bone_node(skeleton(), meshes)]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--meshes", action="store_true")
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Prefabs", "Characters", "Rig.json"))
    args = parser.parse_args()
    text = json.dumps(rig(args.meshes), indent=2)
    # Short arrays and component objects on one line each, as the hand-written assets have them.
    text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    text = re.sub(r"\{\s*(\"type\"[^{}]*?)\s*\}", lambda m: "{ " + re.sub(r"\s*\n\s*", " ", m.group(1)) + " }", text)
    with open(args.out, "w") as f:
        f.write(text + "\n")


if __name__ == "__main__":
    main()
