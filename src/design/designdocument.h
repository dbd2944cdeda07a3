// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/nibcatalogue.h"
#include "design/screencolours.h"
#include "layout/layoutrules.h"
#include "layout/preview.h"
#include "model/fields.h"
#include "model/geometry.h"
#include "model/linestyles.h"
#include "model/messagesink.h"
#include "model/settingsmodel.h"
#include "storage/designformat.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace nibruler {

class PreferencesStore;
struct Form1Write;
struct PaperChoice;

// Everything a design is: what a design file holds, what the rules last accepted (SettingsModel's
// Prev... values), and what the layout screen shows of its rules. A plain value: the document holds one
// and applies the rules to it; a copy of it is what printing, the sheet view and saving read.
struct Design
{
    // The line-set screen: the boxes' texts and how many ascender and descender zones are in use.
    LineSetTexts lineSet;
    ZoneCounts zones;

    // The layout screen's boxes as they read now, and per box the text the program last wrote into it
    // (nothing once the user has typed into it): a box that still holds that text shows its accepted
    // value rounded or cut, and stands for that value.
    LayoutTexts layout;
    FieldArray<LayoutField, std::optional<QString>> written;
    Unit unit = Unit::Inch;
    Orientation orientation = Orientation::Portrait;
    bool fewerLineSets = false; // "Yes" to the count question
    FieldArray<PrintCheck, Qt::CheckState> checks{{Qt::Checked, Qt::Checked, Qt::Checked}};
    QString nibBrand = QStringLiteral("Nib Brand"); // typed or picked
    QString nibSize = QStringLiteral("Size");       // typed or picked
    QStringList sizeList;                           // the sizes of the brand picked last
    qint32 lineColour = 0;
    ScreenColours screenColours;
    // The guide lines' dashes and colours, the midline, the pen-angle guides, the tint and the scale
    // bar (the line-styles screen).
    LineStyles lineStyles;
    // The pen angle's and the guides' spacing's boxes as typed, until their commit; untyped, a box shows
    // the value the styles hold.
    FieldArray<LineStyleField, std::optional<QString>> lineStyleTyped;

    // The name of the hand last picked on the hands screen, 17 blanks before the first.
    QString handName;

    // The name, without its folder, of the design file last opened or saved (or of the design a PDF
    // carried); empty when there is none.
    QString fileName;

    SettingsModel model;

    // The paper last chosen in the printer dialog, held in portrait, in inches: a PDF is made on it
    // exactly until a paper box is typed into or a design is opened.
    std::optional<QSizeF> printerDialogPaper;

    // What the layout screen shows of the rules: the count question once the layout has been counted,
    // the height of its frame in twips, whether the paper boxes take typing (after the printer dialog),
    // the printer's name, and how the preview is scaled.
    QString countQuestion;
    bool countShown = false;
    double questionFrameHeight = 2535;
    bool paperBoxesEnabled = false;
    QString printerCaption;
    PreviewScale previewScale;

    bool isChosen(LineSetOption option) const;
    bool isChosen(LayoutOption option) const;
    // What a line-styles box shows: its text as typed, or the value it stands for.
    QString text(LineStyleField field) const;
    // Per layout box, whether it holds the text the program last wrote into it, untouched.
    LayoutFlags writtenBoxes() const;
};

// The design as Print would print it now: a copy with the model read afresh from the boxes and the
// zones not in use zeroed. Nothing of the document changes.
Design snapshotOf(const Design &design);

// The design as a design file stores it. Lengths are the values the layout rules last accepted; a margin
// below the dead space beside it (in the orientation chosen, as the file holds that dead space) is
// written as that dead space, which opening then accepts.
DesignFileData designFileData(const Design &design);

// The document of one design: the design and its rules, in the order the screens apply them, each
// saying its messages through the sink. The screens show it and hand it the user's edits; the command
// line and the tests drive it without a screen.
// The screen colours stored for the next run, or the design's own where none are stored.
ScreenColours storedScreenColours(const PreferencesStore &preferences);

class DesignDocument : public QObject
{
    Q_OBJECT

public:
    // The start values, before anything stored is taken: the dead spaces 0.25 in.
    DesignDocument(MessageSink &messages, PreferencesStore &preferences);

    // The design as the program starts with it, all at once: the locale's decimal separator, the stored
    // screen colours, the layout prepared and the line set started; it is then the unchanged one. The
    // window takes each of these when the screen that shows it is first prepared.
    void start();
    // Whether numbers are typed with "." or "," here, as the opening screen finds out.
    void takeDecimalSeparator();
    // The layout as its screen's preparation sets it: the stored dead spaces, the margins clear of them,
    // the first caption.
    void prepareLayout();

    const Design &design() const { return m_design; }
    // The record the rules work on; tests and the layout screen's preparation set values in it.
    SettingsModel &model() { return m_design.model; }
    const SettingsModel &model() const { return m_design.model; }
    MessageSink &messages() { return m_messages; }

    // The design as Print would print it now (snapshotOf).
    Design snapshot() const { return snapshotOf(m_design); }

