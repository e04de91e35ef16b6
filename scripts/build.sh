#!/usr/bin/env bash
# Configures and builds one build flavour: "release" (play, benchmarks) or "test"
# (sanitizers, the test suite), "clang" (the test suite under clang's sanitizers, whose
# checks differ from GCC's), "fuzz" (clang, libFuzzer, the fuzz targets only; see
# scripts/fuzz.sh) or "tsan" (ThreadSanitizer: the threads' hand-overs).
# Usage: scripts/build.sh release|test|clang|fuzz|tsan [targets...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"; shift || true
"$root/scripts/setup.sh"
jobs="${ZS_JOBS:-$(nproc)}"  # helpers sharing the machine cap it
case "$flavour" in
  release) args=(-DCMAKE_BUILD_TYPE=Release -DZS_SANITIZE=OFF) ;;
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DZS_SANITIZE=ON -DZS_BENCH=OFF
                 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
                 -DCMAKE_EXE_LINKER_FLAGS="-no-pie -Wl,--compress-debug-sections=zlib") ;;
  clang)   args=(-DCMAKE_BUILD_TYPE=Debug -DZS_SANITIZE=ON -DZS_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++-14
                 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only -fsanitize=float-cast-overflow"
                 -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=float-cast-overflow -Wl,--compress-debug-sections=zlib") ;;
  fuzz)    args=(-DCMAKE_BUILD_TYPE=Debug -DZS_FUZZ=ON -DZS_TESTS=OFF -DZS_BENCH=OFF
                 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g") ;;
  tsan)    args=(-DCMAKE_BUILD_TYPE=Debug -DZS_SANITIZE=OFF -DZS_BENCH=OFF
                 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g -fsanitize=thread"
                 -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread -Wl,--compress-debug-sections=zlib") ;;
  *) echo "build.sh: unknown flavour '$flavour' (release, test, clang, fuzz or tsan)" >&2; exit 2 ;;
esac
dir="$root/build/$flavour"
mkdir -p "$dir"
cmake -S "$root" -B "$dir" "${args[@]}" > "$dir/configure.log" 2>&1 || {
  cat "$dir/configure.log" >&2; exit 1; }
# The compiler's output goes to a log, shown only when the build fails.
log="$dir/build.log"
what="${*:-everything}"
if [ ! -f "$dir/.built-once" ]; then
  echo "build: $flavour build in build/$flavour ($what); the first build takes a few minutes (about 20 on 2 cores), later ones seconds" >&2
fi
target_args=()
[ $# -gt 0 ] && target_args=(--target "$@")
if ! cmake --build "$dir" -j "$jobs" "${target_args[@]}" > "$log" 2>&1; then
  grep -E -B2 -A8 "error|Error" "$log" | tail -n 80 >&2 || tail -n 80 "$log" >&2
  echo "build: the $flavour build failed; its whole output is in $log" >&2
  exit 1
fi
touch "$dir/.built-once"
