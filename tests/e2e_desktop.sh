#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a desktop, driven by real key presses and clicks: a private X server with a window
# manager, a home of its own and no printer. It picks a background colour in the colour dialog, goes
# through the wizard by keyboard and mouse, opens the help with F1 and closes it, prints the sheet to PDF
# with Ctrl+P through the file dialog and checks the PDF holds the design typed in and the screens the
# colour picked.
# Usage: e2e_desktop.sh PROGRAM OUTPUT_FOLDER [SCALE_PERCENT] (screenshots of each step are left in the
# folder; the scale is the desktop's, 100 unless given).
set -euo pipefail
program="$1"
out="$2"
scale="${3:-100}"
mkdir -p "$out"
rm -f "$out"/*.png

for tool in Xvfb openbox xdotool xwininfo import convert pdftoppm pdfdetach qpdf python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$out/failure.png" 2>/dev/null || true
    [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    exit 1
}

# shellcheck source=scripts/xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/xserver.sh"

# Polls until the command succeeds, for at most the given seconds.
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

# --- The desktop ---------------------------------------------------------------------------------
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export QT_SCALE_FACTOR="$(awk -v s="$scale" 'BEGIN { print s / 100 }')"
screen_width=2600
# No printer: a CUPS server nobody answers on, so Print asks for a PDF file name.
export CUPS_SERVER="$work/no-cups.sock"
export LC_ALL=C.UTF-8
# In a sanitizer build: the desktop's D-Bus library keeps a buffer to the end of the run, which is not
# the program's to free.
echo "leak:libdbus-1.so" >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

start_x_server "${screen_width}x2000x24" "$work" || fail "no X server"
pids+=("$x_server_pid")
# The window manager, started again should it end before it has taken the screen (a loaded machine can
# make it lose the race with the new server); what it said is shown if it never does.
wm_deadline=$((SECONDS + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if [ -z "${wm:-}" ] || ! kill -0 "$wm" 2>/dev/null; then
        openbox >>"$work/openbox.log" 2>&1 &
        wm=$!
        pids+=("$wm")
    fi
    [ "$SECONDS" -lt "$wm_deadline" ] || { sed 's/^/openbox: /' "$work/openbox.log" >&2; fail "timed out waiting for the window manager"; }
    sleep 0.1
done

# --- Helpers --------------------------------------------------------------------------------------
# The ids of the visible windows whose title matches the pattern.
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# Waits for a visible window whose title matches the pattern and is none of the ids given after it;
# prints its id.
wait_for_window() {
    local pattern="$1"
    shift
    local deadline=$((SECONDS + 30)) id
    while [ "$SECONDS" -lt "$deadline" ]; do
        for id in $(windows "$pattern"); do
            case " $* " in *" $id "*) continue ;; esac
            echo "$id"
            return 0
        done
        sleep 0.1
    done
    fail "no window '$pattern' appeared"
}

# Waits until the window is no longer shown.
wait_gone() { wait_until 30 "window $1 to go" bash -c "! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx '$1'"; }

# Gives the window the keyboard and waits until it has it.
activate() {
    xdotool windowactivate "$1" 2>/dev/null || true
    wait_until 10 "window $1 to take the keyboard" bash -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = '$1' ]"
}

# Keys to the window, as the user presses them ("Return", "ctrl+p").
key() {
    local window="$1"
    shift
    activate "$window"
    xdotool key --clearmodifiers "$@"
}

# Text typed into the window's focused control.
type_text() {
    activate "$1"
    xdotool type --delay 30 "$2"
}

# A click at a point of the window given in twips (15 to a pixel at scale 1), as the screens are laid out.
click_twips() {
    local window="$1" x=$(($2 * scale / 1500)) y=$(($3 * scale / 1500))
    activate "$window"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

shot() { import -window root "$out/$1.png"; }

# The middle of a window on the screen, across (x) or down (y).
centre() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= -v axis="$2" '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } $1 == "WIDTH" { w = $2 }
                              $1 == "HEIGHT" { h = $2 } END { print axis == "x" ? x + int(w / 2) : y + int(h / 2) }'
}

# A digest of the pixels of the line-set drawing, the left 6000 twips of the line-set screen (without the boxes, whose
# cursor blinks).
drawing() {
    import -window "$1" png:- 2>/dev/null |
        convert - -crop "$((400 * scale / 100))x$((480 * scale / 100))+0+0" +repage rgb:- | md5sum
}

# The drawing's digest once it has stopped changing.
settled_drawing() {
    local previous="" now
    for _ in $(seq 100); do
        now="$(drawing "$1")"
        [ "$now" = "$previous" ] && { echo "$now"; return 0; }
        previous="$now"
        sleep 0.2
    done
    fail "window $1 did not settle"
}

# The two commonest colours of a screenshot, as #RRGGBB.
commonest_colours() {
    convert "$out/$1.png" -format %c histogram:info: | sort -rn | awk 'NR <= 2' | grep -o "#[0-9A-F]\{6\}" | tr '\n' ' '
}

# Waits until the program's window has painted something other than its background.
wait_painted() {
    wait_until 20 "window $1 to be painted" \
        bash -c "[ \"\$(import -window '$1' png:- 2>/dev/null | convert - -format %k info:)\" -gt 2 ]"
}

# The dark rows across the middle of the first page of a PDF: each guide line is one.
guide_lines() {
    pdftoppm -r 72 -gray -f 1 -l 1 "$1" "$work/page" >/dev/null
    python3 - "$work"/page*.pgm <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    start = pos
    while not data[pos:pos + 1].isspace():
        pos += 1
    fields.append(data[start:pos])
width, height = int(fields[1]), int(fields[2])
pixels = data[pos + 1:]
column = width // 2
dark = [pixels[y * width + column] < 128 for y in range(height)]
print(sum(1 for y in range(height) if dark[y] and (y == 0 or not dark[y - 1])))
PY
    rm -f "$work"/page*.pgm
}

# --- Step 1: the program starts on the opening screen in front of the backdrop --------------------
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
backdrop="$(wait_for_window '^Nibruler$')"
# The backdrop covers the screen; the opening screen is the other window of that name.
read -r width _ < <(xdotool getwindowgeometry "$backdrop" | awk '/Geometry/ { split($2, s, "x"); print s[1] }')
if [ "$width" -lt "$screen_width" ]; then
    opening="$backdrop"
    backdrop="$(wait_for_window '^Nibruler$' "$opening")"
else
    opening="$(wait_for_window '^Nibruler$' "$backdrop")"
fi
wait_painted "$opening"
shot 1-opening
[ "$(commonest_colours 1-opening)" = "#00FFFF #000080 " ] ||
    fail "the opening screen's commonest colours are $(commonest_colours 1-opening), not the design colours"

# --- Step 1b: a background colour picked in the colour dialog repaints the opening screen at once ---
# The background swatch, frmSplash.Picture1, at (720, 2520) twips, 600 by 420.
click_twips "$opening" 1020 2730
colours="$(wait_for_window '^Select Colou?r')"
# The dialog's HTML box (Alt+H) takes the colour as text; Enter is OK.
key "$colours" alt+h
key "$colours" ctrl+a
type_text "$colours" "#ffe0b0"
key "$colours" Return
wait_gone "$colours"
wait_until 10 "the opening screen to take the picked colour" \
    bash -c "import -window '$opening' png:- 2>/dev/null | convert - -format %c histogram:info: | sort -rn | awk \"NR == 1\" | grep -q '#FFE0B0'"
shot 1b-picked-colour

# --- Step 2: Continue, by Tab from the swatch clicked (the other swatch, Save colours, Continue) and Enter
key "$opening" Tab Tab Tab Return
lineset="$(wait_for_window '^Nibruler' "$backdrop" "$opening")"
wait_gone "$opening"
wait_painted "$lineset"
shot 2-lineset
# The line-set screen is painted in the picked colour (its drawing keeps its white paper).
[[ "$(commonest_colours 2-lineset)" == *"#FFE0B0"* ]] ||
    fail "the line-set screen's commonest colours are $(commonest_colours 2-lineset), without the picked one"

# --- Step 3: an x-height of 4, committed by Enter ----------------------------------------------------
# The x-height box, form1.Text3, at (6480, 3840) twips, 495 by 285.
click_twips "$lineset" 6720 3980
key "$lineset" ctrl+a
type_text "$lineset" 4
# Typing alone draws nothing but the box; the line set is drawn afresh only when the box is committed.
before="$(settled_drawing "$lineset")"
key "$lineset" Return
wait_until 10 "the line set to be drawn afresh on Enter" \
    bash -c "$(declare -f drawing); [ \"\$(drawing '$lineset')\" != '$before' ]"
shot 3-xheight

# --- Step 4: Forward, the picture button beside "Forward" ---------------------------------------------
click_twips "$lineset" 7965 555
layout="$(wait_for_window 'Layout')"
wait_gone "$lineset"
wait_painted "$layout"
shot 4-layout

# --- Step 4b: F1 opens the help at the layout screen's topic; Escape closes it -----------------------
key "$layout" F1
help="$(wait_for_window '^Help')"
wait_painted "$help"
shot 4b-help
key "$help" Escape
wait_gone "$help"
[[ "$(commonest_colours 4-layout)" == *"#FFE0B0"* ]] ||
    fail "the layout screen's commonest colours are $(commonest_colours 4-layout), without the picked one"

# --- Step 5: Ctrl+P prints; with no printer the sheet goes to a PDF named in the file dialog ----------
pdf="$work/sheet.pdf"
key "$layout" ctrl+p
dialog="$(wait_for_window 'Save the guideline sheet as PDF')"
shot 5-file-dialog
# The file name box has the focus and the suggested name selected.
key "$dialog" ctrl+a
type_text "$dialog" "$pdf"
key "$dialog" Return
wait_gone "$dialog"
wait_until 60 "the PDF" bash -c "[ -s '$pdf' ] && pdfinfo '$pdf' >/dev/null 2>&1"
shot 6-printed

# The sheet holds the design typed in: a smaller x-height fits more line sets, so more guide lines than
# the sheet of the design as the program starts.
"$program" --pdf "$work/default.pdf" >/dev/null 2>&1 || fail "the command line made no default sheet"
typed=$(guide_lines "$pdf")
default=$(guide_lines "$work/default.pdf")
[ "$typed" -gt "$default" ] || fail "the printed sheet has $typed guide lines, the default one $default"
pdftotext "$pdf" - | grep -q "Nibruler" || fail "the printed sheet has no caption"

# --- Step 6: the dead-space test opens over the middle of the layout screen; Escape closes it ----------
click_twips "$layout" 3705 4305
deadspace="$(wait_for_window 'Dead Space')"
wait_painted "$deadspace"
shot 7-deadspace
offset=$(($(centre "$deadspace" x) - $(centre "$layout" x)))
[ "${offset#-}" -le 8 ] || fail "the dead-space screen is $offset pixels across from the layout screen's middle"
offset=$(($(centre "$deadspace" y) - $(centre "$layout" y)))
[ "${offset#-}" -le 8 ] || fail "the dead-space screen is $offset pixels down from the layout screen's middle"
key "$deadspace" Escape
wait_gone "$deadspace"

# --- Step 6b: Ctrl+L opens the line styles over the layout screen; a style clicked; Escape closes it ----
key "$layout" ctrl+l
styles="$(wait_for_window 'Line Styles')"
wait_painted "$styles"
click_twips "$styles" 4560 1567 # the base line dashed
shot 7b-line-styles
key "$styles" Escape
wait_gone "$styles"

# The sheet printed now asks for actual size and carries its design, base line dashed, as a version-120
# design file.
styled_pdf="$work/styled.pdf"
key "$layout" ctrl+p
dialog="$(wait_for_window 'Save the guideline sheet as PDF')"
key "$dialog" ctrl+a
type_text "$dialog" "$styled_pdf"
key "$dialog" Return
wait_gone "$dialog"
wait_until 60 "the styled PDF" bash -c "[ -s '$styled_pdf' ] && pdfinfo '$styled_pdf' >/dev/null 2>&1"
qpdf --qdf --object-streams=disable "$styled_pdf" "$work/styled-qdf.pdf" ||
    fail "qpdf cannot read the printed sheet"
grep -aq "/PrintScaling /None" "$work/styled-qdf.pdf" ||
    fail "the printed sheet does not ask to be printed at actual size"
mkdir "$work/attached"
pdfdetach -saveall -o "$work/attached" "$styled_pdf" >/dev/null || fail "the printed sheet holds no attachment"
carried="$work/attached/design.nbr"
[ -f "$carried" ] || fail "the printed sheet carries no design.nbr: $(ls "$work/attached")"
[ "$(sed -n '1p' "$carried" | tr -d '\r')" = nibruler120 ] || fail "the carried design is not of version 120"
[ "$(sed -n '49p' "$carried" | tr -d '\r')" = Dashed ] || fail "the carried design's base line is not dashed"

# --- Step 7: Ctrl+Q ends the program as Exit does, once the changed design is saved or given up ----------
# The design has changed (the x-height, the colour): Ctrl+Q asks first. Escape cancels and ends nothing.
key "$layout" ctrl+q
question="$(wait_for_window '^Nibruler$' "$backdrop" "$layout")"
shot 8-save-question
key "$question" Escape
wait_gone "$question"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended though the save question was cancelled"
# D is Discard: the program ends without saving.
key "$layout" ctrl+q
question="$(wait_for_window '^Nibruler$' "$backdrop" "$layout")"
key "$question" d
wait_until 20 "the program to end" bash -c "! kill -0 $program_pid 2>/dev/null"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

echo "desktop test at scale $scale% passed: $typed guide lines on the printed sheet, $default on the default one; screenshots in $out"
