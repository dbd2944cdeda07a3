// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings store as an INI file of any bytes, and the readers of its six keys: a colour is
// one the screens can show or nothing, a dead space a length the layout takes, under en_US and de_DE; and
// each printer's scale, nothing or within its limits, under a key that names the printer it came from.
#include "fuzzsupport.h"
#include "model/numberchecks.h"
#include "storage/preferences.h"
#include "storage/printerscale.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

using namespace nibruler;
using nibruler::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    // A new name each time: QSettings keeps what it read of a file by its name.
    static int serial = 0;
    const QString path = folder.filePath(QStringLiteral("nibruler-%1.ini").arg(++serial));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly), "the input can be written");
        file.write(fuzz::bytesOf(data, size));
    }
    for (const char *locale : {"en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const SettingsPreferences store(path);
        for (const QString &key : {preference::BackgroundColour, preference::TextColour}) {
            if (const std::optional<qint32> colour = storedColour(store, key))
                require(isColourValue(*colour), "a stored colour is a colour value");
        }
        for (const QString &key : {preference::TopDeadSpacePortrait, preference::LeftDeadSpacePortrait,
                                   preference::TopDeadSpaceLandscape, preference::LeftDeadSpaceLandscape}) {
            const float deadSpace = storedDeadSpace(store, key);
            require(std::isfinite(deadSpace) && deadSpace >= 0 && deadSpace <= float(kLargestNumber),
                    "a stored dead space is a length the layout takes");
        }
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup(scalePreference::Section);
        for (const QString &key : file.childKeys()) {
            const QString printer = printerFromScaleKey(key);
            require(printerFromScaleKey(printerScaleKey(printer)) == printer, "a printer's key names it");
            if (const std::optional<PrinterScale> scale = storedPrinterScale(store, printer)) {
                for (const double axis : {scale->horizontal, scale->vertical})
                    require(axis >= kLeastPrinterScale && axis <= kMostPrinterScale,
                            "a stored printer scale is within its limits");
            }
        }
    }
    QFile::remove(path);
    return 0;
}
