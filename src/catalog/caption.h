// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/units.h"

#include <QString>

namespace nibruler {

// The sheet caption that seven events write into the layout screen's caption box, each in its own
// wording. The pieces are the texts as they stand at the moment of composing, inserted untrimmed: hand
// is the name of the hand last picked on the hands screen, brand and size the texts of the nib brand and
// size lists, width the text of the nib width box exactly as shown.

// The layout screen's preparation. The brand box then always shows its prompt, so only the width is quoted.
QString layoutPreparedCaption(Unit unit, const QString &width);

// A brand picked that is no brand: the hand and the width.
QString noBrandPickedCaption(Unit unit, const QString &hand, const QString &width);

// A nib size picked: hand, brand, size and width; the width alone while no brand is picked (isNoBrand).
QString sizePickedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width);

// A unit option clicked; the event fixes the unit. Hand, brand, size and width in
// that unit's wording; the width alone while no brand is picked.
QString inchPickedCaption(const QString &hand, const QString &brand, const QString &size,
                          const QString &width);
QString millimetrePickedCaption(const QString &hand, const QString &brand, const QString &size,
                                const QString &width);

// The nib width box left: hand, brand, size and width; the width alone while no brand is picked.
QString widthTypedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width);

// The hands screen's "Load": hand, brand, size and width. The hands screen tests the brand text
// itself: the prompt "Nib Brand" gives the hand alone, "No Brand Selected" and "Brand Name" the hand and
// the width without a brand.
QString handLoadedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width);

} // namespace nibruler
