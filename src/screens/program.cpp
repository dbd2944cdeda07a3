#include "screens/program.h"

#include "model/localenumbers.h"
#include "platform/dialogs.h"
#include "screens/colourscheme.h"
#include "screens/controls.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form5.h"
#include "screens/frmsplash.h"
#include "storage/preferences.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVersionNumber>

namespace nibruler {

Program::Program(MessageSink &messageSink, PreferencesStore &preferenceStore, Dialogs *dialogSource)
    : m_ownDialogs(dialogSource ? nullptr : std::make_unique<QtDialogs>()), messages(messageSink),
      preferences(preferenceStore), dialogs(dialogSource ? *dialogSource : *m_ownDialogs),
      exitHook([] { QCoreApplication::exit(0); })
{}

void Program::endProgram()
{
    exitHook();
}

void Program::backToLineSetScreen()
{
    lineSetScreen().show();
    layoutScreen().hide();
}

// Screens refer to each other and to the program; destroy the ones that depend on others first.
Program::~Program()
{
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
        loadSplash();
    return *m_splash;
}

form1 &Program::lineSetScreen()
{
    if (!m_form1)
        m_form1 = std::make_unique<form1>(*this);
    return *m_form1;
}

Form2 &Program::layoutScreen()
{
    if (!m_form2)
        m_form2 = std::make_unique<Form2>(*this);
    return *m_form2;
}

void Program::loadSplash()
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

    screen.Picture1->setBackColor(kDesignBackgroundColour);
    screen.Picture2->setBackColor(kDesignTextColour);
    if (const std::optional<qint32> colour = storedColour(preferences, preference::BackgroundColour))
        screen.Picture1->setBackColor(*colour);
    if (const std::optional<qint32> colour = storedColour(preferences, preference::TextColour))
        screen.Picture2->setBackColor(*colour);
    SetOpeningScreenBackground(*this, screen.Picture1->backColor());
    SetOpeningScreenForeground(*this, screen.Picture2->backColor());
    backdrop().showBackdrop();
}

void Program::start()
{
    frmSplash &screen = splash();
    if (const QScreen *display = QGuiApplication::primaryScreen()) {
        QRect frame = screen.frameGeometry();
        frame.moveCenter(display->availableGeometry().center());
        screen.move(frame.topLeft());
    }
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

} // namespace nibruler
