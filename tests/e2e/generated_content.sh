#!/usr/bin/env bash
# The committed level and item templates, sound clips and music loops are what their generators
# write today.
set -euo pipefail
src="${HF_SOURCE_DIR:?}"
command -v python3 > /dev/null || { echo "generated content: python3 is missing"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$src/tools/level_generator.py" --out "$work/Levels" > /dev/null
diff -rq "$src/assets/Prefabs/Levels" "$work/Levels" || { echo "generated content: levels are stale"; exit 1; }

# The item generator reads the rig and the static data and writes next to them.
mkdir -p "$work/assets/Prefabs/Characters"
cp "$src/assets/StaticData.json" "$work/assets/"
cp "$src/assets/Prefabs/Characters/Rig.json" "$work/assets/Prefabs/Characters/"
python3 "$src/tools/item_generator.py" --assets "$work/assets" --trail-effect
for dir in Resources Boosters Effects; do
  diff -rq "$src/assets/Prefabs/$dir" "$work/assets/Prefabs/$dir" || { echo "generated content: $dir is stale"; exit 1; }
done
python3 "$src/tools/sound_synth.py" --out "$work/SoundManager" > /dev/null
for dir in Sounds Music; do
  diff -rq "$src/assets/SoundManager/$dir" "$work/SoundManager/$dir" ||
    { echo "generated content: SoundManager/$dir is stale"; exit 1; }
done
echo "generated content: ok"
