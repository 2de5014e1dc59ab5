/*
 * Measures and paints the popover's action button without holding any widget state. Width flows
 * one way: titleRoom takes the insets and symbol off the button's width, titleFont picks a font
 * for that room, and titleSize wraps the title in it. Height, the cut test and painting all build
 * on those same steps, so a button given the height from heightFor is painted with the wrapping
 * that was measured. Fonts and colours come from the shared environment at each call, so results
 * go stale when it changes.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButtonStyle.h"

#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ZireviDU {

namespace {

constexpr int symbolSize = 12;
constexpr int symbolGap = 6;
constexpr int verticalInset = 9;  // above and below a wrapped title
// Shared by measuring and drawing; with different flags the drawn lines would not match the
// measured height.
constexpr int wrapFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

// The title's font across `room` pixels: a title whose longest word (a long German compound) is
// wider than the room is set one step of the text scale smaller, and still breaks only between
// words.
QFont titleFont(const QString& text, int room)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const RedozuFontSpec spec = RedozuFontSpec::semibold(RedozuMenuBarActionButtonStyle::fontSize);
    const QFont font = environment.font(spec);
    // With a room of 100, a longest word of 110 pixels selects the smaller font, while one of
    // exactly 100 keeps the normal one.
    if (widestUnbreakableRun(text, QFontMetrics(font)) <= room) {
        return font;
    }
    return environment.font(spec.oneStepSmaller());
}

}  // namespace

int RedozuMenuBarActionButtonStyle::titleRoom(int width, bool hasSymbol)
{
    // At width 200 with a symbol this is 200 - 28 - 18 = 154; a button narrower than its insets
    // gets 0, not a negative room.
    return std::max(width - 2 * horizontalInset - (hasSymbol ? symbolSize + symbolGap : 0), 0);
}

QSize RedozuMenuBarActionButtonStyle::titleSize(const QString& text, int room)
{
    // The rectangle is at least 1 wide, as the room may be 0, and very tall so that height does
    // not limit the wrapped text.
    return QFontMetrics(titleFont(text, room)).boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), wrapFlags, text).size();
}

int RedozuMenuBarActionButtonStyle::heightFor(const QString& text, bool hasSymbol, int width)
{
    // A 16-pixel line needs 16 + 18 = 34 and gets the minimum of 38; two such lines need 50 and
    // get it.
    return std::max(height, titleSize(text, titleRoom(width, hasSymbol)).height() + 2 * verticalInset);
}

bool RedozuMenuBarActionButtonStyle::cutsTitle(const QString& text, bool hasSymbol, const QSize& size)
{
    const int room = titleRoom(size.width(), hasSymbol);
    const QSize needed = titleSize(text, room);
    // One pixel of height is forgiven: a title needing 50 counts as whole at 49 and as cut at 48.
    // Sizes below 38 are judged as if they were 38 high.
    return needed.width() > room || needed.height() + 2 * verticalInset > std::max(size.height(), height) + 1;
}

RedozuMenuBarActionButtonStyle::Look RedozuMenuBarActionButtonStyle::look(bool isEnabled, bool isPressed) const
{
    using RedozuDesign::Palette;
    Look look;
    look.foreground = isPrimary ? &Palette::accentForeground : &Palette::ink;
    if (isPrimary) {
        look.gradientFill = true;
    } else {
        look.flatFill = &Palette::elevated1;
        look.outline = &Palette::line;
    }
    // Disabled is tested first, so its opacity wins when the button is also pressed.
    look.opacity = !isEnabled ? 0.48 : (isPressed ? 0.86 : 1.0);
    look.scale = isPressed ? 0.985 : 1.0;
    return look;
}

void RedozuMenuBarActionButtonStyle::paint(QPainter& painter, const QRect& rect, const QString& text,
                                           const std::string& symbol, bool isEnabled, bool isPressed) const
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const Look shown = look(isEnabled, isPressed);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(shown.opacity);
    const QPointF centre = QRectF(rect).center();
    // Moving the centre to the origin and back makes the pressed button shrink towards its middle
    // instead of its top left corner.
    painter.translate(centre);
    painter.scale(shown.scale, shown.scale);
    painter.translate(-centre);

    // The half-pixel inset centres the 1-wide outline on whole pixels and keeps it inside the
    // rectangle.
    const QRectF shape = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, cornerRadius, cornerRadius);
    if (shown.gradientFill) {
        QLinearGradient gradient(shape.topLeft(), shape.bottomRight());
        gradient.setColorAt(0, environment.color(&RedozuDesign::Palette::accent));
        gradient.setColorAt(1, environment.color(&RedozuDesign::Palette::accentDeep));
        painter.fillPath(path, gradient);
    } else if (shown.flatFill) {
        painter.fillPath(path, environment.color(*shown.flatFill));
    }
    if (shown.outline) {
        painter.setPen(QPen(environment.color(*shown.outline), 1));
        painter.drawPath(path);
    }

    const QColor foreground = environment.color(shown.foreground);
    const int symbolWidth = symbol.empty() ? 0 : symbolSize + symbolGap;
    const int room = titleRoom(rect.width(), !symbol.empty());
    const QFont font = titleFont(text, room);
    const QFontMetrics metrics(font);
    const QSize title = titleSize(text, room);
    // One line: cut where even the whole room is too narrow. More: each line centred, the block
    // with its symbol centred in the button.
    const bool wraps = title.height() > metrics.height();
    const QString label = wraps ? text : metrics.elidedText(text, Qt::ElideRight, room);
    const int labelWidth = symbolWidth + (wraps ? std::min(title.width(), room) : metrics.horizontalAdvance(label));
    // Symbol and text are centred as one block: in a 200-wide button, 18 for the symbol and 80 of
    // text start at 51, which puts the text at 69.
    int x = rect.x() + (rect.width() - labelWidth) / 2;
    if (!symbol.empty()) {
        // Rendered for the device's pixel ratio, so the icon stays sharp on scaled screens.
        const QPixmap icon = RedozuSymbols::pixmap(symbol, symbolSize, foreground, painter.device()->devicePixelRatioF());
        painter.drawPixmap(QRect(x, rect.y() + (rect.height() - symbolSize) / 2, symbolSize, symbolSize), icon);
        x += symbolWidth;
    }
    painter.setFont(font);
    painter.setPen(foreground);
    if (wraps) {
        painter.drawText(QRect(x, rect.y(), labelWidth - symbolWidth, rect.height()), wrapFlags, text);
    } else {
        painter.drawText(QRect(x, rect.y(), rect.right() - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    painter.restore();
}

}  // namespace ZireviDU
