// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows among each other: each side window kept in front of the screen it was opened
// from, floated as a dialog, placed inside the screen's free area, and gone with the screen it belongs
// to; the printer dialog's file.

#include "platform/dialogs.h"
#include "platform/helpwindow.h"
#include "platform/messageboxsink.h"
#include "platform/printer.h"
#include "programfixture.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/frmsplash.h"
#include "screens/placement.h"
#include "screens/sheetview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace nibruler;

namespace {

void click(QWidget &screen, const char *name)
{
    QTest::mouseClick(control<QAbstractButton>(screen, name), Qt::LeftButton);
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

// On the layout screen, as the user reaches it.
void toLayout(Program &program)
{
    program.start();
    click(program.splash(), "Command1");
    click(program.lineSetScreen(), "Command7");
}

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sideWindowsStayInFrontOfTheirScreen_data();
    void sideWindowsStayInFrontOfTheirScreen();
    void dialogsStayInFrontOfTheirScreen_data();
    void dialogsStayInFrontOfTheirScreen();
    void placedBeside_data();
    void placedBeside();
    void placedOver_data();
    void placedOver();
    void sheetViewInsideTheScreen();
    void printerDialogOffersAFile();
};

void WindowsTest::sideWindowsStayInFrontOfTheirScreen_data()
{
    QTest::addColumn<QString>("opener"); // a button "Screen.Control", or "F1 Screen"
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("dialog"); // of dialog type, which tiling compositors float
    QTest::newRow("printer prompt") << "Form2.Command1"
                                    << "Form6"
                                    << "Form2" << true;
    QTest::newRow("dead-space test") << "Form2.Command9"
                                     << "Form9"
                                     << "Form2" << true;
    QTest::newRow("sheet view") << "sheet view"
                                << "SheetView"
                                << "Form2" << true;
    QTest::newRow("line styles") << "Form2.Command11"
                                 << "FormLineStyles"
                                 << "Form2" << true;
    QTest::newRow("help from the layout screen") << "F1 Form2"
                                                 << "HelpWindow"
                                                 << "Form2" << true;
    QTest::newRow("help from the line-set screen") << "F1 form1"
                                                   << "HelpWindow"
                                                   << "form1" << true;
    QTest::newRow("hands screen") << "form1.Command3"
                                  << "Form3"
                                  << "form1" << false;
}

// Each side window is transient for the screen it was opened from, so that every window manager and
// compositor keeps it in front; opened again, it has the focus.
void WindowsTest::sideWindowsStayInFrontOfTheirScreen()
{
    QFETCH(QString, opener);
    QFETCH(QString, window);
    QFETCH(QString, owner);
    QFETCH(bool, dialog);
    ProgramFixture f;
    toLayout(f.program);
    if (owner == "form1")
        click(f.program.layoutScreen(), "Command10");
    QWidget *from = topLevel(owner);
    QVERIFY(from);
    const auto open = [&] {
        if (opener == "sheet view") {
            f.program.showSheetView();
        } else if (opener.startsWith("F1 ")) {
            from->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(from));
            QTest::keyClick(from, Qt::Key_F1);
        } else {
            click(*from, qPrintable(opener.section(u'.', 1)));
        }
    };
    open();
    QWidget *side = topLevel(window);
    QVERIFY2(side, "not opened");
    QVERIFY(side->windowHandle());
    QCOMPARE(side->windowHandle()->transientParent(), from->windowHandle());
    QCOMPARE(side->windowType() == Qt::Dialog, dialog);

    // The screen in front again, then the same button: the window is back in front, with the focus.
    from->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(from));
    open();
    QCOMPARE(topLevel(window), side);
    QVERIFY(QTest::qWaitForWindowActive(side));
    QCOMPARE(side->windowHandle()->transientParent(), from->windowHandle());
}

void WindowsTest::dialogsStayInFrontOfTheirScreen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("askedFromHidden"); // asked from a screen that is not shown
    for (const char *dialog : {"message", "save question", "colour", "open file", "save file", "printer"}) {
        QTest::addRow("%s", dialog) << dialog << false;
        QTest::addRow("%s from a hidden screen", dialog) << dialog << true;
    }
}

// The program's dialogs and message boxes are transient for the screen they are asked from, or for the
// window the user is in where that screen is not shown.
void WindowsTest::dialogsStayInFrontOfTheirScreen()
{
    QFETCH(QString, dialog);
    QFETCH(bool, askedFromHidden);
    ProgramFixture f;
    toLayout(f.program);
    QWidget &layout = f.program.layoutScreen();
    QWidget &lineSet = f.program.lineSetScreen();
    if (askedFromHidden)
        click(layout, "Command10");
    QWidget &front = askedFromHidden ? lineSet : layout;
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));

    QWindow *transientParent = nullptr;
    bool seen = false;
    // Looked at once it is up, then closed as a cancel.
    std::function<void()> look = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, look);
            return;
        }
        seen = true;
        transientParent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
        modal->close();
    };
    QTimer::singleShot(0, look);
    QtDialogs dialogs;
    QPrinter printer;
    if (dialog == "message") {
        MessageBoxSink().show(
            Message{0, QStringLiteral("Nibruler"), QStringLiteral("A message"), MessageIcon::Information});
    } else if (dialog == "save question") {
        dialogs.askSaveChanges(&layout);
    } else if (dialog == "colour") {
        dialogs.pickColour(&layout, Qt::red);
    } else if (dialog == "open file") {
        dialogs.openFileName(&layout, "Open", f.folder.path(), "Nibruler Files (*.nbr)");
    } else if (dialog == "save file") {
        dialogs.saveFileName(&layout, "Save", f.folder.path(), "Nibruler Files (*.nbr)");
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        dialogs.runPrinterDialog(&layout, printer);
    }
    QVERIFY(seen);
    QCOMPARE(transientParent, front.windowHandle());
}

