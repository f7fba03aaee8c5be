#!/usr/bin/env bash
# Packs the main icon's images (window/icons/merge-demo-SIZE.png, drawn by
# tools/make-icon.py) into the Windows icon packaging/windows/merge-demo.ico:
# 16, 20, 24, 32, 40, 48, 64 and 128 pixels as 32-bit bitmaps with alpha,
# 256 pixels as PNG, the form Windows expects. Needs icotool (Debian's icoutils). Run it after changing the
# icon and commit its output; OUTPUT is for checking that output is current.
#   tools/make-ico.sh [OUTPUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons=$root/window/icons
output=${1:-$root/packaging/windows/merge-demo.ico}
icotool --create --output="$output" \
  "$icons"/merge-demo-{16,20,24,32,40,48,64,128}.png --raw="$icons"/merge-demo-256.png
