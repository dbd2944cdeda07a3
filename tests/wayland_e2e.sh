#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's windows on a real Wayland compositor: weston's headless backend with its screenshots,
# and the test program on Qt's wayland platform. Skipped (77) where weston or Qt's wayland plugin is
# missing.
set -euo pipefail
test_program="$1"
work="$2"
for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
plugins="$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)"
[ -e "$plugins/platforms/libqwayland-generic.so" ] || { echo "SKIP: qt6-wayland is not installed" >&2; exit 77; }

rm -rf "$work"
mkdir -p "$work"
home="$(mktemp -d)"
weston_pid=""
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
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
