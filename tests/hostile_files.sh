#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line against hostile files: devices, FIFOs and folders as the design or the PDF, a PDF that
# is the design itself, PDFs whose attached designs are hostile, names that are not valid UTF-8, full
# disks, links, a locked folder, a file-size limit and signals.
# Each row gives the exit status and the message it must give, and checks that no file was lost or left
# half-written. Rows on full disks, devices and a locked folder need root (a tmpfs in a private mount
# namespace, mknod, another user) and are skipped, with a note, without it.
#
# hostile_files.sh PROGRAM DESIGN.nbr
set -u
program=$1
design=$2

if [ "${NIBRULER_PRIVATE_MOUNTS:-}" != 1 ] && [ "$(id -u)" = 0 ] && unshare -m --propagation private true 2>/dev/null; then
    NIBRULER_PRIVATE_MOUNTS=1 exec unshare -m --propagation private "$0" "$@"
fi
root=no
[ "${NIBRULER_PRIVATE_MOUNTS:-}" = 1 ] && root=yes

work=$(mktemp -d)
chmod 755 "$work" # another user runs the program in one row
cleanup() {
    mountpoint -q "$work/disk" 2>/dev/null && umount "$work/disk"
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
unset DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/tmp"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$work" || exit 1
cp "$design" d.nbr
"$program" --pdf old.pdf d.nbr 2>/dev/null || { echo "cannot make the first PDF"; exit 1; }

failures=0
skipped=()
fail() {
    echo "FAIL: $row: $*"
    failures=$((failures + 1))
}

# run NAME STATUS MESSAGE ARGUMENTS...: the program's exit status and a line of its standard error.
run() {
    row=$1 status=$2 message=$3
    shift 3
    timeout 60 "$program" "$@" >/dev/null 2>"$work/stderr"
    local got=$?
    [ "$got" = "$status" ] || fail "exit status $got, not $status: $(cat "$work/stderr")"
    grep -qF -- "$message" "$work/stderr" || fail "no \"$message\" in: $(cat "$work/stderr")"
}

same() { cmp -s "$1" "$2" || fail "$1 changed"; }
absent() { for f in "$@"; do [ ! -e "$f" ] && [ ! -L "$f" ] || fail "$f was left behind"; done; }
kind() { [ "$(stat -c '%F %t %T' "$1")" = "$2" ] || fail "$1 is now $(stat -c '%F %t %T' "$1"), not $2"; }
needs_root() {
    [ "$root" = yes ] && return 0
    skipped+=("$1")
    return 1
}

# Designs that are not settings files are refused with status 1 before anything is written; none hangs.
mkfifo fifo.nbr
run "design is a FIFO" 1 'cannot open the design "fifo.nbr": it is a FIFO (named pipe), not a file' \
    --pdf out.pdf fifo.nbr
absent out.pdf
mkdir folder.nbr
run "design is a folder" 1 'cannot open the design "folder.nbr": it is a folder, not a file' --pdf out.pdf folder.nbr
truncate -s $((1024 * 1024 + 1)) large.nbr
run "design one byte too large" 1 'cannot open the design "large.nbr": the file is far too large' \
    --pdf out.pdf large.nbr
if needs_root "design is a device"; then
    mknod zero.nbr c 1 5 # as /dev/zero, endless
    run "design is a device" 1 'cannot open the design "zero.nbr": it is a device, not a file' --pdf out.pdf zero.nbr
fi
absent out.pdf

# A PDF is opened for the designs it carries, each checked as a design file is; a hostile one is refused
# at once, a PDF read is never written over.
mime=application/x-nibruler-design
{ printf 'nibruler110\r\n'; head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' ' '; } >huge.nbr
qpdf --empty bomb.pdf --add-attachment huge.nbr --mimetype=$mime -- # a few kilobytes, compressed
run "PDF whose design inflates past a design's size" 1 \
    'cannot open the design "bomb.pdf": the attached design "huge.nbr" is far too large' --pdf out.pdf bomb.pdf
head -c 2000 old.pdf >cut.pdf
run "PDF cut short" 1 'cannot open the design "cut.pdf": the file starts as a PDF does but cannot be read' \
    --pdf out.pdf cut.pdf
printf 'Dear calligrapher,\r\n' >letter.nbr
qpdf --empty letter.pdf --add-attachment letter.nbr --mimetype=$mime --
run "PDF holding a file of the design type that is not a design" 1 \
    'cannot open the design "letter.pdf": the PDF holds no Nibruler design' --pdf out.pdf letter.pdf
sed 's/^ 1 \r$/-1 \r/' d.nbr >refused.nbr
qpdf --empty refused.pdf --add-attachment refused.nbr --mimetype=$mime --
run "PDF holding a design its checks refuse" 1 'the attached design "refused.nbr": line' --pdf out.pdf refused.pdf
absent out.pdf
cp old.pdf kept.pdf
run "PDF over the PDF it is made from" 2 'the PDF file "old.pdf" is the design file "old.pdf"' --pdf old.pdf old.pdf
same old.pdf kept.pdf

# PDF targets that are not files are refused with status 1 and left as they were.
mkfifo fifo.pdf
run "PDF onto a FIFO" 1 'The PDF file "fifo.pdf" could not be written. It is a FIFO (named pipe), not a file.' \
    --pdf fifo.pdf d.nbr
kind fifo.pdf "fifo 0 0"
mkdir folder.pdf
run "PDF onto a folder" 1 'The PDF file "folder.pdf" could not be written. It is a folder, not a file.' \
    --pdf folder.pdf d.nbr
if needs_root "PDF onto a device"; then
    mknod full.pdf c 1 7 # as /dev/full
    run "PDF onto a device" 1 'The PDF file "full.pdf" could not be written. It is a device, not a file.' \
        --pdf full.pdf d.nbr
    kind full.pdf "character special file 1 7"
fi

# The sheet may not be the design, however it is named; a sheet named as a design file is refused too,
# since that is what a forgotten output name gives.
cp d.nbr original.nbr
ln d.nbr hard.pdf
ln -s d.nbr soft.pdf
for name in hard.pdf soft.pdf; do
    run "PDF $name over its design" 2 "the PDF file \"$name\" is the design file \"d.nbr\"" --pdf "$name" d.nbr
done
ln -s d.nbr soft.svg
run "SVG soft.svg over its design" 2 'the SVG file "soft.svg" is the design file "d.nbr"' --svg soft.svg d.nbr
for name in d.nbr ./d.nbr "$work/D.NBR"; do
    run "PDF $name named as a design" 2 "the sheet would be written over \"$name\", a design file's name" \
        --pdf "$name" d.nbr
done
same d.nbr original.nbr

# A file to write whose name is not valid UTF-8 is refused, not written under another name; a design of
# such a name is read by the bytes given, and named with them escaped.
before=$(ls -A | wc -l)
run "PDF name not UTF-8" 2 'the name "o\xFF\xFE.pdf" is not valid in this system'"'"'s character encoding' \
    --pdf $'o\xff\xfe.pdf' d.nbr
[ "$(ls -A | wc -l)" = "$before" ] || fail "a file was written under another name: $(ls -A)"
cp d.nbr $'d\xff.nbr'
row="design name not UTF-8"
timeout 60 "$program" --pdf utf.pdf $'d\xff.nbr' 2>"$work/stderr" || fail "exit status $?: $(cat "$work/stderr")"
[ "$(head -c 4 utf.pdf)" = "%PDF" ] || fail "no PDF was made"
run "missing design name not UTF-8" 1 'cannot open the design "m\xFF\xFE.nbr": No such file or directory' \
    --pdf out.pdf $'m\xff\xfe.nbr'
absent out.pdf
rm $'d\xff.nbr' utf.pdf

# A link to a PDF is followed: the file it leads to is replaced, beside which the temporary file went.
mkdir -p links sheets
cp old.pdf sheets/real.pdf
ln -s ../sheets/real.pdf links/sheet.pdf
row="PDF through a symbolic link"
timeout 60 "$program" --pdf links/sheet.pdf d.nbr 2>/dev/null || fail "exit status $?"
[ -L links/sheet.pdf ] || fail "the link was replaced"
[ "$(ls -A links sheets | tr '\n' ' ')" = "links: sheet.pdf  sheets: real.pdf " ] || fail "left: $(ls -A links sheets)"

# A full disk keeps the old PDF byte for byte, and a new one is not made: the sheet is weighed against
# the free space before anything is written.
if needs_root "PDF on a full disk"; then
    mkdir disk
    mount -t tmpfs -o size=256k tmpfs disk
    cp old.pdf disk/sheet.pdf
    cp old.pdf disk/kept.pdf
    dd if=/dev/zero of=disk/filler bs=4k 2>/dev/null
    run "PDF on a full disk" 1 'kB, but only 0 kB are free in' --pdf disk/sheet.pdf d.nbr
    same disk/sheet.pdf disk/kept.pdf
    run "new PDF on a full disk" 1 'Nothing was written.' --pdf disk/new.pdf d.nbr
    absent disk/new.pdf disk/.sheet.pdf.nibruler-save disk/.new.pdf.nibruler-save
fi

# A write that fails half-way (here at the file-size limit, whose SIGXFSZ the program ignores whether or
# not its caller does, so that the write returns EFBIG) keeps the old files byte for byte and leaves no
# temporary file.
# Standard error holds the program's one line, and nothing of the image library's.
mkdir limited
"$program" --svg limited/old.svg d.nbr 2>/dev/null || fail "cannot make the first SVG pages"
for format in pdf svg png; do
    for caller in ignores heeds; do
        row="$format past the file-size limit, SIGXFSZ the caller $caller"
        # A PNG above the write buffer's size (600 dpi): the image library writes while it encodes.
        extra=()
        [ "$format" = png ] && extra=(--dpi 600)
        cp old.pdf limited/sheet.pdf
        cp limited/old.svg limited/sheet.svg
        cp limited/old.svg limited/sheet.png
        (
            [ "$caller" = ignores ] && trap '' XFSZ
            ulimit -f 2
            exec timeout 60 "$program" --$format limited/sheet.$format "${extra[@]}" d.nbr
        ) >/dev/null 2>"$work/stderr"
        got=$?
        [ "$got" = 1 ] || fail "exit status $got, not 1: $(cat "$work/stderr")"
        grep -qF 'could not be written. Writing failed: File too large. The old file was kept' "$work/stderr" \
            || fail "no write failure in: $(cat "$work/stderr")"
        [ "$(wc -l <"$work/stderr")" = 1 ] || fail "more than one line: $(cat "$work/stderr")"
        same limited/sheet.pdf old.pdf
        same limited/sheet.svg limited/old.svg
        same limited/sheet.png limited/old.svg
        [ "$(ls -A limited | tr '\n' ' ')" = "old-2.svg old.svg sheet.pdf sheet.png sheet.svg " ] \
            || fail "left: $(ls -A limited)"
    done
done

# A PDF for standard output speaks of standard output and of the temporary folder the user can change,
# never of the folder and file it makes there.
row="PDF to standard output past the file-size limit"
(
    ulimit -f 5
    TMPDIR=$work/tmp exec timeout 60 "$program" --pdf - d.nbr
) >limited/out.pdf 2>"$work/stderr"
got=$?
[ "$got" = 1 ] || fail "exit status $got, not 1: $(cat "$work/stderr")"
[ "$(cat "$work/stderr")" = "nibruler: Warning: The PDF for standard output could not be made in the temporary \
folder \"$work/tmp\" (TMPDIR). Writing failed: File too large." ] || fail "said: $(cat "$work/stderr")"
rm limited/out.pdf
if needs_root "PDF to standard output, the temporary folder full"; then
    TMPDIR=$work/disk run "PDF to standard output, the temporary folder full" 1 \
        "only 0 kB are free in the temporary folder \"$work/disk\" (TMPDIR), where the PDF is made before it \
goes to standard output. Print fewer copies or set TMPDIR to another folder." --pdf - d.nbr
    grep -qF nibruler- "$work/stderr" && fail "an internal name was said: $(cat "$work/stderr")"
    absent disk/nibruler-*
fi

# Two pages whose names lead to one file are refused before any is put in place.
mkdir twice
echo OLD1 >twice/out.svg
ln -s out.svg twice/out-2.svg
run "two pages name one file" 1 \
    'The SVG file "twice/out-2.svg" could not be written. It is the same file as the page "twice/out.svg": two pages would name one file.' \
    --svg twice/out.svg d.nbr
[ "$(cat twice/out.svg)" = OLD1 ] || fail "the old file changed"
[ "$(ls -A twice | tr '\n' ' ')" = "out-2.svg out.svg " ] || fail "left: $(ls -A twice)"

# Where the folder cannot be written but the file can, the PDF is written in place.
if needs_root "PDF in a locked folder"; then
    mkdir -m 755 locked
    echo "not yet a PDF" >locked/sheet.pdf
    chown nobody locked/sheet.pdf
    row="PDF in a locked folder"
    timeout 60 setpriv --reuid=nobody --regid=nogroup --clear-groups "$program" --pdf locked/sheet.pdf d.nbr \
        2>/dev/null || fail "exit status $?"
    [ "$(head -c 4 locked/sheet.pdf)" = "%PDF" ] || fail "the file was not written"
    [ "$(ls -A locked)" = sheet.pdf ] || fail "left: $(ls -A locked)"
fi

# Every signal that ends the program, during a long job, keeps the old files and removes the temporary
# ones; the status is 1 and one line says what became of the files.
sed '22s/.*/ 20000\r/' d.nbr >long.nbr # 20000 copies: seconds of work
sed '22s/.*/ 400\r/' d.nbr >pages.nbr  # 400 pages, one file each
# A program built with a sanitizer leaves the faults to the sanitizer's own handlers.
faults=(ABRT SEGV BUS TRAP SYS FPE ILL)
grep -qa __asan_init "$program" && faults=()
# interrupted SIGNAL FILE MESSAGE ARGUMENTS...: the program sent SIGNAL once FILE (a glob) is being written,
# or "fd:FILE" once the program holds FILE open; it ends with status $status (1 unless set), or by a
# fault's own signal. Run by another user when $user is set.
interrupted() {
    local signal=$1 file=$2 message=$3 expected=${status:-1}
    shift 3
    (
        ulimit -c 0 # no core dump of a fault sent on purpose
        # A background job's SIGINT and SIGQUIT are ignored unless the shell is told otherwise.
        TMPDIR=$work/tmp exec env --default-signal=INT,QUIT ${user:+setpriv --reuid="$user" --regid=nogroup --clear-groups} \
            "$program" "$@"
    ) >"$work/stdout" 2>"$work/stderr" &
    local pid=$! seen=no
    for _ in $(seq 400); do
        if [[ $file == fd:* ]]; then
            ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -- "${file#fd:}" && seen=yes
        else
            # shellcheck disable=SC2086 # the glob is meant
            for f in $file; do [ -s "$f" ] && seen=yes; done
        fi
        [ "$seen" = yes ] && break
        sleep 0.05
    done
    [ "$seen" = yes ] || fail "no file was seen being written"
    kill -s "$signal" "$pid"
    wait "$pid" 2>/dev/null
    got=$?
    [ "$got" = "$expected" ] || fail "exit status $got, not $expected"
    [ "$(cat "$work/stderr")" = "$message" ] || fail "said: $(cat "$work/stderr")"
}
for signal in INT TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU; do
    row="PDF interrupted by SIG$signal"
    cp old.pdf sheet.pdf
    interrupted "$signal" .sheet.pdf.nibruler-save \
        'nibruler: interrupted; sheet.pdf was not written (an old file of that name is kept)' \
        --pdf sheet.pdf long.nbr
    same sheet.pdf old.pdf
    absent .sheet.pdf.nibruler-save
done
# A fault sent to the program (as abort() or a crash would) still ends it by that signal, core dump and
# all, once its temporary files are gone.
for signal in "${faults[@]}"; do
    status=$((128 + $(kill -l "$signal")))
    row="PDF interrupted by SIG$signal"
    cp old.pdf sheet.pdf
    interrupted "$signal" .sheet.pdf.nibruler-save \
        'nibruler: interrupted; sheet.pdf was not written (an old file of that name is kept)' \
        --pdf sheet.pdf long.nbr
    same sheet.pdf old.pdf
    absent .sheet.pdf.nibruler-save
    row="PDF to standard output interrupted by SIG$signal"
    interrupted "$signal" "$work/tmp/nibruler-*/.sheet.pdf.nibruler-save" \
        'nibruler: interrupted; nothing was written to standard output' --pdf - long.nbr
    [ ! -s "$work/stdout" ] || fail "something was written to standard output"
    [ -z "$(ls -A "$work/tmp")" ] || fail "left: $(ls -A "$work/tmp")"
    unset status
done
row="new PDF interrupted"
interrupted INT .new.pdf.nibruler-save 'nibruler: interrupted; new.pdf was not written' --pdf new.pdf long.nbr
absent new.pdf .new.pdf.nibruler-save
# Pages written in place, where their folder is locked, are held back until the batch is whole.
if needs_root "PNG pages in a locked folder interrupted"; then
    sed '22s/.*/ 3\r/' d.nbr >three.nbr
    mkdir -m 755 locked-pages
    for page in sheet sheet-2 sheet-3; do
        echo "old $page" >locked-pages/$page.png
        chmod 666 locked-pages/$page.png
    done
    cp -r locked-pages kept
    mkdir -m 700 run-nobody
    chown nobody run-nobody
    row="PNG pages in a locked folder interrupted"
    user=nobody XDG_RUNTIME_DIR=$work/run-nobody interrupted INT "fd:$work/locked-pages/sheet-3.png" \
        "nibruler: interrupted; no page was written, and older files of the pages' names are kept" \
        --png locked-pages/sheet.png --dpi 600 three.nbr
    diff -r locked-pages kept >/dev/null || fail "the pages changed"
    rm -r kept
fi
for signal in INT TERM; do
    row="PDF to standard output interrupted by SIG$signal"
    interrupted "$signal" "$work/tmp/nibruler-*/.sheet.pdf.nibruler-save" \
        'nibruler: interrupted; nothing was written to standard output' --pdf - long.nbr
    [ ! -s "$work/stdout" ] || fail "something was written to standard output"
    [ -z "$(ls -A "$work/tmp")" ] || fail "left: $(ls -A "$work/tmp")"

    # A batch of pages: none is put in place, and every temporary file goes.
    row="SVG pages interrupted by SIG$signal"
    mkdir pages
    "$program" --svg pages/sheet.svg d.nbr 2>/dev/null || fail "cannot make the first SVG pages"
    cp -r pages kept
    interrupted "$signal" pages/.sheet-3.svg.nibruler-save \
        "nibruler: interrupted; no page was written, and older files of the pages' names are kept" \
        --svg pages/sheet.svg pages.nbr
    diff -r pages kept >/dev/null || fail "the pages changed: $(ls -A pages | wc -l) files now"
    rm -r pages kept
done

for name in "${skipped[@]}"; do
    echo "SKIPPED (needs root): $name"
done
if [ "$failures" != 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "all rows passed"
