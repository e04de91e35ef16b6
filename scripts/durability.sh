#!/usr/bin/env bash
# Kills a child writing preferences through the real store with SIGKILL at random moments,
# CYCLES times, and after each checks every write it acknowledged and runs
# PRAGMA integrity_check. Usage: scripts/durability.sh CYCLES (CI runs 40 through ctest).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cycles="${1:-}"
case "$cycles" in ''|*[!0-9]*|0) echo "usage: scripts/durability.sh CYCLES (a whole number, 1 or more)" >&2; exit 2 ;; esac
"$root/scripts/build.sh" test test_platform_prefs
cd "$root/build/test"
start=$(date +%s)
ZS_DURABILITY_CYCLES="$cycles" ./test_platform_prefs --gtest_filter='PrefsKill.*' --gtest_brief=1
echo "durability.sh: $cycles cycles in $(( $(date +%s) - start )) s"
