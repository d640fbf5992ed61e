#!/usr/bin/env bash
# A first start where consent rules apply, in the window with real X input: the consent window
# comes first and holds the game in the start-up scene; accepting it lets the ads start and the
# arena's main menu follow. The choice is kept: the next start asks nothing.
set -euo pipefail
exe="$1"
for tool in xvfb-run xdotool convert; do
  command -v "$tool" > /dev/null || { echo "window consent: skipped ($tool is not installed)"; exit 0; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# $1 screenshot, $2 seconds until it, $3 click the accept button first (yes/no)
cat > "$work/start.sh" <<SH
#!/usr/bin/env bash
rm -f "$work/data/hotfuse.log"  # each run's own lines in log.txt
"$exe" --data-dir "$work/data" --ads-consent yes --screenshot "\$1" --after "\$2" > "$work/out.txt" 2>&1 &
pid=\$!
if [ "\$3" = yes ]; then sleep 3; xdotool mousemove 360 858 click 1; fi
wait \$pid
cp "$work/data/hotfuse.log" "$work/log.txt"
SH
chmod +x "$work/start.sh"
run() { LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 720x1280x24" "$work/start.sh" "$@"; }
mean() { convert "$1" -crop "$2" -resize 1x1\! -depth 8 txt:- | sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p'; }
is_green() { python3 -c "import sys; r,g,b=map(float,sys.argv[1:]); sys.exit(0 if g > 170 and r < 140 and b < 140 else 1)" $1; }

run "$work/asked.png" 14 no  # longer than the start-up's own limit on waiting for the ads
grep -q "UiManager: OpenWindow GDPRWindow" "$work/log.txt" || { echo "window consent: no consent window"; exit 1; }
grep -q "UiManager: OpenWindow MainMenuWindow" "$work/log.txt" && { echo "window consent: the game went on unasked"; exit 1; }
is_green "$(mean "$work/asked.png" 200x60+260+830)" || { echo "window consent: no accept button on screen"; exit 1; }

run "$work/accepted.png" 8 yes
grep -q "UiManager: OpenWindow MainMenuWindow" "$work/log.txt" || { echo "window consent: no main menu after accepting"; exit 1; }
is_green "$(mean "$work/accepted.png" 300x80+300+1040)" || { echo "window consent: no play button on screen"; exit 1; }

run "$work/again.png" 6 no
grep -q "OpenWindow GDPRWindow" "$work/log.txt" && { echo "window consent: asked again"; exit 1; }
grep -q "UiManager: OpenWindow MainMenuWindow" "$work/log.txt" || { echo "window consent: no main menu on the next start"; exit 1; }
echo "window consent: ok"
