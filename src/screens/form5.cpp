// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/form5.h"

#include "screens/controls.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace nibruler {

Form5::Form5() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnBottomHint)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setAutoFillBackground(true);
    announceAsWindow(this, windowTitle() + QStringLiteral(" backdrop"));
}

void Form5::prepare()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    m_prepared = true;
}

void Form5::closeEvent(QCloseEvent *event)
{
    // The backdrop never goes alone: without it, the screens in front of it would float on the desktop.
    event->ignore();
    Q_EMIT closeRequested();
}

void Form5::showBackdrop()
{
    if (!m_prepared)
        prepare();
    show();
}

} // namespace nibruler
