// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring between the screens and what the program makes of them: every box, option and check box
// that printing reads lands in its own place on the printed sheet, and every control a colour procedure
// paints takes its colour. The design gives every field its own value, so that two fields swapped
// anywhere on the way show.
#include "design/screencolours.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form5.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/frmsplash.h"
#include "storage/qpdfaccess.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <cmath>

using namespace nibruler;

namespace {

// Three units meet here: positions are held in twips (1440 to the inch), the PDF works in dots
// (600 to the inch), and paper and text sizes are in points (72 to the inch). One dot is 1440 /
// 600 = 2.4 twips.
constexpr double kTwipsPerInch = 1440;
constexpr double kPdfDotsPerInch = 600;
// Half a twip is about a fifth of a dot, so rounding in the PDF's numbers passes while a line
// moved by a whole dot does not.
constexpr double kTolerance = 0.5; // twips

// A design in which no two fields share a value, in inches.
struct WiredDesign
{
    // The line-set screen: zones in nib widths, line widths in printer dots, the angle in degrees.
    double ascender3 = 1, ascender2 = 1.5, ascender1 = 2, xHeight = 3.5, descender1 = 2.5, descender2 = 3,
           descender3 = 4, space = 2.25;
    int baseLineWidth = 5, otherLineWidth = 2, inclinedLineWidth = 3;
    double angle = 60;
    // The layout screen.
    double paperWidth = 8.25, paperHeight = 11.5, nib = 0.09, topMargin = 0.6, leftMargin = 0.7,
           lineLength = 5.5, slopeSpacing = 0.45;
    // Four separate values, of which deadSpace() uses two. The other two are still typed into
    // their boxes, so a portrait sheet printed with a landscape value shows up.
    double topDeadPortrait = 0.3, leftDeadPortrait = 0.2, leftDeadLandscape = 0.35, topDeadLandscape = 0.15;
    int copies = 2;
    bool landscape = false, millimetre = false, ladder = true, x = true, inclined = true;
    qint32 lineColour = 0x2080C0; // red C0, green 80, blue 20
    QString caption = "Wiring caption";

