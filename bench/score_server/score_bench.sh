#!/usr/bin/env bash
# The score server under load: the world list and uploads with 100,000 players, on SQLite and
# on PostgreSQL, at 8, 64 and 256 connections, with the server pinned to 2 and to 7 cores,
# next to nginx serving a static file of the list's size on the same cores in the same run.
#
#   bench/score_server/score_bench.sh [seconds per run] [runs per case]
#   CORE_SETS=2 bench/score_server/score_bench.sh ...   (only the 2-core cases)
#
# Prints one line per case: requests per second and median and 99th-percentile latency, each
# the median over the runs, and for the lists the ratio to nginx at the same cores and
# connections (the median of the ratios of each run).
# Cores: server (and nginx) on 0-1 or 0-6, PostgreSQL on 7-10, wrk on 11-14.
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_PER_RUN=${1:-5}
RUNS=${2:-3}
PLAYERS=100000
BUILD_DIR=${BUILD_DIR:-build/bench}
BENCH_DIR=bench/score_server
PG_CORES=7-10
LOAD_CORES=11-14

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVORAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j 3 --target zelvoran-score score_bench_seed >/dev/null
SERVER="$PWD/$BUILD_DIR/server/score/zelvoran-score"
SEED="$PWD/$BUILD_DIR/bench/score_bench_seed"

WORK=$(mktemp -d /tmp/zv-score-bench-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_port() { for _ in $(seq 1 300); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0; sleep 0.1; done; return 1; }
stop_pid() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# PostgreSQL: a throwaway cluster (run as the postgres user when we are root).
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
PG_PORT=$(free_port)
AS_PG=()
chmod 755 "$WORK"  # nginx workers read the file as another user
if [[ $(id -u) -eq 0 ]]; then AS_PG=(setpriv --reuid=postgres --regid=postgres --init-groups); chown postgres "$WORK"; fi
"${AS_PG[@]}" "$PG_BIN/initdb" -D "$WORK/pg" -U zelvoran --auth=trust -E UTF8 --no-locale >/dev/null
taskset -c "$PG_CORES" "${AS_PG[@]}" "$PG_BIN/postgres" -D "$WORK/pg" -p "$PG_PORT" -k "$WORK" \
  -c listen_addresses=127.0.0.1 -c max_connections=300 -c shared_buffers=512MB >"$WORK/pg.log" 2>&1 &
pids+=($!)
wait_port "$PG_PORT"
PG_CONNECTION="host=127.0.0.1 port=$PG_PORT user=zelvoran dbname=postgres"

echo "seeding $PLAYERS players into SQLite and PostgreSQL" >&2
"$SEED" sqlite "$WORK/score.db" "$PLAYERS" >&2
"$SEED" postgresql "$PG_CONNECTION" "$PLAYERS" >&2

write_config() {  # store port cores
  local storage="database = \"$WORK/score.db\""
  [[ $1 == postgresql ]] && storage="store = \"postgresql\""
  cat >"$WORK/$1.toml" <<TOML
[server]
port = $2
$storage
[postgresql]
connection = "$PG_CONNECTION"
connections = $((4 * $3))
[rankings]
new_players_per_hour = 0
[rate_limit]
burst = 1000000
per_second = 1000000
TOML
}

# nginx serves the list's answer as a file.
mkdir -p "$WORK/www"
write_nginx() {  # port cores
  cat >"$WORK/nginx.conf" <<NGINX
worker_processes $2;
pid $WORK/nginx.pid;
error_log $WORK/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log $WORK/nginx-access.log combined buffer=64k;
  keepalive_requests 1000;
  server { listen 127.0.0.1:$1; root $WORK/www; }
}
NGINX
}

