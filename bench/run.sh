#!/usr/bin/env bash
# Builds the benchmarks and runs them all, printing every figure:
# - the core against the standard library (bench/core),
# - the start-up of merge-demo against a bare form of the same widgets, in
#   turns, offscreen and under Xvfb (bench/startup),
# - the window's actions end to end beside only setting the memos
#   (bench/window), offscreen and under Xvfb, in wall time, and offscreen in
#   instructions under callgrind.
#   bench/run.sh           the README's figures: a Release build in build-bench/
#                          (preset bench), about four minutes of runs
#   bench/run.sh --quick   each benchmark once and briefly, a smoke check, in
#                          the build of the preset $BENCH_PRESET: bench (the
#                          default) or default, the build/ of `make test`
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
if [[ ${1:-} == --quick ]]; then
  quick=true
elif [[ $# -gt 0 ]]; then
  echo "usage: bench/run.sh [--quick]" >&2
  exit 2
fi

tools/install-deps.sh run bench
preset=${BENCH_PRESET:-bench}
case $preset in
  bench) build=build-bench ;;
  default) build=build ;;
  *) echo "bench/run.sh: BENCH_PRESET is bench or default, not '$preset'" >&2; exit 2 ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target core_bench merge-demo bare-form first-paint-exit startup_race window_bench
build=$(cd "$build" && pwd)

# Qt wants a private runtime folder; this run brings its own.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# The window runs as for its users, under a Russian locale: Qt's translations
# load and the separator is the comma. (Qt reads the variable itself; the C
# library's locale need not be installed.)
russian=(env LC_ALL=ru_RU.UTF-8)
xvfb=(xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb)

if $quick; then
  core=(--benchmark_repetitions=1 --benchmark_min_time=0.001)
  race=(--rounds 2 --warmup 0)
  window=(-iterations 1)
else
  core=()
  race=(--rounds 40 --warmup 3)
  window=(-median 9)
fi
race+=(--preload "$build/bench/startup/libfirst-paint-exit.so"
       "merge-demo=$build/app/merge-demo" "bare-form=$build/bench/startup/bare-form")

echo "=== core: $build/bench/core/core_bench ${core[*]}"
"$build/bench/core/core_bench" "${core[@]}"
if ! $quick; then
  # The core's extended type against the x87 unit, ten times as many random
  # pairs of each operation as CI's test run takes.
  cmake --build --preset "$preset" --target logic_tests
  echo "=== the extended type against x87, 10 000 000 pairs of each operation"
  MERGE_DEMO_X87_PAIRS=10000000 "$build/tests/logic/logic_tests" --gtest_filter='ExtendedAgainstX87.*'
fi

echo "=== start-up, offscreen"
"${russian[@]}" QT_QPA_PLATFORM=offscreen "$build/bench/startup/startup_race" "${race[@]}"
echo "=== start-up, under Xvfb"
"${russian[@]}" "${xvfb[@]}" "$build/bench/startup/startup_race" "${race[@]}"

echo "=== window actions, offscreen"
"${russian[@]}" QT_QPA_PLATFORM=offscreen "$build/bench/window/window_bench" "${window[@]}"
echo "=== window actions, under Xvfb"
"${russian[@]}" "${xvfb[@]}" "$build/bench/window/window_bench" "${window[@]}"
if ! $quick; then
  # Instructions do not move with the machine's load as times do.
  echo "=== window actions, offscreen, instructions counted by callgrind"
  "${russian[@]}" QT_QPA_PLATFORM=offscreen "$build/bench/window/window_bench" -callgrind -iterations 64
fi