    // Height from the first to the last horizontal line of a set, in nib widths. With the values
    // above: 1 + 1.5 + 2 + 3.5 + 2.5 + 3 + 4 = 17.5.
    double writtenNibs() const
    {
        return ascender3 + ascender2 + ascender1 + xHeight + descender1 + descender2 + descender3;
    }
    // Distance from the top of one line set to the top of the next, in nib widths: 17.5 + 2.25 =
    // 19.75 as the design stands.
    double lineSetNibs() const { return writtenNibs() + space; }
    QPointF deadSpace() const // left and top, inches
    {
        return landscape ? QPointF(leftDeadLandscape, topDeadLandscape)
                         : QPointF(leftDeadPortrait, topDeadPortrait);
    }
};

using Change = void (*)(WiredDesign &);

// Both the reader of the PDF and the calculation of the expected page fill this type, in the same
// units, so that difference() can compare them entry by entry.
struct Stroke
{
    QPointF from, to; // twips from the printable corner
    // In dots although the ends are in twips: the design gives line widths in printer dots, so the
    // width read from the PDF is converted back to them.
    double width = 0; // printer dots
    QColor colour;
};

// What a page of the PDF holds, read from its drawing operators.
struct Page
{
    QSizeF size;            // points
    QList<QPointF> origins; // twips, one per group of operations drawn on the printable corner
    QList<Stroke> strokes;
    QList<QRectF> boxes; // filled, twips
    // Runs parallel to boxes: entry i is the colour of box i. The two lists must grow together,
    // since difference() uses one index for both.
    QList<QColor> boxColours;
    QList<double> textSizes; // points
};

// Ten significant digits drop the noise of binary fractions: 0.09 inches times 25.4 is typed as
// 2.286. QString::number writes a point whatever the locale, which is why Fixture sets the
// program's decimal separator to a point.
QString numberText(double value)
{
    return QString::number(value, 'g', 10);
}

// What a page's content stream draws.
void readContents(Page &page, const QByteArray &contents)
{
    // Runs of spaces and line ends become single spaces first, so that the split gives no empty
    // tokens.
    const QList<QByteArray> tokens = contents.simplified().split(' ');

    // Qt scales the printable corner's twips to 600 dpi with the corner as translation.
    constexpr double twipsPerDot = kTwipsPerInch / kPdfDotsPerInch;
    // PDF operators come after their operands, so numbers are gathered here until a token that is
    // not a number arrives, and then dropped. In "/F1 50 Tf" the font name clears the list before
    // 50 is read, so the size is still there for Tf.
    QList<double> operands;
    QPointF origin, current;
    double width = 0;
    QColor stroke, fill;
    for (const QByteArray &token : tokens) {
        bool number = false;
        const double value = token.toDouble(&number);
        if (number) {
            operands.append(value);
            continue;
        }
        // Counts back from the operator: operand(0) is the last number before it. A missing
        // operand reads as 0, because QList::value gives a default value outside the list.
        const auto operand = [&operands](qsizetype i) {
            return operands.value(operands.size() - 1 - i);
        };
        // Only a matrix that scales by 600 / 1440, about 0.41667, marks drawing on the printable
        // corner; other transformations are passed over. Its last two numbers are the corner in
        // dots: 120 dots across times 2.4 gives 288 twips, the 0.2 inches of left dead space in
        // the design.
        if (token == "cm" && operands.size() >= 6 && std::abs(operand(5) - 1 / twipsPerDot) < 1e-6) {
            origin = QPointF(operand(1), operand(0)) * twipsPerDot;
            page.origins.append(origin);
        } else if (token == "w") {
            // The pen width is written in the scaled units, twips, like the coordinates. A line of
            // 5 dots appears as 12, and 12 / 2.4 gives 5 again.
            width = operand(0) / twipsPerDot;
        } else if (token == "SCN" || token == "scn") {
            // SCN sets the colour of lines and scn that of fills. They are kept apart so that a
            // stroke takes the one and a ladder square the other.
            const QColor colour = QColor::fromRgbF(float(operand(2)), float(operand(1)), float(operand(0)));
            (token == "SCN" ? stroke : fill) = colour;
        } else if (token == "m") {
            current = QPointF(operand(1), operand(0));
        } else if (token == "l") {
            // The line runs from the point of the latest "m", and takes the width and colour in
            // force at this moment. The point stays where it was, so this suits lines drawn as one
            // "m" followed by one "l".
            page.strokes.append(Stroke{current, QPointF(operand(1), operand(0)), width, stroke});
        } else if (token == "re") {
            // The operands are x, y, width and height, with x the furthest back. The fill colour
            // in force is stored in the same step, which keeps the two lists in line.
            page.boxes.append(QRectF(operand(3), operand(2), operand(1), operand(0)));
            page.boxColours.append(fill);
        } else if (token == "Tf") {
            // Font sizes are in dots: 50 dots * 72 / 600 is 6 points.
            page.textSizes.append(operand(0) * 72 / kPdfDotsPerInch);
        }
        operands.clear();
    }
}

// The pages of a PDF the program wrote: each page's media box and its content stream, read by qpdf.
QList<Page> readPdf(const QString &fileName)
{
    // A file that cannot be opened gives an empty list. The test compares the number of pages
    // before it takes the first one, so this ends as a failed comparison.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Page> pages;
    for (const qpdfaccess::PageSeen &seen : qpdfaccess::pages(file.readAll(), true)) {
        Page page;
        page.size = seen.mediaBox.size();
        readContents(page, seen.content);
        pages.append(page);
    }
    return pages;
}

// The first page as the printing rules place it on a printer whose printable corner is at the dead
// space of the orientation, the line sets counted as the layout counted them.
Page expectedPage(const WiredDesign &d, int lineSets)
{
    // Takes inches to twips. Everything on the expected page except paper, text sizes and line
    // widths goes through it or through nw.
    const auto twips = [](double inches) {
        return inches * kTwipsPerInch;
    };
    Page page;
    // Landscape exchanges the sides of the paper: 8.25 by 11.5 inches is 594 by 828 points upright
    // and 828 by 594 on its side.
    page.size = d.landscape ? QSizeF(d.paperHeight * 72, d.paperWidth * 72)
                            : QSizeF(d.paperWidth * 72, d.paperHeight * 72);
    const QPointF dead = d.deadSpace();
    // The design holds colours as 0x00BBGGRR, so the lowest byte is red: 0x2080C0 gives C0, 80,
    // 20.
    const QColor colour(d.lineColour & 0xFF, (d.lineColour >> 8) & 0xFF, (d.lineColour >> 16) & 0xFF);
    // nw is one nib width in twips and pitch the height of a line set with its space. For the
    // design as it stands, 0.09 * 1440 = 129.6 and 19.75 * 129.6 = 2559.6.
    const double nw = twips(d.nib), pitch = d.lineSetNibs() * nw;
    // Margins are measured from the edge of the paper but drawing starts at the printable corner,
    // so the dead space is taken off: (0.7 - 0.2) * 1440 = 720 across and (0.6 - 0.3) * 1440 = 432
    // down. A larger dead space moves the corner and shrinks these by the same amount, leaving the
    // ruling in its place on the paper.
    const double x0 = twips(d.leftMargin - dead.x()), y0 = twips(d.topMargin - dead.y());
    const double x1 = x0 + twips(d.lineLength);
    // Seven zones lie between eight lines. The leading 0 puts the first line at the very top of
    // the set, and each later entry is the zone passed before that line is drawn.
    const double zones[] = {0,         d.ascender3,  d.ascender2,  d.ascender1,
                            d.xHeight, d.descender1, d.descender2, d.descender3};
    // The angle is measured from the writing line, so the sideways run per unit of height is the
    // tangent of what is left to 90 degrees: for 60 degrees, tan 30, about 0.577.
    const double slope = std::tan((90 - d.angle) * M_PI / 180);
    // difference() compares strokes by index, so the order here is part of what is tested: in each
    // set the eight horizontal lines from the top down, then the inclined lines from left to
    // right.
    for (int set = 0; set < lineSets; ++set) {
        double offset = 0;
        for (int line = 0; line < 8; ++line) {
            offset += zones[line];
            const double y = y0 + set * pitch + offset * nw;
            page.strokes.append(Stroke{QPointF(x0, y), QPointF(x1, y),
                                       double(line == 4 ? d.baseLineWidth : d.otherLineWidth), colour});
        }
        // One text size for each line set. The x-height in twips divided by 50 gives points: 3.5 *
        // 129.6 / 50 = 9.072.
        if (d.x)
            page.textSizes.append(d.xHeight * nw / 50);
        if (!d.inclined)
            continue;
        const double written = d.writtenNibs() * nw;
        // An inclined line is drawn only if its upper end stays within the line length. It starts
        // two nib widths in and runs 1.575 * 0.577 = 0.909 inches sideways, so (5.5 - 0.18 -
        // 0.909) / 0.45 = 9.8. That rounds down to 9, and the line at j = 0 makes 10.
        const int count =
            int(std::floor((d.lineLength - 2 * d.nib - d.writtenNibs() * d.nib * slope) / d.slopeSpacing)) +
            1;
        for (int j = 0; j < count; ++j) {
            // The lower end rests on the last horizontal line of the set, which is the end of the
            // pitch less the space below it: 432 + 2559.6 - 291.6 = 2700 twips in the first set.
            const QPointF bottom(twips(d.slopeSpacing * j + 2 * d.nib + d.leftMargin - dead.x()),
                                 y0 + (set + 1) * pitch - d.space * nw);
            // Up the sheet is the negative direction, so the upper end is the written height
            // higher and lies to the right by the run of the slope.
            page.strokes.append(Stroke{bottom, bottom + QPointF(slope * written, -written),
                                       double(d.inclinedLineWidth), colour});
        }
    }
    if (d.ladder) {
        // Counted in nib widths from the top of the first set and carried on from set to set, not
        // started afresh. It is a double because the space may be a fraction.
        double row = 0;
        for (int set = 0; set < lineSets; ++set) {
            // A square is drawn when its top lies above the last line of the set, even if it
            // reaches below that line. In the first set rows 0 to 17 lie above 17.5, which gives
            // 18 squares.
            for (; row < (set + 1) * d.lineSetNibs() - d.space; ++row) {
                // Only rows that are whole and even go into the first column. Row 20.25 leaves
                // 0.25 and goes into the second, and so do the rows after it in that set.
                const int column = std::fmod(row, 2) == 0 ? 0 : 1;
                page.boxes.append(QRectF(x0 + column * nw, y0 + row * nw, nw, nw));
                page.boxColours.append(colour);
            }
            // The row already stands one past the last square, so the space is added to that: 18 +
            // 2.25 = 20.25 is where the second set's ladder begins, not at its pitch of 19.75.
            row += d.space;
        }
    }
    page.textSizes.append(6); // the caption
    // A single entry is enough: the printed page may set its corner several times, and
    // difference() holds each of them against this one.
    page.origins.append(QPointF(twips(dead.x()), twips(dead.y())));
    return page;
}

bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= kTolerance && std::abs(a.y() - b.y()) <= kTolerance;
}

