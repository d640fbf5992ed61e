#!/usr/bin/env bash
# Font subsets for the page: DejaVu for Latin and Cyrillic, and of the CJK fallback only the
# glyphs the game's texts and bot names use. Usage: fonts.sh OUT_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$1"
mkdir -p "$out"
chars="$out/used-chars.txt"
# Every non-ASCII character in the designer data, translations and the game's own sources.
python3 - "$root" "$chars" <<'PY'
import pathlib, sys
root, out = pathlib.Path(sys.argv[1]), sys.argv[2]
seen = set()
for base in ("assets", "src/game", "src/core"):
    for f in (root / base).rglob("*"):
        if f.suffix in (".json", ".cpp", ".h", ".txt", ".csv") and f.is_file():
            seen.update(ch for ch in f.read_text(encoding="utf-8", errors="ignore") if ord(ch) >= 0x80)
pathlib.Path(out).write_text("".join(sorted(seen)), encoding="utf-8")
PY
latin="U+0020-007E,U+00A0-024F,U+0300-036F,U+0370-03FF,U+0400-052F,U+2000-206F,U+20A0-20CF,U+2100-218F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+FFFD"
pyftsubset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --unicodes="$latin" --text-file="$chars" --layout-features='*' \
  --output-file="$out/DejaVuSans.ttf"
# The collection's first face, as a plain font (FreeType reads it whatever the name says).
pyftsubset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 --text-file="$chars" \
  --unicodes="U+3000-303F,U+FF00-FFEF" --output-file="$out/wqy-microhei.ttc"
