#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVORAN_BUILD_TESTS=OFF -DZELVORAN_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target zelvoran

# The window arrives with the renderer; until then the game runs its headless smoke scene.
echo "run.sh: no window yet - running the headless smoke scene for 10 s of game time"
exec "$BUILD_DIR/src/app/zelvoran" --headless --seconds 10 --dump /dev/stdout "$@"