// PDF colours are fractions of one, so a channel may come back one step away from its value after
// rounding.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}

QString describe(const Stroke &stroke)
{
    return QStringLiteral("(%1, %2)-(%3, %4) width %5 %6")
        .arg(stroke.from.x())
        .arg(stroke.from.y())
        .arg(stroke.to.x())
        .arg(stroke.to.y())
        .arg(stroke.width)
        .arg(stroke.colour.name());
}

// The first difference between the page printed and the page expected, or nothing.
QString difference(const Page &printed, const Page &expected)
{
    // The checks go from the whole to the detail, and the first one that fails is reported. Wrong
    // paper or a wrong corner is therefore named as such and not as a list of misplaced lines.
    if (std::abs(printed.size.width() - expected.size.width()) > 0.1 ||
        std::abs(printed.size.height() - expected.size.height()) > 0.1)
        return QStringLiteral("paper %1 x %2 pt, expected %3 x %4")
            .arg(printed.size.width())
            .arg(printed.size.height())
            .arg(expected.size.width())
            .arg(expected.size.height());
    // The expected page must hold a corner here, which expectedPage() provides for each design.
    for (const QPointF &origin : printed.origins) {
        if (!near(origin, expected.origins.first()))
            return QStringLiteral("printable corner at (%1, %2) twips, expected (%3, %4)")
                .arg(origin.x())
                .arg(origin.y())
                .arg(expected.origins.first().x())
                .arg(expected.origins.first().y());
    }
    // Runs to the end of the longer list, so that a missing line and a line too many are both
    // reported with their position. The two checks that follow also keep the indexing below within
    // both lists.
    for (qsizetype i = 0; i < std::max(printed.strokes.size(), expected.strokes.size()); ++i) {
        if (i >= printed.strokes.size())
            return "missing line " + describe(expected.strokes[i]);
        if (i >= expected.strokes.size())
            return "extra line " + describe(printed.strokes[i]);
        const Stroke &p = printed.strokes[i], &e = expected.strokes[i];
        if (!near(p.from, e.from) || !near(p.to, e.to) || std::abs(p.width - e.width) > 0.01 ||
            !near(p.colour, e.colour))
            return QStringLiteral("line %1 is %2, expected %3").arg(i).arg(describe(p), describe(e));
    }
    // The counts must agree before the loop below, which uses one index for both pages.
    if (printed.boxes.size() != expected.boxes.size())
        return QStringLiteral("%1 ladder squares, expected %2")
            .arg(printed.boxes.size())
            .arg(expected.boxes.size());
    for (qsizetype i = 0; i < printed.boxes.size(); ++i) {
        const QRectF &p = printed.boxes[i], &e = expected.boxes[i];
        if (!near(p.topLeft(), e.topLeft()) || !near(p.bottomRight(), e.bottomRight()) ||
            !near(printed.boxColours[i], expected.boxColours[i]))
            return QStringLiteral("ladder square %1 at (%2, %3) %4 x %5 %6, expected (%7, %8) %9 x %10")
                .arg(i)
                .arg(p.x())
                .arg(p.y())
                .arg(p.width())
                .arg(p.height())
                .arg(printed.boxColours[i].name())
                .arg(e.x())
                .arg(e.y())
                .arg(e.width())
                .arg(e.height());
    }
    // Fonts come in whole printer dots.
    bool sizesMatch = printed.textSizes.size() == expected.textSizes.size();
    // Starts from whether the lists are equally long, so a shorter list is never read past its
    // end. One dot is 0.12 points: the X of 9.072 points is 75.6 dots, and either 75 or 76 dots
    // passes.
    for (qsizetype i = 0; sizesMatch && i < printed.textSizes.size(); ++i)
        sizesMatch = std::abs(printed.textSizes[i] - expected.textSizes[i]) <= 72 / kPdfDotsPerInch;
    if (!sizesMatch) {
        QStringList printedSizes, expectedSizes;
        for (double size : printed.textSizes)
            printedSizes << QString::number(size, 'f', 2);
        for (double size : expected.textSizes)
            expectedSizes << QString::number(size, 'f', 2);
        return QStringLiteral("texts of %1 pt, expected %2")
            .arg(printedSizes.join(", "), expectedSizes.join(", "));
    }
    // An empty string stands for no difference; the test checks for just that.
    return {};
}

