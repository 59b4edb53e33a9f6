#!/usr/bin/env bash
# Installs what is missing, builds the game and its two servers, starts the score server and
# the race room service on loopback (or reuses each one already answering there) and then the
# game in its window. The servers started here stop again when the game exits.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVORAN_BUILD_TESTS=OFF -DZELVORAN_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target zelvoran zelvoran-score zelvoran-rooms

SCORE_BIN="$BUILD_DIR/server/score/zelvoran-score"
ROOMS_BIN="$BUILD_DIR/server/rooms/zelvoran-rooms"
SERVER_HOST=127.0.0.1
SCORE_PORT=8600
ROOMS_PORT=8601
SERVER_DIR="${XDG_DATA_HOME:-${HOME:?}/.local/share}/zelvoran/server"
started_pids=()

stop_servers() {
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  started_pids=()
}
trap stop_servers EXIT
trap 'stop_servers; exit 130' INT TERM

score_answers() { "$SCORE_BIN" --ping --host "$SERVER_HOST" --port "$SCORE_PORT" >/dev/null 2>&1; }
rooms_answers() { "$ROOMS_BIN" --ping --host "$SERVER_HOST" --port "$ROOMS_PORT" >/dev/null 2>&1; }

# start_server NAME PORT CHECK LOG COMMAND...: reuses a server that answers, else starts one and
# waits up to about 5 s for it to answer.
start_server() {
  local name=$1 port=$2 check=$3 log=$4
  shift 4
  if "$check"; then
    echo "run.sh: using the $name already running on $SERVER_HOST:$port"
    return
  fi
  "$@" >>"$SERVER_DIR/$log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 50); do
    "$check" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if "$check"; then
    started_pids+=("$pid")
    echo "run.sh: $name on $SERVER_HOST:$port (log: $SERVER_DIR/$log)"
  else
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "run.sh: the $name did not start (see $SERVER_DIR/$log); the game plays without it" >&2
  fi
}

mkdir -p "$SERVER_DIR"
start_server "score server" "$SCORE_PORT" score_answers score.log \
  "$SCORE_BIN" --host "$SERVER_HOST" --port "$SCORE_PORT" --db "$SERVER_DIR/score.db" \
  --missions "$PWD/server/score/data/daily_goals.txt"
start_server "room service" "$ROOMS_PORT" rooms_answers rooms.log \
  "$ROOMS_BIN" --host "$SERVER_HOST" --port "$ROOMS_PORT"

set +e
"$BUILD_DIR/src/app/zelvoran" "$@"
status=$?
set -e
stop_servers
exit "$status"
