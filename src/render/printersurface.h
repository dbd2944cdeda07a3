// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/surface.h"
#include "storage/pdfdesign.h"
#include "storage/printerscale.h"
#include "units/units.h"

#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <optional>

namespace nibruler {

// A PDF's resolution; a line's width counts in its dots in every file a sheet is made into, so a line is
// as wide in each.
inline constexpr int kPdfDotsPerInch = 600;

// The paper a sheet made into a file (PDF, SVG, PNG) is made on, and where the printable area's corner
// would be on it in each orientation, all in inches: the paper of the layout screen and its dead spaces.
struct PdfPage
{
    QSizeF portraitSize{8.5, 11};
    QPointF portraitOrigin{0.25, 0.25};  // left and top dead space, portrait
    QPointF landscapeOrigin{0.25, 0.25}; // left and top dead space, landscape

    // The whole paper in twips from the origin, in the orientation given (1 portrait, 2 landscape).
    QRectF paperTwips(int orientation) const
    {
        const bool portrait = orientation == 1;
        const QSizeF paper = portrait ? portraitSize : portraitSize.transposed();
        const QPointF origin = portrait ? portraitOrigin : landscapeOrigin;
        return QRectF(-origin * kTwipsPerInch, paper * kTwipsPerInch);
    }
};

// The printer object as the drawings see it: a surface whose origin is the corner of the printable
// area, with the few members of the printer beyond drawing. Orientation is 1 for portrait and 2 for
// landscape.
class PrinterSurface : public Surface
{
public:
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    QString FontName = QStringLiteral("Arial");

    int Orientation() const { return m_orientation; }
    // Takes effect from the next print job; a printer that cannot turn the paper keeps its own.
    virtual void setOrientation(int orientation) { m_orientation = orientation == kPortrait ? 1 : 2; }

    // The width of the text in twips, in the current FontName and FontSize.
    virtual double TextWidth(const QString &text) const = 0;

    // Where the printer's ink can reach across the page, in twips from the origin in the current
    // orientation: the printable area's left and right edges; for a PDF, the paper's edges.
    virtual double printableLeft() const = 0;
    virtual double printableRight() const = 0;

    // Ends the page; the next drawing starts on a new one, at the origin.
    void NewPage()
    {
        newPage();
        CurrentX = 0;
        CurrentY = 0;
    }
    // Ends the print job and sends it; a job with nothing drawn sends nothing.
    void EndDoc()
    {
        endDoc();
        CurrentX = 0;
        CurrentY = 0;
    }
    // Abandons the print job under way: nothing of it is printed, no file of it is left.
    void AbortDoc()
    {
        abortDoc();
        CurrentX = 0;
        CurrentY = 0;
    }

    // The paper of the next job where the surface makes its own (a file); a printer keeps the paper in its
    // tray.
    virtual void setPdfPage(const PdfPage &) {}
    // The design of the sheet about to be drawn, for a surface that keeps it with the sheet (a PDF).
    virtual void carryDesign(const CarriedDesign &) {}

    // Why the last job failed, told once; nothing when it did not fail.
    virtual std::optional<QString> takeFailure() { return std::nullopt; }

    // The whole sheet in the printer's coordinates, as currently oriented: the printable area's corner
    // is (0, 0), so the sheet's own corner lies at minus the dead space. Nothing where it is not known.
    virtual std::optional<QRectF> paperArea() const { return std::nullopt; }

    // Off, a job is drawn as it comes, whatever the printer's scale: its scale test.
    bool correctsScale = true;
    // The printer's own scale that the job corrects for, along the drawing's axes in its orientation: none
    // for a PDF or a picture file.
    PrinterScale printerScale() const { return correctsScale ? ownScale() : PrinterScale{}; }
    // From the drawing's twips to the twips drawn, so that everything lands at its distance from the
    // paper's edge: scaled by the inverse of the printer's scale about the paper's corner (the origin
    // where the paper is not known). One transform for all that is drawn, lines, boxes and text alike.
    QTransform scaleCorrection() const
    {
        const PrinterScale scale = printerScale();
        if (!scale.corrects())
            return QTransform();
        const QPointF corner = paperArea().value_or(QRectF()).topLeft();
        const double x = 1 / scale.horizontal, y = 1 / scale.vertical;
        return QTransform(x, 0, 0, y, corner.x() * (1 - x), corner.y() * (1 - y));
    }

protected:
    virtual PrinterScale ownScale() const { return {}; }
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void abortDoc() = 0;
    // Paper is not cleared: Cls means nothing on a printer.
    void clear() override {}

    int m_orientation = kPortrait;
};

} // namespace nibruler
