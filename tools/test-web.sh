#!/usr/bin/env bash
# The program in the browser, the part of make test: builds the site with
# Emscripten (the preset web, in build-web/), installs the tests' npm
# packages (playwright-core, which downloads no browser, and the W3C Nu HTML
# Checker's vnu-jar, run on Debian's Java; pinned by
# tests/web/package-lock.json) and runs every web test with node's test
# runner in Debian's headless chromium, against the site served on
# 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web
start=$SECONDS

cmake --preset web
cmake --build --preset web
built=$SECONDS

(cd tests/web && npm ci --no-audit --no-fund)
installed=$SECONDS

# Every *.test.mjs of tests/web; on two cores node runs one file at a time,
# each with its own browser.
(cd tests/web && node --test)
echo "test-web: build $((built - start)) s, npm ci $((installed - built)) s, tests $((SECONDS - installed)) s"
