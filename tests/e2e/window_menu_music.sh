#!/usr/bin/env bash
# The menu's music in the windowed game, heard through OpenAL Soft's wave-file driver: the menu
# loop fades in and holds, unclipped, past its first turn while the menu waits; with the music
# switched off in the player's settings the same menu records silence once the characters'
# arrival sounds are over.
set -euo pipefail
exe="$1"
if ! command -v Xvfb > /dev/null; then
  echo "window menu music: skipped (Xvfb is not installed)"
  exit 0
fi
command -v python3 > /dev/null || { echo "window menu music: python3 is missing"; exit 1; }
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/virtual_display.sh"
start_virtual_display

# $1 names the run; the player's store may be seeded first.
record() {
  local name="$1"
  mkdir -p "$work/$name/data"
  cat > "$work/$name/alsoft.conf" <<CONF
[general]
drivers = wave
channels = stereo
sample-type = int16
frequency = 44100
[wave]
file = $work/$name/menu.wav
CONF
  LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_CONF="$work/$name/alsoft.conf" ALSOFT_DRIVERS=wave \
    "$exe" --verbose --screenshot "$work/$name/shot.png" --after 13 --data-dir "$work/$name/data" \
    > "$work/$name/out.txt" 2> "$work/$name/err.txt" ||
    { echo "window menu music: $name run failed"; tail -n 5 "$work/$name/err.txt"; exit 1; }
}
mkdir -p "$work/off/data"
echo '{"SM_MusicMute":1}' > "$work/off/data/prefs.json"
record on & on=$!
record off & off=$!
wait "$on"
wait "$off"

python3 - "$work" <<'PY'
import math, re, struct, sys

work = sys.argv[1]

def samples(path):
    raw = open(path, "rb").read()
    assert raw[:4] == b"RIFF" and raw[8:12] == b"WAVE", path
    pos, rate, channels, pcm = 12, None, None, b""
    while pos + 8 <= len(raw):
        cid, size = raw[pos:pos + 4], struct.unpack("<I", raw[pos + 4:pos + 8])[0]
        body = raw[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            _, channels, rate = struct.unpack("<HHI", body[:8])
        elif cid == b"data":
            pcm = body
        pos += 8 + size + (size & 1)
    n = len(pcm) // 2
    return struct.unpack(f"<{n}h", pcm[:n * 2]), rate, channels

def level_db(pcm, rate, channels, t0, t1):
    a, b = max(0, int(t0 * rate)) * channels, min(len(pcm), int(t1 * rate) * channels)
    if b <= a:
        return -200.0
    return 20 * math.log10(max(math.sqrt(sum(v * v for v in pcm[a:b]) / (b - a)), 1e-9) / 32768)

def logged(name):
    found = {}
    for line in open(f"{work}/{name}/data/hotfuse.log", encoding="utf-8", errors="replace"):
        m = re.search(r"SoundManager: (play|music) (\S+) at ([0-9.]+)", line)
        if m:
            found.setdefault(m.group(1), []).append((m.group(2), float(m.group(3))))
    return found

on, rate, channels = samples(f"{work}/on/menu.wav")
off, orate, ochannels = samples(f"{work}/off/menu.wav")
events = logged("on")
tracks = events.get("music", [])
assert [n for n, _ in tracks] == ["MenuLoop"], f"music started in the menu: {tracks}"
start = tracks[0][1]
# Listened to once the fade-in is over and the last sound (a character's arrival) has ended.
quiet_from = max([start + 2.0] + [t + 1.5 for _, t in events.get("play", [])])
length = min(len(on) / channels / rate, len(off) / ochannels / orate)
assert length > start + 10, f"recording of {length:.1f} s, the loop from {start:.2f} s: not past its first turn"
windows = [quiet_from + 0.5 * k for k in range(int((length - quiet_from - 0.5) / 0.5))]
steady = [level_db(on, rate, channels, t, t + 0.5) for t in windows]
silent = [level_db(off, orate, ochannels, t, t + 0.5) for t in windows]
assert steady and min(steady) > -40, f"the menu music drops to {min(steady or [-200]):.1f} dBFS"
peak = max(abs(v) for v in on) / 32768
assert peak < 0.99, f"the menu recording clips: peak {peak:.3f}"
assert max(silent) < -80, f"music switched off, yet the menu is heard at {max(silent):.1f} dBFS"
print(f"menu music: loop from {start:.2f} s, steady {min(steady):.1f} .. {max(steady):.1f} dBFS over "
      f"{0.5 * len(steady):.1f} s from {quiet_from:.2f} s, peak {20 * math.log10(peak):.1f} dBFS; "
      f"switched off: {max(silent):.0f} dBFS")
PY
echo "window menu music: ok"
