#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The design that cups_e2e.sh prints, and the measurement of its raster.

  cups_sheet.py design OUT.nbr portrait|landscape inch|mm LEFTP TOPP LEFTL TOPL
  cups_sheet.py measure PAGE.pgm DPI portrait|landscape NAME PDFINFO [ACROSS DOWN]
  cups_sheet.py caption-design OUT.nbr portrait|landscape EDGE LEFTP TOPP LEFTL TOPL [CAPTION]
  cups_sheet.py caption-measure PAGE.pgm DPI portrait|landscape EDGE NAME

With ACROSS and DOWN, the printer's scale as the sheet reads, every line must lie at its distance from the
paper's edge divided by that scale, within a pixel: drawn so, the printer brings it back where it belongs.

A caption design has guide lines only, ending at EDGE, the printable area's right edge in inches from
the paper's left edge: its caption, which would start there, must end at that edge instead.

Both sides share the design's numbers below, so what is measured is what was asked for."""
import sys

MM = 25.4
NIB = 0.1  # inches
TOP, LEFT, LENGTH, SLOPE = 0.7, 0.7, 6.0, 0.5  # inches; the margins clear every dead space checked
# Zones from the top: third ascender, second, first, x-height, first descender, second, third; space.
ZONES = [0, 2, 3, 5, 3, 2, 0]
SPACE = 2
SETS = 2
TOLERANCE = 0.1  # mm
DPI = 600
ACROSS, DOWN = 1.0, 1.0  # the printer's scale the sheet was corrected for, as it reads


def summary():
    return (f"{2 * (len(set(sum(ZONES[:i]) for i in range(len(ZONES) + 1))))} guide lines, the inclined lines "
            f"and {sum(ZONES)} ladder squares within {TOLERANCE:.3g} mm of the design")


CAPTION = "Nibruler, Hand = Foundational, NIB:width = 0.1 in."


def design(path, orientation, unit, leftp, topp, leftl, topl, edge=None, caption=None):
    scale = MM if unit == "mm" else 1

    def length(inches):
        return f" {float(inches) * scale:.6g} "

    line_length = float(edge) - LEFT if edge else LENGTH
    ladder, inclined = (" 0 ", " 0 ") if edge else (" 1 ", " 1 ")

    asc3, asc2, asc1, x, d1, d2, d3 = ZONES
    lines = ["nibruler110",
             # form1: Text1 to Text6, Text9 (upright inclined lines), Text14, Text16, Text17, Text19, Text20
             *map(str, [asc2, asc1, x, d1, d2, d3, 90, 6, asc3, SPACE, 6, 6]),
             # two ascenders, two descenders: Option3 to Option8
             "False", "True", "False", "True", "False", "False",
             " 16777215 ", " 0 ", "1",
             length(SLOPE), length(11), length(8.5), length(NIB), length(TOP), length(LEFT),
             str(SETS), length(line_length), length(topp), length(leftp),
             # inch, millimetre, portrait, landscape, "No", "Yes"
             str(unit == "inch"), str(unit == "mm"), str(orientation == "portrait"),
             str(orientation == "landscape"), "False", "True",
             ladder, " 0 ", inclined,  # ladder, X, inclined lines
             " 0 ", caption or (CAPTION if edge else "CUPS sheet"), "", "",
             length(leftl).strip(), length(topl).strip()]
    text = "".join(line + "\r\n" for line in lines)
    try:
        data = text.encode("cp1252")
    except UnicodeEncodeError:  # a caption in another script: the design as the program writes it then
        data = text.encode("utf-8")
    with open(path, "wb") as out:
        out.write(data)


def views(path, orientation):
    """The raster as the user holding the sheet the right way round would read it: (name, width,
    height, pixel) for each way it may have come out."""
    with open(path, "rb") as f:
        header = f.read(2)
        fields = []
        while len(fields) < 3:
            token = b""
            c = f.read(1)
            while c.isspace():
                c = f.read(1)
            while not c.isspace():
                token += c
                c = f.read(1)
            fields.append(int(token))
        width, height = fields[0], fields[1]
        pixels = f.read()
    assert header == b"P5"
    # A landscape sheet comes out on paper fed upright, the portrait page turned a quarter clockwise: its
    # bottom edge is the sheet's left, its left edge the sheet's top. Read the other way round, the
    # printer's margins would fall on other edges than those the design's dead spaces were measured at.
    if orientation == "landscape" and height > width:
        return [("turned clockwise", height, width, lambda x, y: pixels[(height - 1 - x) * width + y])]
    return [("as printed", width, height, lambda x, y: pixels[y * width + x])]


def report(name, results):
    """Passes with the view that fails least."""
    view, failures = min(results, key=lambda result: len(result[1]))
    if failures:
        for failure in failures:
            print(f"FAIL: {name} ({view}): {failure}", file=sys.stderr)
        sys.exit(1)
    return view


def measure(path, dpi, orientation, name, info, across=None, down=None):
    global DPI, ACROSS, DOWN, TOLERANCE
    DPI = int(dpi)
    if across:
        ACROSS, DOWN = float(across), float(down)
        TOLERANCE = MM / DPI  # one pixel
    page_failures = []
    if "Pages:           1" not in info or not ("612 x 792" in info or "792 x 612" in info):
        page_failures.append(f"pdfinfo says '{info.strip()}', expected one page of US Letter")
    results = [(view, page_failures + sheet(w, h, at, orientation))
               for view, w, h, at in views(path, orientation)]
    view = report(name, results)
    print(f"{name} ({view}): {summary()}")


