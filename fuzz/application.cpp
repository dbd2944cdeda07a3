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
    // Kept to the end of the process: libFuzzer leaves through exit(), past any owner.
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);
    describeApplication();
}

} // namespace nibruler::fuzz
