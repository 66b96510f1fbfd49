#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer and AddressSanitizer) and runs each for a
# bounded time. Usage: tests/fuzz/run.sh [TARGET...]; FUZZ_SECONDS sets the time per target
# (default 60). Crash inputs are left in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-60}"

install() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

command -v clang++ >/dev/null || install clang
# libFuzzer's runtime ships in the compiler-rt package on Debian 12.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  install libclang-rt-14-dev
fi

flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -g -O1"
# -U: a compiler launcher left in an older cache would outlive its script.
cmake -S "$root" -B "$build" -G Ninja -UCMAKE_CXX_COMPILER_LAUNCHER \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DSANDGAME_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DSANDGAME_BUILD_TESTS=OFF -DSANDGAME_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target engine pimzu -j 8

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/tests/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

mkdir -p "$build/artifacts"
status=0
for name in "${targets[@]}"; do
  src="$root/tests/fuzz/$name.cpp"
  [ -f "$src" ] || { echo "no fuzz target $name" >&2; exit 2; }
  clang++ -std=c++20 -fsanitize=fuzzer,address -fno-omit-frame-pointer -g -O1 -I"$root" "$src" \
    "$build/libpimzu.a" "$build/libengine.a" -lpugixml -lz -lpthread -o "$build/$name"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$root/tests/fuzz/seeds/$name" ] && cp -n "$root/tests/fuzz/seeds/$name"/* "$corpus/" 2>/dev/null || true
  echo "== $name: ${seconds}s"
  if ! "$build/$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 2>"$build/$name.log"; then
    echo "!! $name failed; see $build/$name.log" >&2
    tail -40 "$build/$name.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$name.log" || true
  fi
done
exit $status
