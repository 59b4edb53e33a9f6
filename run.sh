#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVORAN_BUILD_TESTS=OFF -DZELVORAN_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target zelvoran

exec "$BUILD_DIR/src/app/zelvoran" "$@"
