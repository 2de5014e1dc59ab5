#include "ZireviDU/Widgets/Design/DevicePixels.h"

#include <QPainter>

#include <cmath>

namespace ZireviDU::DevicePixels {

namespace {

bool whole(qreal value)
{
    return std::isfinite(value) && std::floor(value) == value;
}

// Whether `transform` leaves every point where it is, to the last bit (QTransform::type() allows
// rounding errors, which would move a copied piece by a pixel).
bool exactIdentity(const QTransform& transform)
{
    return transform.m11() == 1 && transform.m12() == 0 && transform.m13() == 0 && transform.m21() == 0 &&
           transform.m22() == 1 && transform.m23() == 0 && transform.dx() == 0 && transform.dy() == 0 &&
           transform.m33() == 1;
}

}  // namespace

std::optional<Placement> nearestPlacement(const QPainter& painter, const QRectF& rect)
{
    const QTransform& device = painter.deviceTransform();
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || device.m12() != 0 || device.m21() != 0 ||
        device.m13() != 0 || device.m23() != 0 || device.m33() != 1 || device.m11() <= 0 || device.m11() != device.m22()) {
        return std::nullopt;
    }
    const qreal ratio = device.m11();
    const QRectF mapped(rect.left() * ratio + device.dx(), rect.top() * ratio + device.dy(), rect.width() * ratio,
                        rect.height() * ratio);
    if (!std::isfinite(mapped.left()) || !std::isfinite(mapped.top()) || !std::isfinite(mapped.width()) ||
        !std::isfinite(mapped.height())) {
        return std::nullopt;
    }
    return Placement{QRect(qRound(mapped.left()), qRound(mapped.top()), qRound(mapped.width()), qRound(mapped.height())),
                     ratio};
}

std::optional<Placement> wholePlacement(const QPainter& painter, const QRectF& rect)
{
    const auto nearest = nearestPlacement(painter, rect);
    if (!nearest) {
        return std::nullopt;
    }
    const QTransform& device = painter.deviceTransform();
    const qreal ratio = nearest->ratio;
    const bool onPixels = whole(rect.left() * ratio + device.dx()) && whole(rect.top() * ratio + device.dy()) &&
                          whole(rect.width() * ratio) && whole(rect.height() * ratio);
    return onPixels ? nearest : std::nullopt;
}

Units::Units(QPainter& painter) : painter_(painter)
{
    painter_.save();
    const QTransform device = painter_.deviceTransform();
    const QTransform world = painter_.worldMatrixEnabled() ? painter_.worldTransform() : QTransform();
    // The device transform is the world transform followed by what the painter adds (its window
    // and view, the widget's place in its window, the screen's scale): undo it all.
    painter_.setWorldMatrixEnabled(true);
    painter_.setWorldTransform(device.inverted() * world);
    exact_ = exactIdentity(painter_.deviceTransform());
    if (!exact_) {
        painter_.restore();
        painter_.save();
    }
}

Units::~Units() { painter_.restore(); }

}  // namespace ZireviDU::DevicePixels
