/*
 * Draws one selectable sidebar row by hand and describes it to assistive technology. The setters
 * change the state and ask for a repaint, a new layout or both, depending on whether the change
 * can alter the row's size. Measuring and painting share `titleFont`, `countRoom`, `titleRect` and
 * `laidOutTitle`; they must go on doing so, or a title would be painted in a space other than the
 * one measured for it. `installAccessibility` registers the factory through which Qt gets the
 * row's accessible description.
 */
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

#include <charconv>

namespace ZireviDU {
namespace {

// Adds to Qt's widget description what a plain button lacks: the selected state, and a press
// action that goes through `click`, so a screen reader's press takes the same path as a mouse
// click.
class SidebarRowAccessible final : public QAccessibleWidget {
public:
    explicit SidebarRowAccessible(SidebarRowButton* row) : QAccessibleWidget(row, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        auto* row = static_cast<SidebarRowButton*>(widget());
        if (kind == QAccessible::Name) {
            // An accessible name set on the row wins over its visible title.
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

    // Pressed, and focused as any control is (a screen reader moves the focus to a row).
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            static_cast<SidebarRowButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Qt offers objects of other classes here too; null leaves them to the other factories. The name
// compared is the one Q_OBJECT records, namespace included, so renaming the class means changing
// this string.
QAccessibleInterface* sidebarRowAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ZireviDU::SidebarRowButton") && object->isWidgetType()) {
        return new SidebarRowAccessible(static_cast<SidebarRowButton*>(object));
    }
    return nullptr;
}

constexpr int tileSize = 28;
constexpr int tileLeft = 10;
// Titles start at 10 + 28 + 9 = 47 pixels.
constexpr int textLeft = tileLeft + tileSize + 9;
constexpr int rightPadding = 10;
constexpr int minimumRowHeight = 44;
constexpr int verticalPadding = 12;
constexpr int titleFlags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap;

// The count's font: 11 to the title's 13, at every text size (the title's size is in pixels).
QFont countFontFor(const QFont& titleFont)
{
    QFont countFont = titleFont;
    countFont.setWeight(QFont::Normal);
    // A font sized in points reports a pixel size of -1, so it is scaled in points instead. In
    // whole pixels the added 6 rounds to the nearest: 20 gives 226 / 13 = 17, where plain division
    // would give 16.
    if (titleFont.pixelSize() > 0) {
        countFont.setPixelSize(std::max(9, (titleFont.pixelSize() * 11 + 6) / 13));
    } else {
        countFont.setPointSizeF(std::max(7.0, titleFont.pointSizeF() * 11.0 / 13.0));
    }
    countFont.setStyleHint(QFont::Monospace);
    countFont.setFamily(QStringLiteral("monospace"));
    return countFont;
}

}  // namespace

SidebarRowButton::SidebarRowButton(MacDashboardSection section, QWidget* parent)
    : QAbstractButton(parent), section_(section), palette_(FramePalette::current())
{
    setObjectName(QStringLiteral("sidebar-") + qText(id(section)));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Not a fixed height: a fixed policy caps the row at its one-line hint, so a wrapped title
    // would be cut; the layout asks heightForWidth instead.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag the layout would not ask `heightForWidth`, and a wrapped title would not
    // get its extra lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SidebarRowButton::installAccessibility()
{
    // The flag keeps a repeated call from registering the factory again.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(sidebarRowAccessibleFactory);
        installed = true;
    }
}

void SidebarRowButton::setSelectedRow(bool selected)
{
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    update();
    // The event names which state changed, not its new value. A reader asks `state` for that, so
    // `selected_` is set before the event is sent.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void SidebarRowButton::setCount(int count)
{
    if (count == count_) {
        return;
    }
    // The room is measured before and after the change, since only a different width needs a new
    // layout. With room reserved, going from 0 to 5 normally just repaints, while reaching 100
    // widens the count.
    const int room = countRoom();
    count_ = count;
    if (countRoom() != room) {
        updateGeometry();
    }
    update();
}

void SidebarRowButton::setReservesCountRoom(bool reserves)
{
    if (reserves == reservesCountRoom_) {
        return;
    }
    reservesCountRoom_ = reserves;
    updateGeometry();
}

void SidebarRowButton::setFramePalette(const FramePalette& palette)
{
    // Colours do not affect the size, so a repaint is enough.
    palette_ = palette;
    update();
}

QFont SidebarRowButton::titleFont() const
{
    QFont titleFont = font();
    titleFont.setWeight(QFont::DemiBold);
    return titleFont;
}

QString SidebarRowButton::countText() const
{
    // Negative counts are treated like 0 and show nothing.
    if (count_ <= 0) {
        return {};
    }
    // An int above zero has at most ten digits where it is 32 bits wide, so the buffer suffices.
    // `to_chars` writes no terminating zero, hence the explicit length, and no group separators.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, count_).ptr;
    return QString::fromLatin1(digits, static_cast<qsizetype>(end - digits));
}

int SidebarRowButton::countRoom() const
{
    const QString digits = countText();
    const int reserved = reservesCountRoom_ ? 2 : 0;
    if (digits.isEmpty() && reserved == 0) {
        return 0;
    }
    // The count's digits take one width each.
    const QFontMetrics metrics(countFontFor(titleFont()));
    // With digits 7 pixels wide and room reserved, "5" takes max(7, 14) + 8 = 22, as no count
    // does, and "100" takes 21 + 8 = 29. The 8 is the gap to the title.
    return std::max(metrics.horizontalAdvance(digits), reserved * metrics.horizontalAdvance(QLatin1Char('0'))) + 8;
}

QRect SidebarRowButton::titleRect(int width, int height) const
{
    // A row 200 wide with a count room of 22 leaves 200 - 10 - 22 - 47 = 121 for the title. The
    // minimum of 1 keeps the rectangle valid in a row narrower than its fixed parts.
    return {textLeft, 0, std::max(1, width - rightPadding - countRoom() - textLeft), height};
}

QSize SidebarRowButton::sizeHint() const
{
    const int titleWidth = QFontMetrics(titleFont()).horizontalAdvance(text());
    // The inverse of `titleRect` with one pixel to spare: a title of 100 with a count room of 22
    // gives 180, from which `titleRect` returns 101.
    const int width = textLeft + titleWidth + 1 + countRoom() + rightPadding;
    return {width, heightForWidth(width)};
}

QSize SidebarRowButton::minimumSizeHint() const
{
    return {120, minimumRowHeight};
}

QString SidebarRowButton::laidOutTitle() const
{
    // Chinese and Japanese titles break between words, as every wrapped text does.
    return RedozuEnvironment::shared().wrappableText(text());
}

int SidebarRowButton::heightForWidth(int width) const
{
    // The height is practically unlimited here, so that it does not constrain the measured text.
    const QRect area = titleRect(width, QWIDGETSIZE_MAX);
    const int textHeight = QFontMetrics(titleFont()).boundingRect(area, titleFlags, laidOutTitle()).height();
    // One line of 17 pixels needs 29 and gets the minimum of 44; two lines of 34 in all need 46
    // and get it.
    return std::max(minimumRowHeight, textHeight + verticalPadding);
}

void SidebarRowButton::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // A click draws no ring, nor does a focus set with Qt::OtherFocusReason, as `FocusKeeper`
    // does.
    showsFocusRing_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void SidebarRowButton::focusOutEvent(QFocusEvent* event)
{
    showsFocusRing_ = false;
    QAbstractButton::focusOutEvent(event);
}

void SidebarRowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inside the edge, so that antialiased outlines are not cut off by the widget's
    // border.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected_) {
        QPainterPath background;
        background.addRoundedRect(area, 15, 15);
        painter.fillPath(background, palette_.elevated1);
    }
    if (hasFocus() && showsFocusRing_) {
        painter.setPen(QPen(palette_.accent, 1.5));
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), 14, 14);
    }

    const QRectF tile(tileLeft, (height() - tileSize) / 2.0, tileSize, tileSize);
    QColor tileFill = selected_ ? palette_.accent : palette_.ink;
    // Unselected, the tile is only a faint tint of the ink, stronger on dark; selected, it keeps
    // the full accent colour.
    if (!selected_) {
        tileFill.setAlphaF(palette_.dark ? 0.10f : 0.05f);
    }
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 10, 10);
    painter.fillPath(tilePath, tileFill);
    // Symbols keep their size whatever the text scale.
    const QPixmap symbol = RedozuSymbols::pixmap(systemImage(section_), 13,
                                                 selected_ ? palette_.accentForeground : palette_.ink3,
                                                 devicePixelRatioF());
    // Without a pixmap the tile stays empty and the rest of the row is still drawn.
    if (!symbol.isNull()) {
        // Centred by logical size: a pixmap 26 pixels wide at a ratio of 2 counts as 13.
        const QSizeF size = symbol.deviceIndependentSize();
        painter.drawPixmap(QPointF(tile.center().x() - size.width() / 2, tile.center().y() - size.height() / 2),
                           symbol);
    }

    const QString digits = countText();
    if (!digits.isEmpty()) {
        const QFont countFont = countFontFor(titleFont());
        const int countWidth = QFontMetrics(countFont).horizontalAdvance(digits);
        painter.setFont(countFont);
        painter.setPen(palette_.ink3);
        // The digits end at the right padding. In a row 200 wide, a count of 14 spans 176 to 186
        // and the title's space ends at 168, which leaves the gap of 8.
        painter.drawText(QRect(width() - rightPadding - countWidth, 0, countWidth, height()), Qt::AlignVCenter,
                         digits);
    }
    painter.setFont(titleFont());
    painter.setPen(selected_ ? palette_.ink : palette_.ink2);
    // The same flags and text as in `heightForWidth`, so the lines break where they were measured.
    painter.drawText(titleRect(width(), height()), titleFlags, laidOutTitle());
}

}  // namespace ZireviDU