void WindowsTest::placedBeside_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("placed");
    const QSize view(584, 490);
    QTest::newRow("room on the right")
        << QRect(100, 100, 500, 490) << view << QRect(0, 0, 1600, 900) << QRect(608, 100, 584, 490);
    QTest::newRow("room on the left only")
        << QRect(1000, 100, 500, 490) << view << QRect(0, 0, 1600, 900) << QRect(408, 100, 584, 490);
    // Neither side has room: over the owner's edge, toward the side with more, inside the screen.
    QTest::newRow("centred on 1600x900, was 113 px off the right")
        << QRect(400, 200, 700, 500) << view << QRect(0, 0, 1600, 900) << QRect(1016, 200, 584, 490);
    QTest::newRow("1366x768 with the owner to the right")
        << QRect(500, 100, 700, 560) << QSize(584, 560) << QRect(0, 0, 1366, 768) << QRect(0, 100, 584, 560);
    QTest::newRow("taller than the room") << QRect(100, 100, 500, 490) << QSize(584, 1000)
                                          << QRect(0, 30, 1600, 738) << QRect(608, 30, 584, 738);
    QTest::newRow("owner low on the screen")
        << QRect(100, 500, 500, 490) << view << QRect(0, 0, 1600, 900) << QRect(608, 410, 584, 490);
    QTest::newRow("second screen, panel on top")
        << QRect(2000, 60, 500, 490) << view << QRect(1920, 30, 1920, 1050) << QRect(2508, 60, 584, 490);
    QTest::newRow("no screen known") << QRect(100, 100, 500, 490) << view << QRect()
                                     << QRect(608, 100, 584, 490);
}

void WindowsTest::placedBeside()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, frame);
    QFETCH(QRect, room);
    QFETCH(QRect, placed);
    QCOMPARE(placeBeside(owner, frame, room), placed);
}

void WindowsTest::placedOver_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("centred") << QRect(100, 100, 600, 400) << QSize(320, 160) << QRect(0, 0, 1600, 900)
                             << QRect(240, 220, 320, 160);
    QTest::newRow("owner past the left edge")
        << QRect(-500, 100, 600, 400) << QSize(320, 160) << QRect(0, 0, 1600, 900) << QRect(0, 220, 320, 160);
    QTest::newRow("owner past the bottom right") << QRect(1400, 800, 600, 400) << QSize(320, 160)
                                                 << QRect(0, 0, 1600, 900) << QRect(1280, 740, 320, 160);
}

void WindowsTest::placedOver()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, frame);
    QFETCH(QRect, room);
    QFETCH(QRect, placed);
    QCOMPARE(placeOver(owner, frame, room), placed);
}

// The sheet view opens at the size it has, inside the screen's free area, beside the layout screen
// where there is room (the screen's size is the test's: see the test's configurations).
void WindowsTest::sheetViewInsideTheScreen()
{
    ProgramFixture f;
    toLayout(f.program);
    Form2 &layout = f.program.layoutScreen();
    f.program.showSheetView();
    SheetView *view = f.program.sheetView();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QRect room = layout.screen()->availableGeometry();
    const QRect placed = view->frameGeometry();
    QVERIFY2(room.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())
                                                   .arg(room.width())
                                                   .arg(room.height())));
    QVERIFY(view->width() >= view->minimumSizeHint().width());
    const QRect owner = layout.frameGeometry();
    const bool roomBeside = room.right() - owner.right() >= placed.width() + 8 ||
                            owner.left() - room.left() >= placed.width() + 8;
    if (roomBeside)
        QVERIFY(!placed.intersects(owner));
}

// Printing to a file, the printer dialog opens on a file to write, not on a folder, and names the job.
void WindowsTest::printerDialogOffersAFile()
{
    Printer fresh(Printer::Start::Pdf);
    QCOMPARE(fresh.qPrinter().outputFileName(), QDir::home().filePath("guidelines.pdf"));
    QCOMPARE(fresh.qPrinter().docName(), QStringLiteral("Nibruler"));

    Printer written(Printer::Start::Pdf);
    written.setPdfFile("/tmp/sheets/italic.pdf");
    QCOMPARE(written.qPrinter().outputFileName(), QStringLiteral("/tmp/sheets/italic.pdf"));

    // What the user typed in the dialog last time stays.
    written.qPrinter().setOutputFileName("/tmp/sheets/chosen.pdf");
    QCOMPARE(written.qPrinter().outputFileName(), QStringLiteral("/tmp/sheets/chosen.pdf"));
    written.takeDialogChoice();
    QCOMPARE(written.pdfFile(), QStringLiteral("/tmp/sheets/chosen.pdf"));
}

QTEST_MAIN(WindowsTest)
#include "test_windows.moc"
