#!/usr/bin/env bash
# The first 20 seconds of a headless match, heard through OpenAL Soft's wave-file driver. With the
# music switched off the recording is silent until the first sound the game starts, then holds
# sound at every roulette tick and explosion the game logged, never clips; with sounds and music
# muted the same match records silence. With music on, the match loop is heard before the first
# sound and never drops out (it loops), and the whole mix never clips. Without a device (none to
# open, or none asked for) the same match starts the same sounds at the same moments, and a
# missing device is said once. Every shipped clip and loop is checked with sox too: audible and
# unclipped.
set -euo pipefail
exe="$1"
src="${HF_SOURCE_DIR:?}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
command -v sox > /dev/null || { echo "sox is missing (scripts/setup.sh installs it)"; exit 1; }

# One run of the first 20 seconds: $1 names it, $2 is the driver list, the rest are extra flags;
# the store may be seeded first.
record() {
  local name="$1" drivers="$2"
  shift 2
  mkdir -p "$data/$name"
  cat > "$data/$name/alsoft.conf" <<EOF
[general]
drivers = wave
channels = stereo
sample-type = int16
frequency = 44100
[wave]
file = $data/$name/match.wav
EOF
  ALSOFT_CONF="$data/$name/alsoft.conf" ALSOFT_DRIVERS="$drivers" \
    "$exe" --headless --verbose --matches 1 --seed 7 --seconds 20 --data-dir "$data/$name/run" "$@" \
    > "$data/$name/out.jsonl" 2> "$data/$name/err.txt"
}

mkdir -p "$data/heard/run" "$data/muted/run"
echo '{"SM_MusicMute":1}' > "$data/heard/run/prefs.json"
echo '{"SM_SoundMute":1,"SM_MusicMute":1}' > "$data/muted/run/prefs.json"
record heard wave --audio & heard=$!
record music wave --audio & music=$!
record muted wave --audio & muted=$!
record nodevice no-such-driver --audio & nodevice=$!
record noaudio wave
for run in heard music muted nodevice; do
  wait "${!run}" || { echo "$run run failed"; tail -n 5 "$data/$run/err.txt"; exit 1; }
done
[ "$(grep -c "the game runs silent" "$data/nodevice/run/hotfuse.log")" -eq 1 ] ||
  { echo "a missing device is not said exactly once"; exit 1; }
if grep -q "the game runs silent" "$data/noaudio/run/hotfuse.log"; then echo "no device was asked for"; exit 1; fi
[ ! -e "$data/noaudio/match.wav" ] || { echo "a run without --audio opened the device"; exit 1; }

for name in heard music muted; do
  echo "$name: $(sox "$data/$name/match.wav" -n stat 2>&1 | grep -E 'Length|Maximum amplitude|RMS     amplitude' | tr -s ' ' | tr '\n' ';')"
done
for name in heard music; do
  max="$(sox "$data/$name/match.wav" -n stat 2>&1 | awk -F: '/Maximum amplitude/ {print $2}')"
  min="$(sox "$data/$name/match.wav" -n stat 2>&1 | awk -F: '/Minimum amplitude/ {print $2}')"
  python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); sys.exit(0 if a < 0.99 and b > -0.99 else 1)" "$max" "$min" ||
    { echo "the $name recording clips: $min .. $max"; exit 1; }
done

