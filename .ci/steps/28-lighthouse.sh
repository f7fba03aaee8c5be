#!/usr/bin/env bash
# Lighthouse on the site (bench/web/lighthouse.mjs): both pages, mobile and
# desktop, in Debian's headless chromium on 127.0.0.1. Fails when
# accessibility or best practices is below 100 on any of them; performance
# and SEO are printed, not judged. After make test the build is incremental.
# On two cores (taskset -c 0,1, with other work on the machine) the step took
# 104 and 118 s: the build 9 to 14 s, npm ci 22 to 29 s, Lighthouse's four
# runs 72 to 88 s (about 40 s on eight cores).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh web
start=$SECONDS

cmake --preset web
cmake --build --preset web
built=$SECONDS

# Debian 12's own npm (9.2) cannot read the overrides in bench/web's lock;
# npm 10 can, on the same node.
npm_ci() {
  if (($(npm --version | cut -d. -f1) >= 10)); then
    npm ci --no-audit --no-fund
  else
    npx --yes npm@10 ci --no-audit --no-fund
  fi
}
(cd tests/web && npm_ci)
(cd bench/web && npm_ci)
installed=$SECONDS

status=0
node bench/web/lighthouse.mjs || status=$?
echo "28-lighthouse: build $((built - start)) s, npm ci $((installed - built)) s, Lighthouse $((SECONDS - installed)) s"
exit "$status"
