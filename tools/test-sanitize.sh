#!/usr/bin/env bash
# The whole test suite, window tests included, once more with AddressSanitizer,
# LeakSanitizer and UBSan compiled into every target. Any report aborts the
# test that ran into it, and so fails the step.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh run test

# The preset names the options; its test preset sets the sanitizers' options
# (any report aborts) and names the leaks that Qt's own libraries leave at
# exit, in tests/sanitizers/lsan.supp; the program's code is never suppressed.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
