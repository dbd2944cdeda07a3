// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "programfixture.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/formlinestyles.h"
#include "screens/frmsplash.h"

#include <QCoreApplication>
#include <QTest>

// The program's screens, each as the user reaches it: the opening screen at the start, the line-set
// screen after Continue, the layout screen after Forward, the hands screen over the line-set screen,
// and the printer prompt, the dead-space screen and the line styles over the layout screen.
enum class Screen
{
    Opening,
    LineSet,
    Layout,
    Hands,
    PrinterPrompt,
    DeadSpace,
    LineStyles
};

// The screen reached as the user reaches it, shown and active, with the focus changes of its showing
// over.
inline QWidget &reachScreen(ProgramFixture &fixture, Screen screen)
{
    nibruler::Program &program = fixture.program;
    QWidget *window = nullptr;
    if (screen == Screen::Opening) {
        program.start();
        window = &program.splash();
    } else {
        program.continueToLineSetScreen();
        if (screen == Screen::LineSet)
            window = &program.lineSetScreen();
        else if (screen == Screen::Hands)
            window = &program.handsScreen();
        else {
            program.forwardToLayoutScreen();
            if (screen == Screen::PrinterPrompt) {
                program.showPrinterPrompt();
                window = &program.printerPrompt();
            } else if (screen == Screen::DeadSpace) {
                program.showDeadSpaceDialog();
                window = &program.deadSpaceDialog();
            } else if (screen == Screen::LineStyles) {
                program.showLineStylesScreen();
                window = &program.lineStylesScreen();
            } else {
                window = &program.layoutScreen();
            }
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
    QCoreApplication::processEvents();
    return *window;
}

// One row per screen, in a column "screen".
inline void screenRows()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("opening screen") << Screen::Opening;
    QTest::newRow("line-set screen") << Screen::LineSet;
    QTest::newRow("layout screen") << Screen::Layout;
    QTest::newRow("hands screen") << Screen::Hands;
    QTest::newRow("printer prompt") << Screen::PrinterPrompt;
    QTest::newRow("dead-space screen") << Screen::DeadSpace;
    QTest::newRow("line-styles screen") << Screen::LineStyles;
}