// The "-" sends the text to standard output, where it is read back as UTF-8. If the tool cannot be
// started the result is empty, and the caption is then counted 0 times, which fails the test.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral(NIBRULER_PDFTOTEXT), {pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Fixture : ProgramFixture
{
    Fixture()
    {
        program.model.DecimalSeparator = QStringLiteral(".");
        program.printer().usePdf();
    }
    form1 &lineSet() { return program.lineSetScreen(); }
    Form2 &layout() { return program.layoutScreen(); }

    // Writes the design into the screens' controls as a user would leave them.
    void enter(const WiredDesign &d)
    {
        form1 &a = lineSet();
        Form2 &b = layout();
        control<QRadioButton>(a, "Option3")->click(); // three ascenders
        control<QRadioButton>(a, "Option7")->click(); // three descenders
        // Both buttons of a pair are set, to opposite values, so the outcome does not depend on
        // which one was checked before.
        control<QRadioButton>(b, "Option1")->setChecked(!d.millimetre);
        control<QRadioButton>(b, "Option2")->setChecked(d.millimetre);
        control<QRadioButton>(b, "Option3")->setChecked(!d.landscape);
        control<QRadioButton>(b, "Option4")->setChecked(d.landscape);
        // The design stays in inches throughout. With millimetres chosen the boxes receive the
        // converted figure, 209.55 for a paper width of 8.25, and the sheet expected is the same
        // as in inches.
        const double unit = d.millimetre ? 25.4 : 1;
        // The check ends only this lambda when a box is not found. It records the failure and
        // keeps setText from being called on a null pointer.
        const auto set = [](QWidget *screen, const char *box, const QString &text) {
            TextBox *edit = screen->findChild<TextBox *>(QLatin1String(box));
            QVERIFY2(edit, box);
            edit->setText(text);
        };
        // Goes to the line-set screen without conversion: nib widths, the angle and widths in dots
        // do not depend on the unit of length. Both screens have boxes with the same names, such
        // as Text4, so the helper chosen decides which one is filled.
        const auto nibs = [&](const char *box, double value) {
            set(&a, box, numberText(value));
        };
        // Goes to the layout screen and converts the length to the unit chosen there.
        const auto length = [&](const char *box, double inches) {
            set(&b, box, numberText(inches * unit));
        };
        nibs("Text16", d.ascender3);
        nibs("Text1", d.ascender2);
        nibs("Text2", d.ascender1);
        nibs("Text3", d.xHeight);
        nibs("Text4", d.descender1);
        nibs("Text5", d.descender2);
        nibs("Text6", d.descender3);
        nibs("Text17", d.space);
        nibs("Text9", d.angle);
        nibs("Text14", d.baseLineWidth);
        nibs("Text19", d.otherLineWidth);
        nibs("Text20", d.inclinedLineWidth);
        length("Text4", d.paperWidth);
        length("Text3", d.paperHeight);
        length("Text7", d.nib);
        length("Text12", d.topMargin);
        length("Text13", d.leftMargin);
        length("Text18", d.lineLength);
        length("Text2", d.slopeSpacing);
        length("Text21", d.topDeadPortrait);
        length("Text22", d.leftDeadPortrait);
        length("Text6", d.leftDeadLandscape);
        length("Text8", d.topDeadLandscape);
        set(&b, "Text1", QString::number(d.copies));
        set(&b, "Text5", d.caption);
        control<QCheckBox>(b, "Check1")->setChecked(d.ladder);
        control<QCheckBox>(b, "Check2")->setChecked(d.x);
        control<QCheckBox>(b, "Check3")->setChecked(d.inclined);
        control<Swatch>(b, "Picture1")->setBackColor(d.lineColour);
        // Comes last, when both screens hold the whole design. The test reads the number of line
        // sets from the model straight after enter() returns.
        program.UpdateLayout();
    }
};

