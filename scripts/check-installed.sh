#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installed Nibruler under PREFIX (/usr for the package, a temporary folder for the CTest test
# install_tree): every file in its place, the desktop entry and the AppStream metainfo accepted by their
# validators, the file type read by the MIME database tool, the manual page rendered, and the installed
# program making a PDF of each installed example design.
# usage: scripts/check-installed.sh PREFIX
set -euo pipefail
prefix="${1:?usage: $0 PREFIX}"
id=org.nibruler.Nibruler
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
exists() {
    [ -f "$prefix/$1" ] || fail "$prefix/$1 is not installed"
}

[ -x "$prefix/bin/nibruler" ] || fail "$prefix/bin/nibruler is not installed"
for file in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" "share/mime/packages/$id.xml" \
    "share/man/man1/nibruler.1" "share/icons/hicolor/scalable/apps/$id.svg" "share/doc/nibruler/copyright"; do
    exists "$file"
done
grep -qx 'License: GPL-3.0+' "$prefix/share/doc/nibruler/copyright" || fail "the copyright file does not name GPL-3.0+"
for size in 16 24 32 48 64 128 256 512; do
    png="share/icons/hicolor/${size}x${size}/apps/$id.png"
    exists "$png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$prefix/$png")
    [ "$width $height" = "$size $size" ] || fail "$png is $width x $height"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" ||
    fail "appstreamcli refused the metainfo: $(cat "$work/appstream.txt")"

# The MIME database built from the installed type alone knows a design by its name and by its header.
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/$id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >"$work/mime.txt" 2>&1 ||
    fail "update-mime-database refused the type: $(cat "$work/mime.txt")"
grep -qx 'application/x-nibruler-design:\*\.nbr' <(cut -d: -f2- "$work/mime/globs2") ||
    fail "the MIME database has no glob *.nbr"

MANWIDTH=80 man -l "$prefix/share/man/man1/nibruler.1" >"$work/man.txt" 2>"$work/man-errors.txt" ||
    fail "man could not render the page: $(cat "$work/man-errors.txt")"
[ ! -s "$work/man-errors.txt" ] || fail "man warned: $(cat "$work/man-errors.txt")"
for section in NAME SYNOPSIS OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -q "^$section" "$work/man.txt" || fail "the manual page has no $section"
done

# The installed program, with a home of its own and no display.
examples=("$prefix"/share/doc/nibruler/examples/*.nbr)
[ ${#examples[@]} -ge 2 ] && [ -f "${examples[0]}" ] || fail "the example designs are not installed"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
for design in "${examples[@]}"; do
    pdf="$work/$(basename "$design" .nbr).pdf"
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" \
        "$prefix/bin/nibruler" --pdf "$pdf" "$design" || fail "nibruler --pdf failed on $design"
    pages="$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
    [ "${pages:-0}" -ge 1 ] || fail "the PDF of $design has no page"
    echo "ok: $(basename "$design") -> $pages page(s), $(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')"
done
echo "ok: the installed files under $prefix"
