#pragma once

#include "model/settingsmodel.h"

#include <QObject>
#include <functional>
#include <memory>

namespace nibruler {

class Dialogs;
class Form2;
class Form5;
class Form6;
class Form9;
class Printer;
class MessageSink;
class PreferencesStore;
class form1;
class frmSplash;

// The program's shared state and its screens, each created on first use and kept for the run.
class Program : public QObject
{
    // First, so that it exists before dialogs refers to it.
    std::unique_ptr<Dialogs> m_ownDialogs;

public:
    // Without dialogs of its own the program asks the user through Qt's dialogs.
    Program(MessageSink &messages, PreferencesStore &preferences, Dialogs *dialogs = nullptr);
    ~Program() override;

    SettingsModel model;
    MessageSink &messages;
    PreferencesStore &preferences;
    Dialogs &dialogs;

    frmSplash &splash();
    Form5 &backdrop();
    form1 &lineSetScreen();
    Form2 &layoutScreen();
    bool lineSetScreenLoaded() const { return bool(m_form1); }
    bool layoutScreenLoaded() const { return bool(m_form2); }

    // Start-up: loads the opening screen and the backdrop and shows them.
    void start();

    // From the line-set screen forward to the layout screen, in the screen colours, laid out afresh.
    void forwardToLayoutScreen();

    // From the layout screen back to the line-set screen, which keeps its drawing as it was.
    void backToLineSetScreen();

    // Converts every design box of the line-set and layout screens into the settings model.
    void ReadSettings();

    // Redraws the line set on the line-set screen from its boxes, zeroing the zones not in use.
    void DrawLineSet();

    // Recomputes how many line sets fit on the page and redraws the preview.
    void UpdateLayout();

    // The printer object, acquired on first use and kept for the run.
    Printer &printer();

    // The printer prompt and the dead-space test, created when first shown; unloading destroys them.
    Form6 &printerPrompt();
    Form9 &deadSpaceDialog();
    bool printerPromptLoaded() const { return bool(m_form6); }
    bool deadSpaceDialogLoaded() const { return bool(m_form9); }
    void showPrinterPrompt();
    void showDeadSpaceDialog();
    void unloadPrinterPrompt();
    void unloadDeadSpaceDialog();

    // The layout screen's print button: the guideline sheet on the printer, or into a PDF file the
    // user names where no printer is installed. False when nothing was printed or printing failed; a
    // failure has been told to the user.
    bool Print();

    // The two dead-space test pages, each a print job of its own.
    bool PrintDeadSpaceTestPages();

    // Ends the program at once, saving nothing; tests put their own in its place.
    std::function<void(int)> exitProgram;

private:
    void loadSplash();
    bool choosePdfFile(const QString &title);
    bool reportPrintFailure();

    std::unique_ptr<Form5> m_form5;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<form1> m_form1;
    std::unique_ptr<Form6> m_form6;
    std::unique_ptr<Form9> m_form9;
    std::unique_ptr<Printer> m_printer;
};

} // namespace nibruler
