// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/messagesink.h"

#include <optional>

namespace nibruler {

// Limits that keep every value a box can hold finite in every later computation and every whole
// number inside 16 bits.
inline constexpr double kLargestNumber = 100000;
inline constexpr double kSmallestNonZeroNumber = 0.0001;
inline constexpr int kLargestWholeNumber = 32767;

enum class NumberKind
{
    Number,        // may have decimals, may be zero
    NonZeroNumber, // may have decimals, may not be zero
    WholeNumber,   // whole, may not be zero
};

// Why a typed text is refused, as the message the user sees; nothing when the text is accepted.
// decimalSeparator is the only separator accepted (empty: none is).
std::optional<Message> numberCheckFailure(NumberKind kind, const QString &text,
                                          const QString &decimalSeparator);

// Why a value that reaches a box from elsewhere (a design file) would be refused by the box's check:
// the check run on the value's shortest decimal text. Nothing when the check would accept it.
std::optional<Message> numberValueFailure(NumberKind kind, float value);

// Why a number a box's check accepted lies outside the box's range, least to most (no most: no bound
// above), in the number checks' own words; nothing when it lies inside.
std::optional<Message> numberRangeFailure(double value, double least, std::optional<double> most = {});

// The checks every numeric box goes through when it is left: the text unchanged when it is accepted,
// otherwise the fallback after one modal message.
QString CheckNumber(MessageSink &sink, const QString &text, const QString &fallback,
                    const QString &decimalSeparator);
QString CheckNonZeroNumber(MessageSink &sink, const QString &text, const QString &fallback,
                           const QString &decimalSeparator);
QString CheckWholeNumber(MessageSink &sink, const QString &text, const QString &fallback);

} // namespace nibruler
