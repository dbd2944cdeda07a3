#pragma once

namespace nibruler {

// Sets the application's names and version: "nibruler" for the settings store, "Nibruler" for the
// user, version 1.1.5.
void describeApplication();

} // namespace nibruler
