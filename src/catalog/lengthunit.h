#pragma once

namespace nibruler {

// The unit of the layout screen's lengths: Form2.Option1 selected (inch) or Form2.Option2 (millimetre).
enum class LengthUnit
{
    Inch,
    Millimetre,
};

inline constexpr double MillimetresPerInch = 25.4;

} // namespace nibruler
