#!/usr/bin/env bash
# The long soak: builds the game and plays launch after launch with the soak checks on.
#   scripts/soak-long.sh [launches=100] [seconds per launch=600]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/test -G Ninja -DZELVORAN_WERROR=ON >/dev/null
cmake --build build/test --target soak_long_driver
exec build/test/bench/soak_long_driver "${1:-100}" "${2:-600}" "${3:-1000}"
