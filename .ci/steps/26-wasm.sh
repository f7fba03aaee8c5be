#!/usr/bin/env bash
# The core's and the form's tests and the corpus, built for WebAssembly with
# Debian's Emscripten (no window) and run under node: the core as the
# browser will run it.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh wasm

start=$SECONDS
cmake --preset wasm
cmake --build --preset wasm
built=$SECONDS
ctest --preset wasm -j 2
echo "26-wasm: built in $((built - start)) s, tested in $((SECONDS - built)) s"
