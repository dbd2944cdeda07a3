#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one libFuzzer target for a while: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is settingsfile, designfile, numbers or preferences. The targets are built with clang into
# build-fuzz (or $NIBRULER_FUZZ_BUILD). New inputs go to build-fuzz/corpus/TARGET, beside the seed corpus
# fuzz/corpus, and failing inputs to build-fuzz/artifacts/TARGET. CTest never runs this: it only replays
# the seed corpus.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage() {
    echo "usage: $0 settingsfile|designfile|numbers|preferences SECONDS [libFuzzer options...]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
target="${1#fuzz_}"
seconds="$2"
shift 2
case "$target" in
settingsfile | designfile | numbers | preferences) seeds="$root/fuzz/corpus/$target" ;;
*) usage ;;
esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

"$root/scripts/setup.sh" test
build="${NIBRULER_FUZZ_BUILD:-$root/build-fuzz}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DNIBRULER_FUZZ=ON >/dev/null
cmake --build "$build" --target "fuzz_$target" --parallel "${NIBRULER_FUZZ_JOBS:-4}"

corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
export QT_QPA_PLATFORM=offscreen
# Qt keeps caches for the whole run that LeakSanitizer would count against the first input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus" "$seeds"
