#pragma once

// Shared by the tests and the fuzz targets: the layout screen's accepted values as it starts, every
// box copy of the settings model, and the locales whose decimal separator the program must find.

#include "model/settingsmodel.h"

#include <QList>
#include <QString>
#include <utility>

namespace modelsupport {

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
