// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sheets measured on their raster: the dark runs along a column or a row of a page, in millimetres from
// the paper's edge, compared with where the lines must be.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace sheetraster {

inline constexpr int kDpi = 300;
inline constexpr double kToleranceMm = 0.1;

// What a tool wrote on standard output; nothing when it failed.
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

#ifdef NIBRULER_PDFTOPPM
// A page of a PDF, at kDpi unless told.
inline QImage rasterise(const QString &pdf, int page, int dpi = kDpi)
{
    const QString stem = pdf + QStringLiteral("-page") + QString::number(page);
    run(QStringLiteral(NIBRULER_PDFTOPPM), {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                                            QString::number(page), "-singlefile", pdf, stem});
    return QImage(stem + ".ppm");
}
#endif

inline double darkness(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return 255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

// The centres, in millimetres from the paper's edge, of the dark runs along a column or a row.
inline QList<double> runCentres(const QImage &image, bool column, int at, int from, int to, int dpi = kDpi)
{
    QList<double> centres;
    double weight = 0, moment = 0;
    for (int i = from; i <= to; ++i) {
        const double dark = column ? darkness(image, at, i) : darkness(image, i, at);
        if (dark > 60) {
            weight += dark;
            moment += dark * (i + 0.5);
        } else if (weight > 0) {
            centres.append(moment / weight / dpi * 25.4);
            weight = moment = 0;
        }
    }
    if (weight > 0) // a run cut by the end of the scan
        centres.append(moment / weight / dpi * 25.4);
    return centres;
}

inline int pixel(double mm, int dpi = kDpi)
{
    return int(mm / 25.4 * dpi);
}

// Empty when every line measured lies within the tolerance of the one expected.
inline QString failures(const QList<double> &measured, const QList<double> &expected)
{
    if (measured.size() != expected.size())
        return QStringLiteral("%1 lines found, %2 expected").arg(measured.size()).arg(expected.size());
    for (qsizetype i = 0; i < measured.size(); ++i) {
        if (std::abs(measured[i] - expected[i]) > kToleranceMm)
            return QStringLiteral("line %1 at %2 mm, expected %3 mm")
                .arg(i)
                .arg(measured[i])
                .arg(expected[i]);
    }
    return {};
}

} // namespace sheetraster
