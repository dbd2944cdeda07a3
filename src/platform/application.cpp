// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <iterator>

namespace nibruler {

namespace {

// The sizes of the window icon in the resources.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The window icon's pictures, each read when a window first asks for its size: Qt's own engine reads
// every picture as it is added, which took a tenth of the program's start, and a desktop that shows no
// window icons (Wayland's) never asks.
class ResourceIconEngine : public QIconEngine
{
public:
    // A window icon has one look whatever the mode and state.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = pictureSide(size);
        QPixmap &picture = m_pictures[side];
        if (picture.isNull())
            picture.load(QStringLiteral(":/icons/%1x%1/org.nibruler.Nibruler.png").arg(side));
        if (picture.isNull() || picture.size() == size)
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({pictureSide(size), size.width(), size.height()});
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kIconSizes)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine *clone() const override { return new ResourceIconEngine(*this); }
    QString key() const override { return QStringLiteral("ResourceIconEngine"); }

private:
    // The smallest picture at least as large as the size asked for, else the largest.
    static int pictureSide(const QSize &size)
    {
        const int wanted = std::max(size.width(), size.height());
        for (int side : kIconSizes) {
            if (side >= wanted)
                return side;
        }
        return std::end(kIconSizes)[-1];
    }

    QHash<int, QPixmap> m_pictures;
};

} // namespace

void describeApplication(Windows windows)
{
    QCoreApplication::setApplicationName(QStringLiteral("nibruler"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIBRULER_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Nibruler"));
    // The desktop finds the menu entry, and with it the name and icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nibruler.Nibruler"));
    if (windows == Windows::None)
        return;
    QGuiApplication::setWindowIcon(QIcon(new ResourceIconEngine));
}

} // namespace nibruler
