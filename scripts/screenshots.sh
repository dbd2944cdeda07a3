#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of the help and the README from the real program:
#     scripts/screenshots.sh [PROGRAM [FOLDER [SCALE_TEST_PICTURE]]]
# PROGRAM is the built program (build/bin/nibruler by default), SCALE_TEST_PICTURE the test build's
# scale_test_picture beside it (build/tests/scale_test_picture), which draws the scale test page that
# only a printer prints; this script builds nothing. The pictures
# go into docs/ (FOLDER/help/images and FOLDER/screenshots when FOLDER is given, as CI does to check that
# the script still works without touching the committed ones). It starts the program on a virtual X
# display of a fixed size with a window manager, in a home of its own so that no stored preference
# shows, and drives it with real mouse and key events to each screen. The printed sheet is the --pdf
# output, rasterised. Each picture of the help is taken at scale 1 and, as NAME@2x.png beside it, at
# scale 2 on a screen twice the size.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/bin/nibruler}")"
docs="$(realpath -m "${2:-$root/docs}")"
scale_test_picture="$(realpath -m "${3:-$(dirname "$program")/../tests/scale_test_picture}")"
help_images="$docs/help/images"
screenshots="$docs/screenshots"
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 1; }
[ -x "$scale_test_picture" ] || { echo "no $scale_test_picture: build the tests first" >&2; exit 1; }
for tool in Xvfb xwininfo openbox xdotool import convert pdftoppm; do
    command -v "$tool" >/dev/null || { "$root/scripts/setup.sh" test; break; }
done

# Everything of a run, its home and its X server's answer among them, in a folder of its own.
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "screenshots: $*" >&2; exit 1; }
# shellcheck source=scripts/xserver.sh
. "$root/scripts/xserver.sh"

# Every run alike: no preferences, no printers, one locale, one screen size for each scale.
home="$work/home"
mkdir -m 700 "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export CUPS_SERVER="$work/no-printers.sock" LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=96
unset WAYLAND_DISPLAY QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME

# The visible window of the program whose title matches and whose size is WIDTHxHEIGHT at scale 1 (or
# any size).
find_window() {
    local title="$1" size="${2:-}" id
    if [ -n "$size" ]; then
        size="$((${size%x*} * scale))x$((${size#*x} * scale))"
    fi
    for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        xdotool getwindowname "$id" | grep -Eq "$title" || continue
        if [ -n "$size" ]; then
            xdotool getwindowgeometry "$id" | grep -q "Geometry: $size\$" || continue
        fi
        echo "$id"
        return 0
    done
    return 1
}

wait_window() {
    local id
    for _ in $(seq 100); do
        if id="$(find_window "$@")"; then
            sleep 0.7 # drawn and settled
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$1\" ${2:-}"
}

# A click on a screen's control, given by the middle of the control in twips (15 to the pixel at scale
# 1) from the screen's top-left corner.
click() {
    local window="$1" x="$2" y="$3"
    xdotool mousemove --window "$window" $((x * scale / 15)) $((y * scale / 15)) click 1
}

# The window with its frame, without the pointer or a tooltip in it, and without a time stamp, so that
# a picture changes only when the screen does.
shoot() {
    local window="$1" file="$2"
    xdotool mousemove $((1280 * scale - 1)) $((1024 * scale - 1))
    sleep 0.6
    import -frame -window "$window" "$work/shot.png"
    convert "$work/shot.png" -strip "$file"
}

