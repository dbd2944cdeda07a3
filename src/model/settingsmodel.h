// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/fields.h"

#include <QString>

namespace nibruler {

// The program-wide record the drawing, layout, printing and file operations work from. Lengths are in
// the current unit (inch or millimetre), zone heights in nib widths, the angle in degrees.
struct SettingsModel
{
    // Copies of the screen boxes, refreshed by ReadSettings.
    float Ascender2Nibs = 0;
    float Ascender1Nibs = 0;
    float XHeightNibs = 0;
    float Descender1Nibs = 0;
    float Descender2Nibs = 0;
    float Descender3Nibs = 0;
    float NibWidth = 0;
    float SlopeLineSpacing = 0;
    float SlopeAngle = 0;
    float PageHeight = 0;
    float PageWidth = 0;
    float TopMargin = 0;
    float LeftMargin = 0;
    float LineSetsWanted = 0;
    float Ascender3Nibs = 0;
    float SpaceNibs = 0;
    float LineLength = 0;
    float TopDeadSpacePortrait = 0;
    float LeftDeadSpacePortrait = 0;
    float LeftDeadSpaceLandscape = 0;
    float TopDeadSpaceLandscape = 0;

    // Height of one line set including the space below it, in nib widths.
    float LineSetNibs = 0;

    // Last accepted value of each length box of the layout screen: the fallback of its number check.
    float PrevSlopeLineSpacing = 0;
    float PrevPageHeight = 0;
    float PrevPageWidth = 0;
    float PrevNibWidth = 0;
    float PrevTopMargin = 0;
    float PrevLeftMargin = 0;
    float PrevLineLength = 0;
    float PrevTopDeadSpacePortrait = 0;
    float PrevLeftDeadSpacePortrait = 0;
    float PrevTopDeadSpaceLandscape = 0;
    float PrevLeftDeadSpaceLandscape = 0;
    // What the last unit switch made of each length. A single's round trip through the other unit misses
    // it by a bit now and then; switching back turns a length still at what the switch made of it into
    // the very value it came from, so that going there and back changes nothing.
    struct UnitSwitch
    {
        float from = 0;
        float to = 0;
        bool made = false;
    };
    FieldArray<LayoutField, UnitSwitch> LastUnitSwitch;

    QString DecimalSeparator;  // "." or ",", empty until detected at start-up
    float FitAllowance = 0.1f; // 0.1 in inch, 2.5 in millimetre
    qint16 SkipUnitConversion = 0;
    qint16 LineSetsFit = 0;
    qint16 LineSetsToPrint = 0;
    qint16 PreviewRescaleCount = 0;
    float NibsFrameBaseHeight = 2050; // twips
    float NibsFrameTop = 2400;        // twips
    qint16 HandPickCount = 0;
    float PrintLineOffsetNibs = 0;
    QString PrinterName;
};

// The layout's lengths are the fields with a last accepted value, the fallback of their number checks.
bool isLength(LayoutField field);
// A length's last accepted value; the field must be a length.
float &lastAccepted(SettingsModel &model, LayoutField field);
float lastAccepted(const SettingsModel &model, LayoutField field);

// Converts every box afresh into its copy and recomputes LineSetNibs. A box that does not hold a
// number within the checks' limits keeps its last accepted value, or the previous copy where the box
// has none, so the model never holds NaN, infinity or a number the checks would refuse. A length box that
// still holds the text the program wrote for its last accepted value (asWritten) gives that value: the text
// shows it rounded or cut, and the sheet is the design's, not the rounding's.
void ReadSettings(SettingsModel &model, const LineSetTexts &lineSet, const LayoutTexts &layout,
                  const FieldArray<LayoutField, bool> &asWritten = {});

} // namespace nibruler
