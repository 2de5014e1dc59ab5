/*
 * Paints a short text in a capsule whose three colours are chosen by kind. Text and environment
 * changes go through refresh, which sets the font before asking for a new layout, because sizeHint
 * measures with that font. Colours are not stored: paintEvent looks them up from the current
 * palette each time, so a repaint is enough to change them.
 */
#include "ZireviDU/Widgets/Design/RedozuPill.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

namespace {

const RedozuFontSpec pillFont = RedozuFontSpec::medium(10).monospaced().tracking(0.5);
constexpr int horizontalInset = 8;
constexpr int verticalInset = 3;

}  // namespace

RedozuPill::RedozuPill(const QString& text, RedozuPillKind kind, QWidget* parent)
    : QWidget(parent), text_(text), kind_(kind)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    RedozuEnvironment::follow(this, [this] { refresh(); });
}

// Neutral has a border colour of its own; the other kinds reuse their foreground for the border.
RedozuPill::Colors RedozuPill::colors(RedozuPillKind kind, const RedozuDesign::Palette& palette)
{
    switch (kind) {
    case RedozuPillKind::neutral:
        return {palette.ink2, palette.elevated2, palette.line};
    case RedozuPillKind::accent:
        return {palette.accent, palette.accentSoft, palette.accent};
    case RedozuPillKind::safe:
        return {palette.safe, palette.safeSoft, palette.safe};
    case RedozuPillKind::caution:
        return {palette.caution, palette.cautionSoft, palette.caution};
    case RedozuPillKind::review:
        return {palette.review, palette.reviewSoft, palette.review};
    }
    // Reached only by a value outside the enumerators, which is drawn as neutral.
    return {palette.ink2, palette.elevated2, palette.line};
}

void RedozuPill::setText(const QString& text)
{
    text_ = text;
    refresh();
}

void RedozuPill::setKind(RedozuPillKind kind)
{
    kind_ = kind;
    // The size does not depend on the kind, so a repaint is enough and no layout is asked for.
    update();
}

void RedozuPill::refresh()
{
    setFont(RedozuEnvironment::shared().font(pillFont));
    // The name keeps the case it was given; upper case is applied only for measuring and drawing.
    setAccessibleName(text_);
    updateGeometry();
    update();
}

QSize RedozuPill::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measured in upper case because paintEvent draws it so; the given case could be narrower and
    // clip. Upper-case text 40 wide gives 40 + 16 + 1 = 57.
    return {metrics.horizontalAdvance(text_.toUpper()) + 2 * horizontalInset + 1, metrics.height() + 2 * verticalInset};
}

void RedozuPill::paintEvent(QPaintEvent*)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const Colors pill = colors(kind_, environment.palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1-wide border is centred on its path, so half a unit inside each edge keeps the whole
    // stroke within the widget. A height of 19 leaves 18, and a radius of 9 makes the ends half
    // circles.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = shape.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(shape, radius, radius);
    painter.fillPath(capsule, RedozuEnvironment::toQColor(pill.background));
    painter.strokePath(capsule, QPen(RedozuEnvironment::toQColor(pill.border), 1));
    painter.setFont(font());
    painter.setPen(RedozuEnvironment::toQColor(pill.foreground));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_.toUpper());
}

}  // namespace ZireviDU
