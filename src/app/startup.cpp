#include "app/startup.h"

#include "platform/application.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace nibruler {

namespace {

// What Qt says while it looks for a display is held back: on success it is said after all, on failure
// only our own line is.
QStringList g_heldBack;
QtMessageHandler g_previousHandler = nullptr;

void holdBackHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplayMessage()));
        std::fflush(stderr);
        _exit(1);
    }
    g_heldBack.append(qFormatLogMessage(type, context, text));
}

} // namespace

QString noDisplayMessage()
{
    return QStringLiteral("nibruler: no display could be reached, so no window can be opened "
                          "(is DISPLAY or WAYLAND_DISPLAY set?); without one, use "
                          "nibruler --pdf OUT.pdf or nibruler --print");
}

QApplication *createApplication(int &argc, char **argv)
{
    g_previousHandler = qInstallMessageHandler(holdBackHandler);
    auto *application = new QApplication(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    for (const QString &line : std::exchange(g_heldBack, {}))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    describeApplication();
    QApplication::setStyle(QStringLiteral("Fusion"));
    return application;
}

} // namespace nibruler
