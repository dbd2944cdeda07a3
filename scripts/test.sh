#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Nibruler twice with warnings as errors (plain with GCC, and with clang
# under AddressSanitizer, UndefinedBehaviorSanitizer and its float-cast-overflow check), and runs every
# test in both builds; both replay the fuzz corpus.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/setup.sh" test

build_and_test() {
    local dir="$1"
    shift
    echo "== $dir: configure and build"
    cmake -S "$root" -B "$dir" -G Ninja -DBUILD_TESTING=ON -DNIBRULER_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    echo "== $dir: tests"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 300
}

status=0
build_and_test "$root/build-sanitize-clang" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
    -DNIBRULER_SANITIZE=ON || status=1
# The plain build's summary closes the run.
build_and_test "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
exit $status
