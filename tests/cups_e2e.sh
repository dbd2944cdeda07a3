#!/usr/bin/env bash
# Sheets through a real print service: a private CUPS server with two cups-pdf queues, one with the
# stock PPD and one reporting hardware margins of 18 pt left and right, 36 pt top and bottom. The
# program prints with --print; the PDF each queue writes is rasterised and its first guide line must
# sit at the margin from the paper's edge once the dead spaces match the queue's.
set -euo pipefail
program="$1"
for tool in cupsd lpadmin pdftoppm; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "FAIL: printer-driver-cups-pdf is not installed" >&2; exit 1; }

dir="$(mktemp -d /tmp/nibruler-cups.XXXXXX)"
chmod 755 "$dir"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$dir/log/error_log" ] && tail -20 "$dir/log/error_log" >&2; exit 1; }

mkdir -p "$dir"/{conf,spool,tmp,log,cache,out-stock,out-margins,home/.config/nibruler}
for d in spool tmp; do chown root:lp "$dir/$d"; chmod 1770 "$dir/$d"; done
chmod 777 "$dir"/out-*
cat > "$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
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
cp /etc/cups/cups-pdf.conf "$dir/conf/cups-pdf.conf"
for queue in stock margins; do
    printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$dir/out-$queue" "$dir/out-$queue" > "$dir/conf/cups-pdf-$queue.conf"
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
# Margins as the printer would report them: left bottom right top, in points.
sed -e 's/^\*HWMargins:.*/*HWMargins: 18 36 18 36/' \
    -e 's|^\*ImageableArea Letter/\(.*\): .*|*ImageableArea Letter/\1: "18 36 594 756"|' "$ppd" > "$dir/margins.ppd"
grep -q '^\*HWMargins: 18 36 18 36' "$dir/margins.ppd" || echo '*HWMargins: 18 36 18 36' >> "$dir/margins.ppd"

cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" & pid=$!
export CUPS_SERVER="$dir/cups.sock"
for _ in $(seq 50); do [ -S "$dir/cups.sock" ] && lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || fail "the private CUPS server did not start"
lpadmin -p stock -E -v cups-pdf:/stock -P "$ppd" -o PageSize=Letter
lpadmin -p margins -E -v cups-pdf:/margins -P "$dir/margins.ppd" -o PageSize=Letter

export HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
check() { # queue, left dead space, top dead space (inches)
    local queue="$1" left="$2" top="$3"
    printf '[startup]\nleftdeadp=%s\ntopdeadp=%s\n' "$left" "$top" > "$XDG_CONFIG_HOME/nibruler/nibruler.conf"
    rm -f "$dir/out-$queue"/*.pdf
    "$program" --print --printer "$queue" || fail "$queue: --print failed"
    local out=""
    for _ in $(seq 100); do
        out="$(ls "$dir/out-$queue"/*.pdf 2>/dev/null | head -1 || true)"
        [ -n "$out" ] && ! lpstat -o "$queue" 2>/dev/null | grep -q . && break
        sleep 0.1
    done
    [ -n "$out" ] || fail "$queue: no PDF appeared within 10 s"
    pdftoppm -r 300 -gray -singlefile "$out" "$dir/page"
    # The first dark pixel down the column 1 inch in, and along the first line's row: 0.5 inch each.
    python3 - "$dir/page.pgm" "$queue" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read().split(b'\n', 3)
width, height = map(int, data[1].split()); pixels = data[3]
dark = lambda x, y: pixels[y * width + x] < 128
x = 300
y = next(y for y in range(height) if dark(x, y))
row = y + 1
x0 = next(x for x in range(width) if dark(x, row))
for name, value in (("first line from the top", y), ("line start from the left", x0)):
    mm = value / 300 * 25.4
    if abs(mm - 12.7) > 0.3:
        sys.exit(f"FAIL: {sys.argv[2]}: {name} at {mm:.2f} mm, expected 12.70 mm")
print(f"{sys.argv[2]}: first line at {y / 300 * 25.4:.2f} mm, starts at {x0 / 300 * 25.4:.2f} mm")
PY
}
check stock 0 0
check margins 0.25 0.5
echo "CUPS queue test passed"
