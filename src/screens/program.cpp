// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/program.h"

#include "catalog/caption.h"
#include "catalog/hands.h"
#include "layout/paperselection.h"
#include "model/localenumbers.h"
#include "platform/dialogs.h"
#include "platform/helpwindow.h"
#include "platform/printer.h"
#include "platform/progressdialog.h"
#include "render/colours.h"
#include "render/printprogress.h"
#include "screens/controls.h"
#include "screens/designfile.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/form5.h"
#include "screens/form6.h"
#include "screens/form9.h"
#include "screens/formlinestyles.h"
#include "screens/frmsplash.h"
#include "screens/help.h"
#include "screens/placement.h"
#include "screens/printing.h"
#include "screens/sheetview.h"
#include "storage/preferences.h"
#include "storage/printerscale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVersionNumber>

namespace nibruler {

Program::Program(MessageSink &messageSink, PreferencesStore &preferenceStore, Dialogs *dialogSource)
    : m_ownDialogs(dialogSource ? nullptr : std::make_unique<QtDialogs>()),
      m_services(std::make_unique<Services>(messageSink, preferenceStore,
                                            dialogSource ? *dialogSource : *m_ownDialogs)),
      model(m_services->document.model()), messages(messageSink), preferences(preferenceStore),
      dialogs(m_services->dialogs), printProgress(m_services->printProgress),
      exitProgram([](int code) { QCoreApplication::exit(code); })
{
    printProgress = [this](int pages, bool takesAWhile) -> std::unique_ptr<PrintProgress> {
        return std::make_unique<ProgressDialog>(pages, takesAWhile,
                                                hasLayoutScreen() ? &layoutScreen() : nullptr);
    };
    // Whatever changes the design, the sheet view draws afresh once the event at hand is done.
    connect(&document(), &DesignDocument::changed, this, [this] {
        if (m_sheetView)
            m_sheetView->scheduleRedraw();
    });
    markKeyboardFocus();
}

namespace {

// A side screen of the layout screen opens in the middle of it, and so does the dialog it opens, inside
// the screen's free area. A window not shown yet has no frame: it will get one like the other screen's.
void centreOver(QWidget &window, const QWidget &over)
{
    const QSize framed = window.size() + over.frameGeometry().size() - over.size();
    const QScreen *screen = over.screen();
    window.move(
        placeOver(over.frameGeometry(), framed, screen ? screen->availableGeometry() : QRect()).topLeft());
}

// A side window is a dialog, so that tiling compositors float it; one that is not of fixed size keeps
// the buttons to maximise and minimise it.
void makeSideWindow(QWidget &window, bool resizable = false)
{
    Qt::WindowFlags flags = (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (resizable)
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
    window.setWindowFlags(flags);
}

// Shown in front of the screen it was opened from and given the focus, also when it is open already.
void showSideWindow(QWidget &window, QWidget &owner)
{
    keepAbove(window, owner);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void Program::keepAboveBackdrop(QWidget &screen)
{
    if (screensTransientForBackdrop())
        keepAbove(screen, backdrop());
}

void Program::forwardToLayoutScreen()
{
    Form2 &layout = layoutScreen();
    layout.show();
    SetLayoutScreenForeground(layout, screenColours().text);
    SetLayoutScreenBackground(layout, screenColours().background);
    layout.UpdateLayout();
    lineSetScreen().hide();
    layout.raise();
    layout.activateWindow();
}

void Program::continueToLineSetScreen()
{
    frmSplash &opening = splash();
    // Must be asked before lineSetScreen(), which creates the screen and would make the answer
    // false. Only a newly made screen is centred on the opening screen; later showings leave its
    // position alone.
    const bool firstShowing = !hasLineSetScreen();
    form1 &screen = lineSetScreen();
    if (firstShowing)
        screen.move(opening.frameGeometry().center() - screen.rect().center());
    screen.show();
    screen.raise();
    screen.activateWindow();
    SetLineSetScreenBackground(screen, screenColours().background);
    SetLineSetScreenForeground(screen, screenColours().text);
    DrawLineSet();
    opening.hide();
}

void Program::showOpeningScreen()
{
    frmSplash &opening = splash();
    opening.show();
    opening.raise();
    opening.activateWindow();
}

void Program::showHandsScreen()
{
    Form3 &hands = handsScreen();
    showSideWindow(hands, lineSetScreen());
}

void Program::backToLineSetScreen()
{
    form1 &lineSet = lineSetScreen();
    lineSet.show();
    layoutScreen().hide();
    // The printer prompt, the dead-space test and the line styles belong to the layout screen and go
    // with it.
    unload(m_form6);
    unload(m_form9);
    unload(m_lineStyles);
    lineSet.raise();
    lineSet.activateWindow();
}

// Gives up ownership at once but deletes later. The member is null as soon as release() returns,
// so the next accessor call builds a fresh screen even while the old one still waits for the event
// loop. An empty pointer is left alone.
template <typename Screen> void Program::unload(std::unique_ptr<Screen> &screen)
{
    if (!screen)
        return;
    screen->hide();
    QObject *gone = screen.release();
    // Entries whose screens have since been deleted are dropped here, so the list does not grow
    // with each closing. What remains is for the destructor.
    m_unloaded.removeIf([](const QPointer<QObject> &deleted) { return deleted.isNull(); });
    m_unloaded.append(gone);
    gone->deleteLater();
}

bool Program::leavesOnlyBackdrop(const QWidget *going) const
{
    if (!m_form5 || !m_form5->isVisible())
        return false;
    for (const QWidget *screen :
         std::initializer_list<const QWidget *>{m_splash.get(), m_form1.get(), m_form2.get(), m_form3.get(),
                                                m_form6.get(), m_form9.get(), m_lineStyles.get()}) {
        if (screen && screen != going && screen->isVisible())
            return false;
    }
    return true;
}

// The user is asked only when this closing would end the program. While another counted screen is
// visible, the design is not even compared.
bool Program::mayGo(QWidget *going)
{
    return !leavesOnlyBackdrop(going) || mayGiveUpDesign(going);
}

// Call this after the screen has been hidden or unloaded, since it tests what is visible now. It
// exits without a question, so the callers must have asked through mayGo or mayGiveUpDesign
// beforehand.
void Program::endIfOnlyBackdropLeft()
{
    if (leavesOnlyBackdrop(nullptr))
        exitProgram(0);
}

bool Program::designChanged()
{
    // Before the line-set screen, the design is the one the program starts with but for the colours that
    // the opening screen picks, which Save writes.
    if (!m_designKept) {
        if (!m_startColours)
            return false;
        const ScreenColours &now = screenColours();
        return now.background != m_startColours->background || now.text != m_startColours->text;
    }
    return document().changedSinceKept();
}

bool Program::mayGiveUpDesign(QWidget *parent)
{
    if (!designChanged())
        return true;
    switch (dialogs.askSaveChanges(parent)) {
    case SaveChanges::Save:
        // The result of saving is the answer: when it is false, the design has not been given up
        // and the closing or exit stops.
        return chooseAndSaveDesign(*this);
    case SaveChanges::Discard:
        return true;
    case SaveChanges::Cancel:
        break;
    }
    return false;
}

void Program::offerExitKey(QWidget &screen)
{
    // Ctrl+Q ends the program from every screen; the line-set and layout screens press their Exit button.
    actOnKey(&screen, QKeySequence(Qt::CTRL | Qt::Key_Q), [this, &screen] {
        // The box being edited is committed first, as a click elsewhere would.
        if (QWidget *focus = screen.focusWidget())
            focus->clearFocus();
        exitFromScreen(&screen);
    });
}

// The question comes before anything is torn down, so a cancel leaves the help window open as
// well.
void Program::exitFromScreen(QWidget *screen)
{
    if (!mayGiveUpDesign(screen))
        return;
    QuitHelp();
    exitProgram(0);
}

bool Program::unloadOpeningScreen()
{
    if (!mayGo(m_splash.get()))
        return false;
    QuitHelp();
    unload(m_splash);
    endIfOnlyBackdropLeft();
    return true;
}

bool Program::unloadLineSetScreen()
{
    if (!mayGiveUpDesign(m_form1.get()))
        return false;
    QuitHelp();
    unload(m_form1);
    // The line set goes with its screen: a screen made anew shows the line set's start values.
    document().startLineSet();
    endIfOnlyBackdropLeft();
    return true;
}

void Program::closeBackdrop()
{
    exitFromScreen(m_form5.get());
}

// Hides the screen instead of unloading it, so the object stays and handName() still reads from
// it.
bool Program::quitHandsScreen()
{
    if (!mayGo(m_form3.get()))
        return false;
    if (m_form3)
        m_form3->hide();
    endIfOnlyBackdropLeft();
    return true;
}

void Program::pickScreenColour(ScreenColour which)
{
    frmSplash &opening = splash();
    ScreenColours colours = screenColours();
    // A reference into the local copy: writing the picked colour through it changes one of the
    // two, and the other passes through setScreenColours untouched.
    qint32 &colour = which == ScreenColour::Background ? colours.background : colours.text;
    const std::optional<QColor> picked = dialogs.pickColour(&opening, colourFromValue(colour));
    if (!picked)
        return;
    colour = colourValue(*picked);
    setScreenColours(colours);
    if (which == ScreenColour::Background)
        SetOpeningScreenBackground(opening, backdrop(), colour);
    else
        SetOpeningScreenForeground(opening, colour);
}

void Program::saveScreenColours()
{
    storeColour(preferences, preference::BackgroundColour, screenColours().background);
    storeColour(preferences, preference::TextColour, screenColours().text);
}

// Screens refer to each other and to the program; destroy the ones that depend on others first.
Program::~Program()
{
    m_sheetView.reset();
    m_helpWindow.reset();
    disconnect(&document(), nullptr, this, nullptr);
    // Screens unloaded moments ago may still wait for the event loop.
    for (const QPointer<QObject> &gone : std::as_const(m_unloaded))
        delete gone.data();
    m_form3.reset();
    m_form6.reset();
    m_form9.reset();
    m_lineStyles.reset();
    m_form1.reset();
    m_form2.reset();
    m_splash.reset();
    m_form5.reset();
}

Form5 &Program::backdrop()
{
    if (!m_form5) {
        m_form5 = std::make_unique<Form5>();
        // The backdrop's preparation sets the unit flags.
        model.FitAllowance = 0.1f;
        model.SkipUnitConversion = 0;
        connect(m_form5.get(), &Form5::closeRequested, this, &Program::closeBackdrop);
        offerHelpKey(*this, *m_form5, HelpTopic::Contents);
        offerExitKey(*m_form5);
    }
    return *m_form5;
}

frmSplash &Program::splash()
{
    if (!m_splash)
        prepareSplash();
    return *m_splash;
}

form1 &Program::lineSetScreen()
{
    if (!m_form1) {
        // A screen is prepared once the program knows it: preparing reaches other screens, which reach back.
        // The layout is prepared before the line set is first drawn; a line-set screen made anew starts
        // from the line set's start values.
        layoutScreen();
        m_form1 = std::make_unique<form1>(*m_services);
        form1 &screen = *m_form1;
        keepAboveBackdrop(screen);
        connect(&screen, &form1::forwardRequested, this, &Program::forwardToLayoutScreen);
        connect(&screen, &form1::openingScreenRequested, this, &Program::showOpeningScreen);
        connect(&screen, &form1::openRequested, this, &Program::openDesign);
        connect(&screen, &form1::handsRequested, this, &Program::showHandsScreen);
        connect(&screen, &form1::helpRequested, this, [this] { showHelp(HelpTopic::Contents); });
        connect(&screen, &form1::exitRequested, this, [this] { exitFromScreen(m_form1.get()); });
        connect(&screen, &form1::closeRequested, this, &Program::unloadLineSetScreen);
        InitHelp();
        offerHelpKey(*this, screen, HelpTopic::LineSetScreen);
        document().startLineSet();
        screen.prepare();
        // The design the program starts with, in the colours it started with, is the unchanged one until a
        // design is opened or saved.
        if (!m_designKept) {
            DesignFileData start = designFileData(document().design());
            const ScreenColours colours = m_startColours.value_or(screenColours());
            start.backgroundColour = colours.background;
            start.textColour = colours.text;
            document().keep(encodeDesignFile(start));
            m_designKept = true;
        }
    }
    return *m_form1;
}

void Program::prepareLayout()
{
    if (m_layoutPrepared)
        return;
    m_layoutPrepared = true;
    // The label names what the printer object prints to, whichever queue it took when there is no
    // default one.
    const Printer &sheet = printer();
    const QString name = printerNameFromDevice(sheet.DeviceName(), model.PrinterName);
    document().setPrinter(sheet.isPdf() && !Printer::printersInstalled()
                              ? QStringLiteral("No printer is installed: sheets will be saved as PDF files.")
                              : name,
                          name);
    showScaleCorrection();
    document().prepareLayout();
}

void Program::showScaleCorrection()
{
    const Printer &sheet = printer();
    // A PDF is never corrected, and its label stays as it was given.
    if (sheet.isPdf())
        return;
    const QString name = printerNameFromDevice(sheet.DeviceName(), model.PrinterName);
    const PrinterScale scale = sheet.printerScale();
    document().setPrinter(scale.corrects() ? name + QStringLiteral(", ") + printerScaleCaption(scale) : name,
                          name);
}

Form2 &Program::layoutScreen()
{
    if (!m_form2) {
        prepareLayout();
        m_form2 = std::make_unique<Form2>(*m_services);
        Form2 &screen = *m_form2;
        keepAboveBackdrop(screen);
        connect(&screen, &Form2::printerRequested, this, &Program::showPrinterPrompt);
        connect(&screen, &Form2::printRequested, this, &Program::Print);
        connect(&screen, &Form2::deadSpaceTestRequested, this, &Program::showDeadSpaceDialog);
        connect(&screen, &Form2::saveRequested, this, &Program::saveDesign);
        connect(&screen, &Form2::backRequested, this, &Program::backToLineSetScreen);
        connect(&screen, &Form2::exitRequested, this, [this] { exitFromScreen(m_form2.get()); });
        connect(&screen, &Form2::helpRequested, this, [this] { showHelp(HelpTopic::Contents); });
        connect(&screen, &Form2::sheetViewRequested, this, &Program::showSheetView);
        connect(&screen, &Form2::openRequested, this, &Program::openDesign);
        connect(&screen, &Form2::lineStylesRequested, this, &Program::showLineStylesScreen);
        offerHelpKey(*this, screen, HelpTopic::LayoutScreen);
        screen.prepare();
    }
    return *m_form2;
}

Form3 &Program::handsScreen()
{
    if (!m_form3) {
        m_form3 = std::make_unique<Form3>(*m_services);
        Form3 &screen = *m_form3;
        connect(&screen, &Form3::loadRequested, this, &Program::loadHand);
        connect(&screen, &Form3::quitRequested, this, &Program::quitHandsScreen);
        offerHelpKey(*this, screen, HelpTopic::HandsScreen);
        offerExitKey(screen);
        screen.prepare();
        SetHandsScreenForeground(screen, screenColours().text);
        SetHandsScreenBackground(screen, screenColours().background);
    }
    return *m_form3;
}

void Program::setCountQuestionHeight(double twips)
{
    document().setQuestionFrameHeight(twips);
}

QString Program::handName()
{
    // The name is the hands screen's: reading it sets the screen up.
    handsScreen();
    return document().design().handName;
}

void Program::prepareSplash()
{
    m_splash = std::make_unique<frmSplash>();
    frmSplash &screen = *m_splash;
    keepAboveBackdrop(screen);
    connect(&screen, &frmSplash::continueRequested, this, &Program::continueToLineSetScreen);
    connect(&screen, &frmSplash::colourPickRequested, this, &Program::pickScreenColour);
    connect(&screen, &frmSplash::saveColoursRequested, this, &Program::saveScreenColours);
    connect(&screen, &frmSplash::closeRequested, this, &Program::unloadOpeningScreen);
    InitHelp();
    offerHelpKey(*this, screen, HelpTopic::OpeningScreen);
    offerExitKey(screen);
    centreOnScreen(&screen);

    model.DecimalSeparator = screen.detectedDecimalSeparator();
    backdrop().showBackdrop();

    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    screen.setVersion(QStringLiteral("Version %1.%2.%3")
                          .arg(version.majorVersion())
                          .arg(version.minorVersion())
                          .arg(version.microVersion()));
    screen.setProductName(QGuiApplication::applicationDisplayName());

    const ScreenColours colours = storedScreenColours(preferences);
    setScreenColours(colours);
    if (!m_startColours)
        m_startColours = colours;
    SetOpeningScreenBackground(screen, backdrop(), colours.background);
    SetOpeningScreenForeground(screen, colours.text);
    backdrop().showBackdrop();
}

const ScreenColours &Program::screenColours()
{
    splash();
    return document().design().screenColours;
}

void Program::setScreenColours(const ScreenColours &colours)
{
    // The opening screen, prepared on first use, sets the colours it starts with before these.
    frmSplash &screen = splash();
    document().setScreenColours(colours);
    screen.showScreenColours(colours);
}

void Program::start()
{
    frmSplash &screen = splash();
    screen.show();
    screen.activateWindow();
}

void Program::ReadSettings()
{
    lineSetScreen();
    layoutScreen();
    document().ReadSettings();
}

void Program::DrawLineSet()
{
    lineSetScreen().DrawLineSet();
}

void Program::UpdateLayout()
{
    lineSetScreen();
    layoutScreen().UpdateLayout();
}

Printer &Program::printer()
{
    return m_services->printer();
}

void Program::showSheetView()
{
    if (!m_sheetView) {
        m_sheetView = std::make_unique<SheetView>(*m_services);
        makeSideWindow(*m_sheetView, true);
        keepAbove(*m_sheetView, layoutScreen());
        connect(m_sheetView.get(), &SheetView::helpRequested, this,
                [this] { showHelp(HelpTopic::SheetView); });
        offerHelpKey(*this, *m_sheetView, HelpTopic::SheetView);
        offerExitKey(*m_sheetView);
    }
    m_sheetView->showBeside(layoutScreen());
}

// A closed view is only hidden: it keeps its zoom for the next opening and draws nothing meanwhile.
void Program::closeSheetView()
{
    if (m_sheetView)
        m_sheetView->hide();
}

Form6 &Program::printerPrompt()
{
    if (!m_form6) {
        m_form6 = std::make_unique<Form6>(*m_services);
        makeSideWindow(*m_form6);
        connect(m_form6.get(), &Form6::paperChosen, this, &Program::applyPaperChoice);
        connect(m_form6.get(), &Form6::closeRequested, this, &Program::closePrinterPrompt);
        offerHelpKey(*this, *m_form6, HelpTopic::PrinterPrompt);
        offerExitKey(*m_form6);
    }
    return *m_form6;
}

Form9 &Program::deadSpaceDialog()
{
    if (!m_form9) {
        m_form9 = std::make_unique<Form9>(*m_services);
        makeSideWindow(*m_form9);
        connect(m_form9.get(), &Form9::testPagesRequested, this, &Program::PrintDeadSpaceTestPages);
        connect(m_form9.get(), &Form9::scaleTestRequested, this, &Program::PrintScaleTestPage);
        connect(m_form9.get(), &Form9::scaleCorrectionChanged, this, &Program::showScaleCorrection);
        connect(m_form9.get(), &Form9::closeRequested, this, &Program::closeDeadSpaceDialog);
        offerHelpKey(*this, *m_form9, HelpTopic::DeadSpaceTest);
        offerExitKey(*m_form9);
    }
    return *m_form9;
}

FormLineStyles &Program::lineStylesScreen()
{
    if (!m_lineStyles) {
        m_lineStyles = std::make_unique<FormLineStyles>(*m_services);
        makeSideWindow(*m_lineStyles);
        connect(m_lineStyles.get(), &FormLineStyles::closeRequested, this, &Program::closeLineStylesScreen);
        offerHelpKey(*this, *m_lineStyles, HelpTopic::LineStylesScreen);
        offerExitKey(*m_lineStyles);
        m_lineStyles->prepare();
    }
    return *m_lineStyles;
}

void Program::showLineStylesScreen()
{
    FormLineStyles &screen = lineStylesScreen();
    SetLineStylesScreenForeground(screen, screenColours().text);
    SetLineStylesScreenBackground(screen, screenColours().background);
    if (!screen.isVisible())
        centreOver(screen, layoutScreen());
    showSideWindow(screen, layoutScreen());
}

bool Program::closeLineStylesScreen()
{
    if (!mayGo(m_lineStyles.get()))
        return false;
    unload(m_lineStyles);
    endIfOnlyBackdropLeft();
    return true;
}

void Program::showPrinterPrompt()
{
    Form6 &prompt = printerPrompt();
    SetPrinterDialogForeground(prompt, screenColours().text);
    SetPrinterDialogBackground(prompt, screenColours().background);
    if (!prompt.isVisible())
        centreOver(prompt, layoutScreen());
    showSideWindow(prompt, layoutScreen());
}

void Program::showDeadSpaceDialog()
{
    Form9 &dialog = deadSpaceDialog();
    SetDeadSpaceDialogForeground(dialog, screenColours().text);
    SetDeadSpaceDialogBackground(dialog, screenColours().background);
    if (!dialog.isVisible())
        centreOver(dialog, layoutScreen());
    showSideWindow(dialog, layoutScreen());
}

void Program::loadHand(const QList<Form1Write> &writes)
{
    form1 &lineSet = lineSetScreen();
    layoutScreen();
    document().loadHand(writes);
    handsScreen().hide();
    lineSet.show();
}

void Program::applyPaperChoice(const PaperChoice &choice)
{
    layoutScreen();
    document().applyPaperChoice(choice);
    showScaleCorrection();
    if (!mayGo(m_form6.get()))
        return;
    if (m_form6)
        m_form6->hide();
    endIfOnlyBackdropLeft();
}

// The screens are closed from their own buttons' handlers, so they are deleted once those return.
bool Program::closePrinterPrompt()
{
    if (!mayGo(m_form6.get()))
        return false;
    unload(m_form6);
    endIfOnlyBackdropLeft();
    return true;
}

bool Program::closeDeadSpaceDialog()
{
    if (!mayGo(m_form9.get()))
        return false;
    unload(m_form9);
    endIfOnlyBackdropLeft();
    return true;
}

std::optional<QString> Program::SaveSettingsFile(const QString &path)
{
    return saveDesignFile(*this, path);
}

bool Program::OpenSettingsFile(const QString &path)
{
    return openDesignFile(*this, path);
}

void Program::openDesign()
{
    chooseAndOpenDesign(*this);
}

void Program::saveDesign()
{
    chooseAndSaveDesign(*this);
}

bool Program::Print()
{
    const bool printed = printSheet(*this);
    // Where the sheet went, said on the screen rather than in a box to be clicked away.
    if (printed && printer().isPdf() && hasLayoutScreen())
        layoutScreen().tellSheetWritten(printer().pdfFile());
    return printed;
}

void Program::InitHelp()
{
    // For a program in "/opt/nib/bin" this gives "/opt/nib/bin/../share/nibruler/help/index.html".
    m_helpFile = helpFilePath(QCoreApplication::applicationDirPath());
}

void Program::showHelp(HelpTopic topic)
{
    // A screen shown before the opening and line-set screens have loaded still finds the help.
    if (m_helpFile.isEmpty())
        InitHelp();
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>(m_helpFile);
    // The help stays in front of the screen it was asked from.
    QWidget *from = QApplication::activeWindow();
    if (from && from != m_helpWindow.get() && !from->isModal())
        keepAbove(*m_helpWindow, *from);
    m_helpWindow->showTopic(helpTopicPage(topic));
}

void Program::QuitHelp()
{
    // Deleted at once, not through the event loop as unload() does; with no window open this does
    // nothing.
    m_helpWindow.reset();
}

bool Program::PrintDeadSpaceTestPages()
{
    return printTestPages(*this);
}

bool Program::PrintScaleTestPage()
{
    return printScaleTestPage(*this);
}

} // namespace nibruler
