/*
 * Draws folder items as tinted rounded cells and lets the mouse, the keyboard and assistive
 * technology reach them. setItems turns the items into cells whose rectangles are fractions of the
 * widget, and cellRect scales these to the current size, so painting, hit testing and
 * accessibility share one geometry. Clicks and movement keys go through setCurrentCell, which
 * repaints and reports a change; a click, Enter or Space also emits cellChosen. The accessible
 * classes keep no folder data and ask the view by cell index. cellRect and cellItem do not check
 * that index, so callers must stay within cellCount().
 */
#include "ZireviDU/Widgets/Screens/Insights/StorageTreemapView.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Core/Insights/StorageHeatScale.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace ZireviDU {

namespace {

using Palette = RedozuDesign::Palette;

constexpr qreal mapRadius = 28;
constexpr qreal cellRadius = 16;

// One cell as assistive technology sees it: a button named by the folder.
class TreemapCellAccessible final : public QAccessibleInterface {
public:
    TreemapCellAccessible(StorageTreemapView* view, int index) : view_(view), index_(index) {}

    // The interface outlives a change of items, so validity is worked out on each call: the view
    // must still exist and still have a cell at this index. After a relayout the same index may
    // describe another folder.
    bool isValid() const override { return view_ != nullptr && index_ < view_->cellCount(); }
    // A cell is painted, not a QObject of its own, so there is no object to return and clients
    // reach it through parent().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        // The view's cell accessors index straight into a vector, so a stale index has to be
        // stopped here.
        if (!isValid()) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name: return view_->cellName(index_);
        // Description and Value give the same text, so the size and count are reached whichever of
        // the two a client reads.
        case QAccessible::Description:
        case QAccessible::Value: return view_->cellDescription(index_);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        // Cell edges are fractional; toAlignedRect takes the smallest whole-pixel rectangle that
        // covers the cell. Assistive technology expects screen coordinates, hence the mapping to
        // global.
        const QRect local = view_->cellRect(index_).toAlignedRect();
        return QRect(view_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        // An empty current cell compares unequal to every index, so without a selection no cell
        // reports focus.
        state.focused = view_ != nullptr && view_->hasFocus() && view_->currentCell() == index_;
        // A treemap on a page not shown shows none of its cells.
        state.invisible = view_ == nullptr || !view_->isVisible();
        return state;
    }

private:
    QPointer<StorageTreemapView> view_;
    int index_;
};

// The treemap as a container of its cells.
class TreemapAccessible final : public QAccessibleWidget {
public:
    explicit TreemapAccessible(StorageTreemapView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    int childCount() const override { return view()->cellCount(); }
    // Creates a cell's interface the first time it is asked for and keeps its id, so repeated
    // calls hand back the same object. The ids are indexed like the view's cells.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // The list grows to the present cell count but does not shrink when fewer cells follow.
        // The new entries are 0, which marks a cell without an interface yet.
        if (static_cast<std::size_t>(index) >= cells_.size()) {
            cells_.resize(static_cast<std::size_t>(childCount()));
        }
        if (cells_[static_cast<std::size_t>(index)] == 0) {
            // Registering gives the interface an id and puts it in Qt's accessibility cache; the
            // destructor takes it out again through that id.
            cells_[static_cast<std::size_t>(index)] =
                QAccessible::registerAccessibleInterface(new TreemapCellAccessible(view(), index));
        }
        return QAccessible::accessibleInterface(cells_[static_cast<std::size_t>(index)]);
    }
    // Searches only the interfaces created so far; one that child() never handed out gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t index = 0; index < cells_.size(); ++index) {
            if (cells_[index] != 0 && QAccessible::accessibleInterface(cells_[index]) == child) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }
    // Screen coordinates are mapped into the view and resolved by the same cellAt that serves
    // mouse clicks; a point outside the cells gives null.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const auto index = view()->cellAt(view()->mapFromGlobal(QPoint(x, y)));
        return index ? child(*index) : nullptr;
    }
    ~TreemapAccessible() override
    {
        // The cell interfaces belong to this container, so they are deleted with it. Entries still
        // 0 were never registered.
        for (const QAccessible::Id id : cells_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

private:
    StorageTreemapView* view() const { return static_cast<StorageTreemapView*>(widget()); }
    mutable std::vector<QAccessible::Id> cells_;
};

// Qt offers every object's class name to the installed factories. The name includes the namespace
// and must match the class exactly, or the static_cast below would not be reached; null lets Qt go
// on to other factories.
QAccessibleInterface* treemapAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ZireviDU::StorageTreemapView") && object != nullptr && object->isWidgetType()) {
        return new TreemapAccessible(static_cast<StorageTreemapView*>(object));
    }
    return nullptr;
}

// Multiplies the opacity into the colour's own alpha instead of replacing it: an alpha of 0.5 with
// opacity 0.9 becomes 0.45.
QColor tinted(RedozuDesign::PaletteColor field, double opacity)
{
    QColor color = RedozuEnvironment::shared().color(field);
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

}  // namespace

