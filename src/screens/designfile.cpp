// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/designfile.h"

#include "design/designfiles.h"
#include "design/screencolours.h"
#include "model/messages.h"
#include "platform/dialogs.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form5.h"
#include "screens/frmsplash.h"
#include "screens/program.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace nibruler {

namespace {

const QString kDialogTitle = QStringLiteral("Nibruler");

// Where the file dialogs start, with no file name: the documents folder, or the home folder where there
// is none. A folder that does not exist would be taken as the file's name.
QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

std::optional<QString> saveDesignFile(Program &program, const QString &path)
{
    program.lineSetScreen();
    program.layoutScreen();
    return nibruler::saveDesignFile(program.document(), path);
}

bool openDesignFile(Program &program, const QString &path)
{
    // The line-set and layout screens first: a line-set screen made afterwards would start anew.
    form1 &lineSet = program.lineSetScreen();
    program.layoutScreen();
    if (!nibruler::openDesignFile(program.document(), path))
        return false;
    const ScreenColours colours = program.document().design().screenColours;
    program.setScreenColours(colours);
    SetLineSetScreenBackground(lineSet, colours.background);
    SetLineSetScreenForeground(lineSet, colours.text);
    SetOpeningScreenBackground(program.splash(), program.backdrop(), colours.background);
    SetOpeningScreenForeground(program.splash(), colours.text);
    return true;
}

void chooseAndOpenDesign(Program &program)
{
    // Asked from the layout screen (Ctrl+O), the line-set screen is hidden: the dialogs then stand over
    // the active window. A sheet's PDF carries its design, so the PDFs are offered beside the designs.
    const std::optional<QString> name = program.dialogs.openFileName(
        &program.lineSetScreen(), kDialogTitle, documentsFolder(),
        QStringLiteral(" All Files(*.*);;Nibruler Files (*.nbr);;Nibruler Files and Sheets (*.nbr *.pdf)"));
    if (!name || name->isEmpty()) {
        ShowMessage(program.messages, 12);
        return;
    }
    openDesignFile(program, *name);
}

bool chooseAndSaveDesign(Program &program)
{
    const std::optional<QString> name = program.dialogs.saveFileName(
        &program.layoutScreen(), kDialogTitle, documentsFolder(), QStringLiteral("Nibruler Files (*.nbr)"));
    if (!name || name->isEmpty())
        return false;
    const QString path = withDesignSuffix(*name);
    if (const std::optional<QString> failure = saveDesignFile(program, path)) {
        program.messages.show(Message{0, QStringLiteral("Warning"),
                                      QStringLiteral("The settings could not be saved to ") + path +
                                          kMessageLineBreak + *failure,
                                      MessageIcon::Error});
        return false;
    }
    return true;
}

} // namespace nibruler
