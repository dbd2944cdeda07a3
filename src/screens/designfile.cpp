// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/designfile.h"

#include "catalog/nibcatalogue.h"
#include "design/screencolours.h"
#include "layout/layoutrules.h"
#include "model/localenumbers.h"
#include "model/messages.h"
#include "platform/dialogs.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form5.h"
#include "screens/frmsplash.h"
#include "screens/program.h"
#include "storage/settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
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

Qt::CheckState checkState(int value)
{
    return value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

int checkValue(Qt::CheckState state)
{
    return state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2;
}

} // namespace

QString withSettingsSuffix(const QString &fileName)
{
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".nbr") : fileName;
}

SettingsFileData designFromScreens(Program &program)
{
    form1 &lineSet = program.lineSetScreen();
    Form2 &layout = program.layoutScreen();
    const SettingsModel &model = program.model;

    SettingsFileData data;
    data.lineSetTexts = lineSet.lineSetTexts();
    for (LineSetOption option : allFields<LineSetOption>())
        data.lineSetOptions[option] = lineSet.isChosen(option);
    data.backgroundColour = program.screenColours().background;
    data.textColour = program.screenColours().text;
    data.copies = layout.text(LayoutField::Copies);
    data.slopeLineSpacing = model.PrevSlopeLineSpacing;
    data.pageHeight = model.PrevPageHeight;
    data.pageWidth = model.PrevPageWidth;
    data.nibWidth = model.PrevNibWidth;
    data.topMargin = model.PrevTopMargin;
    data.leftMargin = model.PrevLeftMargin;
    data.lineSetsWanted = layout.text(LayoutField::LineSetsWanted);
    data.lineLength = model.PrevLineLength;
    data.topDeadSpacePortrait = model.PrevTopDeadSpacePortrait;
    data.leftDeadSpacePortrait = model.PrevLeftDeadSpacePortrait;
    for (LayoutOption option : allFields<LayoutOption>())
        data.layoutOptions[option] = layout.isChosen(option);
    for (PrintCheck check : allFields<PrintCheck>())
        data.checks[check] = checkValue(layout.checkState(check));
    data.lineColour = layout.lineColour();
    data.caption = layout.text(LayoutField::Caption);
    data.brand = layout.nibBrand();
    data.size = layout.nibSize();
    // The file holds the landscape dead spaces as text: a box that shows its value rounded gives the value.
    const LayoutFlags written = layout.writtenBoxes();
    for (auto [field, text] : {std::pair{LayoutField::LeftDeadSpaceLandscape, &data.leftDeadSpaceLandscape},
                               std::pair{LayoutField::TopDeadSpaceLandscape, &data.topDeadSpaceLandscape}}) {
        const bool number = toSingle(layout.text(field)).has_value();
        *text = written[field] && number ? shortestText(lastAccepted(model, field)) : layout.text(field);
    }

    // Opening compares the margins with the dead spaces of the design's orientation, as their boxes will
    // show them: the portrait ones at full precision, the landscape ones as their texts.
    const bool portrait = layout.orientation() == Orientation::Portrait;
    data.topMargin =
        marginClearOfDeadSpace(data.topMargin, portrait ? shortestText(data.topDeadSpacePortrait)
                                                        : withUserSeparator(data.topDeadSpaceLandscape));
    data.leftMargin =
        marginClearOfDeadSpace(data.leftMargin, portrait ? shortestText(data.leftDeadSpacePortrait)
                                                         : withUserSeparator(data.leftDeadSpaceLandscape));
    return data;
}

