#include "app/startup.h"
#include "platform/messageboxsink.h"
#include "screens/program.h"
#include "storage/preferences.h"

#include <QApplication>
#include <QTimer>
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
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            qApp->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QApplication> application(nibruler::createApplication(argc, argv));
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIntValue("NIBRULER_QUIT_AFTER_FIRST_PAINT") == 1)
        application->installEventFilter(&quitAfterFirstPaint);

    nibruler::MessageBoxSink messages;
    nibruler::SettingsPreferences preferences;
    nibruler::Program program(messages, preferences);
    program.start();
    return application->exec();
}
