// SPDX-License-Identifier: GPL-3.0-or-later
// The help's picture of the scale test page: the page as a printer with quarter-inch dead spaces prints it
// on US Letter, drawn as the sheet view draws a sheet, at the pixels per inch given.
//     scale_test_picture OUT.png PIXELS_PER_INCH
#include "platform/application.h"
#include "render/deadspacepages.h"
#include "render/painting.h"
#include "render/sheetpicture.h"
#include "units/units.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char **argv)
{
    using namespace nibruler;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    describeApplication();
    const double pixelsPerInch = argc == 3 ? QByteArray(argv[2]).toDouble() : 0;
    if (!(pixelsPerInch >= 10 && pixelsPerInch <= 600)) {
        std::fprintf(stderr, "usage: scale_test_picture OUT.png PIXELS_PER_INCH\n");
        return 2;
    }
    const SheetPaper paper; // US Letter, a quarter inch in from every edge
    QImage image(sheetPictureSize(paper, pixelsPerInch), QImage::Format_RGB32);
    setImageDotsPerInch(image, paper.dotsPerInch);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(pixelsPerInch / kTwipsPerInch, pixelsPerInch / kTwipsPerInch);
        PictureSurface surface(painter, paper);
        drawScaleTestPage(surface, QRectF(QPointF(0, 0), paper.paper.shrunkBy(paper.deadSpace)));
        surface.flush();
    }
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
