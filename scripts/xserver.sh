# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts and tests that need an X server of their own.
#
# start_x_server SCREEN FOLDER: starts Xvfb with a screen of SCREEN (WIDTHxHEIGHTxDEPTH) on a display
# it picks and names itself (-displayfd), so that no other X server starting beside it can take the same
# one; its answer and log go into FOLDER. Sets DISPLAY and x_server_pid once the server answers;
# otherwise says why on standard error and returns 1.
start_x_server() {
    local screen="$1" folder="$2" _
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    x_server_pid=$!
    for _ in $(seq 200); do
        [ -s "$folder/display" ] && break
        if ! kill -0 "$x_server_pid" 2>/dev/null; then
            echo "the X server did not start: $(tail -n 3 "$folder/xvfb.log")" >&2
            return 1
        fi
        sleep 0.1
    done
    if [ ! -s "$folder/display" ]; then
        echo "the X server named no display" >&2
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$folder/display")"
    for _ in $(seq 100); do
        xwininfo -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the X server on $DISPLAY does not answer" >&2
    return 1
}

# hold_unused_display: a display that no X server answers on, for a test of one that nobody
# answers. Its lock file is taken the way an X server takes it (made only if it is not there), so no
# server starting meanwhile can take the display; release_display gives it back. Sets DISPLAY_HELD.
hold_unused_display() {
    local number
    for number in $(seq 90 199); do
        [ -e "/tmp/.X11-unix/X$number" ] && continue
        if (set -o noclobber; printf '%10d\n' "$$" >"/tmp/.X$number-lock") 2>/dev/null; then
            DISPLAY_HELD=":$number"
            return 0
        fi
    done
    echo "no display number is free" >&2
    return 1
}

release_display() {
    [ -z "${DISPLAY_HELD:-}" ] || rm -f "/tmp/.X${DISPLAY_HELD#:}-lock"
    DISPLAY_HELD=""
}
