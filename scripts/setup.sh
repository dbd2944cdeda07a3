#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Nibruler needs on Debian 12, where it is missing: scripts/setup.sh run for building and
# running the program, scripts/setup.sh test for that and for its tests, benchmarks, sanitizer and fuzz
# builds, the format check and the package check.
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libcups2-dev libqpdf-dev
    fonts-liberation fonts-dejavu-core fonts-freefont-ttf fonts-droid-fallback fonts-symbola
)
test_packages=(
    clang clang-format libclang-rt-14-dev libbenchmark-dev
    cups printer-driver-cups-pdf ghostscript poppler-utils qpdf python3 libxml2-utils
    xvfb xauth x11-utils imagemagick openbox xdotool
    at-spi2-core dbus-daemon python3-pyatspi
    weston qt6-wayland
    qt6-translations-l10n
    dpkg-dev desktop-file-utils appstream xdg-utils libfile-mimeinfo-perl man-db
)

case "${1:-}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
