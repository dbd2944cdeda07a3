// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/screencolours.h"
#include "model/settingsmodel.h"
#include "screens/services.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

namespace nibruler {

class Dialogs;
class Form2;
class Form3;
class Form5;
class Form6;
class Form9;
class FormLineStyles;
class HelpWindow;
class Printer;
class MessageSink;
class PreferencesStore;
class SheetView;
struct Form1Write;
struct PaperChoice;
class form1;
class frmSplash;
enum class HelpTopic;

// The screens of one run and the way from each to the next: each screen is created on first use and kept
// for the run. The design lives in the services' document, which every screen shows.
class Program : public QObject
{
    // First, so that it exists before dialogs refers to it.
    std::unique_ptr<Dialogs> m_ownDialogs;
    std::unique_ptr<Services> m_services;

public:
    // Without dialogs of its own the program asks the user through Qt's dialogs.
    Program(MessageSink &messages, PreferencesStore &preferences, Dialogs *dialogs = nullptr);
    ~Program() override;

    Services &services() { return *m_services; }
    DesignDocument &document() { return m_services->document; }
    // The document's record, its messages and the program's services, for short.
    SettingsModel &model;
    MessageSink &messages;
    PreferencesStore &preferences;
    Dialogs &dialogs;
    PrintProgressFactory &printProgress;

    frmSplash &splash();
    Form5 &backdrop();
    form1 &lineSetScreen();
    Form2 &layoutScreen();
    Form3 &handsScreen();
    bool hasHandsScreen() const { return bool(m_form3); }

    // The height of the layout screen's question frame until the next "Yes" or "No".
    void setCountQuestionHeight(double twips);

    // The hands screen's Load: its writes into the line set in their order, the caption, then back to
    // the line-set screen, drawn afresh.
    void loadHand(const QList<Form1Write> &writes);

    // The name of the hand last picked on the hands screen, 17 blanks before the first.
    QString handName();
    bool hasLineSetScreen() const { return bool(m_form1); }
    bool hasLayoutScreen() const { return bool(m_form2); }

    // Start-up: prepares the opening screen and the backdrop and shows them.
    void start();

    // The two screen colours, which the opening screen's swatches show. Setting them paints nothing:
    // each screen takes them in its colour procedures when it is shown. The opening screen is prepared
    // first, so that they are the stored colours from the start.
    const ScreenColours &screenColours();
    void setScreenColours(const ScreenColours &colours);

    // A swatch of the opening screen clicked: the colour dialog, and a colour picked there paints the
    // opening screen and the backdrop at once; the other screens take it when they are next shown. A
    // cancel changes nothing.
    void pickScreenColour(ScreenColour which);
    // "Save colours as default": the two colours become the stored ones for the next run.
    void saveScreenColours();

    // The opening screen's Continue: the line-set screen in the screen colours, drawn afresh.
    void continueToLineSetScreen();

    // From the line-set screen forward to the layout screen, in the screen colours, laid out afresh.
    void forwardToLayoutScreen();

    // From the layout screen back to the line-set screen, which keeps its drawing as it was.
    void backToLineSetScreen();

    // The opening screen and the line-set screen closed through their window frames: the screen goes,
    // and is made anew, in its design state, when it is next shown or touched. The line-set screen takes
    // its part of the design with it, so a changed design is saved or given up first; false when the user
    // keeps the screen. So with every screen that goes last but the backdrop, which ends the program.
    bool unloadOpeningScreen();
    bool unloadLineSetScreen();
    // The hands screen's Quit: the hands screen is hidden.
    bool quitHandsScreen();
    // The backdrop closed by its frame (Alt+F4 on it): the program ends as Exit ends it.
    void closeBackdrop();
    // The opening screen shown again, as it was (from the line-set screen), and the hands screen shown
    // over the line-set screen.
    void showOpeningScreen();
    void showHandsScreen();

    // Saving and opening a design, with and without the file dialogs (screens/designfile.h).
    std::optional<QString> SaveSettingsFile(const QString &path);
    bool OpenSettingsFile(const QString &path);
    void openDesign();
    void saveDesign();

    // Every design box read into the document's model.
    void ReadSettings();

    // The line set read afresh and drawn, and the layout counted and its preview drawn.
    void DrawLineSet();
    void UpdateLayout();

