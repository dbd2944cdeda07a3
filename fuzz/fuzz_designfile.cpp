// SPDX-License-Identifier: GPL-3.0-or-later
// A design file of any bytes opened into a design document fresh from start-up, with no screen, under
// en_US, de_DE or ar_EG (bytes that start as a PDF's are read as a PDF that may carry designs): a file
// that is refused shows one message (13 or 14, or the program's own for a PDF without a design) and
// changes nothing; a file that opens leaves the model finite, and what the document then saves opens again.
#include "design/designdocument.h"
#include "design/designfiles.h"
#include "fuzzsupport.h"
#include "model/messagesink.h"
#include "storage/designformat.h"
#include "storage/pdfdesign.h"
#include "storage/preferences.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>

using namespace nibruler;
using nibruler::fuzz::require;

namespace {

// Preferences with nothing stored as each input starts, as on a first start.
class FreshPreferences : public PreferencesStore
{
public:
    std::optional<QString> readIn(const QString &section, const QString &key) const override
    {
        const auto found = m_values.constFind({section, key});
        return found == m_values.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    void writeIn(const QString &section, const QString &key, const QString &value) override
    {
        m_values.insert({section, key}, value);
    }

private:
    QMap<std::pair<QString, QString>, QString> m_values;
};

// Everything an opened file may change, as text.
QStringList design(const DesignDocument &document)
{
    const Design &d = document.design();
    QStringList all;
    for (const QString &text : d.lineSet.values)
        all << text;
    for (const QString &text : d.layout.values)
        all << text;
    all << QString::number(d.zones.ascenders) << QString::number(d.zones.descenders);
    for (LineSetOption option : allFields<LineSetOption>())
        all << QString::number(d.isChosen(option));
    for (LayoutOption option : allFields<LayoutOption>())
        all << QString::number(d.isChosen(option));
    for (PrintCheck check : allFields<PrintCheck>())
        all << QString::number(d.checks[check]);
    all << QString::number(d.screenColours.background) << QString::number(d.screenColours.text)
        << QString::number(d.lineColour) << d.nibBrand << d.nibSize << d.sizeList.join(QLatin1Char('|'));
    const LineStyles &styles = d.lineStyles;
    all << QString::number(styles.midline) << QString::number(styles.penAngleGuides)
        << QString::number(styles.penAngleDegrees, 'g', 17)
        << QString::number(styles.penAngleSpacingNibs, 'g', 17) << QString::number(styles.scaleBar)
        << QString::number(styles.xHeightTint);
    for (std::size_t kind = 0; kind < kLineKindCount; ++kind)
        all << QString::number(int(styles.dash[kind])) << QString::number(styles.colour[kind]);
    const SettingsModel &model = d.model;
    for (float value :
         {model.PrevSlopeLineSpacing, model.PrevPageHeight, model.PrevPageWidth, model.PrevNibWidth,
          model.PrevTopMargin, model.PrevLeftMargin, model.PrevLineLength, model.PrevTopDeadSpacePortrait,
          model.PrevLeftDeadSpacePortrait, model.PrevTopDeadSpaceLandscape, model.PrevLeftDeadSpaceLandscape})
        all << QString::number(double(value), 'g', 9);
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A locale with ".", one with "," and one with digits of its own, chosen by the input so that a replay
    // runs it the same way.
    static const char *const locales[] = {"en_US", "de_DE", "ar_EG"};
    QLocale::setDefault(QLocale(QString::fromLatin1(locales[size % 3])));
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("design.nbr"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input can be written");
        file.write(fuzz::bytesOf(data, size));
    }

    RecordingMessageSink messages;
    FreshPreferences preferences;
    DesignDocument document(messages, preferences);
    document.start();
    const QStringList before = design(document);
    messages.takeMessages();

    const bool opened = openDesignFile(document, path);
    const DesignFileProblem problem = readDesignsFrom(path).problem;
    require(opened == (problem == DesignFileProblem::None), "a file opens exactly when the reader takes it");
    if (!opened) {
        const QList<Message> shown = messages.takeMessages();
        // A PDF without a design has the program's own message, numbered 0.
        const int expected = problem == DesignFileProblem::NotNibruler   ? 13
                             : problem == DesignFileProblem::NoPdfDesign ? 0
                                                                         : 14;
        require(shown.size() == 1 && shown.constFirst().number == expected,
                "a refused file shows its message");
        require(design(document) == before, "a refused file changes nothing");
        return 0;
    }
    require(fuzz::finite(document.model()), "an opened design leaves the model finite");

    const QString saved = folder.filePath(QStringLiteral("saved.nbr"));
    require(!saveDesignFile(document, saved), "an opened design can be saved");
    require(readDesignFile(saved).problem == DesignFileProblem::None, "what the document saves opens again");
    return 0;
}
