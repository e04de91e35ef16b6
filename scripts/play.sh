#!/usr/bin/env bash
# Builds the release flavour and plays: scripts/play.sh [LEVEL] [options]
# No level: the game from its start (the loading scene, then the menu). A level: that level.
# With a display: the desktop game in a window.
# Without one: says so in one line; the autoplay bot plays the level (level 1 when none
# was given) headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
level=""
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then level="$1"; shift; fi
"$root/scripts/build.sh" release zs_headless zombie_siege
bin="$root/build/release"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  set +e
  if [ -n "$level" ]; then "$bin/zombie_siege" --level "$level" "$@"; else "$bin/zombie_siege" "$@"; fi
  rc=$?
  set -e
  [ $rc -ne 3 ] && exit $rc  # 3: the window could not be opened after all
fi
level="${level:-1}"
echo "play: no display here, so the autoplay bot plays level $level headless (no window, no sound)."
exec "$bin/zs_headless" --bot --level "$level" --log-level info
