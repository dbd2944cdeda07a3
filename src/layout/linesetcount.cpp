/*
 * Divides the usable page length by the line-set pitch and stores the whole-number result in the
 * model, whose lengths and pitch must be current before the update runs.
 */
#include "layout/linesetcount.h"

#include <cmath>
#include <limits>

namespace nibruler {

qint16 lineSetsFit(const LineSetCountInput &input)
{
    const double lineSetHeight = input.nibWidth * input.lineSetNibs;
    const double spaceHeight = input.spaceNibs * input.nibWidth;
    if (lineSetHeight == 0)
        return 0;
    // The last set's space is added back: length 11, allowance 0.5, margin 1, no dead space, space
    // 0.5 and pitch 1 give 10 sets instead of 9.
    const double usable =
        input.pageLength - input.fitAllowance - input.topMargin - input.topDeadSpace + spaceHeight;
    const double count = std::floor(usable / lineSetHeight);
    // NaN would slip through both comparisons, hence the finite test before the cast.
    if (!std::isfinite(count) || count < 0 || count > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(count);
}

LineSetCountInput portraitLineSetCount(const SettingsModel &model)
{
    return LineSetCountInput{
        model.PageHeight, model.FitAllowance, model.TopMargin, model.TopDeadSpacePortrait,
        model.NibWidth,   model.LineSetNibs,  model.SpaceNibs};
}

void updateLineSetCount(SettingsModel &model)
{
    model.LineSetsFit = lineSetsFit(portraitLineSetCount(model));
    model.LineSetsToPrint = model.LineSetsFit;
}

} // namespace nibruler
