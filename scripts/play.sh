#!/usr/bin/env bash
# Builds the release flavour and plays: scripts/play.sh [LEVEL] [options]
# With a display: the desktop game in a window, on the menu (or straight on LEVEL).
# Without one: says so in one line and lets the autoplay bot play headless, through the
# menu (or LEVEL alone).
# --with-config-server: serves content/remote on 127.0.0.1 (zs_config_server, a free port)
# for the run and points the game's remote configuration at it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
level=""
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then level="$1"; shift; fi
with_server=0
args=()
for a in "$@"; do
  if [ "$a" = "--with-config-server" ]; then with_server=1; else args+=("$a"); fi
done
set -- ${args[@]+"${args[@]}"}
"$root/scripts/build.sh" release zs_headless zombie_siege zs_config_server
bin="$root/build/release"

if [ $with_server -eq 1 ]; then
  # The server serves until its stdin closes: it ends with this script, whatever ends it.
  coproc SERVER { exec "$bin/zs_config_server" --root "$root/content/remote"; }
  read -r line <&"${SERVER[0]}"
  url="$(sed -E 's/.*"url":"([^"]*)".*/\1/' <<<"$line")"
  echo "play: config server at $url"
  set -- "$@" --config-url "${url}allcomman.xml" --promo-url "$url"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  set +e
  "$bin/zombie_siege" ${level:+--level "$level"} "$@"
  rc=$?
  set -e
  [ $rc -ne 3 ] && exit $rc  # 3: the window could not be opened after all
fi
# Without a display: the bot plays, and its result lines are told in words.
field() { sed -nE "s/.*\"$1\":\"?([^,\"}]*).*/\1/p" <<<"$2"; }
tell() {
  while IFS= read -r line; do
    case "$line" in
      '{"character"'*)
        printf 'play: level %s %s in %.0f s, %s kills (%s head shots)\n' "$(field level "$line")" \
          "$(field result "$line")" "$(field time "$line")" "$(field kills "$line")" "$(field headShots "$line")" ;;
      '{"bot":"done"'*)
        echo "play: the bot won $(field won "$line") of $(field levels "$line") levels" ;;
      *) echo "$line" ;;
    esac
  done
}
what="levels 1 to 20 through the menu"
[ -n "$level" ] && what="level $level"
echo "play: no display here, so the autoplay bot plays $what headless (no window, no sound)."
echo "play: to see the game without a screen, run the window under a virtual display and take screenshots through the driver: xvfb-run -s '-screen 0 1280x720x24' build/release/zombie_siege --driver-port 0 (docs/desktop.md)"
"$bin/zs_headless" --bot ${level:+--level "$level"} --log-level warning "$@" 2>&1 | tell