StorageTreemapView::StorageTreemapView(QWidget* parent) : QWidget(parent)
{
    // The static initialiser runs once per process, so further treemaps do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(treemapAccessibleFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("storageTreemap"));
    // Key handling and the accent ring depend on focus, which this policy grants by both Tab and
    // click.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(120);
    // Colours and fonts are read from the environment while painting, so a repaint is enough to
    // follow a change of it.
    RedozuEnvironment::follow(this, [this] { update(); });
}

void StorageTreemapView::setItems(const std::vector<CleanerCore::StorageMapItem>& items, std::int64_t maxBytes,
                                  Texts texts)
{
    // Texts and maximum are taken even when the items are unchanged, because they affect labels
    // and tints but not the geometry.
    texts_ = std::move(texts);
    maxBytes_ = maxBytes;
    // The count check makes the first call go through the layout even when it brings an empty
    // list, which equals the initial items_.
    if (items != items_ || layoutCount_ == 0) {
        items_ = items;
        cells_ = StorageTreemapLayout::cells(items_);
        ++layoutCount_;
        // The selection is an index into the old cells and would point at an unrelated folder
        // after the new layout.
        current_.reset();
        if (QAccessible::isActive()) {
            // Tells assistive technology that the children changed, so that it asks for them
            // again.
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
        }
    }
    update();
}

// Scales the unit rectangle by the present widget size, which is why a resize needs no new layout.
// In a 400 by 200 view, a cell at x 0.5, y 0 with width 0.25 and height 1 becomes 200, 0, 100 by
// 200.
QRectF StorageTreemapView::cellRect(int index) const
{
    const UnitRect& unit = cells_[static_cast<std::size_t>(index)].rect;
    const qreal width = this->width();
    const qreal height = this->height();
    return {unit.x * width, unit.y * height, unit.width * width, unit.height * height};
}

std::optional<int> StorageTreemapView::cellAt(QPointF point) const
{
    // QRectF::contains counts the edges as inside, so a point on a border shared by two cells goes
    // to the one with the lower index.
    for (int index = 0; index < cellCount(); ++index) {
        if (cellRect(index).contains(point)) {
            return index;
        }
    }
    return std::nullopt;
}

// Single way in for changing the selection by mouse or keyboard. An index out of range clears the
// selection, and setting the current value again does nothing, so no repeated signal or repaint
// follows.
void StorageTreemapView::setCurrentCell(std::optional<int> index)
{
    if (index && (*index < 0 || *index >= cellCount())) {
        index.reset();
    }
    if (index != current_) {
        current_ = index;
        update();
        if (current_ && hasFocus() && QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::Focus);
            // The event names the view as its object and the cell as child number, which Qt
            // resolves through TreemapAccessible::child.
            event.setChild(*current_);
            QAccessible::updateAccessibility(&event);
        }
        emit currentCellChanged(current_);
    }
}

QString StorageTreemapView::cellName(int index) const
{
    return qText(DisplayText::escapedForDisplay(cellItem(index).displayName));
}

QString StorageTreemapView::cellDescription(int index) const
{
    const CleanerCore::StorageMapItem& item = cellItem(index);
    // Calling an empty std::function would throw, so a missing text function gives an empty string
    // instead.
    const QString size = texts_.sizeText ? texts_.sizeText(item) : QString();
    const QString count = texts_.itemCountText ? texts_.itemCountText(item) : QString();
    return qText(StorageHeatScale::accessibilityDetail(size.toStdString(), count.toStdString(), item.isTruncated,
                                                       texts_.truncatedText.toStdString()));
}

void StorageTreemapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the 1 wide outline, centred on the path, inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(bounds, mapRadius, mapRadius);
    painter.fillPath(shape, RedozuEnvironment::shared().color(&Palette::elevated2));
    painter.save();
    // Cells are plain fractions of the rectangle, so the corner ones would otherwise paint past
    // the map's rounded corners.
    painter.setClipPath(shape);
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    // The fonts are made once per paint and shared by the cells rather than looked up again for
    // each one.
    const CellFonts fonts{environment.font(RedozuFontSpec::medium(11).monospaced()),
                          environment.font(RedozuFontSpec::medium(12).monospaced()),
                          environment.font(RedozuFontSpec::regular(9.5).monospaced())};
    for (int index = 0; index < cellCount(); ++index) {
        paintCell(painter, index, fonts);
    }
    // The map's outline comes after the restore, so that the clip does not cut off its outer half
    // and the cells do not cover it.
    painter.restore();
    painter.strokePath(shape, QPen(RedozuEnvironment::shared().color(&Palette::lineSoft), 1));
}

qreal StorageTreemapView::cellCornerRadius(const QSizeF& size)
{
    // A quarter of the shorter side, up to 16: a 40 by 100 cell gets 10, and from 64 on the
    // shorter side the radius stays 16. The lower bound covers a size below zero.
    return std::clamp(std::min(size.width(), size.height()) / 4.0, 0.0, cellRadius);
}

