#!/usr/bin/env bash
# The whole test suite, window tests included, once more with AddressSanitizer,
# LeakSanitizer and UBSan compiled into every target. Any report aborts the
# test that ran into it, and so fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh run test

build=build-asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMERGE_DEMO_SANITIZE=ON -DMERGE_DEMO_WINDOW=ON -DMERGE_DEMO_BENCH=OFF
cmake --build "$build"

# Leaks that Qt's own libraries leave at exit are named one by one in the
# suppressions file; the program's code is never suppressed.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=1
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure
