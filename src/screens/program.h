#pragma once

#include "model/settingsmodel.h"

#include <QObject>
#include <functional>
#include <memory>

namespace nibruler {

class Form2;
class Form5;
class MessageSink;
class PreferencesStore;
class form1;
class frmSplash;

// The program's shared state and its screens, each created on first use and kept for the run.
class Program : public QObject
{
public:
    Program(MessageSink &messages, PreferencesStore &preferences);
    ~Program() override;

    SettingsModel model;
    MessageSink &messages;
    PreferencesStore &preferences;

    frmSplash &splash();
    Form5 &backdrop();
    form1 &lineSetScreen();
    Form2 &layoutScreen();
    bool lineSetScreenLoaded() const { return bool(m_form1); }
    bool layoutScreenLoaded() const { return bool(m_form2); }

    // Start-up: loads the opening screen and the backdrop and shows them.
    void start();

    // Converts every design box of the line-set and layout screens into the settings model.
    void ReadSettings();

    // Redraws the line set on the line-set screen from its boxes, zeroing the zones not in use.
    void DrawLineSet();

    // Recomputes how many line sets fit on the page.
    void UpdateLayout();

    // Ends the program at once, saving nothing; tests put their own in its place.
    std::function<void(int)> exitProgram;

private:
    void loadSplash();

    std::unique_ptr<Form5> m_form5;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<form1> m_form1;
};

// The decimal separator that the locale conversions use: "." when the sample "2.5" reads as 2.5, else
// "," when "2,5" does, else none.
QString detectDecimalSeparator(const QString &pointSample, const QString &commaSample);

} // namespace nibruler