    // The sheet view beside the layout screen, opened by its preview picture; it follows the design
    // until it is closed, the layout screen is hidden or the program ends.
    void showSheetView();
    void closeSheetView();
    SheetView *sheetView() const { return m_sheetView.get(); }

    // The printer object, acquired on first use and kept for the run.
    Printer &printer();

    // The printer prompt and the dead-space test, created when first shown; closing destroys them.
    Form6 &printerPrompt();
    Form9 &deadSpaceDialog();
    bool hasPrinterPrompt() const { return bool(m_form6); }
    // The line-styles screen over the layout screen, created when first shown; closing destroys it, and
    // it goes with the layout screen.
    FormLineStyles &lineStylesScreen();
    bool hasLineStylesScreen() const { return bool(m_lineStyles); }
    void showLineStylesScreen();
    bool closeLineStylesScreen();
    bool hasDeadSpaceDialog() const { return bool(m_form9); }
    void showPrinterPrompt();
    void showDeadSpaceDialog();
    bool closePrinterPrompt();
    bool closeDeadSpaceDialog();
    // The printer dialog's choice into the design: the copies, the orientation, the paper boxes and their
    // accepted values, the printer's name; the prompt goes and the layout is redone. A PDF is then made
    // on that paper exactly, until a paper box is typed into or a design is opened.
    void applyPaperChoice(const PaperChoice &choice);

    // The layout screen's print button and the dead-space test's: `printSheet` and `printTestPages`
    // (screens/printing.h).
    bool Print();
    bool PrintDeadSpaceTestPages();
    // The dead-space test's scale test: `printScaleTestPage`.
    bool PrintScaleTestPage();
    // The layout screen's printer label names the scale correction in force for the printer, if any.
    void showScaleCorrection();

    // The help: InitHelp takes its contents page from the program's folder (when the opening and the
    // line-set screens load); showHelp opens the help window at a topic, QuitHelp closes it.
    void InitHelp();
    void QuitHelp();
    void showHelp(HelpTopic topic);
    const QString &helpFile() const { return m_helpFile; }
    // The help window while it is open, else nothing.
    HelpWindow *helpWindow() const { return m_helpWindow.get(); }

    // Ends the program at once, saving nothing; tests put their own in its place.
    std::function<void(int)> exitProgram;

    // An exit button, or Ctrl+Q: the program ends, once a changed design has been saved or given up.
    void exitFromScreen(QWidget *screen);

    // Whether the design differs from the one last opened or saved, or before either from the one the
    // program started with, as the bytes Save would write. Before the line-set screen first exists, only
    // the screen colours can have changed.
    bool designChanged();
    // Before a changed design is given up, the user is asked whether to save it first; true when it may
    // go: unchanged, saved, or discarded.
    bool mayGiveUpDesign(QWidget *parent);

private:
    void prepareSplash();
    // The layout as its screen's preparation sets it, once: the stored dead spaces, the printer's name.
    void prepareLayout();
    // Ctrl+Q on a screen without an Exit button of its own.
    void offerExitKey(QWidget &screen);
    // A screen closed from its own handlers goes once they have returned.
    template <typename Screen> void unload(std::unique_ptr<Screen> &screen);
    // A program of which only the backdrop is left could not be left: it ends as the exit buttons end it.
    void endIfOnlyBackdropLeft();
    // Whether nothing but the backdrop would be left on the screen without the screen going; the design
    // may then have to be saved or given up first (false: the user keeps the screen).
    bool leavesOnlyBackdrop(const QWidget *going) const;
    bool mayGo(QWidget *going);
    // A screen is kept in front of the backdrop, where the backdrop cannot keep itself behind.
    void keepAboveBackdrop(QWidget &screen);

    bool m_layoutPrepared = false;
    bool m_designKept = false; // the unchanged design has been set: the line-set screen has existed
    std::optional<ScreenColours> m_startColours; // the stored ones, as the program started
    std::unique_ptr<Form5> m_form5;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<form1> m_form1;
    std::unique_ptr<Form3> m_form3;
    std::unique_ptr<Form6> m_form6;
    std::unique_ptr<Form9> m_form9;
    std::unique_ptr<FormLineStyles> m_lineStyles;
    QString m_helpFile;
    std::unique_ptr<HelpWindow> m_helpWindow;
    QList<QPointer<QObject>> m_unloaded;
    std::unique_ptr<SheetView> m_sheetView;
};

} // namespace nibruler
