#!/usr/bin/env bash
# Configures and builds one build flavour: "release" (play, benchmarks) or "test"
# (sanitizers, the test suite), "clang" (the test suite under clang's sanitizers, whose
# checks differ from GCC's) or "fuzz" (clang, libFuzzer, the fuzz targets only; see
# scripts/fuzz.sh). Usage: scripts/build.sh release|test|clang|fuzz [targets...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"; shift || true
"$root/scripts/setup.sh"
jobs="${ZS_JOBS:-$(nproc)}"  # helpers sharing the machine cap it
case "$flavour" in
  release) args=(-DCMAKE_BUILD_TYPE=Release -DZS_SANITIZE=OFF) ;;
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DZS_SANITIZE=ON -DZS_BENCH=OFF
                 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g") ;;
  clang)   args=(-DCMAKE_BUILD_TYPE=Debug -DZS_SANITIZE=ON -DZS_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++-14
                 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only -fsanitize=float-cast-overflow"
                 -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=float-cast-overflow) ;;
  fuzz)    args=(-DCMAKE_BUILD_TYPE=Debug -DZS_FUZZ=ON -DZS_TESTS=OFF -DZS_BENCH=OFF
                 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g") ;;
  *) echo "build.sh: unknown flavour '$flavour' (release, test, clang or fuzz)" >&2; exit 2 ;;
esac
dir="$root/build/$flavour"
mkdir -p "$dir"
cmake -S "$root" -B "$dir" "${args[@]}" > "$dir/configure.log" 2>&1 || {
  cat "$dir/configure.log" >&2; exit 1; }
if [ $# -gt 0 ]; then
  cmake --build "$dir" -j "$jobs" --target "$@"
else
  cmake --build "$dir" -j "$jobs"
fi
