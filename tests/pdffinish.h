// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What qpdf and poppler read of a PDF's finish: the viewer's print scaling, the title and creator, and
// the files attached. Needs NIBRULER_QPDF and NIBRULER_PDFDETACH.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace pdffinish {

struct Finish
{
    QString printScaling; // the catalogue's /ViewerPreferences /PrintScaling
    QString title;
    QString creator;
    QStringList attached; // as pdfdetach -list names them, in order
};

inline QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline Finish finishOf(const QString &pdf)
{
    // qpdf --json (version 2): "obj:N 0 R" objects, strings as "u:TEXT", names as "/NAME".
    const QJsonObject objects =
        QJsonDocument::fromJson(output(QStringLiteral(NIBRULER_QPDF), {"--json", pdf}).toUtf8())
            .object()
            .value("qpdf")
            .toArray()
            .at(1)
            .toObject();
    const auto value = [&objects](const QJsonValue &reference) {
        return objects.value("obj:" + reference.toString()).toObject().value("value").toObject();
    };
    const QJsonObject trailer = objects.value("trailer").toObject().value("value").toObject();
    const QJsonObject info = value(trailer.value("/Info"));
    const auto text = [](const QJsonValue &string) {
        return string.toString().startsWith("u:") ? string.toString().mid(2) : QString();
    };
    Finish finish;
    finish.printScaling = value(trailer.value("/Root"))
                              .value("/ViewerPreferences")
                              .toObject()
                              .value("/PrintScaling")
                              .toString();
    finish.title = text(info.value("/Title"));
    finish.creator = text(info.value("/Creator"));
    // "N embedded files", then "1: NAME" ...
    QStringList lines =
        output(QStringLiteral(NIBRULER_PDFDETACH), {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    for (const QString &line : lines)
        finish.attached.append(line.section(QStringLiteral(": "), 1));
    return finish;
}

} // namespace pdffinish
