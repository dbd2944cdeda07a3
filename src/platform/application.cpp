// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"

#include <QGuiApplication>
#include <QIcon>

namespace nibruler {

namespace {

// The sizes of the window icon in the resources; given here so that no picture is read before a window
// asks for one.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace

void describeApplication(Windows windows)
{
    QCoreApplication::setApplicationName(QStringLiteral("nibruler"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIBRULER_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Nibruler"));
    // The desktop finds the menu entry, and with it the name and icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nibruler.Nibruler"));
    if (windows == Windows::None)
        return;
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/%1x%1/org.nibruler.Nibruler.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace nibruler
