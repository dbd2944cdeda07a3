// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program that shows a window: the baseline against which nibruler's start-up is
// timed. It quits on the same signal and at the same moment as nibruler does, so that the two timings
// differ only by what nibruler does beyond a bare window.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Quits the application once the watched window has been painted for the first time. The quit is queued
// so the paint in progress completes, as it does in nibruler.
class FirstPaintQuitter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_quitQueued) {
            m_quitQueued = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_quitQueued = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // Declared before the window so that it outlives it.
    FirstPaintQuitter quitter;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A minimal Qt Widgets window."), &window));
    window.resize(640, 480);

    if (qEnvironmentVariableIntValue("NIBRULER_QUIT_AFTER_FIRST_PAINT") == 1)
        window.installEventFilter(&quitter);

    window.show();
    return app.exec();
}

#include "minimal_window.moc"
