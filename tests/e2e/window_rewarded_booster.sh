#!/usr/bin/env bash
# Real X input in the window: a player with two matches behind them takes the shield booster for
# a rewarded ad. The house ad covers the screen with its countdown; once the reward is earned and
# the ad closed, the booster buttons are gone and the publisher heard the rewarded ad watched.
set -euo pipefail
exe="$1"
for tool in xvfb-run xdotool convert; do
  command -v "$tool" > /dev/null || { echo "rewarded booster: skipped ($tool is not installed)"; exit 0; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$exe" --headless --matches 2 --seed 5 --data-dir "$work/data" > /dev/null 2>&1

# $1 screenshot, $2 seconds until it, $3 seconds from the booster click to the close click (0: none)
cat > "$work/visit.sh" <<SH
#!/usr/bin/env bash
"$exe" --data-dir "$work/data" --ads-rewarded-seconds 3 --screenshot "\$1" --after "\$2" > "$work/log.txt" 2>&1 &
pid=\$!
sleep 3
xdotool mousemove 210 860 click 1
if [ "\$3" != 0 ]; then sleep "\$3"; xdotool mousemove 648 72 click 1; fi
wait \$pid
SH
chmod +x "$work/visit.sh"
run() { LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 720x1280x24" "$work/visit.sh" "$@"; }

# Mean colour of a box, as "r g b" in 0..255.
mean() { convert "$1" -crop "$2" -resize 1x1\! -depth 8 txt:- | sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p'; }

cp -r "$work/data" "$work/data0"
run "$work/ad.png" 4.5 0
# The ad's dark full-screen panel hides the blue booster button.
read -r r g b <<< "$(mean "$work/ad.png" 100x60+160+830)"
python3 -c "import sys; r,g,b=map(float,sys.argv[1:]); sys.exit(0 if b < 120 and r < 90 else 1)" "$r" "$g" "$b" \
  || { echo "rewarded booster: no house ad over the menu ($r $g $b)"; exit 1; }

rm -rf "$work/data" && cp -r "$work/data0" "$work/data"
run "$work/after.png" 9 4.5
read -r r g b <<< "$(mean "$work/after.png" 100x60+160+830)"
python3 -c "import sys; r,g,b=map(float,sys.argv[1:]); sys.exit(0 if not (b > 200 and r < 120) else 1)" "$r" "$g" "$b" \
  || { echo "rewarded booster: the booster button is still there ($r $g $b)"; exit 1; }
grep -q '"placement":"Shield_booster","result":"watched"' "$work/data/analytics/mobile_analytics.jsonl" \
  || { echo "rewarded booster: no watched report"; exit 1; }
echo "rewarded booster: ok"
