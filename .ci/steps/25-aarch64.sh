#!/usr/bin/env bash
# The core's and the form's tests and the corpus, cross-built for 64-bit ARM
# Linux (no window) and run under qemu-aarch64-static: the same digits on a
# processor without the x87 unit, its long double a 128-bit quad and its
# compiler free to fuse a multiply and an add.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh aarch64

start=$SECONDS
cmake --preset aarch64
cmake --build --preset aarch64
built=$SECONDS
ctest --preset aarch64 -j 2
echo "25-aarch64: built in $((built - start)) s, tested in $((SECONDS - built)) s"
