#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sheets through a real print service: a private CUPS server with two cups-pdf queues, one with the
# stock PPD and one reporting hardware margins of 18 pt left, 27 pt bottom, 36 pt right and 45 pt top.
# The program prints a design file with --print; the PDF each queue writes is rasterised, and every
# guide line, inclined line and ladder square must sit at its distance from the paper's edge once the
# design's dead spaces match the queue's. Portrait and landscape, inch and millimetre designs; a
# landscape sheet must come out turned the way its dead spaces say. With the screens'
# test program as a second argument it also checks, on these queues without a default one, that the
# layout screen names the queue the printer object prints to; with cancel_print as a third, that a job
# cancelled after its second page prints nothing.
#
# cups-pdf reads its configuration from /etc/cups whatever the server's ServerRoot, so each run writes
# /etc/cups/cups-pdf-QUEUE.conf for queue names of its own and removes them on the way out. Needs root;
# exits 77 (skipped) without it.
set -euo pipefail
program="$1"
screens_test="${2:-}" # test_printerscreens, for what the layout screen says of these queues
cancel_print="${3:-}" # cancel_print, a job cancelled after its second page
for tool in cupsd lpadmin lpstat pdftoppm pdfinfo gs python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh test installs it)" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "FAIL: printer-driver-cups-pdf is not installed" >&2; exit 1; }
if [ "$(id -u)" -ne 0 ] || [ ! -w /etc/cups ]; then
    echo "SKIP: writing the cups-pdf queue configuration in /etc/cups needs root" >&2
    exit 77
fi

dir="$(mktemp -d /tmp/nibruler-cups.XXXXXX)"
chmod 755 "$dir"
run="nibruler-${dir##*.}"
stock="$run-stock" margins="$run-margins"
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -f "/etc/cups/cups-pdf-$stock.conf" "/etc/cups/cups-pdf-$margins.conf"
    [ -n "${NIBRULER_CUPS_KEEP:-}" ] || rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$dir/log/error_log" ] && grep -E '^[EW] |cups-pdf' "$dir/log/error_log" | tail -20 >&2
    for log in "$dir"/log/cups-pdf-*_log; do [ -f "$log" ] && tail -5 "$log" >&2; done
    exit 1
}

mkdir -p "$dir"/{conf,spool,tmp,log,cache,pdfspool,home/.config/nibruler}
for d in spool tmp; do chown root:lp "$dir/$d"; chmod 1770 "$dir/$d"; done
chown root:lp "$dir/pdfspool" "$dir/log"
chmod 0770 "$dir/pdfspool" "$dir/log"
cat > "$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel debug
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat > "$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/cache
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Sandboxing relaxed
CONF
for queue in "$stock" "$margins"; do
    mkdir -m 777 "$dir/out-$queue"
    # Ghostscript must not turn pages by their text: a printer keeps the page as the job sends it.
    cat > "/etc/cups/cups-pdf-$queue.conf" <<CONF
Out $dir/out-$queue
AnonDirName $dir/out-$queue
Spool $dir/pdfspool
Log $dir/log
LogType 7
Label 0
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -c -f %s
CONF
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
sed -e 's/^\*DefaultPageSize:.*/*DefaultPageSize: Letter/' -e 's/^\*DefaultImageableArea:.*/*DefaultImageableArea: Letter/' \
    -e 's/^\*DefaultPaperDimension:.*/*DefaultPaperDimension: Letter/' "$ppd" > "$dir/stock.ppd"
# Margins as the printer would report them: left bottom right top, in points, a different one on each
# side so that a margin taken from the wrong side, or turned the wrong way in landscape, shows.
sed -e 's/^\*HWMargins:.*/*HWMargins: 18 27 36 45/' \
    -e 's|^\*ImageableArea Letter/\(.*\): .*|*ImageableArea Letter/\1: "18 27 576 747"|' "$dir/stock.ppd" > "$dir/margins.ppd"
