#!/usr/bin/env bash
# Runs every fuzz target of a build for FUZZ_SECONDS (default 4) on its corpus in
# tests/fuzz/corpus. New inputs it finds go to a scratch directory, never into the tree; a crash
# leaves its input in the build directory and fails the run.
#   scripts/run-fuzz.sh BUILD_FUZZ_DIR
set -euo pipefail
fuzz_dir=${1:?the build directory of tests/fuzz}
seconds=${FUZZ_SECONDS:-4}
corpus_root="$(cd "$(dirname "$0")/.." && pwd)/tests/fuzz/corpus"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for target in "$fuzz_dir"/*_fuzz; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target" _fuzz)
  mkdir -p "$scratch/$name"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
      -artifact_prefix="$fuzz_dir/$name-" "$scratch/$name" "$corpus_root/$name" > "$scratch/$name.log" 2>&1; then
    tail -n 40 "$scratch/$name.log" >&2
    echo "fuzz: $name FAILED (input kept as $fuzz_dir/$name-*)" >&2
    status=1
  fi
done
exit $status