// How a colour procedure paints a control: behind it, its text, a button's face or an outline.
enum class Paint
{
    Background,
    Text,
    Face,
    Border
};

// A colour value of the procedures, 0x00BBGGRR, and the colour it stands for.
constexpr qint32 kPainted = 0x9A1EC8; // red C8, green 1E, blue 9A
// The three channels differ widely from one another, so a procedure that exchanged red and blue
// would give a clearly different colour.
const QColor kPaintedColour(0xC8, 0x1E, 0x9A);

// Each channel is judged by itself, the limit included, and the alpha channel is left out.
bool within(QRgb pixel, const QColor &colour, int tolerance)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Looks at every pixel. If two colours are equally frequent either may win, because a QHash has no
// fixed order; an image without pixels gives black.
QColor commonColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb common = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most)
            common = it.key(), most = it.value();
    }
    return QColor(common);
}

// Whether the control, as it draws itself, shows the colour where the procedure paints it: as the most
// common colour behind a background, as some pixel of a text or an outline. A window's own background
// is its BackColor, whatever its drawing covers. A control that is not available shows a faint form of
// its text colour.
bool shows(QWidget *control, Paint paint, QColor colour)
{
    if (paint == Paint::Background && control->isWindow())
        return within(control->palette().color(QPalette::Window).rgb(), colour, 0);
    // The style shades a face in tones of its own: its colour is the one it is shaded from.
    if (paint == Paint::Face)
        return within(control->palette().color(QPalette::Active, QPalette::Button).rgb(), colour, 0);
    // grab() has the control draw itself into a pixmap, so this judges what is really painted and
    // not what the palette holds.
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor common = commonColour(image);
    if (paint == Paint::Background)
        return within(common.rgb(), colour, 2);
    // The text of an unavailable control is expected at 90 / 255 of its colour over its parent's
    // background: a red of 200 over 240 becomes about 226. Outlines are looked for in the full
    // colour. The controls judged this way come from all(), which returns children of a screen, so
    // there is a parent to ask.
    if (!control->isEnabled() && paint != Paint::Border) {
        const QColor behind = control->parentWidget()->palette().color(QPalette::Window);
        constexpr double faint = 90.0 / 255;
        colour = QColor::fromRgbF(float(colour.redF() * faint + behind.redF() * (1 - faint)),
                                  float(colour.greenF() * faint + behind.greenF() * (1 - faint)),
                                  float(colour.blueF() * faint + behind.blueF() * (1 - faint)));
    }
    // Text is smoothed: a pixel near the colour is enough.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (within(image.pixel(x, y), colour, 24))
                return true;
        }
    }
    return false;
}

// Every control of a kind on a screen; labels without text show no text colour. Lines and shapes have
// no meta-object of their own, so they are told by their C++ type.
template <typename Control> QList<QWidget *> all(QWidget &screen)
{
    QList<QWidget *> controls;
    // Searches at all depths, so controls inside frames and group boxes are found too. Classes
    // derived from the wanted one match as well.
    for (QWidget *widget : screen.findChildren<QWidget *>()) {
        const auto *control = dynamic_cast<const Control *>(widget);
        if (!control)
            continue;
        if constexpr (std::is_same_v<Control, QLabel>) {
            if (control->text().trimmed().isEmpty())
                continue;
        }
        controls.append(widget);
    }
    return controls;
}

// The only plain frame of the opening screen, which carries all its controls.
QList<QWidget *> plainFrames(QWidget &screen)
{
    QList<QWidget *> frames;
    for (QFrame *frame : screen.findChildren<QFrame *>()) {
        // Compares the exact class, because findChildren also returns classes derived from QFrame,
        // and QLabel is one of them.
        if (frame->metaObject() == &QFrame::staticMetaObject)
            frames.append(frame);
    }
    return frames;
}

using Procedure = void (*)(Program &, qint32);
using Painting = QList<std::pair<QWidget *, Paint>> (*)(Program &);

QList<std::pair<QWidget *, Paint>> painted(const QList<QWidget *> &controls, Paint paint)
{
    QList<std::pair<QWidget *, Paint>> result;
    for (QWidget *control : controls)
        result.append({control, paint});
    return result;
}

} // namespace

// Qt Test keeps the data columns as QVariant, which needs these function pointer types declared.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Procedure)
Q_DECLARE_METATYPE(Painting)

class WiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once, before the first test. The fixed locale keeps results from following
    // the settings of the machine.
    void initTestCase()
    {
        describeApplication();
        QLocale::setDefault(QLocale("en_US"));
    }
    void sheetFollowsEachControl_data();
    void sheetFollowsEachControl();
    void colourProcedurePaintsItsControls_data();
    void colourProcedurePaintsItsControls();
    void everyControlHasItsOwnName();
};

