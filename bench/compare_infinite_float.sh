#!/usr/bin/env bash
# InfiniteFloat against break_infinity.js on the same 100,000 operand pairs: ns per operation
# for both, the ratio, and a differential check of every result.
#   bench/compare_infinite_float.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build/release}"
bin="$build/bench_infinite_float"
out="$here/.out"
[ -x "$bin" ] || { echo "missing $bin: build first (./dev build)" >&2; exit 2; }

if [ ! -d "$here/.node/node_modules/break_infinity.js" ]; then
  mkdir -p "$here/.node"
  npm install --prefix "$here/.node" --no-save --no-audit --no-fund --silent break_infinity.js@2.2.0 >/dev/null
fi

mkdir -p "$out"
"$bin" --write-operands="$out/operands.txt"
"$bin" --operands="$out/operands.txt" --results="$out/ours.txt"
"$bin" --operands="$out/operands.txt" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$out/ours.json" --benchmark_out_format=json >/dev/null
node "$here/infinite_float_driver.js" time "$out/operands.txt" "$out/js.json"
node "$here/infinite_float_driver.js" compare "$out/operands.txt" "$out/ours.txt" "$out/ours.json" "$out/js.json"
