/*
 * Paints a sidebar row as a custom button and describes it to assistive technology. The setters
 * store state and ask for a repaint, and paintEvent() draws the background, symbol tile, count and
 * title from that state. A factory registered by installAccessibility() gives Qt an accessible
 * object that reads the name and selection back from the row.
 */
#include "ZireviDU/Frame/SidebarRowButton.h"

#include "ZireviDU/Design/RedozuSymbols.h"
#include "ZireviDU/Frame/FrameLabels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <charconv>

namespace ZireviDU {
namespace {

// Keeps the button role but adds a selected state, which it reads from the row at each query
// rather than holding a copy.
class SidebarRowAccessible final : public QAccessibleWidget {
public:
    explicit SidebarRowAccessible(SidebarRowButton* row) : QAccessibleWidget(row, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        auto* row = static_cast<SidebarRowButton*>(widget());
        if (kind == QAccessible::Name) {
            // An explicit accessible name wins. Otherwise the full text is read out, even when the
            // painted title is elided.
            return row->accessibleName().isEmpty() ? row->text() : row->accessibleName();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<SidebarRowButton*>(widget())->isSelectedRow();
        return state;
    }

    // Replaces the base class's list, so press is the one action offered; doAction() ignores other
    // names.
    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            // Goes through click(), so it raises the same signals as a mouse press and does
            // nothing while the button is disabled.
            static_cast<SidebarRowButton*>(widget())->click();
        }
    }
};

QAccessibleInterface* sidebarRowAccessibleFactory(const QString& className, QObject* object)
{
    // The string must equal the namespaced class name that Qt's meta-object reports. For other
    // classes the null result lets Qt go on looking elsewhere.
    if (className == QLatin1String("ZireviDU::SidebarRowButton") && object->isWidgetType()) {
        return new SidebarRowAccessible(static_cast<SidebarRowButton*>(object));
    }
    return nullptr;
}

constexpr int tileSize = 28;

}  // namespace

SidebarRowButton::SidebarRowButton(MacDashboardSection section, QWidget* parent)
    : QAbstractButton(parent), section_(section), palette_(FramePalette::current())
{
    setObjectName(QStringLiteral("sidebar-") + qText(id(section)));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The width follows the sidebar, while the height stays at sizeHint(), which grows with the
    // font.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarRowButton::installAccessibility()
{
    // Shared by all rows, so calls after the first return without registering again.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(sidebarRowAccessibleFactory);
        installed = true;
    }
}

void SidebarRowButton::setSelectedRow(bool selected)
{
    // Without this check, selecting the same row again would announce a change that did not
    // happen.
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    update();
    QAccessible::State changed;
    // In this event a set flag means that the state changed, not what it changed to, so it is true
    // on deselection too. Listeners read the new value from state(), which is why selected_ is
    // assigned first.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void SidebarRowButton::setCount(int count)
{
    count_ = count;
    update();
}

void SidebarRowButton::setFramePalette(const FramePalette& palette)
{
    palette_ = palette;
    update();
}

QSize SidebarRowButton::sizeHint() const
{
    // The row never asks for less than 44: a font 30 high gives 42 and is raised to 44, one 40
    // high gives 52.
    return {220, std::max(44, fontMetrics().height() + 12)};
}

QSize SidebarRowButton::minimumSizeHint() const
{
    return {120, 44};
}

void SidebarRowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so a 220 by 44 row gives 219 by 43. The focus ring sits one
    // further in, with its radius cut from 15 to 14 to follow the background's corners.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected_) {
        QPainterPath background;
        background.addRoundedRect(area, 15, 15);
        painter.fillPath(background, palette_.elevated1);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette_.accent, 1.5));
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), 14, 14);
    }

    // Centred vertically: in a row 44 high the tile's top is at 8.
    const QRectF tile(10, (height() - tileSize) / 2.0, tileSize, tileSize);
    QColor tileFill = selected_ ? palette_.accent : palette_.ink;
    if (!selected_) {
        // An unselected tile is a faint wash of the ink colour, 10% opaque on dark and 5% on
        // light.
        tileFill.setAlphaF(palette_.dark ? 0.10f : 0.05f);
    }
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 10, 10);
    painter.fillPath(tilePath, tileFill);
    // Symbols keep their size whatever the text scale.
    const QPixmap symbol = RedozuSymbols::pixmap(systemImage(section_), 13,
                                                 selected_ ? palette_.accentForeground : palette_.ink3,
                                                 devicePixelRatioF());
    if (!symbol.isNull()) {
        // The pixmap is rendered for the screen's pixel ratio, so centring needs its logical size;
        // raw pixels would push it off centre on a scaled display.
        const QSizeF size = symbol.deviceIndependentSize();
        painter.drawPixmap(QPointF(tile.center().x() - size.width() / 2, tile.center().y() - size.height() / 2),
                           symbol);
    }

    QFont titleFont = font();
    titleFont.setWeight(QFont::DemiBold);
    painter.setFont(titleFont);
    painter.setPen(selected_ ? palette_.ink : palette_.ink2);
    // QRectF::right() is left plus width, so the text starts at 10 + 28 + 9 = 47.
    const int textLeft = static_cast<int>(tile.right()) + 9;
    int textRight = width() - 10;
    // Drawn before the title because its width decides how much room the title gets. Zero and
    // negative counts show nothing and take no space.
    if (count_ > 0) {
        char digits[16];
        // to_chars() writes no terminator, so the length comes from the returned end pointer.
        // Sixteen characters are ample for a positive 32-bit count, which has at most ten digits.
        const auto end = std::to_chars(digits, digits + sizeof digits, count_).ptr;
        const QString countText = QString::fromLatin1(digits, static_cast<qsizetype>(end - digits));
        QFont countFont = titleFont;
        countFont.setWeight(QFont::Normal);
        // Scales a 13 point title to a 10 point count, with a floor of 6. A font sized in pixels
        // reports -1 points and so also ends at 6.
        countFont.setPointSizeF(std::max(6.0, titleFont.pointSizeF() * 10.0 / 13.0));
        countFont.setStyleHint(QFont::Monospace);
        countFont.setFamily(QStringLiteral("monospace"));
        painter.setFont(countFont);
        painter.setPen(palette_.ink3);
        const int countWidth = QFontMetrics(countFont).horizontalAdvance(countText);
        painter.drawText(QRect(textRight - countWidth, 0, countWidth, height()), Qt::AlignVCenter, countText);
        textRight -= countWidth + 8;
        // The count changed the painter's font and pen; without restoring them the title would be
        // drawn in the count's style.
        painter.setFont(titleFont);
        painter.setPen(selected_ ? palette_.ink : palette_.ink2);
    }
    // In a row 220 wide with a count 14 wide, textRight is 210 - 14 - 8 = 188, which leaves 141
    // for the title.
    const QString title = QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, textRight - textLeft);
    painter.drawText(QRect(textLeft, 0, textRight - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
}

}  // namespace ZireviDU
