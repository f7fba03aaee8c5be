#!/usr/bin/env bash
# The program in the browser, the part of make test: builds the site with
# Emscripten (the preset web, in build-web/), installs the tests' npm
# packages (playwright-core, puppeteer-core and selenium-webdriver, none of
# which downloads a browser, and the W3C Nu HTML Checker's vnu-jar, run on
# Debian's Java; pinned by tests/web/package-lock.json) and runs every web
# test with node's test runner in Debian's headless chromium, against the
# site served on 127.0.0.1 and opened from disk; then the shared scenarios
# and the lesson's core in Debian's Firefox ESR and WebKitGTK
# (tests/web/firefox.test.mjs, webkit.test.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web engines
start=$SECONDS

cmake --preset web
cmake --build --preset web
built=$SECONDS

(cd tests/web && npm ci --no-audit --no-fund)
installed=$SECONDS

# Every *.test.mjs of tests/web but the other engines' in chromium, then
# those; on two cores node runs one file at a time, each with its own
# browser.
mapfile -t chromium < <(cd tests/web && ls -- *.test.mjs | grep -vx -e firefox.test.mjs -e webkit.test.mjs)
(cd tests/web && node --test "${chromium[@]}")
tested=$SECONDS
(cd tests/web && node --test firefox.test.mjs webkit.test.mjs)
echo "test-web: build $((built - start)) s, npm ci $((installed - built)) s, tests $((tested - installed)) s," \
     "Firefox ESR and WebKitGTK $((SECONDS - tested)) s"
