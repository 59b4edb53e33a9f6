#!/usr/bin/env bash
# The checks ./test.sh runs after the test suite: a short autoplay run of the game built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a few seconds.
# Only the game (and the fuzz targets) are built, in their own directory. With clang the same
# build serves both; without it the game is built with the default compiler and fuzzing is
# skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${SANITIZE_BUILD_DIR:-build/sanitize}
JOBS=${JOBS:-$(nproc)}
compilers=()
fuzz=OFF
if command -v clang >/dev/null && command -v clang++ >/dev/null; then
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fuzz=ON
else
  echo "sanitizer-checks: clang is not installed, the fuzz targets are skipped"
fi
# -O1 keeps the build and the run quick; the main build already checks warnings.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
      "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" -DZELVORAN_SANITIZE=address,undefined -DZELVORAN_BUILD_TESTS=OFF \
      -DZELVORAN_BUILD_BENCH=OFF -DZELVORAN_BUILD_FUZZ=$fuzz "${compilers[@]}" > "$BUILD_DIR.configure.log" ||
  { cat "$BUILD_DIR.configure.log"; exit 1; }
targets=(zelvoran)
[[ $fuzz == ON ]] && targets+=(fuzz-all)
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]}"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "sanitizer-checks: 40 s of autoplay under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "$BUILD_DIR/src/app/zelvoran" --headless --autoplay --no-tutorial --seconds 40 --seed 7 \
  --clock 2026-12-23T10:00:00 --data-dir "$data" --dump "$data/dump.json"

[[ $fuzz == ON ]] && scripts/run-fuzz.sh "$BUILD_DIR/tests/fuzz"
echo "sanitizer-checks: passed"
