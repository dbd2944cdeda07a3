#!/usr/bin/env bash
# The program as a user meets it: a real X11 window under Xvfb that stays up until it is closed, and a
# one-line message with status 1 where no display can be reached.
set -euo pipefail
program="$1"
shots="$2"
mkdir -p "$shots"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

fail() { echo "FAIL: $*" >&2; exit 1; }


# No display at all, and a display nobody answers on.
for display in "" ":93"; do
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

# A real window.
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    set -euo pipefail
    "$0" & pid=$!
    for _ in $(seq 50); do
        xwininfo -root -tree 2>/dev/null | grep -q "\"Nibruler\"" && break
        sleep 0.1
    done
    xwininfo -root -tree | grep -q "\"Nibruler\"" || { echo "FAIL: no Nibruler window" >&2; exit 1; }
    sleep 1
    kill -0 $pid || { echo "FAIL: the program ended by itself" >&2; exit 1; }
    import -window root "$1/opening-screen.png"
    colours=$(convert "$1/opening-screen.png" -format %k info:)
    [ "$colours" -gt 2 ] || { echo "FAIL: the screen shows no drawing ($colours colours)" >&2; exit 1; }
    # The backdrop fills the screen in the design background colour, and the text colour comes next.
    top=$(convert "$1/opening-screen.png" -format %c histogram:info: | sort -rn | head -2 | grep -o "#[0-9A-F]\{6\}" | tr "\n" " ")
    [ "$top" = "#00FFFF #000080 " ] || { echo "FAIL: the commonest colours are $top, not the design colours" >&2; exit 1; }
    kill $pid
    wait $pid || true
' "$program" "$shots"
echo "window test passed; screenshot in $shots/opening-screen.png"
