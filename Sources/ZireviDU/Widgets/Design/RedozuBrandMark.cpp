/*
 * Paints the application's mark at a fixed size: first a soft shadow, then either an icon file
 * found on disk or a mark drawn in code. The icon lookup is done once and its result shared by all
 * instances, while the drawn mark is rendered again at each paint, at the screen's pixel density.
 */
#include "ZireviDU/Widgets/Design/RedozuBrandMark.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/ShadowPixmap.h"
#include "ZireviDU/Core/Localization/RedozuLocalizationResources.h"

#include <QCoreApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

RedozuBrandMark::RedozuBrandMark(QWidget* parent) : QWidget(parent)
{
    // The size comes to 54 × 58: 42 plus 6 on both sides, and 42 plus 16 below.
    setFixedSize(sizeHint());
    RedozuAccessibility::hide(this);
}

const std::optional<QImage>& RedozuBrandMark::bundleIconImage()
{
    // The static keeps a failed lookup too, so paints without an icon do not search the disk
    // again. The resource folder comes before the executable's folder.
    static const std::optional<QImage> image = [] {
        std::vector<std::filesystem::path> folders{RedozuLocalizationResources::resourceRoot()};
        folders.emplace_back(QCoreApplication::applicationDirPath().toStdString());
        return findIconImage(folders);
    }();
    return image;
}

std::optional<QImage> RedozuBrandMark::findIconImage(const std::vector<std::filesystem::path>& folders)
{
    for (const auto& folder : folders) {
        // Folders are the outer loop, so "Redozu.icns" in the first folder wins over
        // "AppIcon.icns" in the second.
        for (const char* name : {"AppIcon.icns", "Redozu.icns"}) {
            QFile file(QString::fromStdString((folder / name).string()));
            if (!file.open(QIODevice::ReadOnly)) {
                continue;
            }
            QImage image;
            // Decoding depends on the image formats Qt has available; an unsupported file counts
            // as a failure and the search goes on.
            if (image.loadFromData(file.readAll()) && !image.isNull()) {
                return image;
            }
        }
    }
    return std::nullopt;
}

QImage RedozuBrandMark::drawnMark(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and those outside the rounded corners are never
    // painted over.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The measures below are for a mark of 42. At size 84 the scale is 2, so the corner radius is
    // 30 and the bars are 44 × 16.
    const qreal scale = size / 42.0;
    const QRectF square(0, 0, size, size);
    QPainterPath rounded;
    rounded.addRoundedRect(square, 15 * scale, 15 * scale);
    QLinearGradient gradient(square.topLeft(), square.bottomRight());
    gradient.setColorAt(0.0, QColor(0x68, 0xDE, 0xA4));
    gradient.setColorAt(1.0 / 3, QColor(0x24, 0xB5, 0x7A));
    gradient.setColorAt(2.0 / 3, QColor(0x2F, 0x83, 0xFF));
    gradient.setColorAt(1.0, QColor(0x1B, 0x5E, 0xCF));
    painter.fillPath(rounded, gradient);
    // The sheen: white at 0.1 in screen mode, fading from the top-leading corner.
    QLinearGradient sheen(square.topLeft(), square.bottomRight());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 26));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.fillPath(rounded, sheen);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPointF centre = square.center();
    for (const QSizeF bar : {QSizeF(22 * scale, 8 * scale), QSizeF(8 * scale, 22 * scale)}) {
        QPainterPath capsule;
        const QRectF rect(centre.x() - bar.width() / 2, centre.y() - bar.height() / 2, bar.width(), bar.height());
        // Half the shorter side rounds the ends fully: 4 for a bar of 22 × 8.
        const qreal radius = std::min(bar.width(), bar.height()) / 2;
        capsule.addRoundedRect(rect, radius, radius);
        painter.fillPath(capsule, Qt::white);
    }
    return image;
}

void RedozuBrandMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF mark(markRect());
    QColor shadow(0x2F, 0x6F, 0xE6);
    shadow.setAlphaF(0.26f);
    // Drawn before the mark so that it lies beneath. With the mark at (6, 0) the pixmap starts at
    // (-6, -2); the added 10 moves the shadow down.
    painter.drawPixmap(QPointF(mark.left() - 12, mark.top() - 12 + 10), ShadowPixmap::roundedRect(QSize(42, 42), 15, 12, shadow));
    const qreal ratio = devicePixelRatioF();
    const std::optional<QImage>& icon = bundleIconImage();
    // Both images are fitted to the 42 × 42 rectangle. The drawn one is made in device pixels, 84
    // at a ratio of 2, so it stays sharp on dense screens.
    painter.drawImage(mark, icon ? *icon : drawnMark(qRound(42 * ratio)));
}

}  // namespace ZireviDU