# One wrk run: "requests/s p50-ms p99-ms errors".
run_wrk() {  # port connections script-or-path
  local port=$1 conns=$2 what=$3 out
  local threads=4
  ((conns < threads)) && threads=$conns
  if [[ $what == *.lua ]]; then
    out=$(taskset -c "$LOAD_CORES" wrk -t"$threads" -c"$conns" -d"${SECONDS_PER_RUN}s" --latency -s "$what" "http://127.0.0.1:$port")
  else
    out=$(taskset -c "$LOAD_CORES" wrk -t"$threads" -c"$conns" -d"${SECONDS_PER_RUN}s" --latency "http://127.0.0.1:$port$what")
  fi
  awk '
    function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
    /Requests\/sec:/ { rps = $2 }
    /^ +50%/ { p50 = ms($2) }
    /^ +99%/ { p99 = ms($2) }
    /Non-2xx/ { errors += $NF }
    /Socket errors/ { errors += 0 }
    END { printf "%.0f %.2f %.2f %d\n", rps, p50, p99, errors }' <<<"$out"
}

# The median of each column of the lines on stdin.
medians() {
  awk '
    { for (i = 1; i <= NF; i++) v[i, NR] = $i; n = NR; f = NF }
    END {
      for (i = 1; i <= f; i++) {
        for (a = 1; a <= n; a++) c[a] = v[i, a]
        for (a = 1; a <= n; a++) for (b = a + 1; b <= n; b++) if (c[b] + 0 < c[a] + 0) { t = c[a]; c[a] = c[b]; c[b] = t }
        printf "%s%s", c[int((n + 1) / 2)], (i < f ? " " : "\n")
      }
    }'
}

row() { printf '%-5s %-10s %-6s %5s %9s %8s %8s %6s %7s\n' "$@"; }

start_server() {  # store port cores: starts it pinned and waits until it answers
  write_config "$1" "$2" "$3"
  taskset -c "$CPUS" "$SERVER" --config "$WORK/$1.toml" 2>>"$WORK/server.log" &
  pids+=($!)
  wait_port "$2"
}

# The machine may be busy with other work that comes and goes, so nginx and the score server
# are measured by turns within each run, and the ratio is taken per run before its median.
load() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"; }
load
row cores server query conns req/s p50-ms p99-ms errors /nginx
for cores in ${CORE_SETS:-2 7}; do
  CPUS="0-$((cores - 1))"
  sqlite_port=$(free_port); start_server sqlite "$sqlite_port" "$cores"
  pg_port=$(free_port); start_server postgresql "$pg_port" "$cores"
  curl -s -d 'table=useZelvoran&limit=30' "http://127.0.0.1:$sqlite_port/GetScoreZV.php" >"$WORK/www/list.txt"
  [[ $(wc -l <"$WORK/www/list.txt") -eq 29 ]] || { echo "the list has not 30 rows" >&2; exit 1; }
  nginx_port=$(free_port)
  write_nginx "$nginx_port" "$cores"
  taskset -c "$CPUS" nginx -c "$WORK/nginx.conf" -g 'daemon off;' &
  pids+=($!); wait_port "$nginx_port"

  for conns in 8 64 256; do
    : >"$WORK/nginx.runs"; : >"$WORK/sqlite.runs"; : >"$WORK/postgresql.runs"
    for _ in $(seq 1 "$RUNS"); do
      read -r n_rps n_rest < <(run_wrk "$nginx_port" "$conns" /list.txt)
      echo "$n_rps $n_rest" >>"$WORK/nginx.runs"
      for store in sqlite postgresql; do
        port=$sqlite_port; [[ $store == postgresql ]] && port=$pg_port
        read -r rps rest < <(run_wrk "$port" "$conns" "$BENCH_DIR/list.lua")
        echo "$rps $rest $(awk -v a="$rps" -v b="$n_rps" 'BEGIN { printf "%.2f", a / b }')" >>"$WORK/$store.runs"
      done
    done
    row "$cores" nginx file "$conns" $(medians <"$WORK/nginx.runs") 1.00
    for store in sqlite postgresql; do row "$cores" "$store" list "$conns" $(medians <"$WORK/$store.runs"); done
  done
  for store in sqlite postgresql; do
    port=$sqlite_port; [[ $store == postgresql ]] && port=$pg_port
    for conns in 8 64 256; do
      for _ in $(seq 1 "$RUNS"); do run_wrk "$port" "$conns" "$BENCH_DIR/upload.lua"; done >"$WORK/upload.runs"
      row "$cores" "$store" upload "$conns" $(medians <"$WORK/upload.runs") -
    done
  done
  for pid in "${pids[@]:1}"; do stop_pid "$pid"; done
  pids=("${pids[0]}")
done
load
