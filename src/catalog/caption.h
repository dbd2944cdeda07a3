#pragma once

#include "units/units.h"

#include <QString>

namespace nibruler {

// The sheet caption that seven events write into Form2.Text5, each in its own wording. The pieces are
// the texts as they stand at the moment of composing, inserted untrimmed: hand is the caption of
// Form3.Label2, brand and size the texts of Form2.Combo1 and Form2.Combo2, width the text of
// Form2.Text7 exactly as shown.

// The layout screen's preparation. The brand box then always shows its prompt, so only the width is quoted.
QString layoutPreparedCaption(Unit unit, const QString &width);

// Form2.Combo1 Click on a no-brand text: the hand and the width.
QString noBrandPickedCaption(Unit unit, const QString &hand, const QString &width);

// Form2.Combo2 Click: hand, brand, size and width; the width alone while no brand is picked (isNoBrand).
QString sizePickedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width);

// Form2.Option1 Click and Form2.Option2 Click; the event fixes the unit. Hand, brand, size and width in
// that unit's wording; the width alone while no brand is picked.
QString inchPickedCaption(const QString &hand, const QString &brand, const QString &size,
                          const QString &width);
QString millimetrePickedCaption(const QString &hand, const QString &brand, const QString &size,
                                const QString &width);

// Form2.Text7 LostFocus: hand, brand, size and width; the width alone while no brand is picked.
QString widthTypedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width);

// Form3.Command1 Click, "Load": hand, brand, size and width. The hands screen tests the brand text
// itself: the prompt "Nib Brand" gives the hand alone, "No Brand Selected" and "Brand Name" the hand and
// the width without a brand.
QString handLoadedCaption(Unit unit, const QString &hand, const QString &brand, const QString &size,
                          const QString &width);

} // namespace nibruler
