#include "platform/application.h"

#include <QGuiApplication>

namespace nibruler {

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("nibruler"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIBRULER_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Nibruler"));
}

} // namespace nibruler
