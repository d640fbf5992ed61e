# Sourced by the window checks: starts a private virtual X display (720 x 1280 unless a size
# WxH is given) and exports DISPLAY. The server picks a free display number itself (-displayfd),
# so checks running side by side never share one; it writes the number once it accepts clients. Sets `xvfb` to its pid.
start_virtual_display() {
  local number size="${1:-720x1280}"
  number="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${size}x24" 3> "$number" > /dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
  [ -s "$number" ] || { echo "virtual display: Xvfb did not start"; rm -f "$number"; return 1; }
  export DISPLAY=":$(tr -d '[:space:]' < "$number")"
  rm -f "$number"
}
