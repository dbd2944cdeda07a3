// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the tests and the fuzz targets: the layout screen's boxes and accepted values as it starts, every
// box copy of the settings model, and the locales whose decimal separator the program must find.

#include "model/settingsmodel.h"

#include <QList>
#include <QString>
#include <utility>

namespace modelsupport {

// A letter page in inches (or the same lengths in millimetres) with two line sets of 3-3-3-5-3-3-3
// nib widths and a space of 2, a nib of 0.1 in, margins 0.5 in and dead spaces 0.25 in.
inline nibruler::SettingsModel letterModel(bool millimetre = false)
{
    nibruler::SettingsModel model;
    const float unit = millimetre ? 25.4f : 1.0f;
    model.Ascender3Nibs = model.Ascender2Nibs = model.Ascender1Nibs = 3;
    model.XHeightNibs = 5;
    model.Descender1Nibs = model.Descender2Nibs = model.Descender3Nibs = 3;
    model.SpaceNibs = 2;
    model.NibWidth = 0.1f * unit;
    model.PageHeight = 11 * unit;
    model.PageWidth = 8.5f * unit;
    model.TopMargin = model.LeftMargin = 0.5f * unit;
    model.LineLength = 7.5f * unit;
    model.SlopeLineSpacing = 0.5f * unit;
    model.TopDeadSpacePortrait = model.LeftDeadSpacePortrait = 0.25f * unit;
    model.TopDeadSpaceLandscape = model.LeftDeadSpaceLandscape = 0.25f * unit;
    model.LineSetsToPrint = 2;
    return model;
}

// The layout screen's accepted values as it starts, in inches.
inline nibruler::SettingsModel layoutStartModel(const QString &separator)
{
    nibruler::SettingsModel model;
    model.DecimalSeparator = separator;
    model.PrevSlopeLineSpacing = 0.5f;
    model.PrevPageHeight = 11;
    model.PrevPageWidth = 8.5f;
    model.PrevNibWidth = 0.1f;
    model.PrevTopMargin = 0.5f;
    model.PrevLeftMargin = 0.5f;
    model.PrevLineLength = 7.5f;
    model.PrevTopDeadSpacePortrait = model.PrevLeftDeadSpacePortrait = 0.25f;
    model.PrevTopDeadSpaceLandscape = model.PrevLeftDeadSpaceLandscape = 0.25f;
    return model;
}

// The layout screen's boxes as it starts, in inches, with the "." separator; the caption empty.
inline nibruler::LayoutTexts layoutStartTexts()
{
    using F = nibruler::LayoutField;
    nibruler::LayoutTexts texts;
    for (auto [field, text] :
         {std::pair{F::Copies, "1"}, std::pair{F::SlopeLineSpacing, "0.5"}, std::pair{F::PageHeight, "11"},
          std::pair{F::PageWidth, "8.5"}, std::pair{F::NibWidth, "0.1"}, std::pair{F::TopMargin, "0.5"},
          std::pair{F::LeftMargin, "0.5"}, std::pair{F::LineSetsWanted, "5"}, std::pair{F::LineLength, "7.5"},
          std::pair{F::TopDeadSpacePortrait, "0.25"}, std::pair{F::LeftDeadSpacePortrait, "0.25"},
          std::pair{F::TopDeadSpaceLandscape, "0.25"}, std::pair{F::LeftDeadSpaceLandscape, "0.25"}})
        texts[field] = QString::fromLatin1(text);
    return texts;
}

// Every copy of a box in the model, and the line set's height that ReadSettings derives from them.
inline QList<float> boxCopies(const nibruler::SettingsModel &model)
{
    return {model.Ascender3Nibs,
            model.Ascender2Nibs,
            model.Ascender1Nibs,
            model.XHeightNibs,
            model.Descender1Nibs,
            model.Descender2Nibs,
            model.Descender3Nibs,
            model.SpaceNibs,
            model.NibWidth,
            model.SlopeLineSpacing,
            model.SlopeAngle,
            model.PageHeight,
            model.PageWidth,
            model.TopMargin,
            model.LeftMargin,
            model.LineSetsWanted,
            model.LineLength,
            model.TopDeadSpacePortrait,
            model.LeftDeadSpacePortrait,
            model.LeftDeadSpaceLandscape,
            model.TopDeadSpaceLandscape,
            model.LineSetNibs};
}

// Locales and the decimal separator the program uses there: the locale's own where it is "." or ",",
// else "." with the digits 0 to 9.
inline const QList<std::pair<const char *, const char *>> kSeparatorLocales{
    {"en_US", "."}, {"de_DE", ","}, {"fr_CH", ","}, {"ar_EG", "."}, {"fa_IR", "."}, {"mr_IN", "."}};

} // namespace modelsupport