// Tests and lookups find a control by its name: every control of every screen has one, and no two
// controls of a screen share it. A control is what the screen places on itself or in one of its frames;
// the parts Qt builds inside a control (a list's edit box) are not.
void WiringTest::everyControlHasItsOwnName()
{
    ProgramFixture f;
    Program &program = f.program;
    for (QWidget *screen : std::initializer_list<QWidget *>{
             &program.splash(), &program.lineSetScreen(), &program.layoutScreen(), &program.handsScreen(),
             &program.printerPrompt(), &program.deadSpaceDialog()}) {
        // Accepts the screen itself and the group boxes and plain frames placed directly on it. A
        // control one frame deeper would not be counted.
        const auto isContainer = [screen](const QWidget *parent) {
            return parent == screen ||
                   (parent->parentWidget() == screen && (qobject_cast<const QGroupBox *>(parent) ||
                                                         parent->metaObject() == &QFrame::staticMetaObject));
        };
        // Starts empty for each screen, so different screens may use the same name.
        QSet<QString> names;
        int controls = 0;
        for (const QWidget *widget : screen->findChildren<QWidget *>()) {
            if (!widget->parentWidget() || !isContainer(widget->parentWidget()))
                continue;
            ++controls;
            const QString where = screen->objectName() + " " + widget->metaObject()->className();
            QVERIFY2(!widget->objectName().isEmpty(), qPrintable(where + " has no name"));
            QVERIFY2(!names.contains(widget->objectName()),
                     qPrintable(where + " " + widget->objectName() + " twice"));
            names.insert(widget->objectName());
        }
        // Guards against a check that passes because it found next to nothing to look at.
        QVERIFY2(controls >= 5, qPrintable(screen->objectName()));
    }
}

void WiringTest::sheetFollowsEachControl_data()
{
    // The column holds plain function pointers, so the lambdas below cannot capture anything. Each
    // is applied to a fresh WiredDesign, and no row sees the change of another.
    QTest::addColumn<Change>("change");
    QTest::newRow("the design as it stands") << Change([](WiredDesign &) {});
    // The print options the layout screen and the line-set screen hold.
    QTest::newRow("copies Text1") << Change([](WiredDesign &d) { d.copies = 3; });
    QTest::newRow("landscape Option4") << Change([](WiredDesign &d) { d.landscape = true; });
    // The one row after the first whose expected sheet equals that of the unchanged design: only
    // the figures typed into the boxes differ.
    QTest::newRow("millimetre Option2") << Change([](WiredDesign &d) { d.millimetre = true; });
    QTest::newRow("no ladder Check1") << Change([](WiredDesign &d) { d.ladder = false; });
    QTest::newRow("no X Check2") << Change([](WiredDesign &d) { d.x = false; });
    QTest::newRow("no inclined lines Check3") << Change([](WiredDesign &d) { d.inclined = false; });
    QTest::newRow("line colour Picture1") << Change([](WiredDesign &d) { d.lineColour = 0x40C010; });
    QTest::newRow("caption Text5") << Change([](WiredDesign &d) { d.caption = "Another caption"; });
    QTest::newRow("base line width form1.Text14") << Change([](WiredDesign &d) { d.baseLineWidth = 7; });
    QTest::newRow("other line width form1.Text19") << Change([](WiredDesign &d) { d.otherLineWidth = 4; });
    QTest::newRow("inclined line width form1.Text20")
        << Change([](WiredDesign &d) { d.inclinedLineWidth = 6; });
    // A steeper angle leans less and leaves room for one more line: (5.5 - 0.18 - 0.422) / 0.45 =
    // 10.9, so 11 inclined lines in place of 10.
    QTest::newRow("angle form1.Text9") << Change([](WiredDesign &d) { d.angle = 75; });
    // The lengths and heights printing takes from the settings model.
    QTest::newRow("paper width Text4") << Change([](WiredDesign &d) { d.paperWidth = 8; });
    QTest::newRow("paper height Text3") << Change([](WiredDesign &d) { d.paperHeight = 10.5; });
    QTest::newRow("nib width Text7") << Change([](WiredDesign &d) { d.nib = 0.11; });
    QTest::newRow("top margin Text12") << Change([](WiredDesign &d) { d.topMargin = 0.8; });
    QTest::newRow("left margin Text13") << Change([](WiredDesign &d) { d.leftMargin = 0.9; });
    QTest::newRow("line length Text18") << Change([](WiredDesign &d) { d.lineLength = 6.25; });
    QTest::newRow("inclined spacing Text2") << Change([](WiredDesign &d) { d.slopeSpacing = 0.65; });
    QTest::newRow("portrait top dead space Text21")
        << Change([](WiredDesign &d) { d.topDeadPortrait = 0.4; });
    QTest::newRow("portrait left dead space Text22")
        << Change([](WiredDesign &d) { d.leftDeadPortrait = 0.45; });
    // The landscape dead space reaches the sheet only in landscape, so this row and the next
    // change the orientation along with the value.
    QTest::newRow("landscape left dead space Text6") << Change([](WiredDesign &d) {
        d.landscape = true;
        d.leftDeadLandscape = 0.5;
    });
    QTest::newRow("landscape top dead space Text8") << Change([](WiredDesign &d) {
        d.landscape = true;
        d.topDeadLandscape = 0.55;
    });
    // A quarter of a nib width moves the lines below by 0.25 * 129.6 = 32.4 twips, far beyond the
    // tolerance of half a twip.
    QTest::newRow("third ascender form1.Text16") << Change([](WiredDesign &d) { d.ascender3 = 0.75; });
    QTest::newRow("second ascender form1.Text1") << Change([](WiredDesign &d) { d.ascender2 = 1.25; });
    QTest::newRow("first ascender form1.Text2") << Change([](WiredDesign &d) { d.ascender1 = 2.75; });
    QTest::newRow("x-height form1.Text3") << Change([](WiredDesign &d) { d.xHeight = 4.5; });
    QTest::newRow("first descender form1.Text4") << Change([](WiredDesign &d) { d.descender1 = 1.75; });
    QTest::newRow("second descender form1.Text5") << Change([](WiredDesign &d) { d.descender2 = 3.25; });
    QTest::newRow("third descender form1.Text6") << Change([](WiredDesign &d) { d.descender3 = 0.5; });
    QTest::newRow("space form1.Text17") << Change([](WiredDesign &d) { d.space = 1.5; });
}

