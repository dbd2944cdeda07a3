#include "screens/program.h"

#include "catalog/caption.h"
#include "catalog/hands.h"
#include "layout/paperselection.h"
#include "model/localenumbers.h"
#include "platform/dialogs.h"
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
#include "screens/printing.h"
#include "storage/preferences.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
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

void Program::backToLineSetScreen()
{
    form1 &lineSet = lineSetScreen();
    lineSet.show();
    layoutScreen().hide();
    lineSet.raise();
    lineSet.activateWindow();
}

// Screens refer to each other and to the program; destroy the ones that depend on others first.
Program::~Program()
{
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
    if (!m_form5)
        m_form5 = std::make_unique<Form5>(*this);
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
        m_form1->prepare();
    }
    return *m_form1;
}

Form2 &Program::layoutScreen()
{
    if (!m_form2) {
        m_form2 = std::make_unique<Form2>(*this);
        m_form2->prepare();
    }
    return *m_form2;
}

Form3 &Program::handsScreen()
{
    if (!m_form3) {
        m_form3 = std::make_unique<Form3>(*this);
        m_form3->prepare();
        SetHandsScreenForeground(*m_form3, screenColours().text);
        SetHandsScreenBackground(*m_form3, screenColours().background);
    }
    return *m_form3;
}

QString Program::handName()
{
    return handsScreen().Label2->text();
}

void Program::prepareSplash()
{
    m_splash = std::make_unique<frmSplash>(*this);
    frmSplash &screen = *m_splash;

    model.DecimalSeparator = detectDecimalSeparator(screen.Text1->text(), screen.Text2->text());
    backdrop().showBackdrop();

    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    screen.lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                   .arg(version.majorVersion())
                                   .arg(version.minorVersion())
                                   .arg(version.microVersion()));
    screen.lblProductName->setText(QGuiApplication::applicationDisplayName());

    ScreenColours colours;
    if (const std::optional<qint32> colour = storedColour(preferences, preference::BackgroundColour))
        colours.background = *colour;
    if (const std::optional<qint32> colour = storedColour(preferences, preference::TextColour))
        colours.text = *colour;
    setScreenColours(colours);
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
    screen.Picture1->setBackColor(colours.background);
    screen.Picture2->setBackColor(colours.text);
}

void Program::start()
{
    frmSplash &screen = splash();
    centreOnScreen(&screen);
    screen.show();
    screen.activateWindow();
}

void Program::ReadSettings()
{
    const form1 &lineSet = lineSetScreen();
    const Form2 &layout = layoutScreen();
    SettingsBoxTexts texts;
    const auto set = [&texts](SettingsBox box, const QLineEdit *edit) {
        boxText(texts, box) = edit->text();
    };
    set(SettingsBox::Form1Text1, lineSet.Text1);
    set(SettingsBox::Form1Text2, lineSet.Text2);
    set(SettingsBox::Form1Text3, lineSet.Text3);
    set(SettingsBox::Form1Text4, lineSet.Text4);
    set(SettingsBox::Form1Text5, lineSet.Text5);
    set(SettingsBox::Form1Text6, lineSet.Text6);
    set(SettingsBox::Form2Text7, layout.Text7);
    set(SettingsBox::Form2Text2, layout.Text2);
    set(SettingsBox::Form1Text9, lineSet.Text9);
    set(SettingsBox::Form2Text3, layout.Text3);
    set(SettingsBox::Form2Text4, layout.Text4);
    set(SettingsBox::Form2Text12, layout.Text12);
    set(SettingsBox::Form2Text13, layout.Text13);
    set(SettingsBox::Form2Text15, layout.Text15);
    set(SettingsBox::Form1Text16, lineSet.Text16);
    set(SettingsBox::Form1Text17, lineSet.Text17);
    set(SettingsBox::Form2Text18, layout.Text18);
    set(SettingsBox::Form2Text21, layout.Text21);
    set(SettingsBox::Form2Text22, layout.Text22);
    set(SettingsBox::Form2Text6, layout.Text6);
    set(SettingsBox::Form2Text8, layout.Text8);
    nibruler::ReadSettings(model, texts);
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

Form6 &Program::printerPrompt()
{
    if (!m_form6)
        m_form6 = std::make_unique<Form6>(*this);
    return *m_form6;
}

Form9 &Program::deadSpaceDialog()
{
    if (!m_form9)
        m_form9 = std::make_unique<Form9>(*this);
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
    layout.Text5->setText(handLoadedCaption(layout.unit(), handName(), layout.Combo1->currentText(),
                                            layout.Combo2->currentText(), layout.Text7->text()));
    handsScreen().hide();
    lineSet.show();
    DrawLineSet();
}

void Program::applyPaperChoice(const PaperChoice &choice)
{
    layoutScreen().applyPaperChoice(choice);
    // The boxes show the paper cut to a tenth or a whole millimetre; a PDF keeps the paper itself.
    usePrinterDialogPaper(choice.portraitInches);
    if (m_form6)
        m_form6->hide();
    UpdateLayout();
}

// The screens are closed from their own buttons' handlers, so they are deleted once those return.
void Program::closePrinterPrompt()
{
    if (m_form6) {
        m_form6->hide();
        m_form6.release()->deleteLater();
    }
}

void Program::closeDeadSpaceDialog()
{
    if (m_form9) {
        m_form9->hide();
        m_form9.release()->deleteLater();
    }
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

bool Program::PrintDeadSpaceTestPages()
{
    return printTestPages(*this);
}

} // namespace nibruler
