// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/fields.h"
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

// What a commit asks of the screen beyond the texts: a new layout, and a dead space to store (in
// inches).
struct CommitResult
{
    bool updateLayout = false;
    std::optional<LayoutField> deadSpace; // nothing: nothing to store
    QString preferenceValue;
};

// Per box, whether it holds the text the program last wrote into it, untouched since.
using LayoutFlags = FieldArray<LayoutField, bool>;

// The layout's rules on the screen's current state.
struct LayoutContext
{
    SettingsModel &model;
    MessageSink &messages;
    Orientation orientation;
    Unit unit;
    // A length box that holds the text written for its last accepted value shows that value rounded or
    // cut: committing it keeps the value and its text, though its comparisons still run.
    LayoutFlags asWritten = {};
};

// Commits one box as the user leaves it: its number check, its comparisons with related boxes and
// their messages, the last accepted value, and the text written back rounded for display. The caption
// has no rule.
CommitResult commitLayoutBox(LayoutField field, LayoutTexts &texts, const LayoutContext &context);

// The margins are checked again against the dead spaces of the orientation just chosen.
void changeOrientation(LayoutTexts &texts, const LayoutContext &context);

// The dead space a margin must clear: the top or the left one of the orientation.
LayoutField deadSpaceBeside(LayoutField margin, Orientation orientation);
// Whether a margin's text clears its dead space's text, as the margin rules compare them; a text that is
// no number takes part in no comparison and clears it.
bool clearsDeadSpace(const QString &margin, const QString &deadSpace);
// The margins start no lower than the dead spaces beside them, in value and text, as a margin refused
// beside its dead space is reset, but without a message: the layout starts so when stored dead spaces lie
// above its first margins, which nobody typed.
void startMarginsClearOfDeadSpaces(LayoutTexts &texts, SettingsModel &model, Orientation orientation);
// A margin as a design file keeps it: never below the dead space beside it as the file holds that
// dead space, so that the design opens without the margin refused. The boxes, which the rules compare,
// show both rounded, so a margin taken beside a dead space shown alike may lie below it by that rounding.
float marginClearOfDeadSpace(float margin, const QString &deadSpace);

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

// keptClear is a strip at the foot of the page, in the model's unit, that no line set may reach.
LineSetCount countLineSets(const SettingsModel &model, Orientation orientation, double keptClear = 0);

// The strip the count keeps clear at the foot of the page, in the unit given: the scale bar's, when it
// is printed.
double pageKeptClear(bool scaleBar, Unit unit);

// The number to print after "Yes". A count that is not a whole number above 0 is refused (message 3)
// and its text goes back to the last accepted count: the count printed, else the count that fits, else 1.
// More than fit is cut to the fitting count (message 4).
qint16 wantedLineSets(QString &wantedText, qint16 lineSetsFit, qint16 lineSetsToPrint, MessageSink &messages);

// How many line sets the layout prints: the count that fits, or with fewer wanted ("Yes") the wanted
// count in its text as wantedLineSets takes it. Where more fit than a count holds, none; where none fits,
// the fitting count, and the wanted count keeps its text for when line sets fit again rather than being
// refused at every change.
qint16 lineSetsToPrint(const LineSetCount &count, bool fewerWanted, QString &wantedText, qint16 lastToPrint,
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
std::optional<EmptyLayout> emptyLayout(const SettingsModel &model, Orientation orientation,
                                       double keptClear = 0);

// The reason in the words of the count question.
QString emptyLayoutWording(EmptyLayout why);

// A dead space as it is stored: in inches whatever the unit, with "." whatever the locale.
QString deadSpacePreference(float lastAccepted, Unit unit);

} // namespace nibruler
