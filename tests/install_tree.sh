#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under a prefix, checked in a temporary prefix.
# usage: install_tree.sh BUILD_DIR CHECK_INSTALLED_SCRIPT
set -euo pipefail
build="$1"
check="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
"$check" "$prefix"
