#!/usr/bin/env bash
# Builds the release flavour and plays. With a display: the desktop game in a window.
# Without one: says so in one line and runs the headless game instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=(zs_headless)
[ -f "$root/src/app/main/zombie_siege.cpp" ] && targets+=(zombie_siege)
"$root/scripts/build.sh" release "${targets[@]}"
bin="$root/build/release"

if [ -x "$bin/zombie_siege" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  set +e
  "$bin/zombie_siege" "$@"
  rc=$?
  set -e
  [ $rc -ne 3 ] && exit $rc  # 3: the window could not be opened after all
fi
echo "play: no display here, so the game runs headless (no window, no sound) for 20 s of game time."
exec "$bin/zs_headless" --seconds 20 --log-level info "$@"
