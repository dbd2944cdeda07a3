// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/messageboxsink.h"
#include "screens/program.h"
#include "storage/preferences.h"
#include "storage/safefile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// For the start-up benchmark: NIBRULER_QUIT_AFTER_FIRST_PAINT=1 ends the run once the first window has
// painted.
class QuitAfterFirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            // exit, not quit: quit asks every window to close first, and the backdrop refuses while
            // a screen is in front of it.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            qApp->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QList<QByteArray> rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments.append(QByteArray(argv[i]));
    nibruler::CommandLine commandLine =
        nibruler::parseCommandLine(nibruler::argumentsFromBytes(rawArguments));
    if (commandLine.mode != nibruler::CommandLine::Mode::Error) {
        if (const std::optional<QString> error = nibruler::argumentEncodingError(commandLine)) {
            commandLine.mode = nibruler::CommandLine::Mode::Error;
            commandLine.error = *error;
        }
    }
    // An interrupted save or PDF leaves no temporary file behind.
    nibruler::removeTemporaryFilesOnInterrupt();
    nibruler::keepQtMessagesOffStandardError();
    using Mode = nibruler::CommandLine::Mode;
    switch (commandLine.mode) {
    case Mode::Help:
        std::fputs(nibruler::commandLineHelp().toLocal8Bit().constData(), stdout);
        return nibruler::kExitDone;
    case Mode::Version:
        std::printf("nibruler %s\n", NIBRULER_VERSION);
        return nibruler::kExitDone;
    case Mode::Error:
        std::fprintf(stderr, "nibruler: %s\n",
                     nibruler::withBytesEscaped(commandLine.error).toLocal8Bit().constData());
        return nibruler::kExitUsage;
    case Mode::Pdf:
    case Mode::Print:
    case Mode::Svg:
    case Mode::Png: {
        // No display is needed to print, and no widget is made: fonts, PDFs, SVG and PNG pages and QPrinter
        // on CUPS need only the GUI application.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        nibruler::describeApplication(nibruler::Windows::None);
        return nibruler::runWithoutWindow(commandLine);
    }
    case Mode::Window:
        break;
    }

    std::unique_ptr<QApplication> application(nibruler::createApplication(argc, argv));
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIntValue("NIBRULER_QUIT_AFTER_FIRST_PAINT") == 1)
        application->installEventFilter(&quitAfterFirstPaint);

    nibruler::MessageBoxSink messages;
    nibruler::SettingsPreferences preferences;
    nibruler::Program program(messages, preferences);
    program.start();
    // Once the opening screen is up, so that a message about the file shows in front of it.
    if (!commandLine.designs.isEmpty()) {
        QTimer::singleShot(0, &program, [&program, &commandLine] {
            nibruler::openDesignFromOutside(program, commandLine.designs.constFirst());
        });
    }
    return application->exec();
}
