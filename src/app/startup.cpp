// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "platform/application.h"
#include "screens/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <unistd.h>

namespace nibruler {

namespace {

// What Qt says while it looks for a display is held back: on success it is said after all, on failure
// only our own line is.
QStringList g_heldBack;
// The handler in place when createApplication() starts. main() calls
// keepQtMessagesOffStandardError() first, so this is quietHandler unless QT_LOGGING_RULES is set.
QtMessageHandler g_previousHandler = nullptr;
bool g_quiet = false;
QtMessageHandler g_beforeQuiet = nullptr;

bool keptQuiet(QtMsgType type)
{
    return g_quiet && (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg);
}

void holdBackHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Qt aborts once a handler returns from a fatal message, so the process has to end in here.
    // _exit() runs no static destructors or exit handlers and flushes no stdio buffers, hence the
    // explicit fflush(). The lines in g_heldBack are dropped.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplayMessage()));
        std::fflush(stderr);
        _exit(1);
    }
    // This handler stands in for quietHandler while QApplication is constructed, so it applies the
    // same filter itself.
    if (!keptQuiet(type))
        g_heldBack.append(qFormatLogMessage(type, context, text));
}

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (keptQuiet(type))
        return;
    // Null only until keepQtMessagesOffStandardError() has stored the result of the install call;
    // quietHandler is already active by then, so such a message is printed directly.
    if (g_beforeQuiet) {
        g_beforeQuiet(type, context, text);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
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
    // The lines were formatted when they arrived, so they bypass the restored handler. The
    // exchange leaves g_heldBack empty.
    for (const QString &line : std::exchange(g_heldBack, {}))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    describeApplication();
    QApplication::setStyle(QStringLiteral("Fusion"));
    loadQtTranslations(*application, QLocale::system());
    return application;
}

void keepQtMessagesOffStandardError()
{
    // A variable that is set but empty counts as set too.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        return;
    // Call this once only: a second call would store quietHandler as its own g_beforeQuiet, and a
    // critical message would then recurse without end.
    g_quiet = true;
    g_beforeQuiet = qInstallMessageHandler(quietHandler);
}

QTranslator *loadQtTranslations(QCoreApplication &application, const QLocale &locale)
{
    auto *translator = new QTranslator(&application);
    // Tries the locale's languages from specific to general: for de_AT, qtbase_de_AT comes before
    // qtbase_de.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void openDesignFromOutside(Program &program, const QString &path)
{
    if (program.OpenSettingsFile(path))
        program.continueToLineSetScreen();
}

} // namespace nibruler