for clip in "$src"/assets/SoundManager/Sounds/*.wav "$src"/assets/SoundManager/Music/*.wav; do
  stat="$(sox "$clip" -n stat 2>&1)"
  peak="$(echo "$stat" | awk -F: '/Maximum amplitude/ {print $2}')"
  trough="$(echo "$stat" | awk -F: '/Minimum amplitude/ {print $2}')"
  rms="$(echo "$stat" | awk -F: '/RMS     amplitude/ {print $2}')"
  python3 -c "import sys; p, t, r = map(float, sys.argv[1:]); sys.exit(0 if p < 0.99 and t > -0.99 and r > 0.01 else 1)" \
    "$peak" "$trough" "$rms" || { echo "$(basename "$clip"): peak $trough..$peak, rms $rms"; exit 1; }
done

python3 - "$data" <<'PY'
import math, re, struct, sys

data = sys.argv[1]

def samples(path):
    """Interleaved 16-bit samples and the rate, from a RIFF file (plain or extensible header)."""
    raw = open(path, "rb").read()
    assert raw[:4] == b"RIFF" and raw[8:12] == b"WAVE", path
    pos, rate, channels, pcm = 12, None, None, None
    while pos + 8 <= len(raw):
        cid, size = raw[pos:pos + 4], struct.unpack("<I", raw[pos + 4:pos + 8])[0]
        body = raw[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            _, channels, rate = struct.unpack("<HHI", body[:8])
            assert struct.unpack("<H", body[14:16])[0] == 16, "16-bit expected"
        elif cid == b"data":
            pcm = body
        pos += 8 + size + (size & 1)
    n = len(pcm) // 2
    return struct.unpack(f"<{n}h", pcm[:n * 2]), rate, channels

def logged(name, what):
    found = []
    for line in open(f"{data}/{name}/run/hotfuse.log", encoding="utf-8", errors="replace"):
        m = re.search(r"SoundManager: " + what + r" (\S+) at ([0-9.]+)", line)
        if m:
            found.append((m.group(1), float(m.group(2))))
    return found

def plays(name):
    return logged(name, "play")

def level_db(pcm, rate, channels, t0, t1):
    a = max(0, int(t0 * rate)) * channels
    b = min(len(pcm), int(t1 * rate) * channels)
    if b <= a:
        return -200.0
    rms = math.sqrt(sum(v * v for v in pcm[a:b]) / (b - a))
    return 20 * math.log10(max(rms, 1e-9) / 32768)

heard, rate, channels = samples(f"{data}/heard/match.wav")
events = plays("heard")
ticks = [t for n, t in events if n == "ArrowRotate"]
booms = [t for n, t in events if n.startswith("Boom")]
assert len(ticks) >= 10, f"roulette ticks logged: {len(ticks)}"
assert booms, "no explosion within earshot in the first 20 seconds"
length = len(heard) / channels / rate
assert length > 18, f"recording of {length:.1f} s"

first = min(t for _, t in events)
quiet = level_db(heard, rate, channels, 0.0, first - 0.2)
assert quiet < -80, f"sound before the first play ({quiet:.1f} dBFS)"
# The roulette ticks play flat, so each is clearly there; an explosion fades with its distance to
# the listener, so each must only stand out of silence, and the nearest clearly.
tick_levels = [level_db(heard, rate, channels, t - 0.05, t + 0.15) for t in ticks]
boom_levels = [level_db(heard, rate, channels, t - 0.05, t + 0.5) for t in booms]
for t, db in zip(ticks, tick_levels):
    assert db > -45, f"tick at {t:.3f} s: {db:.1f} dBFS"
for t, db in zip(booms, boom_levels):
    assert db > -70, f"explosion at {t:.3f} s: {db:.1f} dBFS"
assert max(boom_levels) > -45, f"every explosion faint: {boom_levels}"
tick_db, boom_db = min(tick_levels), min(boom_levels)

muted, mrate, mchannels = samples(f"{data}/muted/match.wav")
assert [n for n, _ in plays("muted")] == [n for n, _ in events], "the muted run played another match"
peak = max(abs(v) for v in muted)
assert peak <= 1, f"muted run not silent: peak {peak}"
for run in ("nodevice", "noaudio"):
    assert plays(run) == events, f"{run}: other sounds or other moments than with a device"

# Music: the match loop has faded half in before the first sound, and holds on to the end of the
# recording, well past one turn of the loop, at a level the music-muted run never reaches.
music, _, _ = samples(f"{data}/music/match.wav")
assert [n for n, _ in plays("music")] == [n for n, _ in events], "the music run played another match"
tracks = logged("music", "music")
assert [n for n, _ in tracks][-1:] == ["MatchLoop"], f"music started: {tracks}"
match_start = tracks[-1][1]
before = level_db(music, rate, channels, first - 0.5, first - 0.05)
silent_before = level_db(heard, rate, channels, first - 0.5, first - 0.05)
assert before > -45, f"music before the first sound: {before:.1f} dBFS"
assert before > silent_before + 40, f"music {before:.1f} dBFS against {silent_before:.1f} dBFS without it"
steady = [level_db(music, rate, channels, t, t + 0.5) for t in
          [match_start + 2.0 + 0.5 * k for k in range(int((length - match_start - 2.5) / 0.5))]]
assert len(steady) >= 20, f"only {len(steady)} half-seconds of steady music recorded"
assert min(steady) > -40, f"the music drops to {min(steady):.1f} dBFS"
print(f"music: menu and match loops started at {', '.join(f'{t:.2f} s' for _, t in tracks)}; "
      f"{before:.1f} dBFS in the half second before the first sound (music off: {silent_before:.0f} dBFS), "
      f"steady {min(steady):.1f} .. {max(steady):.1f} dBFS over {0.5 * len(steady):.1f} s")
print(f"match audio: {length:.1f} s, silence {quiet:.0f} dBFS before the first play at {first:.2f} s, "
      f"{len(ticks)} ticks (quietest {tick_db:.1f} dBFS), {len(booms)} explosions (quietest {boom_db:.1f} dBFS), "
      f"muted peak {peak}")
PY
echo "match audio recording: ok"
