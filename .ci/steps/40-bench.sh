#!/usr/bin/env bash
# Runs every benchmark once and briefly, in the build that `make test` made:
# they must build, start and report; their figures are not judged here.
set -euo pipefail
cd "$(dirname "$0")/../.."
BENCH_PRESET=default bash bench/run.sh --quick
