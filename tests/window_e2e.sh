#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a user meets it: a real X11 window under Xvfb that stays up until it is closed, and a
# one-line message with status 1 where no display can be reached.
set -euo pipefail
program="$1"
shots="$2"
mkdir -p "$shots"
home="$(mktemp -d)"
xserver=""
pid=""
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    if [ -n "$xserver" ]; then
        kill "$xserver" 2>/dev/null || true
        wait "$xserver" 2>/dev/null || true
    fi
    ! declare -F release_display >/dev/null || release_display
    rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=scripts/xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/xserver.sh"


# No display at all, and a display nobody answers on.
hold_unused_display || fail "no display number is free"
for display in "" "$DISPLAY_HELD"; do
    set +e
    if [ -z "$display" ]; then
        output="$(env -u DISPLAY "$program" 2>&1 >/dev/null)"
    else
        output="$(DISPLAY="$display" "$program" 2>&1 >/dev/null)"
    fi
    status=$?
    set -e
    [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status, expected 1"
    [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "DISPLAY='$display': expected one line, got: $output"
    case "$output" in
        nibruler:*display*) ;;
        *) fail "DISPLAY='$display': unexpected message: $output" ;;
    esac
done

# A real window, on an X server of its own.
start_x_server 1280x900x24 "$home" || fail "no X server"
xserver="$x_server_pid"

"$program" & pid=$!
for _ in $(seq 50); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Nibruler\"" && break
    sleep 0.1
done
xwininfo -root -tree | grep -q "\"Nibruler\"" || fail "no Nibruler window"
sleep 1
kill -0 $pid || fail "the program ended by itself"
import -window root "$shots/opening-screen.png"
colours=$(convert "$shots/opening-screen.png" -format %k info:)
[ "$colours" -gt 2 ] || fail "the screen shows no drawing ($colours colours)"
# The backdrop fills the screen in the design background colour, and the text colour comes next.
top=$(convert "$shots/opening-screen.png" -format %c histogram:info: | sort -rn | awk 'NR <= 2' | grep -o "#[0-9A-F]\{6\}" | tr "\n" " ")
[ "$top" = "#00FFFF #000080 " ] || fail "the commonest colours are $top, not the design colours"
kill $pid
wait $pid || true
echo "window test passed; screenshot in $shots/opening-screen.png"
