#pragma once

#include "model/messagesink.h"
#include "model/settingsmodel.h"
#include "units/units.h"

#include <QString>
#include <optional>

namespace nibruler {

enum class Orientation
{
    Portrait,
    Landscape
};

// The texts of the layout screen's boxes that its rules read and write.
struct LayoutTexts
{
    QString Text1;  // copies
    QString Text2;  // inclined-line spacing
    QString Text3;  // paper height, portrait
    QString Text4;  // paper width, portrait
    QString Text6;  // left dead space, landscape
    QString Text7;  // nib width
    QString Text8;  // top dead space, landscape
    QString Text12; // top margin
    QString Text13; // left margin
    QString Text15; // wanted number of line sets
    QString Text18; // line length
    QString Text21; // top dead space, portrait
    QString Text22; // left dead space, portrait
};

// The boxes whose commit has a rule, named by the box.
enum class LayoutBox
{
    Text1,
    Text2,
    Text3,
    Text4,
    Text6,
    Text7,
    Text8,
    Text12,
    Text13,
    Text15,
    Text18,
    Text21,
    Text22
};

// The printer's four dead spaces, which the layout screen keeps between runs.
enum class DeadSpace
{
    TopPortrait,
    LeftPortrait,
    TopLandscape,
    LeftLandscape
};

// What a commit asks of the screen beyond the texts: a new layout, and a dead space to store (in
// inches).
struct CommitResult
{
    bool updateLayout = false;
    std::optional<DeadSpace> deadSpace; // nothing: nothing to store
    QString preferenceValue;
};

// The layout's rules on the screen's current state.
struct LayoutContext
{
    SettingsModel &model;
    MessageSink &messages;
    Orientation orientation;
    Unit unit;
};

// Commits one box as the user leaves it: its number check, its comparisons with related boxes and
// their messages, the last accepted value, and the text written back rounded for display.
CommitResult commitLayoutBox(LayoutBox box, LayoutTexts &texts, const LayoutContext &context);

// The margins are checked again against the dead spaces of the orientation just chosen.
void changeOrientation(LayoutTexts &texts, const LayoutContext &context);

// How many whole line sets fit on the page, and whether a count could be formed at all.
struct LineSetCount
{
    enum class Kind
    {
        Counted,
        NoHeight, // a line set of no height
        TooMany   // more than 32767 would fit
    };
    Kind kind = Kind::Counted;
    qint16 fit = 0; // 0 or less when none fits; 0 unless counted
};

LineSetCount countLineSets(const SettingsModel &model, Orientation orientation);

// The number to print after "Yes". A count that is not a whole number above 0 is refused (message 3)
// and Text15 goes back to the last accepted count: the count printed, else the count that fits, else 1.
// More than fit is cut to the fitting count (message 4).
qint16 wantedLineSets(QString &text15, qint16 lineSetsFit, qint16 lineSetsToPrint, MessageSink &messages);

// How many line sets the layout prints: the count that fits, or with fewer wanted ("Yes") the wanted
// count in Text15 as wantedLineSets takes it. Where more fit than a count holds, none; where none fits,
// the fitting count, and Text15 keeps its text for when line sets fit again rather than being refused at
// every change.
qint16 lineSetsToPrint(const LineSetCount &count, bool fewerWanted, QString &text15, qint16 lastToPrint,
                       MessageSink &messages);

// The question under the count.
QString lineSetQuestion(const LineSetCount &count);

// Why a layout holds no line set: none fits (the nib too large or the paper too small), more would fit
// than a count can hold, or the number wanted was refused.
enum class EmptyLayout
{
    NoneFits,
    TooManyFit,
    CountRefused
};

// Why the last layout of the model lays out no line set; nothing when it lays some out.
std::optional<EmptyLayout> emptyLayout(const SettingsModel &model, Orientation orientation);

// The reason in the words of the count question.
QString emptyLayoutWording(EmptyLayout why);

// A dead space as it is stored: in inches whatever the unit.
QString deadSpacePreference(float lastAccepted, Unit unit);

} // namespace nibruler
