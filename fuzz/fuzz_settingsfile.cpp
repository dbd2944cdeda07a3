// SPDX-License-Identifier: GPL-3.0-or-later
// The settings-file reader on any bytes, under a locale with ".", one with "," and one with digits of its
// own: a file it refuses
// says why; a file it takes, written again as the program writes it, opens again to the same design,
// and writing that gives the same bytes.
#include "fuzzsupport.h"
#include "storage/designformat.h"

#include <QLocale>
#include <cmath>

using namespace nibruler;
using nibruler::fuzz::require;

namespace {

// A length written with seven significant digits reads back within their rounding.
bool sameLength(float written, float read)
{
    return std::fabs(double(written) - double(read)) <= 5e-7 * std::fabs(double(written)) + 1e-30;
}

void checkReadBack(const DesignFileData &first, const DesignFileData &second)
{
    require(second.version ==
                (first.lineStyles.isPlain() ? DesignFileVersion::V110 : DesignFileVersion::V120),
            "the program writes version 110 for plain styles and 120 for any other");
    require(second.lineStyles == first.lineStyles, "the line styles read back");
    require(second.lineSetTexts == first.lineSetTexts && second.lineSetOptions == first.lineSetOptions,
            "the line-set boxes and options read back");
    require(second.backgroundColour == first.backgroundColour && second.textColour == first.textColour &&
                second.lineColour == first.lineColour,
            "the colours read back");
    require(second.copies == first.copies && second.lineSetsWanted == first.lineSetsWanted,
            "the counts read back");
    require(second.layoutOptions == first.layoutOptions && second.checks == first.checks,
            "the layout options and check boxes read back");
    require(second.caption == first.caption && second.brand == first.brand && second.size == first.size &&
                second.leftDeadSpaceLandscape == first.leftDeadSpaceLandscape &&
                second.topDeadSpaceLandscape == first.topDeadSpaceLandscape,
            "the texts read back");
    for (auto length : {&DesignFileData::slopeLineSpacing, &DesignFileData::pageHeight,
                        &DesignFileData::pageWidth, &DesignFileData::nibWidth, &DesignFileData::topMargin,
                        &DesignFileData::leftMargin, &DesignFileData::lineLength,
                        &DesignFileData::topDeadSpacePortrait, &DesignFileData::leftDeadSpacePortrait})
        require(sameLength(first.*length, second.*length), "the lengths read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (const char *locale : {"en_US", "de_DE", "ar_EG"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const DesignFileRead read = decodeDesignFile(bytes);
        require(read.detail.isEmpty() == (read.problem == DesignFileProblem::None),
                "a refused file says why, and only a refused one");
        if (read.problem != DesignFileProblem::None)
            continue;
        DesignFileData design = read.data;
        // What an older version does not carry, the program saves from its boxes: their start texts.
        if (design.version < DesignFileVersion::V110) {
            design.leftDeadSpaceLandscape = QStringLiteral("0.25");
            design.topDeadSpaceLandscape = QStringLiteral("0.25");
        }
        const QByteArray written = encodeDesignFile(design);
        const DesignFileRead again = decodeDesignFile(written);
        require(again.problem == DesignFileProblem::None, "a file the program writes opens again");
        checkReadBack(design, again.data);
        require(encodeDesignFile(again.data) == written, "writing a file read back gives the same bytes");
    }
    return 0;
}
