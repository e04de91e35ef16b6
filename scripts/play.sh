#!/usr/bin/env bash
# Builds the release flavour and plays: scripts/play.sh [LEVEL] [options]
# With a display: the desktop game in a window, on the menu (or straight on LEVEL).
# Without one: says so in one line and lets the autoplay bot play headless, through the
# menu (or LEVEL alone).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
level=""
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then level="$1"; shift; fi
"$root/scripts/build.sh" release zs_headless zombie_siege
bin="$root/build/release"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  set +e
  "$bin/zombie_siege" ${level:+--level "$level"} "$@"
  rc=$?
  set -e
  [ $rc -ne 3 ] && exit $rc  # 3: the window could not be opened after all
fi
if [ -n "$level" ]; then
  echo "play: no display here, so the autoplay bot plays level $level headless (no window, no sound)."
  exec "$bin/zs_headless" --bot --level "$level" --log-level info
fi
echo "play: no display here, so the autoplay bot plays levels 1 to 20 through the menu, headless (no window, no sound)."
exec "$bin/zs_headless" --bot --log-level info
