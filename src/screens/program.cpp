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
#include "screens/frmsplash.h"
#include "screens/help.h"
#include "screens/printing.h"
#include "screens/sheetview.h"
#include "storage/preferences.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QVersionNumber>

namespace nibruler {

Program::Program(MessageSink &messageSink, PreferencesStore &preferenceStore, Dialogs *dialogSource)
    : m_ownDialogs(dialogSource ? nullptr : std::make_unique<QtDialogs>()), messages(messageSink),
      preferences(preferenceStore), dialogs(dialogSource ? *dialogSource : *m_ownDialogs),
      exitProgram([](int code) { QCoreApplication::exit(code); })
{
    printProgress = [this](int pages, bool takesAWhile) -> std::unique_ptr<PrintProgress> {
        return std::make_unique<ProgressDialog>(pages, takesAWhile,
                                                hasLayoutScreen() ? &layoutScreen() : nullptr);
    };
    markKeyboardFocus();
}

namespace {

// A side screen of the layout screen opens in the middle of it, and so does the dialog it opens. A window
// not shown yet has no frame: it will get one like the other screen's.
void centreOver(QWidget &window, const QWidget &over)
{
    const QPoint frame = over.geometry().topLeft() - over.frameGeometry().topLeft();
    window.move(over.geometry().center() - window.rect().center() - frame);
}

} // namespace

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
    hands.show();
    hands.raise();
    hands.activateWindow();
}

void Program::backToLineSetScreen()
{
    form1 &lineSet = lineSetScreen();
    lineSet.show();
    layoutScreen().hide();
    lineSet.raise();
    lineSet.activateWindow();
}

template <typename Screen> void Program::unload(std::unique_ptr<Screen> &screen)
{
    if (!screen)
        return;
    screen->hide();
    QObject *gone = screen.release();
    m_unloaded.removeIf([](const QPointer<QObject> &deleted) { return deleted.isNull(); });
    m_unloaded.append(gone);
    gone->deleteLater();
}

bool Program::leavesOnlyBackdrop(const QWidget *going) const
{
    if (!m_form5 || !m_form5->isVisible())
        return false;
    for (const QWidget *screen : std::initializer_list<const QWidget *>{
             m_splash.get(), m_form1.get(), m_form2.get(), m_form3.get(), m_form6.get(), m_form9.get()}) {
        if (screen && screen != going && screen->isVisible())
            return false;
    }
    return true;
}

bool Program::mayGo(QWidget *going)
{
    return !leavesOnlyBackdrop(going) || mayGiveUpDesign(going);
}

void Program::endIfOnlyBackdropLeft()
{
    if (leavesOnlyBackdrop(nullptr))
        exitProgram(0);
}

bool Program::designChanged()
{
    // Before the line-set screen, the design is the one the program starts with but for the colours that
    // the opening screen picks, which Save writes.
    if (!m_keptDesign) {
        if (!m_startColours)
            return false;
        const ScreenColours &now = screenColours();
        return now.background != m_startColours->background || now.text != m_startColours->text;
    }
    return encodeSettingsFile(designFromScreens(*this)) != *m_keptDesign;
}

bool Program::mayGiveUpDesign(QWidget *parent)
{
    if (!designChanged())
        return true;
    switch (dialogs.askSaveChanges(parent)) {
    case SaveChanges::Save:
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
    endIfOnlyBackdropLeft();
    return true;
}

void Program::closeBackdrop()
{
    if (leavesOnlyBackdrop(nullptr))
        exitFromScreen(m_form5.get());
}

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
    // Screens unloaded moments ago may still wait for the event loop.
    for (const QPointer<QObject> &gone : std::as_const(m_unloaded))
        delete gone.data();
    m_form3.reset();
    m_form6.reset();
    m_form9.reset();
    m_form1.reset();
    m_form2.reset();
    m_splash.reset();
    m_form5.reset();
}

Form5 &Program::backdrop()
{
    if (!m_form5) {
        m_form5 = std::make_unique<Form5>(*this);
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
        m_form1 = std::make_unique<form1>(*this);
        InitHelp();
        offerHelpKey(*this, *m_form1, HelpTopic::LineSetScreen);
        m_form1->prepare();
        // The design the program starts with, in the colours it started with, is the unchanged one until a
        // design is opened or saved.
        if (!m_keptDesign) {
            SettingsFileData start = designFromScreens(*this);
            const ScreenColours colours = m_startColours.value_or(screenColours());
            start.backgroundColour = colours.background;
            start.textColour = colours.text;
            m_keptDesign = encodeSettingsFile(start);
        }
    }
    return *m_form1;
}

Form2 &Program::layoutScreen()
{
    if (!m_form2) {
        m_form2 = std::make_unique<Form2>(*this);
        offerHelpKey(*this, *m_form2, HelpTopic::LayoutScreen);
        m_form2->prepare();
    }
    return *m_form2;
}

