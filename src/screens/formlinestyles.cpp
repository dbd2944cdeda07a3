// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/formlinestyles.h"

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "render/colours.h"
#include "render/sheetjob.h"
#include "screens/controls.h"
#include "screens/services.h"
#include "screens/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace nibruler {

namespace {

// Shows and edits how the sheet's lines are drawn: a dash style and optional colour for each kind
// of line, some extra marks, and a sample. An edit passes through change, which alters a copy of
// the design's LineStyles and hands it to the document; the two text boxes write to the document
// directly. The document's changed signal leads to showDesign, which refills the controls and
// starts a timer for drawSample. While it refills them, m_showing is set so that their signals are
// not taken for edits. Places and sizes are in twips.
constexpr double kWidth = 9600;
constexpr double kHeight = 7200;
// Row k starts at 1440 + 360k, so the fifth starts at 2880 and its options end at 3135, inside the
// frame, which ends at 3360. Another row would need a taller frame.
constexpr double kRowTop = 1440;
constexpr double kRowPitch = 360;
// The sample's place on the screen.
constexpr double kSampleLeft = 5340;
// Lies inside the third frame, which spans 5220 to 9480 across and 3480 to 6480 down: the sample
// ends at 9360 and 6360, leaving 120 at the right and at the foot.
constexpr double kSampleTop = 3900;
constexpr double kSampleWidth = 4020;
constexpr double kSampleHeight = 2460;
// A pale blue, offered for the tint until one is picked.
constexpr qint32 kFirstTint = 0x00F5E6D2;

// The rows from top to bottom. The row number k indexes the label, options, check box and swatch
// alike, while edits are made by LineKind, so a change of order here moves rows without changing
// which lines they edit.
const std::array<LineKind, kLineKindCount> kKindOrder{
    LineKind::Base, LineKind::Waist, LineKind::AscenderDescender, LineKind::Midline, LineKind::Inclined};
// The options from left to right; createLines keeps their places and widths in the same order.
const std::array<LineDash, 3> kDashOrder{LineDash::Solid, LineDash::Dashed, LineDash::Dotted};

// With no default case, a compiler can warn when a new kind is left out. Count is not a kind of
// line and is listed only to complete the switch; it shares the last text.
QString kindName(LineKind kind)
{
    switch (kind) {
    case LineKind::Base:
        return QStringLiteral("Base line");
    case LineKind::Waist:
        return QStringLiteral("Waist line");
    case LineKind::AscenderDescender:
        return QStringLiteral("Ascender and descender lines");
    case LineKind::Midline:
        return QStringLiteral("Midline");
    case LineKind::Inclined:
    case LineKind::Count:
        break;
    }
    return QStringLiteral("Inclined lines, pen-angle guides");
}

// Built like kindName: the text after the switch serves Dotted and also gives the function a
// result for a value not listed.
QString dashName(LineDash dash)
{
    switch (dash) {
    case LineDash::Solid:
        return QStringLiteral("Solid");
    case LineDash::Dashed:
        return QStringLiteral("Dashed");
    case LineDash::Dotted:
        break;
    }
    return QStringLiteral("Dotted");
}

QCheckBox *newCheckBox(QWidget *parent, const QString &text, double left, double top, double width)
{
    auto *box = new QCheckBox(text, parent);
    setTwipsGeometry(box, left, top, width, 255);
    return box;
}

} // namespace

// The controls are created before they are connected and named, since both steps use their
// pointers. showDesign comes last, when everything it fills exists. The services and their
// document are held by reference and must outlive the screen.
FormLineStyles::FormLineStyles(Services &services)
    : QWidget(nullptr), m_services(services), m_document(services.document)
{
    setObjectName(QStringLiteral("FormLineStyles"));
    setWindowTitle(QStringLiteral("Line Styles"));
    setFont(screenFont());

    Label1 = newLabel(this, QStringLiteral("Line Styles"), 240, 120, 4000, 480);
    Label1->setFont(bold(font(), 1.8));
    createLines();
    createExtras();

    Command1 = newPictureButton(this, QStyle::SP_DialogCloseButton, 8040, 6660, QStringLiteral("Close"));
    Label10 = newLabel(this, QStringLiteral("Close"), 8400, 6690, 900);
    Command1->setAccessibleName(Label10->text());

    // With a single shot and no delay, the sample is drawn once control is back in the event loop.
    // Several refreshes in one go restart the timer and cost one drawing.
    m_sampleTimer.setSingleShot(true);
    m_sampleTimer.setInterval(0);
    connect(&m_sampleTimer, &QTimer::timeout, this, &FormLineStyles::drawSample);
    connectControls();
    nameControls();
    nameForScreenReaders();
    showDesign();
}

