#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's windows on a real Wayland compositor: weston's headless backend with its screenshots
# and the test program on Qt's wayland platform; then, where an X server and xdotool are at hand, the
# program itself on weston in an X window, its backdrop clicked. Skipped (77) where weston or Qt's
# wayland plugin is missing.
set -euo pipefail
test_program="$1"
work="$2"
program="${3:-}"
for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
plugins="$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)"
[ -e "$plugins/platforms/libqwayland-generic.so" ] || { echo "SKIP: qt6-wayland is not installed" >&2; exit 77; }

rm -rf "$work"
mkdir -p "$work"
home="$(mktemp -d)"
weston_pid=""
pids=()
cleanup() {
    for pid in $weston_pid "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
# In a sanitizer build: Qt's Wayland plugin and libwayland-client keep buffers to the end of the run, and
# the plugin is unloaded before LeakSanitizer reports, so its frames can be neither named nor suppressed.
# The program's own memory is checked for leaks by every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
socket="nibruler-test"

# --debug lets a client take screenshots; the pixman renderer draws them (the headless default draws none).
weston --backend=headless-backend.so --use-pixman --width=1280 --height=800 --socket="$socket" \
    --idle-time=0 --debug --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; echo "FAIL: weston did not start" >&2; exit 1; }
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "FAIL: weston has no socket" >&2; exit 1; }

# The client's side of the protocol is kept, to see which window it asked the compositor to keep above
# which.
status=0
WAYLAND_DEBUG=client NIBRULER_SHOTS="$work" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 \
    "$test_program" 2>"$work/protocol.log" || status=$?
grep -v '^\[' "$work/protocol.log" >&2 || true
[ "$status" -eq 0 ] || exit "$status"

# Every window's parent as the compositor was told it (xdg_toplevel.set_parent), by the windows' titles:
# the side window is kept above the layout screen, and on Wayland every screen above the backdrop.
python3 - "$work/protocol.log" "$(basename "$test_program")" <<'PYTHON'
import re
import sys

log, backdrop = sys.argv[1], sys.argv[2]
parent_of, title_of, parents = {}, {}, {}
for line in open(log, errors="replace"):
    if " -> " not in line:
        continue
    if m := re.search(r"xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
        parent_of.pop(m[1], None)
        title_of.pop(m[1], None)
    elif m := re.search(r"xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)", line):
        parent_of[m[1]] = m[2]
    elif m := re.search(r'xdg_toplevel@(\d+)\.set_title\("(.*)"\)', line):
        title_of[m[1]] = m[2]
        parent = parent_of.get(m[1])
        parents[m[2]] = title_of.get(parent) if parent else None
expected = {"Dead Space": "Layout", "Layout": backdrop}
wrong = {title: parents.get(title, "never shown") for title, parent in expected.items() if parents.get(title) != parent}
if wrong:
    sys.exit(f"FAIL: windows kept above the wrong ones: {wrong} (all: {parents})")
print(f"parents: {parents}")
PYTHON

# A real click on the backdrop, where weston can take one: in an X window of its own on a private X
# server (larger than weston's window, so that the pointer can come into it), clicked through xdotool.
# The program's opening screen must stay in front of the backdrop, as it is transient for it.
if [ -z "$program" ] || ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null ||
    ! command -v compare >/dev/null; then
    echo "note: no click on the backdrop (the program, Xvfb, xdotool or ImageMagick is missing)" >&2
    exit 0
fi
# shellcheck source=scripts/xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/xserver.sh"
start_x_server 1400x900x24 "$work" || { echo "FAIL: no X server" >&2; exit 1; }
pids+=("$x_server_pid")
clicks="nibruler-clicks"
weston --backend=x11-backend.so --use-pixman --width=1280 --height=800 --socket="$clicks" \
    --idle-time=0 --debug --log="$work/weston-x11.log" &
pids+=("$!")
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$clicks" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$clicks" ] || { echo "FAIL: weston on X11 has no socket" >&2; exit 1; }
WAYLAND_DISPLAY="$clicks" QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
pids+=("$!")

shoot() { # FILE: the compositor's picture of its output
    local folder
    folder="$(mktemp -d)"
    (cd "$folder" && WAYLAND_DISPLAY="$clicks" weston-screenshooter) || return 1
    mv "$folder"/*.png "$1" && rmdir "$folder"
}
# The opening screen is up once the picture stops changing.
previous=""
for step in $(seq 40); do
    sleep 0.25
    shoot "$work/start-$step.png" || continue
    if [ -n "$previous" ] &&
        [ "$(compare -metric AE "$previous" "$work/start-$step.png" null: 2>&1 || true)" = "0" ] && [ "$step" -gt 8 ]; then
        break
    fi
    previous="$work/start-$step.png"
done
cp "$work/start-$step.png" "$work/before-click.png"
xdotool mousemove 1390 890 && sleep 0.3
xdotool mousemove 60 760 && sleep 0.3
xdotool click 1 && sleep 1
shoot "$work/after-click.png" || { echo "FAIL: no screenshot after the click" >&2; exit 1; }
# The pointer and the title bars' shading may change (some 700 pixels); the opening screen going behind
# the backdrop, which is of its background colour, takes its text, frames and title bar away (some
# 30,000).
changed="$(compare -metric AE -fuzz 10% "$work/before-click.png" "$work/after-click.png" null: 2>&1 || true)"
echo "pixels changed by the click on the backdrop: $changed"
[ "${changed%%.*}" -lt 10000 ] 2>/dev/null ||
    { echo "FAIL: a click on the backdrop changed $changed pixels: it covers the program" >&2; exit 1; }
