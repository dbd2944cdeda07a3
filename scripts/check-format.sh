#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file git tracks is as clang-format leaves it (the root .clang-format), and names
# those that are not; `clang-format -i FILE` puts one right. Every source file, scripts and CMake files
# too, carries the licence's SPDX line at its top (after a #! line). CI runs it before the tests.
# usage: scripts/check-format.sh (CLANG_FORMAT=program picks the formatter)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
format="${CLANG_FORMAT:-$(command -v clang-format || command -v clang-format-14 || true)}"
if [ -z "$format" ]; then
    echo "check-format: neither clang-format nor clang-format-14 is installed (scripts/setup.sh test)" >&2
    exit 2
fi

mapfile -d '' -t files < <(git ls-files -z -- '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
    # A file deleted but not yet staged has nothing to check.
    [ -f "$file" ] || continue
    "$format" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: ${#unformatted[@]} file(s) not formatted with $("$format" --version):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "put them right with: $(basename "$format") -i FILE..." >&2
    exit 1
fi

mapfile -d '' -t sources < <(git ls-files -z -- '*.cpp' '*.h' '*.sh' '*.py' 'CMakeLists.txt' '*/CMakeLists.txt' \
    '*.cmake' .ci/run scripts)
unlicensed=()
for file in "${sources[@]}"; do
    [ -f "$file" ] || continue
    head -n 2 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || unlicensed+=("$file")
done
if [ ${#unlicensed[@]} -gt 0 ]; then
    echo "check-format: ${#unlicensed[@]} file(s) without the line SPDX-License-Identifier: GPL-3.0-or-later:" >&2
    printf '  %s\n' "${unlicensed[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted, ${#sources[@]} with their licence line"