void FormLineStyles::createLines()
{
    // Created before the controls it surrounds: Qt stacks later siblings above earlier ones, so
    // the frame stays behind them.
    Shape[0] = new ShapeControl(this);
    setTwipsGeometry(Shape[0], 120, 720, 9360, 2640);
    Label2 = newLabel(this, QStringLiteral("Lines"), 240, 780, 2000, 300);
    Label2->setFont(bold(font(), 1.2));
    Label3 = newLabel(this, QStringLiteral("Style"), 3600, 1110, 2700);
    Label4 = newLabel(this, QStringLiteral("Colour"), 6480, 1110, 2000);
    for (std::size_t k = 0; k < kKinds; ++k) {
        const double top = kRowTop + double(k) * kRowPitch;
        Label5[k] = newLabel(this, kindName(kKindOrder[k]), 240, top, 3300);
        // The first option lines up with the Style heading at 3600. Each width ends short of the
        // next place, as 3600 + 780 = 4380 before 4440, and the last ends at 6300, before the
        // colour column at 6480.
        const double lefts[kDashes] = {3600, 4440, 5400};
        const double widths[kDashes] = {780, 900, 900};
        // Each kind's options are a group of their own, though they share the screen.
        auto *group = new QButtonGroup(this);
        for (std::size_t d = 0; d < kDashes; ++d) {
            Option[k][d] = new QRadioButton(dashName(kDashOrder[d]), this);
            setTwipsGeometry(Option[k][d], lefts[d], top, widths[d], 255);
            group->addButton(Option[k][d]);
        }
        OwnColour[k] = newCheckBox(this, QStringLiteral("Own colour"), 6480, top, 1440);
        OwnColour[k]->setToolTip(
            QStringLiteral("Print these lines in a colour of their own rather than the line colour."));
        KindColour[k] = new Swatch(this);
        KindColour[k]->setToolTip(QStringLiteral("Select the colour of these lines."));
        // Taller than the row's 255, the swatch starts 30 above it and ends 15 below.
        setTwipsGeometry(KindColour[k], 8040, top - 30, 420, 300);
    }
}

// Lays out the two lower frames: the extra marks at the left, the sample at the right. As above,
// each frame is created before its contents so that it lies behind them. No value is set here;
// showDesign does that.
void FormLineStyles::createExtras()
{
    Shape[1] = new ShapeControl(this);
    setTwipsGeometry(Shape[1], 120, 3480, 4980, 3000);
    Label6 = newLabel(this, QStringLiteral("Also Print"), 240, 3540, 2000, 300);
    Label6->setFont(bold(font(), 1.2));
    Check6 = newCheckBox(this, QStringLiteral("Midline, halfway up the x-height"), 240, 3900, 4700);
    Check7 = newCheckBox(this, QStringLiteral("Pen-angle guides"), 240, 4260, 4700);
    Check7->setToolTip(QStringLiteral("Short lines from the base line to the waist line at the pen angle."));
    Label7 = newLabel(this, QStringLiteral("Pen angle (degrees)"), 600, 4620, 2400);
    Text1 = newTextBox(this, "Text1", 3120, 4605, 780);
    Text1->setToolTip(QStringLiteral("From 1 to 89 degrees: 30 for italic, 45 for uncial."));
    Label8 = newLabel(this, QStringLiteral("Spacing (nib widths)"), 600, 4980, 2400);
    Text2 = newTextBox(this, "Text2", 3120, 4965, 780);
    Text2->setToolTip(QStringLiteral("Nib widths between the guides along the base line, 0.5 or more."));
    Check8 = newCheckBox(this, QStringLiteral("X-height tint"), 240, 5340, 2700);
    Picture6 = new Swatch(this);
    Picture6->setToolTip(QStringLiteral("Select the colour of the x-height band."));
    setTwipsGeometry(Picture6, 3120, 5310, 420, 300);
    Check9 = newCheckBox(this, QStringLiteral("Scale bar (100 mm or 4 in)"), 240, 5700, 4700);
    Check9->setToolTip(QStringLiteral("A bar at the foot of the page that proves the sheet's scale."));

    Shape[2] = new ShapeControl(this);
    setTwipsGeometry(Shape[2], 5220, 3480, 4260, 3000);
    Label9 = newLabel(this, QStringLiteral("Sample"), 5340, 3540, 2000, 300);
    Label9->setFont(bold(font(), 1.2));
    Picture7 = new QLabel(this);
    // The sample keeps the paper's proportions and so may fill the label in one direction only; it
    // is centred in the other.
    Picture7->setAlignment(Qt::AlignCenter);
    Picture7->setToolTip(QStringLiteral("One line set as the sheet prints it."));
    setTwipsGeometry(Picture7, kSampleLeft, kSampleTop, kSampleWidth, kSampleHeight);
}