# Every picture of the help at one scale: NAME.png at 1, NAME@2x.png at 2, which the help shows on
# high-density screens. Each scale has an X server of its own, twice the size at 2.
take_pictures() {
    scale="$1"
    local at="$2" x_folder="$work/x$1"
    mkdir -p "$x_folder"
    export QT_SCALE_FACTOR="$scale"
    # The X server takes a free display and says which, so that xdotool never drives another.
    start_x_server "$((1280 * scale))x$((1024 * scale))x24" "$x_folder" || fail "no X server"
    pids+=("$x_server_pid")
    openbox --sm-disable >/dev/null 2>&1 &
    local window_manager=$!
    pids+=("$window_manager")
    sleep 1

    "$program" >"$work/program$at.log" 2>&1 &
    app=$!
    pids+=("$app")

    splash="$(wait_window '^Nibruler$' 480x360)"
    shoot "$splash" "$help_images/opening$at.png"

    click "$splash" 960 4740 # 1 Continue
    lineset="$(wait_window '^Nibruler$' 640x480)"
    shoot "$lineset" "$help_images/lineset$at.png"

    click "$lineset" 6630 6330 # Load Pre-Programmed settings
    hands="$(wait_window 'Hand')"
    click "$hands" 900 1710 # the first hand
    shoot "$hands" "$help_images/hands$at.png"
    click "$hands" 8280 6225 # Quit

    click "$lineset" 7965 555 # Forward
    layout="$(wait_window 'Layout')"
    shoot "$layout" "$help_images/layout$at.png"

    xdotool windowactivate --sync "$layout" key ctrl+l
    linestyles="$(wait_window 'Line Styles')"
    shoot "$linestyles" "$help_images/linestyles$at.png"
    xdotool windowactivate --sync "$linestyles" key Escape
    sleep 0.5

    xdotool windowactivate --sync "$layout" key F1
    help="$(wait_window 'Help')"
    shoot "$help" "$help_images/help$at.png"
    xdotool windowactivate --sync "$help" key Escape

    click "$layout" 3585 4305 # Print Dead Space Test Pages
    deadspace="$(wait_window 'Dead Space')"
    shoot "$deadspace" "$help_images/deadspace$at.png"
    click "$deadspace" 465 3885 # Close (no printer: no scale test)

    click "$layout" 345 1165 # Select Printer
    prompt="$(wait_window 'Printer')"
    shoot "$prompt" "$help_images/printer$at.png"
    click "$prompt" 465 1065 # the printer dialog
    dialog="$(wait_window '^Print( |$)')"
    shoot "$dialog" "$help_images/printdialog$at.png"
    xdotool windowactivate --sync "$dialog" key Escape
    sleep 0.5

    # The live sheet view.
    xdotool windowactivate --sync "$layout" key ctrl+shift+p
    sheetview="$(wait_window 'Sheet as it will print')"
    sleep 1 # drawn on its own thread
    shoot "$sheetview" "$help_images/sheetview$at.png"
    xdotool windowactivate --sync "$sheetview" key Escape

    kill "$app" "$window_manager" "$x_server_pid" 2>/dev/null || true
    wait "$app" "$window_manager" "$x_server_pid" 2>/dev/null || true
}

mkdir -p "$help_images" "$screenshots"
take_pictures 1 ""
take_pictures 2 "@2x"

cp "$help_images/opening.png" "$screenshots/opening-screen.png"
cp "$help_images/lineset.png" "$screenshots/line-set-screen.png"
cp "$help_images/layout.png" "$screenshots/layout-screen.png"

# The printed sheet of the default design, as --pdf writes it.
"$program" --pdf "$work/sheet.pdf" >/dev/null 2>&1 || fail "--pdf failed"
pdftoppm -r 72 -png -singlefile "$work/sheet.pdf" "$work/sheet"
convert "$work/sheet.png" -bordercolor '#999999' -border 1 -strip "$screenshots/printed-sheet.png"
cp "$screenshots/printed-sheet.png" "$help_images/sheet.png"
pdftoppm -r 144 -png -singlefile "$work/sheet.pdf" "$work/sheet@2x"
convert "$work/sheet@2x.png" -bordercolor '#999999' -border 2 -strip "$help_images/sheet@2x.png"

# The scale test page, as a printer with quarter-inch dead spaces prints it on US Letter.
"$scale_test_picture" "$work/scaletest.png" 72 || fail "no scale test page"
convert "$work/scaletest.png" -bordercolor '#999999' -border 1 -strip "$help_images/scaletest.png"
"$scale_test_picture" "$work/scaletest@2x.png" 144 || fail "no scale test page"
convert "$work/scaletest@2x.png" -bordercolor '#999999' -border 2 -strip "$help_images/scaletest@2x.png"

echo "pictures written to $help_images and $screenshots"
