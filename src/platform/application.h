// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nibruler {

// Sets the application's names and version: "nibruler" for the settings store, "Nibruler" for the
// user, version 1.1.5; the desktop entry's name and the windows' icon.
void describeApplication();

} // namespace nibruler
