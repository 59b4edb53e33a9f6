#!/usr/bin/env bash
# Installs what is missing, builds the game and the score server, starts the server on
# loopback (or reuses one already answering there) and then the game in its window. The
# server stops again when the game exits.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVORAN_BUILD_TESTS=OFF -DZELVORAN_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target zelvoran zelvoran-score

SCORE_BIN="$BUILD_DIR/server/score/zelvoran-score"
SCORE_HOST=127.0.0.1
SCORE_PORT=8600
SERVER_DIR="${XDG_DATA_HOME:-${HOME:?}/.local/share}/zelvoran/server"
score_pid=""

stop_score_server() {
  if [[ -n "$score_pid" ]]; then
    kill "$score_pid" 2>/dev/null || true
    wait "$score_pid" 2>/dev/null || true
    score_pid=""
  fi
}
trap stop_score_server EXIT
trap 'stop_score_server; exit 130' INT TERM

score_answers() { "$SCORE_BIN" --ping --host "$SCORE_HOST" --port "$SCORE_PORT" >/dev/null 2>&1; }

if score_answers; then
  echo "run.sh: using the score server already running on $SCORE_HOST:$SCORE_PORT"
else
  mkdir -p "$SERVER_DIR"
  "$SCORE_BIN" --host "$SCORE_HOST" --port "$SCORE_PORT" --db "$SERVER_DIR/score.db" \
    --missions "$PWD/server/score/data/daily_goals.txt" >>"$SERVER_DIR/score.log" 2>&1 &
  score_pid=$!
  for _ in $(seq 1 50); do  # up to about 5 s
    score_answers && break
    if ! kill -0 "$score_pid" 2>/dev/null; then
      wait "$score_pid" 2>/dev/null || true
      score_pid=""
      break
    fi
    sleep 0.1
  done
  if score_answers; then
    echo "run.sh: score server on $SCORE_HOST:$SCORE_PORT, data in $SERVER_DIR (log: score.log)"
  else
    echo "run.sh: the score server did not start (see $SERVER_DIR/score.log); the game runs offline" >&2
    stop_score_server
  fi
fi

set +e
"$BUILD_DIR/src/app/zelvoran" "$@"
status=$?
set -e
stop_score_server
exit "$status"
