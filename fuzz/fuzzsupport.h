// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/settingsmodel.h"
#include "modelsupport.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target defines; libFuzzer calls it, and so does the replay main that CTest runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace nibruler::fuzz {

// A property that does not hold ends the run like a crash, so that libFuzzer keeps the input.
inline void require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n", property);
    std::abort();
}

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Every copy of a box in the settings model is a finite number.
inline bool finite(const SettingsModel &model)
{
    for (float value : modelsupport::boxCopies(model)) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace nibruler::fuzz