    // A box's text changed, by typing or otherwise: the text as it stands, with no rule (the rules run
    // on commit); a layout box keeps in mind the text the program last wrote into it. The caption has no
    // rule and is taken as it is typed.
    void type(LineSetField field, const QString &text);
    void type(LayoutField field, const QString &text);
    // The user typed into a layout box: it holds no text the program wrote any more, and typing into a
    // paper box gives up the printer dialog's paper.
    void edited(LayoutField field);
    void typeNibBrand(const QString &text);
    void typeNibSize(const QString &text);

    // The program's own write of a layout box, with no rule: a box left with that text untouched keeps the
    // accepted value the text shows rounded or cut.
    void write(LayoutField field, const QString &text);

    // A box left or Enter pressed in it.
    void commit(LineSetField field);
    void commit(LayoutField field);

    // The line-set screen's options as a click on them: the zones no longer in use read "0". An option
    // already chosen is left alone.
    void choose(LineSetOption option);
    void chooseAscenders(int count);
    void chooseDescenders(int count);
    // The layout screen's options as a click on them: the unit switch, the orientation with its margin
    // checks, the count question.
    void choose(LayoutOption option);

    void setCheckState(PrintCheck check, Qt::CheckState state);
    // The colour of the printed lines; the layout is not redone.
    void setLineColour(qint32 colour);
    // The line-styles screen's choices, all at once; a scale bar chosen or given up lays the page out
    // afresh, as the count keeps the foot of the page clear for it.
    void setLineStyles(const LineStyles &styles);
    // The line-styles screen's number boxes: typing holds the text with no rule; the commit runs the
    // number check and then the box's range (the pen angle 1 to 89 degrees, the spacing 0.5 nib widths
    // up), takes the value into the styles, or after the message shows the value last accepted again.
    void type(LineStyleField field, const QString &text);
    void commit(LineStyleField field);
    // A colour picked for the lines in the colour dialog: the page is laid out afresh in it.
    void pickLineColour(qint32 colour);
    void setScreenColours(const ScreenColours &colours);
    // A brand or a size picked from its list.
    void pickNibBrand(const QString &brand);
    void pickNibSize(const QString &size);
    // A hand picked on the hands screen; its Load, with the writes into the line set it makes.
    void pickHand(const QString &name);
    void loadHand(const QList<Form1Write> &writes);
    // The printer dialog's choice: the copies, the orientation, the paper and its accepted values, the
    // printer's name; the page is laid out afresh.
    void applyPaperChoice(const PaperChoice &choice);
    // What the layout screen names as its printer (Label5), and the printer's name it keeps.
    void setPrinter(const QString &caption, const QString &printerName);
    // The height of the count question's frame until the next "Yes" or "No".
    void setQuestionFrameHeight(double twips);

    // The line set as a line-set screen made anew shows it: the start values, two ascender and three
    // descender zones; the count question's frame as that screen sets it.
    void startLineSet();

    // The line set read afresh from the boxes, the zones not in use zeroed (the line-set screen's
    // drawing), and the layout counted and its preview scaled (the layout screen's).
    void DrawLineSet();
    void UpdateLayout();
    // The margins checked against the dead spaces of the orientation, as a new orientation checks them.
    void checkMargins();
    // Every box read into the model.
    void ReadSettings();

    // A design from a file, as "Open previously saved" puts it in: each option's own handling runs as
    // it is chosen, and the line set and the layout follow once, at the end. From now on a PDF is made
    // on the design's paper.
    void open(const DesignFileData &data);

    // The design as Save would write it now, and whether it differs from the one last opened or saved
    // (or the one the document started with).
    QByteArray savedBytes() const;
    bool changedSinceKept() const { return savedBytes() != m_kept; }
    void keep(const QByteArray &bytes) { m_kept = bytes; }
    void keepAsItIs() { m_kept = savedBytes(); }
    void setFileName(const QString &name) { m_design.fileName = name; }

    // While a design is being put in, the drawings wait for its end.
    bool deferred() const { return m_deferred; }

Q_SIGNALS:
    // Something of the design changed: what prints, what is saved or what a screen shows.
    void changed();
    // The line set was read afresh (the line-set screen draws it).
    void lineSetDrawn();
    // The layout was counted afresh (the layout screen shows the count and draws its preview).
    void layoutUpdated();

private:
    LayoutContext layoutContext();
    void writeLayout(LayoutField field, const QString &text);
    void writeLayoutTexts(const LayoutTexts &texts);
    void commitLayout(LayoutField field);
    void commitNibWidth();
    void switchUnit(Unit to);
    void orientationChanged();
    void questionChanged();
    void applyNibClick(const NibClickOutcome &outcome);
    void setSizeList(const QStringList &sizes);
    void showZones(LineSetField second, LineSetField third, int count);
    void ascendersChosen(int count);
    void descendersChosen(int count);
    NibClickState nibClickState() const;

    MessageSink &m_messages;
    PreferencesStore &m_preferences;
    Design m_design;
    QByteArray m_kept;
    bool m_deferred = false;
};

} // namespace nibruler
