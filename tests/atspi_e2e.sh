#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reads: the program on a private X server and session bus with an accessibility
# bus, walked screen by screen by atspi_screens.py through the controls' own actions and Tab.
# Usage: atspi_e2e.sh PROGRAM. Skipped (77) where the accessibility bus or pyatspi is missing.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher

for tool in Xvfb xwininfo xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x "$launcher" ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
# The system's Python holds the Debian package's pyatspi; another python3 on the path may not.
python=""
for candidate in /usr/bin/python3 python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c "import pyatspi" 2>/dev/null; then
        python="$candidate"
        break
    fi
done
[ -n "$python" ] || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

work="$(mktemp -d)"
xserver=""
cleanup() {
    [ -z "${wm:-}" ] || kill "$wm" 2>/dev/null || true
    if [ -n "$xserver" ]; then
        kill "$xserver" 2>/dev/null || true
        wait "$xserver" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    exit 1
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
export LC_ALL=C.UTF-8 CUPS_SERVER="$work/no-cups.sock" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
echo "leak:libdbus-1.so" >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# shellcheck source=scripts/xserver.sh
. "$here/../scripts/xserver.sh"
start_x_server 2600x2000x24 "$work" || fail "no X server"
xserver="$x_server_pid"
# A window manager, so that each screen shown takes the keyboard as on a desktop.
wm=""
if command -v openbox >/dev/null; then
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
fi

# On a session bus of its own: the accessibility bus, the program, and the reader.
export program launcher python here work
set +e
dbus-run-session -- bash -c '
    "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    launcher_pid=$!
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    "$python" "$here/atspi_screens.py" 2>&1
    status=$?
    kill "$program_pid" "$launcher_pid" 2>/dev/null
    wait "$program_pid" "$launcher_pid" 2>/dev/null
    exit "$status"
' 2>"$work/bus.log"
status=$?
set -e
[ "$status" -eq 0 ] || fail "the screens do not read as they should (status $status)"
echo "PASS"