// Each row changes one control of the design; the sheet must change where that control's field is
// printed, and nowhere else.
void WiringTest::sheetFollowsEachControl()
{
    QFETCH(Change, change);
    WiredDesign design;
    change(design);
    Fixture fixture;
    fixture.enter(design);
    // Taken from the program and not worked out again: how many sets fit the paper is not what
    // this test checks. It has to be read after enter().
    const int lineSets = fixture.program.model.LineSetsToPrint;
    // With a single set the space below it would have no effect on the sheet, and a wrong value
    // there would pass unseen.
    QVERIFY2(lineSets >= 2, "the design must lay out line sets whose pitch shows");

    const QString pdf = fixture.folder.filePath("wiring.pdf");
    // The name has to be set before the click that prints, since the file is read directly
    // afterwards.
    fixture.dialogs.setNextFileName(pdf);
    QTest::mouseClick(control<QToolButton>(ProgramFixture::shown(fixture.layout()), "Command2"),
                      Qt::LeftButton);
    const QList<Page> pages = readPdf(pdf);
    // Must stay ahead of pages.first(), which needs a page to be there.
    QCOMPARE(pages.size(), design.copies);
    // Only the first copy is compared in detail. The others are covered by the page count above
    // and the caption count below.
    const QString failure = difference(pages.first(), expectedPage(design, lineSets));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(pdfText(pdf).count(design.caption), design.copies);
}