// The handlers listen to toggled, which Qt also emits when code changes a box, so each relies on
// m_showing, here or in change, to tell the user's action from showDesign's. Loop values are
// captured by copy because the handlers run long after the loop.
void FormLineStyles::connectControls()
{
    for (std::size_t k = 0; k < kKinds; ++k) {
        const LineKind kind = kKindOrder[k];
        for (std::size_t d = 0; d < kDashes; ++d) {
            // A choice toggles two buttons, the one left and the one taken. Acting only on the one
            // switched on makes it a single edit.
            connect(Option[k][d], &QRadioButton::toggled, this, [this, kind, dash = kDashOrder[d]](bool on) {
                if (on)
                    change([kind, dash](LineStyles &styles) { styles.setDash(kind, dash); });
            });
        }
        connect(OwnColour[k], &QCheckBox::toggled, this, [this, kind, k](bool on) {
            // The test in change would come too late here: when showDesign ticks the box for a
            // stored colour, pickColour would already have opened its dialog.
            if (m_showing)
                return;
            if (!on)
                change([kind](LineStyles &styles) { styles.setColour(kind, kNoStyleColour); });
            else if (!pickColour(KindColour[k]->backColor(),
                                 [kind](LineStyles &styles, qint32 c) { styles.setColour(kind, c); }))
                showDesign();
        });
        // Picking a colour here also gives one to a kind that had none, and the next showDesign
        // ticks its box. A cancelled dialog has changed nothing, so the result is not needed.
        connect(KindColour[k], &Swatch::clicked, this, [this, kind, k] {
            pickColour(KindColour[k]->backColor(),
                       [kind](LineStyles &styles, qint32 c) { styles.setColour(kind, c); });
        });
        // A kind without its own colour has the general line colour in its swatch. Were this
        // signal obeyed while showDesign sets that, the line colour would be stored as the kind's
        // own; change drops it then.
        connect(KindColour[k], &Swatch::backColorChanged, this, [this, kind](qint32 colour) {
            change([kind, colour](LineStyles &styles) { styles.setColour(kind, colour); });
        });
    }
    connect(Check6, &QCheckBox::toggled, this,
            [this](bool on) { change([on](LineStyles &styles) { styles.midline = on; }); });
    connect(Check7, &QCheckBox::toggled, this,
            [this](bool on) { change([on](LineStyles &styles) { styles.penAngleGuides = on; }); });
    connect(Check9, &QCheckBox::toggled, this,
            [this](bool on) { change([on](LineStyles &styles) { styles.scaleBar = on; }); });
    // Shared by the check box and the swatch, which capture it by copy because this local is gone
    // when they run.
    const auto takeTint = [](LineStyles &styles, qint32 c) {
        styles.xHeightTint = c;
    };
    // Works like the own-colour boxes: unticking stores kNoStyleColour, ticking asks for a colour,
    // and cancelling calls showDesign to take the tick back, as the design still has no tint.
    connect(Check8, &QCheckBox::toggled, this, [this, takeTint](bool on) {
        if (m_showing)
            return;
        if (!on)
            change([](LineStyles &styles) { styles.xHeightTint = kNoStyleColour; });
        else if (!pickColour(Picture6->backColor(), takeTint))
            showDesign();
    });
    connect(Picture6, &Swatch::clicked, this,
            [this, takeTint] { pickColour(Picture6->backColor(), takeTint); });
    connect(Picture6, &Swatch::backColorChanged, this,
            [this](qint32 colour) { change([colour](LineStyles &styles) { styles.xHeightTint = colour; }); });
    for (const auto &[box, field] :
         {std::pair{Text1, LineStyleField::PenAngle}, std::pair{Text2, LineStyleField::PenAngleSpacing}}) {
        // Each change of the text goes to the document as typed, and leaving the box commits it;
        // the screen does no parsing or range check itself. The field is captured by a fresh name
        // because C++17 does not let a lambda capture a structured binding directly.
        connect(box, &QLineEdit::textChanged, this, [this, field = field](const QString &text) {
            if (!m_showing)
                m_document.type(field, text);
        });
        connect(box, &TextBox::lostFocus, this, [this, field = field] { m_document.commit(field); });
    }
    connect(Command1, &QToolButton::clicked, this, &FormLineStyles::closeRequested);
    pressOnKey(this, QKeySequence(Qt::Key_Escape), Command1);
    // Follows the document rather than this screen's own edits, so a change made elsewhere shows
    // here too.
    connect(&m_document, &DesignDocument::changed, this, &FormLineStyles::showDesign);

    QList<QWidget *> order;
    for (std::size_t k = 0; k < kKinds; ++k) {
        for (QRadioButton *option : Option[k])
            order << option;
        order << OwnColour[k] << KindColour[k];
    }
    order << Check6 << Check7 << Text1 << Text2 << Check8 << Picture6 << Check9 << Command1;
    // Links neighbours pair by pair from the front, since Qt builds the chain from successive
    // calls. The order runs along each row before going down to the next.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The way in for every edit of the styles except the text boxes. It edits a copy and hands the
// whole set over, so the document sees one complete change. The edit runs before this returns, so
// callers may capture by reference.
void FormLineStyles::change(const std::function<void(LineStyles &)> &edit)
{
    if (m_showing)
        return;
    LineStyles styles = m_document.design().lineStyles;
    edit(styles);
    m_document.setLineStyles(styles);
}

// Opens the colour dialog on the colour now shown and stores the choice through take. False means
// the user cancelled and nothing was changed, which the check boxes need to know to take back
// their tick.
bool FormLineStyles::pickColour(qint32 shown, const std::function<void(LineStyles &, qint32)> &take)
{
    const std::optional<QColor> picked = m_services.dialogs.pickColour(this, colourFromValue(shown));
    if (!picked)
        return false;
    const qint32 value = colourValue(*picked);
    change([&take, value](LineStyles &styles) { take(styles, value); });
    return true;
}

void FormLineStyles::nameForScreenReaders()
{
    announceAsDialog(this);
    for (std::size_t k = 0; k < kKinds; ++k) {
        // The row's label gives the first part of each name, so an option is spoken as its kind
        // followed by, for instance, "dashed".
        const QString kind = spokenText(Label5[k]);
        groupOptions({Option[k].begin(), Option[k].end()}, Label5[k]);
        // Each option says its kind too: the five groups share their three words.
        for (std::size_t d = 0; d < kDashes; ++d)
            Option[k][d]->setAccessibleName(kind + QLatin1Char(' ') + Option[k][d]->text().toLower());
        // The qualifier is needed: inside the class, the member of the same name hides the free
        // function.
        nibruler::nameForScreenReaders(OwnColour[k], kind + QStringLiteral(" in its own colour"));
        nibruler::nameForScreenReaders(KindColour[k], kind + QStringLiteral(" colour"));
    }
    nibruler::nameForScreenReaders(Text1, spokenText(Label7), Label7);
    nibruler::nameForScreenReaders(Text2, QStringLiteral("Pen-angle guide spacing (nib widths)"), Label8);
    nibruler::nameForScreenReaders(Picture6, QStringLiteral("X-height tint colour"));
    // Without this a label counts as text, though this one holds only an image. Its description is
    // the tooltip set in createExtras, which must have run before.
    setAccessibleRole(Picture7, QAccessible::Graphic);
    nibruler::nameForScreenReaders(Picture7, QStringLiteral("Sample line set"));
    Picture7->setAccessibleDescription(Picture7->toolTip());
}

// Gives the controls made in loops running numbers from 1, which the single ones continue: the
// rows take Check1 to Check5, and Check6 follows. Label5 alone keeps an index from 0 in brackets.
void FormLineStyles::nameControls()
{
    for (std::size_t k = 0; k < kKinds; ++k) {
        Label5[k]->setObjectName(QStringLiteral("Label5(%1)").arg(k));
        // Numbers the options along the rows: the second option of the third row has k = 2 and d =
        // 1, so 2 * 3 + 1 + 1 makes it Option8, and the last is Option15.
        for (std::size_t d = 0; d < kDashes; ++d)
            Option[k][d]->setObjectName(QStringLiteral("Option%1").arg(k * kDashes + d + 1));
        OwnColour[k]->setObjectName(QStringLiteral("Check%1").arg(k + 1));
        KindColour[k]->setObjectName(QStringLiteral("Picture%1").arg(k + 1));
    }
    for (std::size_t i = 0; i < Shape.size(); ++i)
        Shape[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    nibruler::nameControls({{Label1, "Label1"},
                            {Label2, "Label2"},
                            {Label3, "Label3"},
                            {Label4, "Label4"},
                            {Label6, "Label6"},
                            {Label7, "Label7"},
                            {Label8, "Label8"},
                            {Label9, "Label9"},
                            {Label10, "Label10"},
                            {Check6, "Check6"},
                            {Check7, "Check7"},
                            {Check8, "Check8"},
                            {Check9, "Check9"},
                            {Picture6, "Picture6"},
                            {Picture7, "Picture7"},
                            {Command1, "Command1"}});
}

// Closed through its window frame, the screen goes as Close makes it go.
void FormLineStyles::closeEvent(QCloseEvent *event)
{
    // Keeps the window open until the receiver of closeRequested acts, as for the Close button.
    event->ignore();
    Q_EMIT closeRequested();
}

// drawSample does nothing while the screen is hidden, so changes made meanwhile have left no
// picture; it is drawn here when the screen appears.
void FormLineStyles::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    drawSample();
}

// The constructor sets no size, so this has to be called for the screen to get its fixed one.
void FormLineStyles::prepare()
{
    setFixedSize(pixels(kWidth), pixels(kHeight));
}

void FormLineStyles::showDesign()
{
    // Restores the former value on leaving by any path, so a nested call does not end the outer
    // one's protection early.
    const QScopedValueRollback<bool> showing(m_showing, true);
    const Design &design = m_document.design();
    const LineStyles &styles = design.lineStyles;
    for (std::size_t k = 0; k < kKinds; ++k) {
        const LineKind kind = kKindOrder[k];
        // Only the matching option is set. The group is exclusive and clears the others by itself,
        // and Qt would not let its checked button be cleared directly.
        for (std::size_t d = 0; d < kDashes; ++d) {
            if (styles.dashOf(kind) == kDashOrder[d])
                Option[k][d]->setChecked(true);
        }
        const qint32 own = styles.colourOf(kind);
        OwnColour[k]->setChecked(own != kNoStyleColour);
        // Without a colour of its own the kind prints in the line colour, so the swatch shows that
        // and the colour dialog starts from it.
        KindColour[k]->setBackColor(own != kNoStyleColour ? own : design.lineColour);
    }
    Check6->setChecked(styles.midline);
    Check7->setChecked(styles.penAngleGuides);
    for (const auto &[box, field] :
         {std::pair{Text1, LineStyleField::PenAngle}, std::pair{Text2, LineStyleField::PenAngleSpacing}}) {
        const QString text = design.text(field);
        // Writing the text moves the cursor to its end, so a box that already holds it is left
        // alone; otherwise a refresh during typing would disturb the user.
        if (box->text() != text)
            box->setText(text);
    }
    // The guides' boxes take typing while the guides are printed.
    for (QWidget *control : std::initializer_list<QWidget *>{Label7, Text1, Label8, Text2})
        control->setEnabled(styles.penAngleGuides);
    Check8->setChecked(styles.xHeightTint != kNoStyleColour);
    // With no tint stored, the swatch offers the first tint without storing it; it is only where
    // the colour dialog starts.
    Picture6->setBackColor(styles.xHeightTint != kNoStyleColour ? styles.xHeightTint : kFirstTint);
    Check9->setChecked(styles.scaleBar);
    m_sampleTimer.start();
}

// Draws one line set for the printer's paper in the design's orientation and fits it into
// Picture7. Hidden, it skips the work and leaves it to showEvent.
void FormLineStyles::drawSample()
{
    if (!isVisible())
        return;
    const Design snapshot = m_document.snapshot();
    const SheetPaper printed = m_services.printer().sheetPaper(snapshot.orientation == Orientation::Portrait
                                                                   ? PrinterSurface::kPortrait
                                                                   : PrinterSurface::kLandscape,
                                                               pdfPage(snapshot));
    const SheetPictureInput input = lineStyleSample(snapshot, printed.dotsPerInch);
    // As large as the sample's place allows, the paper's proportions kept.
    const QSizeF paper = input.paper.paper / kTwipsPerInch;
    // Pixels per inch, the smaller of the two fits: a 4 by 2 inch sample in a place of 268 by 164
    // pixels allows 67 across and 82 down, so 67 is used and the picture is 268 by 134. The lower
    // bound of 0.01 avoids dividing by zero for an empty paper.
    const double room = std::min(Picture7->width() / std::max(paper.width(), 0.01),
                                 Picture7->height() / std::max(paper.height(), 0.01));
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels and then marked with the ratio, so it stays sharp at the same size:
    // at a ratio of 2, 67 pixels per inch become 134, and an image 536 pixels wide takes up 268.
    m_sample = drawSheetPicture(input, room * ratio);
    m_sample.setDevicePixelRatio(ratio);
    Picture7->setPixmap(QPixmap::fromImage(m_sample));
}

// Radio buttons and check boxes are coloured one by one besides the screen. The swatches are left
// out because their background is the colour they offer, and changing it could be taken for an
// edit.
void SetLineStylesScreenBackground(FormLineStyles &screen, qint32 colour)
{
    const QColor background = colourFromValue(colour);
    setBackColor(&screen, background);
    for (const auto &row : screen.Option)
        for (QRadioButton *option : row)
            setBackColor(option, background);
    for (QCheckBox *box : screen.OwnColour)
        setBackColor(box, background);
    for (QCheckBox *box : {screen.Check6, screen.Check7, screen.Check8, screen.Check9})
        setBackColor(box, background);
}

void SetLineStylesScreenForeground(FormLineStyles &screen, qint32 colour)
{
    const QColor text = colourFromValue(colour);
    for (QLabel *label : {screen.Label1, screen.Label2, screen.Label3, screen.Label4, screen.Label6,
                          screen.Label7, screen.Label8, screen.Label9, screen.Label10}) {
        setForeColor(label, text);
        // Label7 and Label8 are disabled while the pen-angle guides are off, so the dimmed look
        // has to be renewed with the text colour. The row labels in Label5 are not disabled here
        // and get the plain colour only.
        dimWhenDisabled(label, text);
    }
    for (QLabel *label : screen.Label5)
        setForeColor(label, text);
    for (const auto &row : screen.Option)
        for (QRadioButton *option : row)
            setForeColor(option, text);
    for (QCheckBox *box : screen.OwnColour)
        setForeColor(box, text);
    for (QCheckBox *box : {screen.Check6, screen.Check7, screen.Check8, screen.Check9})
        setForeColor(box, text);
    setButtonFace(screen.Command1, text);
    // The frames are drawn in the text colour, so they stay visible when the colours change.
    for (ShapeControl *shape : screen.Shape)
        shape->setBorderColor(text);
}

} // namespace nibruler