Form3 &Program::handsScreen()
{
    if (!m_form3) {
        m_form3 = std::make_unique<Form3>(*this);
        offerHelpKey(*this, *m_form3, HelpTopic::HandsScreen);
        offerExitKey(*m_form3);
        m_form3->prepare();
        SetHandsScreenForeground(*m_form3, screenColours().text);
        SetHandsScreenBackground(*m_form3, screenColours().background);
    }
    return *m_form3;
}

void Program::setCountQuestionHeight(double twips)
{
    layoutScreen().setQuestionFrameHeight(twips);
}

QString Program::handName()
{
    return handsScreen().handName();
}

void Program::prepareSplash()
{
    m_splash = std::make_unique<frmSplash>(*this);
    frmSplash &screen = *m_splash;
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

    ScreenColours colours;
    if (const std::optional<qint32> colour = storedColour(preferences, preference::BackgroundColour))
        colours.background = *colour;
    if (const std::optional<qint32> colour = storedColour(preferences, preference::TextColour))
        colours.text = *colour;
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
    return m_screenColours;
}

void Program::setScreenColours(const ScreenColours &colours)
{
    // The opening screen, prepared on first use, sets the colours it starts with before these.
    frmSplash &screen = splash();
    m_screenColours = colours;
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
    ReadSettings(model);
    sheetChanged();
}

void Program::ReadSettings(SettingsModel &into)
{
    Form2 &layout = layoutScreen();
    nibruler::ReadSettings(into, lineSetScreen().lineSetTexts(), layout.layoutTexts(), layout.writtenBoxes());
}

void Program::DrawLineSet()
{
    lineSetScreen().DrawLineSet();
}

void Program::UpdateLayout()
{
    layoutScreen().UpdateLayout();
}

Printer &Program::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<Printer>();
    return *m_printer;
}

void Program::showSheetView()
{
    if (!m_sheetView) {
        m_sheetView = std::make_unique<SheetView>(*this);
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

void Program::sheetChanged()
{
    if (m_sheetView)
        m_sheetView->scheduleRedraw();
}

Form6 &Program::printerPrompt()
{
    if (!m_form6) {
        m_form6 = std::make_unique<Form6>(*this);
        offerHelpKey(*this, *m_form6, HelpTopic::PrinterPrompt);
        offerExitKey(*m_form6);
    }
    return *m_form6;
}

Form9 &Program::deadSpaceDialog()
{
    if (!m_form9) {
        m_form9 = std::make_unique<Form9>(*this);
        offerHelpKey(*this, *m_form9, HelpTopic::DeadSpaceTest);
        offerExitKey(*m_form9);
    }
    return *m_form9;
}

void Program::showPrinterPrompt()
{
    Form6 &prompt = printerPrompt();
    SetPrinterDialogForeground(prompt, screenColours().text);
    SetPrinterDialogBackground(prompt, screenColours().background);
    centreOver(prompt, layoutScreen());
    prompt.show();
    prompt.raise();
    prompt.activateWindow();
}

void Program::showDeadSpaceDialog()
{
    Form9 &dialog = deadSpaceDialog();
    SetDeadSpaceDialogForeground(dialog, screenColours().text);
    SetDeadSpaceDialogBackground(dialog, screenColours().background);
    centreOver(dialog, layoutScreen());
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void Program::loadHand(const QList<Form1Write> &writes)
{
    form1 &lineSet = lineSetScreen();
    for (const Form1Write &write : writes)
        lineSet.applyHandWrite(write);

    Form2 &layout = layoutScreen();
    layout.setText(LayoutField::Caption,
                   handLoadedCaption(layout.unit(), handName(), layout.nibBrand(), layout.nibSize(),
                                     layout.text(LayoutField::NibWidth)));
    handsScreen().hide();
    lineSet.show();
    DrawLineSet();
}

void Program::applyPaperChoice(const PaperChoice &choice)
{
    layoutScreen().applyPaperChoice(choice);
    // The boxes show the paper cut to a tenth or a whole millimetre; a PDF keeps the paper itself.
    usePrinterDialogPaper(choice.portraitInches);
    UpdateLayout();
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
    return printSheet(*this);
}

void Program::InitHelp()
{
    m_helpFile = helpFilePath(QCoreApplication::applicationDirPath());
}

void Program::showHelp(HelpTopic topic)
{
    // A screen shown before the opening and line-set screens have loaded still finds the help.
    if (m_helpFile.isEmpty())
        InitHelp();
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>(m_helpFile);
    m_helpWindow->showTopic(helpTopicPage(topic));
}

void Program::QuitHelp()
{
    m_helpWindow.reset();
}

bool Program::PrintDeadSpaceTestPages()
{
    return printTestPages(*this);
}

} // namespace nibruler
