/*
 * Keeps one real, transparent push button over the icon painted in the view's current row. Signals
 * from the selection model, the scroll bar and the model, together with the viewport's own events,
 * all lead to follow(), which asks place_ for the icon's spot and then moves, names or hides the
 * button. The constructor connects to the view's model and selection model as they are at that
 * moment, so both must be set on the view first.
 */
#include "ZireviDU/Widgets/Design/RowOverlayButton.h"

#include "ZireviDU/Widgets/Design/RowListAccessibility.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPushButton>
#include <QScrollBar>

namespace ZireviDU {

RowOverlayButton::RowOverlayButton(QAbstractItemView& view, const QString& objectName, Place place,
                                   std::function<void(int row)> press)
    : QObject(&view), view_(view), viewport_(view.viewport()), place_(std::move(place)),
      button_(new QPushButton(view.viewport()))
{
    // Draws nothing but the keyboard focus: the row under it paints the icon.
    button_->setObjectName(objectName);
    button_->setFlat(true);
    button_->setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, while a mouse click on it leaves the focus where it was.
    button_->setFocusPolicy(Qt::TabFocus);
    button_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                          "QPushButton:focus { border: 2px solid palette(highlight); border-radius: 8px; }"));
    button_->hide();
    RowListAccessibility::markRowControl(*button_, view);
    // The row is looked up at the click, not remembered from the last follow(), and place_ is
    // asked again: a row that has lost its icon since then gets no press.
    connect(button_, &QPushButton::clicked, this, [this, press = std::move(press)] {
        const QModelIndex current = view_.currentIndex();
        if (current.isValid() && place_(current.row(), view_.visualRect(current))) {
            press(current.row());
        }
    });
    connect(view_.selectionModel(), &QItemSelectionModel::currentChanged, this, &RowOverlayButton::follow);
    connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, &RowOverlayButton::follow);
    QAbstractItemModel* model = view_.model();
    connect(model, &QAbstractItemModel::modelReset, this, &RowOverlayButton::follow);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowOverlayButton::follow);
    connect(model, &QAbstractItemModel::dataChanged, this, &RowOverlayButton::follow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowOverlayButton::follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowOverlayButton::follow);
    viewport_->installEventFilter(this);
}

bool RowOverlayButton::eventFilter(QObject* watched, QEvent* event)
{
    // Rows move when the list is laid out again (a resize, a new text size).
    const QEvent::Type type = event->type();
    // A paint also counts, which catches row moves that none of the connected signals report. The
    // filter runs before the viewport handles the event, so the button is in place first.
    if (watched == viewport_ && (type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::Paint)) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void RowOverlayButton::follow()
{
    const QModelIndex current = view_.currentIndex();
    const QRect rect = current.isValid() ? view_.visualRect(current) : QRect();
    // place_ is asked only about a valid row that is at least partly in view.
    const std::optional<Placement> placement =
        current.isValid() && rect.intersects(viewport_->rect()) ? place_(current.row(), rect) : std::nullopt;
    // Only where the person sees the icon: a row scrolled partly out of view may still show its
    // name while its icon lies past the viewport's edge.
    if (!placement || !viewport_->rect().contains(placement->area)) {
        // With a viewport 300 wide, an icon 20 wide at x = 290 ends past the edge, so the button
        // hides.
        button_->hide();
        return;
    }
    // follow() runs on each viewport paint, so geometry and texts are written only when they
    // differ; otherwise a paint could keep causing further changes.
    if (button_->geometry() != placement->area) {
        button_->setGeometry(placement->area);
    }
    if (button_->accessibleName() != placement->title) {
        button_->setAccessibleName(placement->title);
        // Tooltips show text that looks like HTML as rich text, so a title's own angle brackets
        // are escaped.
        button_->setToolTip(placement->title.toHtmlEscaped());
    }
    if (button_->accessibleDescription() != placement->description) {
        button_->setAccessibleDescription(placement->description);
    }
    button_->show();
}

}  // namespace ZireviDU