def caption_measure(path, dpi, orientation, edge, name):
    """The caption's ink, below the last guide line, ends just short of the printable edge."""
    dpi = int(dpi)
    edge_mm = float(edge) * MM
    pitch = sum(ZONES) + SPACE
    below = (TOP + ((SETS - 1) * pitch + sum(ZONES)) * NIB) * MM + 0.3

    def ink_end(width, height, pixel):
        # The caption's band: 50 twips down, then 6 points of text.
        end = -1
        for y in range(int(below / MM * dpi), min(height, int((below + 4) / MM * dpi))):
            for x in range(width - 1, end, -1):
                if 255 - pixel(x, y) > 60:
                    end = x
                    break
        return (end + 1) / dpi * MM

    results = []
    for view, width, height, pixel in views(path, orientation):
        end = ink_end(width, height, pixel)
        failures = [] if edge_mm - 1.5 < end <= edge_mm + TOLERANCE else [
            f"the caption's ink ends at {end:.2f} mm, the printable edge is at {edge_mm:.2f} mm"]
        results.append((view, failures))
    view = report(name, results)
    print(f"{name} ({view}): the caption ends at the printable edge")


def sheet(width, height, pixel, orientation):
    failures = []
    if (width > height) != (orientation == "landscape"):
        failures.append(f"the raster is {width} x {height} for a {orientation} sheet")
    dpi = DPI

    def px(mm):
        return int(mm / MM * dpi)

    def to_mm(p):
        return p / dpi * MM

    def dark(x, y):
        return 255 - pixel(x, y)

    def runs(column, at, start, stop):
        """(first pixel, centre in mm) of each dark run along a column or a row."""
        found, weight, moment, first = [], 0.0, 0.0, 0
        for i in range(start, stop + 1):
            d = dark(at, i) if column else dark(i, at)
            if d > 60:
                if weight == 0:
                    first = i
                weight += d
                moment += d * (i + 0.5)
            elif weight > 0:
                found.append((first, to_mm(moment / weight)))
                weight = moment = 0.0
        if weight > 0:
            found.append((first, to_mm(moment / weight)))
        return found

    def compare(what, measured, expected):
        if len(measured) != len(expected):
            failures.append(f"{what}: {len(measured)} found at {[round(m, 2) for m in measured]}, "
                            f"{len(expected)} expected at {[round(e, 2) for e in expected]}")
            return
        worst = max((abs(m - e) for m, e in zip(measured, expected)), default=0)
        if worst > TOLERANCE:
            failures.append(f"{what}: off by up to {worst:.3f} mm: {[round(m, 3) for m in measured]} "
                            f"against {[round(e, 3) for e in expected]}")

    nib, top, left = NIB * MM, TOP * MM, LEFT * MM
    end = left + LENGTH * MM
    pitch = sum(ZONES) + SPACE
    offsets = sorted({sum(ZONES[:i]) for i in range(len(ZONES) + 1)})
    guide = [(top + (s * pitch + o) * nib) / DOWN for s in range(SETS) for o in offsets]
    compare("guide lines", [c for _, c in runs(True, px(end / ACROSS - 0.2), 0, height - 1)], guide)

    first_row = px(top / DOWN)
    starts = [f for f, _ in runs(False, first_row, 0, width - 1)]
    if not starts or abs(to_mm(starts[0]) - left / ACROSS) > TOLERANCE + MM / dpi:
        failures.append(f"the first line starts at {to_mm(starts[0]) if starts else None} mm, "
                        f"expected {left / ACROSS:.2f} mm")

    # Upright lines from two nib widths in, across an even ladder row of the first set (right
    # ladder column empty there).
    inclined = []
    at = left + 2 * nib
    while at <= end - 2 * nib + 1e-6:
        inclined.append(at / ACROSS)
        at += SLOPE * MM
    row = px((top + 6.5 * nib) / DOWN)
    compare("inclined lines",
            [c for _, c in runs(False, row, px((left + 1.5 * nib) / ACROSS), px((end - 1) / ACROSS))], inclined)

    # Ladder: a square a nib wide per row of the written band, left column on even rows.
    edges, expected_edges = [], []
    for r in range(sum(ZONES)):
        found = runs(False, px((top + (r + 0.5) * nib) / DOWN), px((left - 1) / ACROSS),
                     px((left + 2 * nib) / ACROSS) - 1)
        edges.append(to_mm(found[0][0]) if found else -1)
        expected_edges.append((left + (r % 2) * nib) / ACROSS)
    worst = max(abs(m - e) for m, e in zip(edges, expected_edges))
    if worst > TOLERANCE + MM / dpi:
        failures.append(f"ladder squares start at {[round(e, 2) for e in edges]}, expected "
                        f"{[round(e, 2) for e in expected_edges]}")

    return failures


if __name__ == "__main__":
    if sys.argv[1] == "design":
        design(*sys.argv[2:9])
    elif sys.argv[1] == "caption-design":
        path, orientation, edge, leftp, topp, leftl, topl = sys.argv[2:9]
        design(path, orientation, "inch", leftp, topp, leftl, topl, edge, *sys.argv[9:10])
    elif sys.argv[1] == "caption-measure":
        caption_measure(*sys.argv[2:7])
    else:
        measure(*sys.argv[2:9])
