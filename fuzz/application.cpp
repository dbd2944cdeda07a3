// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"

#include "fuzzsupport.h"

#include <QApplication>

namespace nibruler::fuzz {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "nibruler-fuzz";
    static char *argv[] = {name, nullptr};
    // Deleted by the replay main; libFuzzer ends the process through exit().
    new QApplication(argc, argv);
    describeApplication();
}

} // namespace nibruler::fuzz
