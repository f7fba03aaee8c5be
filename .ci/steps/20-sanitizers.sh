#!/usr/bin/env bash
# Every test once more with AddressSanitizer, LeakSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/test-sanitize.sh
