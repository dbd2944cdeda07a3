#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, installs it with apt-get as a user would, checks what it installed (the
# files, the desktop entry, metainfo, the file type of designs by name and by header, the manual page,
# the installed program making PDFs), then purges it with the packages it brought in, and checks that
# the machine's packages are as they were. Needs root; CI runs it after scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NIBRULER_PACKAGE_BUILD:-$root/build-package}"
work="$(mktemp -d)"
orphans=()
installed=false
# A failed check leaves neither the package nor the kept orphans behind.
cleanup() {
    if $installed && dpkg-query -W -f='${Status}' nibruler 2>/dev/null | grep -q 'install ok installed'; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq --autoremove nibruler >/dev/null 2>&1 || true
    fi
    if [ ${#orphans[@]} -gt 0 ]; then
        apt-mark auto "${orphans[@]}" >/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "the package check installs and removes a package: run it as root"

"$root/scripts/setup.sh" test

echo "== package: build"
rm -rf "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel "${NIBRULER_JOBS:-$(nproc)}" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
deb=("$build"/nibruler_*.deb)
[ -f "${deb[0]}" ] || fail "cpack wrote no nibruler_*.deb"
deb="${deb[0]}"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
# The fonts a caption in any script falls back to are loaded by fontconfig, where dpkg-shlibdeps cannot see.
depends="$(dpkg-deb --field "$deb" Depends)"
for font in fonts-liberation fonts-dejavu-core fonts-freefont-ttf fonts-droid-fallback fonts-symbola; do
    grep -qE "(^|, )$font(,|$| )" <<<"$depends" || fail "the package does not depend on $font: $depends"
done
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' >"$work/contents.txt"

if dpkg-query -W -f='${Status}' nibruler 2>/dev/null | grep -q 'install ok installed'; then
    fail "nibruler is installed already: purge it first, so that its removal can be checked"
fi

packages() {
    dpkg-query -W -f='${binary:Package} ${Version} ${db:Status-Abbrev}\n' | sort
    apt-mark showauto | sed 's/^/auto /' | sort
}
# Packages that were left to autoremove before the check are kept from --autoremove for its length, so
# that the purge takes out only what the package brought in.
mapfile -t orphans < <(apt-get -s autoremove | sed -n 's/^Remv \([^ ]*\) .*/\1/p')
if [ ${#orphans[@]} -gt 0 ]; then
    apt-mark manual "${orphans[@]}" >/dev/null
fi
packages >"$work/before.txt"

echo "== package: apt-get install ./$(basename "$deb")"
cp "$deb" "$work/"
# The package's dependencies that are missing come from the archive; those installed need no lists.
apt-get update -qq || echo "warning: apt-get update failed; installing with the package lists there are"
installed=true
(cd "$work" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "$deb")") >"$work/install.log" 2>&1 ||
    fail "apt-get install failed: $(cat "$work/install.log")"
grep -E '^(Setting up|Processing triggers)' "$work/install.log" || true

# With the package's dependencies in place, fontconfig has a font for each script a caption may be in.
# Droid Sans Fallback lacks a few of the rarer characters fontconfig asks of zh-cn, so simplified Chinese
# is asked for by characters.
for lang in el ru ar he hi ja zh-tw; do
    [ -n "$(fc-list ":lang=$lang" family)" ] || fail "no font for :lang=$lang once the package is installed"
done
[ -n "$(fc-list ':charset=4e66 6cd5 7ec3 4e60 8fd9' family)" ] || fail "no font for simplified Chinese"
echo "ok: fonts for Greek, Cyrillic, Arabic, Hebrew, Devanagari, Japanese and Chinese"

echo "== package: the installed files"
"$root/scripts/check-installed.sh" /usr

# A file manager asks the MIME database what a design is (by name, and by header for a design without
# its extension) and which program opens it.
example="/usr/share/doc/nibruler/examples/formal-italic-a4.nbr"
cp "$example" "$work/design-without-extension"
for file in "$example" "$work/design-without-extension"; do
    type="$(xdg-mime query filetype "$file")"
    [ "$type" = "application/x-nibruler-design" ] || fail "xdg-mime says $file is $type"
    echo "ok: xdg-mime query filetype $(basename "$file"): $type"
done
grep -q '^application/x-nibruler-design=.*org\.nibruler\.Nibruler\.desktop' /usr/share/applications/mimeinfo.cache ||
    fail "the desktop database does not open designs with Nibruler"
echo "ok: /usr/share/applications/mimeinfo.cache opens designs with org.nibruler.Nibruler.desktop"
[ "$(man -w nibruler)" = /usr/share/man/man1/nibruler.1 ] || fail "man does not find the page"
echo "ok: man -w nibruler"
gtk_cache=/usr/share/icons/hicolor/icon-theme.cache
if [ -f "$gtk_cache" ]; then
    grep -q org.nibruler.Nibruler "$gtk_cache" || fail "the hicolor icon cache lacks the icon"
    echo "ok: the hicolor icon cache holds the icon"
fi

echo "== package: apt-get purge --autoremove nibruler"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq --autoremove nibruler >"$work/purge.log" 2>&1 ||
    fail "apt-get purge failed: $(cat "$work/purge.log")"
grep -E '^(Removing|Purging)' "$work/purge.log" || true
packages >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "the packages are not as they were before the check"
while read -r file; do
    [ ! -e "${file#.}" ] || fail "${file#.} is left after the purge"
done <"$work/contents.txt"
[ "$(xdg-mime query filetype "$work/design-without-extension")" != "application/x-nibruler-design" ] ||
    fail "the MIME type is left after the purge"
! grep -q 'org\.nibruler\.Nibruler' /usr/share/applications/mimeinfo.cache 2>/dev/null ||
    fail "the desktop database still names Nibruler"
echo "ok: purged; $(wc -l <"$work/before.txt") package lines as before, none of the package's files left"
echo "package check: passed"
