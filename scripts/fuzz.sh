#!/usr/bin/env bash
# Fuzzes one target for a while: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is a file fuzz/<Name>Fuzz.cpp, given as Name or NameFuzz. Builds the fuzz flavour,
# starts from the committed seed corpus (never written to) and keeps what it finds in
# build/fuzz/work/<Target>/ (the growing corpus) and build/fuzz/found/<Target>/ (inputs
# that crashed, leaked or timed out). A found input, once fixed, belongs in
# fuzz/corpus/<Target>/ so the test build replays it. Ends with the run's exec/s.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets: $(cd "$root/fuzz" && ls *Fuzz.cpp 2>/dev/null | sed 's/Fuzz\.cpp$//' | tr '\n' ' ')" >&2
  exit 2
fi
target="${1%Fuzz}Fuzz"; seconds="$2"; shift 2
if [ ! -f "$root/fuzz/$target.cpp" ]; then
  echo "fuzz.sh: no target fuzz/$target.cpp" >&2; exit 2
fi
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, got '$seconds'" >&2; exit 2 ;; esac
"$root/scripts/build.sh" fuzz "$target"
work="$root/build/fuzz/work/$target"; found="$root/build/fuzz/found/$target"
mkdir -p "$work" "$found" "$root/fuzz/corpus/$target"
log="$root/build/fuzz/$target.log"
set +e
start=$(date +%s)
# Leaks are checked at exit only; each input must finish in 10 s.
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
"$root/build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$found/" "$@" "$work" "$root/fuzz/corpus/$target" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
set -e
execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
rate=$(grep -o 'exec/s: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
echo "fuzz.sh: $target: ${execs:-?} runs in $(( $(date +%s) - start )) s of ${seconds} (last exec/s ${rate:-?}), exit $rc;" \
     "corpus $(ls "$work" | wc -l) files; found: $(ls "$found" | wc -l)"
exit "$rc"
