#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's PNG icons from its SVG (data/icons), at the hicolor theme's sizes. Run it after
# changing the SVG and commit the pictures with it; the build takes them as they are.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons="$root/data/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 24 32 48 64 128 256 512; do
    mkdir -p "$icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$icons/org.nibruler.Nibruler.svg" -o "$icons/${size}x${size}/org.nibruler.Nibruler.png"
done
