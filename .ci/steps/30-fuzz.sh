#!/usr/bin/env bash
# The core's fuzz targets, 30 seconds each.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/fuzz.sh
