// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nibruler {

// Sets the application's names and version: "nibruler" for the settings store, "Nibruler" for the
// user, version 1.1.5; the desktop entry's name, and with windows their icon.
enum class Windows
{
    Shown,
    None
};
void describeApplication(Windows windows = Windows::Shown);

} // namespace nibruler
