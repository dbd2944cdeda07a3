// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/designfiles.h"

#include "design/designdocument.h"
#include "model/messages.h"
#include "storage/designformat.h"
#include "storage/pdfdesign.h"

#include <QFileInfo>

namespace nibruler {

QString withDesignSuffix(const QString &fileName)
{
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".nbr") : fileName;
}

std::optional<QString> saveDesignFile(DesignDocument &document, const QString &path)
{
    const DesignFileData data = designFileData(document.design());
    std::optional<QString> failure = writeDesignFile(path, data);
    if (!failure) {
        document.keep(encodeDesignFile(data));
        document.setFileName(QFileInfo(path).fileName());
    }
    return failure;
}

bool openDesignFile(DesignDocument &document, const QString &path)
{
    // The whole file is read and checked before anything changes, so a bad file leaves the design as it was.
    // A PDF the program made gives the design of its first sheet.
    const DesignsRead read = readDesignsFrom(path);
    if (read.problem == DesignFileProblem::NoPdfDesign) {
        document.messages().show(
            Message{0, QStringLiteral("Warning"), noPdfDesignWording(), MessageIcon::Warning});
        return false;
    }
    if (read.problem != DesignFileProblem::None) {
        // The message of its kind, and on a line of its own (the message's empty last one, if it has
        // one) what is wrong, as the command line says it.
        Message refusal = *catalogueMessage(read.problem == DesignFileProblem::NotNibruler ? 13 : 14);
        if (!read.detail.isEmpty()) {
            if (!refusal.text.endsWith(kMessageLineBreak))
                refusal.text += kMessageLineBreak;
            refusal.text += read.detail.at(0).toUpper() + read.detail.mid(1);
        }
        document.messages().show(refusal);
        return false;
    }
    document.open(read.designs.constFirst());
    document.setFileName(read.fileNames.constFirst());
    // What the document holds now is the design as opened, whatever its file's version or line ends.
    document.keepAsItIs();
    return true;
}

} // namespace nibruler