void designToScreens(Program &program, const SettingsFileData &data)
{
    // The design's own paper, from now on.
    program.usePaperBoxes();
    form1 &lineSet = program.lineSetScreen();
    Form2 &layout = program.layoutScreen();
    frmSplash &opening = program.splash();
    SettingsModel &model = program.model;

    {
        // The options' own handling runs as each is chosen; the drawings follow once, at the end.
        const QScopedValueRollback<bool> defer = program.deferRedraws();

        // Numbers that the file holds as text were written with its machine's separator.
        for (LineSetField field : allFields<LineSetField>())
            lineSet.setText(field, withUserSeparator(data.lineSetTexts[field]));
        for (LineSetOption option : allFields<LineSetOption>()) {
            if (data.lineSetOptions[option])
                lineSet.choose(option);
        }
        program.setScreenColours({data.backgroundColour, data.textColour});
        SetLineSetScreenBackground(lineSet, data.backgroundColour);
        SetLineSetScreenForeground(lineSet, data.textColour);

        using F = LayoutField;
        layout.setText(F::Copies, withUserSeparator(data.copies));
        // Each box shows its length as the file holds it, so that the sheet prints the file's lengths
        // rather than a rounding of them.
        for (auto [field, value] :
             {std::pair{F::SlopeLineSpacing, data.slopeLineSpacing},
              std::pair{F::PageHeight, data.pageHeight}, std::pair{F::PageWidth, data.pageWidth},
              std::pair{F::NibWidth, data.nibWidth}, std::pair{F::TopMargin, data.topMargin},
              std::pair{F::LeftMargin, data.leftMargin}, std::pair{F::LineLength, data.lineLength},
              std::pair{F::TopDeadSpacePortrait, data.topDeadSpacePortrait},
              std::pair{F::LeftDeadSpacePortrait, data.leftDeadSpacePortrait}}) {
            lastAccepted(model, field) = value;
            layout.setText(field, shortestText(value));
        }

        // The lengths are in the file's unit already: choosing it converts nothing. The landscape dead
        // spaces come before the orientation, whose margin checks compare with them; a file without them
        // leaves them as they were, converted to the file's unit so that they keep their length on paper.
        const Unit fileUnit = data.layoutOptions[LayoutOption::Inch] ? Unit::Inch : Unit::Millimetre;
        if (data.version == SettingsFileVersion::V110) {
            for (auto [field, text] : {std::pair{F::LeftDeadSpaceLandscape, data.leftDeadSpaceLandscape},
                                       std::pair{F::TopDeadSpaceLandscape, data.topDeadSpaceLandscape}}) {
                layout.setText(field, withUserSeparator(text));
                if (const std::optional<float> value = toSingle(layout.text(field)))
                    lastAccepted(model, field) = *value;
            }
        } else if (layout.unit() != fileUnit) {
            for (F field : {F::LeftDeadSpaceLandscape, F::TopDeadSpaceLandscape}) {
                float &value = lastAccepted(model, field);
                value = float(convertLength(value, layout.unit(), fileUnit));
                layout.setText(field, displayText(value, displayDecimals(field, fileUnit)));
            }
        }
        const Orientation before = layout.orientation();
        for (LayoutOption option : allFields<LayoutOption>()) {
            const bool unitOption = option == LayoutOption::Inch || option == LayoutOption::Millimetre;
            if (unitOption)
                model.SkipUnitConversion = layout.isChosen(option) != data.layoutOptions[option] ? 1 : 0;
            if (data.layoutOptions[option])
                layout.choose(option);
        }
        // The margins are checked against the dead spaces of the design's orientation, as a new
        // orientation checks them, whether or not the orientation changed: a margin refused there is
        // refused here too, so that the window, the sheet and what Save writes agree. The check shows
        // them rounded; a margin that passes it keeps the file's value.
        if (layout.orientation() == before)
            layout.checkMargins();
        for (auto [margin, value] :
             {std::pair{F::TopMargin, data.topMargin}, std::pair{F::LeftMargin, data.leftMargin}}) {
            const QString text = shortestText(value);
            if (clearsDeadSpace(text, layout.text(deadSpaceBeside(margin, layout.orientation())))) {
                layout.setText(margin, text);
                lastAccepted(model, margin) = value;
            }
        }
        // After the options: choosing "Yes" fills the count box with the count of the moment.
        layout.setText(F::LineSetsWanted, withUserSeparator(data.lineSetsWanted));

        for (PrintCheck check : allFields<PrintCheck>())
            layout.setCheckState(check, checkState(data.checks[check]));
        if (data.version != SettingsFileVersion::V100) {
            layout.setLineColour(data.lineColour);
            layout.setText(F::Caption, data.caption);
        }
        if (data.version == SettingsFileVersion::V110) {
            layout.setNibBrand(data.brand);
            // The size list goes with the brand, so that a size picked next is that brand's.
            if (isCatalogueBrand(data.brand))
                layout.setSizeList(nibSizeList(data.brand));
            layout.setNibSize(data.size);
        }
    }

    SetOpeningScreenBackground(opening, program.backdrop(), program.screenColours().background);
    SetOpeningScreenForeground(opening, program.screenColours().text);
    program.DrawLineSet();
    program.UpdateLayout();
}

std::optional<QString> saveDesignFile(Program &program, const QString &path)
{
    const SettingsFileData data = designFromScreens(program);
    std::optional<QString> failure = writeSettingsFile(path, data);
    if (!failure)
        program.designKept(encodeSettingsFile(data));
    return failure;
}

bool openDesignFile(Program &program, const QString &path)
{
    // The whole file is read and checked before anything changes, so a bad file leaves the design as it was.
    const SettingsFileRead read = readSettingsFile(path);
    if (read.problem != SettingsFileProblem::None) {
        // The message of its kind, and on a line of its own (the message's empty last one, if it has
        // one) what is wrong, as the command line says it.
        Message refusal = *catalogueMessage(read.problem == SettingsFileProblem::NotNibruler ? 13 : 14);
        if (!read.detail.isEmpty()) {
            if (!refusal.text.endsWith(kMessageLineBreak))
                refusal.text += kMessageLineBreak;
            refusal.text += read.detail.at(0).toUpper() + read.detail.mid(1);
        }
        program.messages.show(refusal);
        return false;
    }
    designToScreens(program, read.data);
    // What the screens hold now is the design as opened, whatever its file's version or line ends.
    program.designKept(encodeSettingsFile(designFromScreens(program)));
    return true;
}

void chooseAndOpenDesign(Program &program)
{
    const std::optional<QString> name =
        program.dialogs.openFileName(&program.lineSetScreen(), kDialogTitle, documentsFolder(),
                                     QStringLiteral(" All Files(*.*);;Nibruler Files (*.nbr)"));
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
    const QString path = withSettingsSuffix(*name);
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
