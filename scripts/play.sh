#!/usr/bin/env bash
# Builds the release flavour and plays a level (default 1): scripts/play.sh [LEVEL] [options]
# With a display: the desktop game in a window on that level.
# Without one: says so in one line and runs the headless game on level 1 instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
level=1
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then level="$1"; shift; fi
"$root/scripts/build.sh" release zs_headless zombie_siege
bin="$root/build/release"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  set +e
  "$bin/zombie_siege" --level "$level" "$@"
  rc=$?
  set -e
  [ $rc -ne 3 ] && exit $rc  # 3: the window could not be opened after all
fi
echo "play: no display here, so level 1 runs headless (no window, no sound) for 20 s of game time."
exec "$bin/zs_headless" --level 1 --seconds 20 --log-level info
