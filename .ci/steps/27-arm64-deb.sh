#!/usr/bin/env bash
# The Debian package for arm64, cross-built in a Debian root of its own, its
# tests (core, form, Qt window offscreen) and the installed program run
# under qemu (tools/build-deb-arm64.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/build-deb-arm64.sh