void StorageTreemapView::paintCell(QPainter& painter, int index, const CellFonts& fonts) const
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const CleanerCore::StorageMapItem& item = cellItem(index);
    const bool dark = environment.isDark();
    const QRectF frame = cellRect(index);
    const RedozuDesign::PaletteColor tint = StorageHeatScale::tint(item.sizeBytes, maxBytes_);
    const double fill = StorageHeatScale::fillOpacity(StorageHeatScale::ratio(item.sizeBytes, maxBytes_), dark);
    painter.save();
    // Intersecting keeps the map's rounded clip in force; replacing it would let corner cells
    // spill out. It also holds the 2 wide focus ring and the text within this cell.
    painter.setClipRect(frame, Qt::IntersectClip);
    QPainterPath shape;
    const qreal radius = cellCornerRadius(frame.size());
    shape.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, tinted(tint, fill));
    painter.strokePath(shape, QPen(tinted(tint, StorageHeatScale::outlineOpacity(fill)), 1));
    // The ring needs both the selection and the focus, so the selected cell looks like the others
    // while another widget has the focus.
    if (current_ == index && hasFocus()) {
        painter.strokePath(shape, QPen(environment.color(&Palette::accent), 2));
    }
    if (StorageHeatScale::cellShowsLabels(frame.width(), frame.height())) {
        // Light or dark ink is decided from the same size, maximum and theme that give the fill,
        // so the text follows the tint behind it.
        const bool inverted = StorageHeatmapColorScale::requiresInvertedForeground(item.sizeBytes, maxBytes_, dark);
        const QColor first = inverted ? environment.color(&Palette::heatmapInvertedInk) : environment.color(&Palette::ink);
        const QColor second =
            inverted ? environment.color(&Palette::heatmapInvertedInk2) : tinted(&Palette::ink, 0.96);
        const QColor third = inverted ? environment.color(&Palette::heatmapInvertedInk3) : tinted(&Palette::ink, 0.9);
        const QRectF inner = frame.adjusted(8, 8, -8, -8);
        const QFont& nameFont = fonts.name;
        const QFont& sizeFont = fonts.size;
        const QFont& countFont = fonts.count;
        const int width = static_cast<int>(inner.width());
        const qreal nameHeight = QFontMetricsF(nameFont).height();
        const qreal sizeHeight = QFontMetricsF(sizeFont).height();
        const qreal countHeight = QFontMetricsF(countFont).height();
        painter.setFont(nameFont);
        painter.setPen(first);
        painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(nameFont).elidedText(cellName(index), Qt::ElideRight, width));
        painter.setFont(sizeFont);
        painter.setPen(second);
        const QString size = texts_.sizeText ? texts_.sizeText(item) : QString();
        painter.drawText(QRectF(inner.left(), inner.top() + nameHeight + 4, inner.width(), sizeHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(sizeFont).elidedText(size, Qt::ElideRight, width));
        // The count line sits at the bottom when there is room below the name and size.
        const qreal countTop = std::max(inner.bottom() - countHeight, inner.top() + nameHeight + 4 + sizeHeight + 4);
        // With text heights of 15, 16 and 13, a cell 60 high from top 0 puts the count at max(39,
        // 47) = 47, ending at 60, so it is drawn. At 59 high it would still end at 60 and is left
        // out.
        if (countTop + countHeight <= frame.bottom()) {
            painter.setFont(countFont);
            painter.setPen(third);
            const QString count = texts_.itemCountText ? texts_.itemCountText(item) : QString();
            const QString line = qText(StorageHeatScale::countLine(count.toStdString(), item.isTruncated,
                                                                   texts_.truncatedText.toStdString()));
            painter.drawText(QRectF(inner.left(), countTop, inner.width(), countHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetrics(countFont).elidedText(line, Qt::ElideRight, width));
        }
    }
    painter.restore();
}

void StorageTreemapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The cell under the release point counts, not the one that was pressed. The selection moves
    // first, so a receiver of cellChosen already finds it current.
    if (const auto index = cellAt(event->position())) {
        setCurrentCell(*index);
        emit cellChosen(cellItem(*index));
    }
}

void StorageTreemapView::keyPressEvent(QKeyEvent* event)
{
    if (cellCount() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // No selection counts as -1, so Right or Down starts at cell 0; Left or Up also lands on 0
    // because of its lower bound. Movement stops at both ends and does not wrap.
    const int current = current_.value_or(-1);
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: setCurrentCell(std::min(current + 1, cellCount() - 1)); return;
    case Qt::Key_Left:
    case Qt::Key_Up: setCurrentCell(std::max(current - 1, 0)); return;
    case Qt::Key_Home: setCurrentCell(0); return;
    case Qt::Key_End: setCurrentCell(cellCount() - 1); return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a selection the key is still consumed and does not reach the parent widget.
        if (current_) {
            emit cellChosen(cellItem(*current_));
        }
        return;
    default: QWidget::keyPressEvent(event);
    }
}

}  // namespace ZireviDU
