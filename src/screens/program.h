// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/screencolours.h"
#include "model/settingsmodel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>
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
class HelpWindow;
class Printer;
class MessageSink;
class PreferencesStore;
class PrintProgress;
class SheetView;
struct Form1Write;
struct PaperChoice;
class form1;
class frmSplash;
enum class HelpTopic;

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
    Form3 &handsScreen();
    bool hasHandsScreen() const { return bool(m_form3); }

    // The height of the layout screen's question frame, the screen made first if it is not yet.
    void setCountQuestionHeight(double twips);

    // The hands screen's Load: its writes into the line-set screen in their order, the caption, then
    // back to the line-set screen, drawn afresh.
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
    // The backdrop closed by its frame: with no other screen left, the program ends as Exit ends it.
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
    // While a design is being put into the screens, the drawings wait for its end: until the returned
    // guard goes.
    [[nodiscard]] QScopedValueRollback<bool> deferRedraws()
    {
        return QScopedValueRollback<bool>(m_redrawsDeferred, true);
    }
    bool redrawsDeferred() const { return m_redrawsDeferred; }

    // Converts every design box of the line-set and layout screens into the settings model, or into a
    // copy of it.
    void ReadSettings();
    void ReadSettings(SettingsModel &into);

    // The line-set screen's drawing and the layout screen's count and preview, for those who do not
    // hold the screen.
    void DrawLineSet();
    void UpdateLayout();

    // The sheet view beside the layout screen, opened by its preview picture; it follows the screens
    // until it is closed, the layout screen is hidden or the program ends.
    void showSheetView();
    void closeSheetView();
    SheetView *sheetView() const { return m_sheetView.get(); }
    // Something printing reads may have changed: the sheet view draws it afresh once the event at hand
    // is done. Every layout and line-set drawing passes here, as do the boxes and options that have none.
    void sheetChanged();

    // The printer object, acquired on first use and kept for the run.
    Printer &printer();

    // The printer prompt and the dead-space test, created when first shown; closing destroys them.
    Form6 &printerPrompt();
    Form9 &deadSpaceDialog();
    bool hasPrinterPrompt() const { return bool(m_form6); }
    bool hasDeadSpaceDialog() const { return bool(m_form9); }
    void showPrinterPrompt();
    void showDeadSpaceDialog();
    bool closePrinterPrompt();
    bool closeDeadSpaceDialog();
    // The printer dialog's choice into the layout screen: the copies, the orientation, the paper boxes
    // and their accepted values, the printer's name; the prompt goes and the layout is redone.
    void applyPaperChoice(const PaperChoice &choice);

    // A PDF is made on the paper last chosen in the printer dialog, exactly, until a paper box is typed
    // into or a design is opened; from then on on the paper the boxes hold.
    void usePrinterDialogPaper(const QSizeF &portraitInches) { m_printerDialogPaper = portraitInches; }
    void usePaperBoxes() { m_printerDialogPaper.reset(); }
    const std::optional<QSizeF> &printerDialogPaper() const { return m_printerDialogPaper; }

    // The layout screen's print button and the dead-space test's: `printSheet` and `printTestPages`
    // (screens/printing.h).
    bool Print();
    bool PrintDeadSpaceTestPages();

    // What hears of each page a sheet's print job has drawn, and may cancel it: made for each job with
    // its pages and whether it takes a while. The window's shows a progress dialog; the command line and
    // tests put their own in its place; empty, nobody hears.
    std::function<std::unique_ptr<PrintProgress>(int pages, bool takesAWhile)> printProgress;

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
    // The design as it has just been opened or saved: from now on the unchanged one.
    void designKept(const QByteArray &bytes) { m_keptDesign = bytes; }
    // Before a changed design is given up, the user is asked whether to save it first; true when it may
    // go: unchanged, saved, or discarded.
    bool mayGiveUpDesign(QWidget *parent);

private:
    void prepareSplash();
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

    bool m_redrawsDeferred = false;
    ScreenColours m_screenColours;
    std::optional<ScreenColours> m_startColours; // the stored ones, as the program started
    std::optional<QByteArray> m_keptDesign;      // as Save would write it
    std::optional<QSizeF> m_printerDialogPaper;  // in inches, the sheet held in portrait
    std::unique_ptr<Form5> m_form5;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<form1> m_form1;
    std::unique_ptr<Form3> m_form3;
    std::unique_ptr<Form6> m_form6;
    std::unique_ptr<Form9> m_form9;
    std::unique_ptr<Printer> m_printer;
    QString m_helpFile;
    std::unique_ptr<HelpWindow> m_helpWindow;
    QList<QPointer<QObject>> m_unloaded;
    std::unique_ptr<SheetView> m_sheetView;
};

} // namespace nibruler