grep -q '^\*HWMargins: 18 27 36 45' "$dir/margins.ppd" || fail "the margins PPD has no HWMargins line"

cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" & pid=$!
export CUPS_SERVER="$dir/cups.sock"
for _ in $(seq 100); do [ -S "$dir/cups.sock" ] && lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || fail "the private CUPS server did not start"
lpadmin -p "$stock" -E -v "cups-pdf:/$stock" -P "$dir/stock.ppd"
lpadmin -p "$margins" -E -v "cups-pdf:/$margins" -P "$dir/margins.ppd"

export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" LC_ALL=C.UTF-8
unset DISPLAY
dpi=600

# Prints $dir/design.nbr on the queue and leaves the raster in $dir/page.pgm, pdfinfo's words in $dir/info.
print_design() {
    local queue="$1" name="$2"
    rm -f "$dir/out-$queue"/*.pdf
    "$program" --print "$dir/design.nbr" --printer "$queue" 2> "$dir/stderr" || { cat "$dir/stderr" >&2; fail "$name: --print failed"; }
    local out=""
    for _ in $(seq 300); do
        out="$(ls "$dir/out-$queue"/*.pdf 2>/dev/null | head -1 || true)"
        [ -n "$out" ] && ! lpstat -o "$queue" 2>/dev/null | grep -q . && break
        sleep 0.1
    done
    [ -n "$out" ] || fail "$name: no PDF appeared within 30 s"
    sleep 0.2 # the backend closes the file after the job is marked done
    pdfinfo "$out" | grep -E 'Pages|Page size|Page rot' | tr '\n' ' ' > "$dir/info"
    pdftoppm -r "$dpi" -gray -singlefile "$out" "$dir/page"
}

# Queues but no default one: the layout screen names the queue the printer object prints to.
if [ -n "$screens_test" ]; then
    lpstat -d 2>&1 | grep -q "no system default destination" || fail "the private server has a default queue"
    QT_QPA_PLATFORM=offscreen "$screens_test" labelNamesThePrinter > "$dir/screens" 2>&1 \
        || { cat "$dir/screens" >&2; fail "the layout screen does not name the queue it prints to"; }
fi

# queue, orientation (portrait|landscape), unit (inch|mm), then the dead spaces the design holds in
# inches: portrait left, portrait top, landscape left, landscape top; then, for a queue kept at a scale of
# its own, that scale across and down the sheet as it reads.
check() {
    local queue="$1" orientation="$2" unit="$3"
    local name="$queue $orientation $unit${8:+ at $8 x $9}"
    python3 "$(dirname "$0")/cups_sheet.py" design "$dir/design.nbr" "$orientation" "$unit" "$4" "$5" "$6" "$7" \
        || fail "$name: could not write the design"
    print_design "$queue" "$name"
    python3 "$(dirname "$0")/cups_sheet.py" measure "$dir/page.pgm" "$dpi" "$orientation" "$name" "$(cat "$dir/info")" \
        ${8:+"$8" "$9"} || fail "$name: the sheet is not where the design puts it"
}

# queue, orientation, the printable right edge in inches from the paper's left edge, then the dead
# spaces as for check; a caption of its own to print, if given.
check_caption() {
    local queue="$1" orientation="$2" edge="$3"
    local name="$queue $orientation caption${8:+ $8}"
    python3 "$(dirname "$0")/cups_sheet.py" caption-design "$dir/design.nbr" "$orientation" "$edge" "$4" "$5" "$6" "$7" \
        ${8:+"$8"} || fail "$name: could not write the design"
    print_design "$queue" "$name"
    python3 "$(dirname "$0")/cups_sheet.py" caption-measure "$dir/page.pgm" "$dpi" "$orientation" "$edge" "$name" \
        || fail "$name: the caption does not end at the printable edge"
}

for unit in inch mm; do
    check "$stock" portrait "$unit" 0 0 0 0
    check "$stock" landscape "$unit" 0 0 0 0
    # 18 pt left, 27 pt bottom, 36 pt right, 45 pt top; a landscape sheet is the portrait one turned a
    # quarter clockwise, which brings the bottom edge to the left and the left edge to the top.
    check "$margins" portrait "$unit" 0.25 0.625 0.375 0.25
    check "$margins" landscape "$unit" 0.25 0.625 0.375 0.25
done
# 36 pt from the right of a portrait sheet; turned, the portrait top's 45 pt come to the right.
check_caption "$margins" portrait 8 0.25 0.625 0.375 0.25
check_caption "$margins" landscape 10.375 0.25 0.625 0.375 0.25
# A caption in other scripts, right to left at its end, ends at the printable edge by its ink too.
scripts="Καλλιγραφία 书法 सुलेख כתב עברי خط النسخ"
python3 "$(dirname "$0")/cups_sheet.py" caption-design "$dir/design.nbr" portrait 8 0.25 0.625 0.375 0.25 "$scripts"
check_caption "$margins" portrait 8 0.25 0.625 0.375 0.25 "$scripts"
# A job cancelled after its second page prints nothing: no PDF comes out, no job is left in the queue.
if [ -n "$cancel_print" ]; then
    rm -f "$dir/out-$stock"/*.pdf
    "$cancel_print" "$stock" 2> "$dir/stderr" || { cat "$dir/stderr" >&2; fail "the cancelled job could not be printed"; }
    # The one-page job that follows the cancelled one prints, and it alone.
    for _ in $(seq 100); do
        ls "$dir/out-$stock"/*.pdf >/dev/null 2>&1 && ! lpstat -o "$stock" 2>/dev/null | grep -q . && break
        sleep 0.1
    done
    lpstat -o "$stock" 2>/dev/null | grep -q . && fail "a job is still in the queue: $(lpstat -o "$stock")"
    printed=("$dir/out-$stock"/*.pdf)
    [ "${#printed[@]}" -eq 1 ] && [ -f "${printed[0]}" ] || fail "the queue printed ${#printed[@]} files, not the one page after the cancelled job"
    pages=$(pdfinfo "${printed[0]}" | awk '/^Pages:/ { print $2 }')
    [ "$pages" = 1 ] || fail "the job after the cancelled one printed $pages pages, not 1"
fi
# A batch prints each design as a job of its own.
data="$(dirname "$0")/data"
completed() { lpstat -W completed -o "$stock" 2>/dev/null | wc -l; }
before=$(completed)
"$program" --print --printer "$stock" "$data/foundational-100.nbr" "$data/uncials-104.nbr" \
    "$data/caption-a4-landscape-110.nbr" 2> "$dir/stderr" || { cat "$dir/stderr" >&2; fail "the batch could not be printed"; }
for _ in $(seq 300); do
    [ "$(completed)" -ge $((before + 3)) ] && break
    sleep 0.1
done
[ "$(completed)" = $((before + 3)) ] || fail "the batch of three designs made $(($(completed) - before)) print jobs"
# Both queues kept at 98 % across and 102 % down, as their scale tests would have measured them: each line
# is drawn at its distance from the paper's edge divided by that scale (cups-pdf, true to scale itself,
# shows what a printer would bring back), within a pixel at 300 dpi. About the paper's corner, not the
# printable corner the margins queue draws from; a landscape sheet runs across the paper the other way.
printf '[printerscale]\n%s=0.98 1.02\n%s=0.98 1.02\n' "$stock" "$margins" >> "$dir/home/.config/nibruler/nibruler.conf"
dpi=300
check "$stock" portrait inch 0 0 0 0 0.98 1.02
check "$margins" portrait mm 0.25 0.625 0.375 0.25 0.98 1.02
check "$margins" landscape inch 0.25 0.625 0.375 0.25 1.02 0.98
echo "CUPS queue test passed"