void WiringTest::colourProcedurePaintsItsControls_data()
{
    // Each row pairs a colour procedure with a function that lists the controls it must paint and
    // how each shows it. The list is a function because the controls belong to a program that is
    // created only when the row runs.
    QTest::addColumn<Procedure>("procedure");
    QTest::addColumn<Painting>("painting");
    using P = QList<std::pair<QWidget *, Paint>>;
    QTest::newRow("SetOpeningScreenBackground")
        << Procedure([](Program &p, qint32 c) { SetOpeningScreenBackground(p.splash(), p.backdrop(), c); })
        << Painting([](Program &program) {
               return painted({&program.backdrop()}, Paint::Background) +
                      painted(plainFrames(program.splash()), Paint::Background);
           });
    QTest::newRow("SetOpeningScreenForeground") << Procedure([](Program &p, qint32 c) {
        SetOpeningScreenForeground(p.splash(), c);
    }) << Painting([](Program &program) {
        QWidget &screen = program.splash();
        return painted(all<QLabel>(screen), Paint::Text) + painted(all<QToolButton>(screen), Paint::Face) +
               painted(all<LineControl>(screen) + all<ShapeControl>(screen), Paint::Border);
    });
    QTest::newRow("SetLineSetScreenBackground")
        << Procedure([](Program &p, qint32 c) { SetLineSetScreenBackground(p.lineSetScreen(), c); })
        << Painting([](Program &program) {
               // The screen heads the list as a control of its own. Being a window, it is judged
               // by its palette and not by its pixels.
               QWidget &screen = program.lineSetScreen();
               return painted(QList<QWidget *>{&screen} + all<QGroupBox>(screen) + all<QRadioButton>(screen) +
                                  all<QLabel>(screen),
                              Paint::Background);
           });
    QTest::newRow("SetLineSetScreenForeground")
        << Procedure([](Program &p, qint32 c) { SetLineSetScreenForeground(p.lineSetScreen(), c); })
        << Painting([](Program &program) {
               // Three ways of showing one colour: text by its pixels, buttons by the palette
               // colour their face is shaded from, and lines by their outline.
               QWidget &screen = program.lineSetScreen();
               return painted(all<QLabel>(screen) + all<QGroupBox>(screen) + all<QRadioButton>(screen),
                              Paint::Text) +
                      painted(all<QToolButton>(screen), Paint::Face) +
                      painted(all<LineControl>(screen), Paint::Border);
           });
    QTest::newRow("SetLayoutScreenBackground")
        << Procedure([](Program &p, qint32 c) { SetLayoutScreenBackground(p.layoutScreen(), c); })
        << Painting([](Program &program) {
               Form2 &screen = program.layoutScreen();
               // Picture3 is the one picture box named for this colour, so it is fetched by name
               // and not by kind.
               return painted(QList<QWidget *>{&screen, control<PictureBox>(screen, "Picture3")} +
                                  all<QCheckBox>(screen) + all<QRadioButton>(screen) + all<QGroupBox>(screen),
                              Paint::Background);
           });
    QTest::newRow("SetLayoutScreenForeground")
        << Procedure([](Program &p, qint32 c) { SetLayoutScreenForeground(p.layoutScreen(), c); })
        << Painting([](Program &program) {
               QWidget &screen = program.layoutScreen();
               return painted(all<QCheckBox>(screen) + all<QLabel>(screen) + all<QGroupBox>(screen) +
                                  all<QRadioButton>(screen),
                              Paint::Text) +
                      painted(all<ShapeControl>(screen), Paint::Border) +
                      painted(all<QToolButton>(screen), Paint::Face);
           });
    QTest::newRow("SetHandsScreenBackground")
        << Procedure([](Program &p, qint32 c) { SetHandsScreenBackground(p.handsScreen(), c); })
        << Painting([](Program &program) {
               QWidget &screen = program.handsScreen();
               return painted(QList<QWidget *>{&screen} + all<QRadioButton>(screen), Paint::Background);
           });
    QTest::newRow("SetHandsScreenForeground")
        << Procedure([](Program &p, qint32 c) { SetHandsScreenForeground(p.handsScreen(), c); })
        << Painting([](Program &program) {
               QWidget &screen = program.handsScreen();
               return painted(all<QRadioButton>(screen) + all<QLabel>(screen), Paint::Text) +
                      painted(all<QToolButton>(screen), Paint::Face) +
                      painted(all<ShapeControl>(screen), Paint::Border);
           });
    QTest::newRow("SetPrinterDialogBackground")
        << Procedure([](Program &p, qint32 c) { SetPrinterDialogBackground(p.printerPrompt(), c); })
        << Painting([](Program &program) {
               // The dialog's own background is the only thing checked in this row, so the list is
               // written out directly.
               return P{{&program.printerPrompt(), Paint::Background}};
           });
    QTest::newRow("SetPrinterDialogForeground") << Procedure([](Program &p, qint32 c) {
        SetPrinterDialogForeground(p.printerPrompt(), c);
    }) << Painting([](Program &program) {
        QWidget &prompt = program.printerPrompt();
        return painted(all<ShapeControl>(prompt), Paint::Border) +
               painted(all<QToolButton>(prompt), Paint::Face) + painted(all<QLabel>(prompt), Paint::Text);
    });
    QTest::newRow("SetDeadSpaceDialogBackground")
        << Procedure([](Program &p, qint32 c) { SetDeadSpaceDialogBackground(p.deadSpaceDialog(), c); })
        << Painting([](Program &program) {
               return P{{&program.deadSpaceDialog(), Paint::Background}};
           });
    QTest::newRow("SetDeadSpaceDialogForeground") << Procedure([](Program &p, qint32 c) {
        SetDeadSpaceDialogForeground(p.deadSpaceDialog(), c);
    }) << Painting([](Program &program) {
        QWidget &dialog = program.deadSpaceDialog();
        return painted(all<QLabel>(dialog), Paint::Text) + painted(all<QToolButton>(dialog), Paint::Face);
    });
}

// Each procedure paints every control of its screen that it is for: none is left in the colour it had.
void WiringTest::colourProcedurePaintsItsControls()
{
    QFETCH(Procedure, procedure);
    QFETCH(Painting, painting);
    Fixture fixture;
    Program &program = fixture.program;
    // The program is started before the controls are listed and looked at, so that the colours
    // found first are those of a running program.
    program.start();
    const QList<std::pair<QWidget *, Paint>> controls = painting(program);
    QVERIFY(!controls.isEmpty());
    // Shown, as each screen is when it is painted, so that its style has dressed every control.
    for (const auto &[control, paint] : controls)
        ProgramFixture::shown(*control->window());
    // A label or button has a text and a group box a title. A property a control lacks reads as an
    // empty string, so joining the two gives whichever exists.
    const auto name = [](const QWidget *control) {
        return QStringLiteral("%1 \"%2\" of %3")
            .arg(QString::fromLatin1(control->metaObject()->className()),
                 control->property("text").toString() + control->property("title").toString(),
                 control->window()->objectName());
    };
    // Without this first pass a control that already had the colour would count as painted even if
    // the procedure left it out.
    for (const auto &[control, paint] : controls)
        QVERIFY2(!shows(control, paint, kPaintedColour),
                 qPrintable(name(control) + " has the colour already"));
    procedure(program, kPainted);
    // The same list and the same measure as before the call, so the procedure is the only thing
    // that can have made the difference.
    for (const auto &[control, paint] : controls)
        QVERIFY2(shows(control, paint, kPaintedColour),
                 qPrintable(name(control) + " does not take the colour"));
}

// Provides main() with an application object, which widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(WiringTest)
#include "test_wiring.moc"
