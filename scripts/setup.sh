#!/usr/bin/env bash
# Installs what building, running and testing Nibruler needs on Debian 12, where it is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev
    cups printer-driver-cups-pdf ghostscript poppler-utils python3
    fonts-liberation
    xvfb xauth x11-utils imagemagick openbox xdotool
)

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
