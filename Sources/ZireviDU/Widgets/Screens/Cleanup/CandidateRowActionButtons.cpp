/*
 * Gives the list's painted row icons real controls by computing a row's actions in one place,
 * actionsAt(), and using the result three ways. follow() takes it to place and name the overlay
 * buttons on the current row, a click looks it up again to run the matching action, and the
 * accessibility callback turns it into spoken actions for whichever row it is asked about. Model,
 * scroll, current-row and viewport events all lead back to follow(), so the buttons keep no row
 * number of their own.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowActionButtons.h"

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RowListAccessibility.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowDelegate.h"

#include <QEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>


namespace ZireviDU {
namespace {

// Draws nothing but the keyboard focus: the row under it paints the icon.
QPushButton* overlayButton(QWidget* viewport, const QString& objectName)
{
    auto* button = new QPushButton(viewport);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                         "QPushButton:focus { border: 2px solid palette(highlight); border-radius: 8px; }"));
    button->hide();
    return button;
}

}  // namespace

// The view must already have its model, because its selection model is connected here. The view
// owns this object and its viewport owns the buttons; the model and delegate are held by reference
// and must outlive it.
CandidateRowActionButtons::CandidateRowActionButtons(CandidateListModel& model, CandidateRowDelegate& delegate,
                                                     QListView& view)
    : QObject(&view),
      model_(model),
      delegate_(delegate),
      view_(view),
      viewport_(view.viewport()),
      reveal_(overlayButton(view.viewport(), QStringLiteral("candidateRevealButton"))),
      snooze_(overlayButton(view.viewport(), QStringLiteral("candidateSnoozeButton"))),
      whyListed_(overlayButton(view.viewport(), QStringLiteral("candidateWhyListedButton")))
{
    for (QPushButton* button : {reveal_, snooze_, whyListed_}) {
        RowListAccessibility::markRowControl(*button, view_);
        // The row is looked up at click time, so a press acts on whatever row is current then.
        // With no current index the row is -1 and nothing happens. The loop walks its own copy of
        // the actions, so a press that changes the model does not disturb it.
        connect(button, &QPushButton::clicked, this, [this, button] {
            const QModelIndex current = view_.currentIndex();
            for (const Action& action : actionsAt(current.row(), view_.visualRect(current))) {
                if (action.button == button) {
                    action.press();
                }
            }
        });
    }
    RowListAccessibility::setRowActions(view_, [this](int row, const QRect& rect) {
        std::vector<RowListAccessibility::RowAction> spoken;
        for (Action& action : actionsAt(row, rect)) {
            spoken.push_back({action.title, action.area, std::move(action.press)});
        }
        return spoken;
    });
    connect(view_.selectionModel(), &QItemSelectionModel::currentChanged, this, &CandidateRowActionButtons::follow);
    connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, &CandidateRowActionButtons::follow);
    connect(&model_, &QAbstractItemModel::modelReset, this, &CandidateRowActionButtons::follow);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &CandidateRowActionButtons::follow);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &CandidateRowActionButtons::follow);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &CandidateRowActionButtons::follow);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &CandidateRowActionButtons::follow);
    viewport_->installEventFilter(this);
}

bool CandidateRowActionButtons::eventFilter(QObject* watched, QEvent* event)
{
    // Rows move when the list is laid out again (a resize, an opened explanation).
    const QEvent::Type type = event->type();
    // follow() writes geometry only when it differs, so calling it on every paint does not keep
    // moving the buttons. The event is passed on, not consumed.
    if ((type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::Paint) && watched == viewport_) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

std::vector<CandidateRowActionButtons::Action> CandidateRowActionButtons::actionsAt(int row, const QRect& rect) const
{
    // The range check comes first so that isHeader() sees only existing rows: with 5 rows, -1 and
    // 5 both stop here.
    if (row < 0 || row >= model_.rowCount() || model_.isHeader(row)) {
        return {};
    }
    const CandidateRowView& value = model_.rowView(row);
    // The delegate's own layout supplies the areas, so they match the expanded or collapsed state
    // of the row.
    const CandidateRowDelegate::Layout parts = delegate_.layout(rect, value, model_.isExpanded(row));
    return {
        {reveal_, parts.reveal, qText(value.openInFinderTitle), [this, row] { emit delegate_.revealRequested(row); }},
        {snooze_, parts.snooze, qText(value.ignoreTitle),
         [this, row, anchor = parts.snooze] { emit delegate_.snoozeMenuRequested(row, anchor); }},
        {whyListed_, parts.disclosure, qText(value.detailsTitle),
         [this, row] { model_.setExpanded(row, !model_.isExpanded(row)); }},
    };
}

void CandidateRowActionButtons::follow()
{
    const QModelIndex current = view_.currentIndex();
    const QRect rect = current.isValid() ? view_.visualRect(current) : QRect();
    // A partly visible row keeps its buttons: in a viewport 400 pixels high, a row starting at 380
    // still intersects, one starting at 400 does not. An invalid index gives a null rectangle,
    // which intersects nothing.
    const std::vector<Action> actions =
        rect.intersects(view_.viewport()->rect()) ? actionsAt(current.row(), rect) : std::vector<Action>();
    if (actions.empty()) {
        reveal_->hide();
        snooze_->hide();
        whyListed_->hide();
        return;
    }
    const QString name = qText(model_.rowView(current.row()).displayName);
    for (const Action& action : actions) {
        QPushButton* button = action.button;
        if (button->geometry() != action.area) {
            button->setGeometry(action.area);
        }
        if (button->accessibleName() != action.title) {
            button->setAccessibleName(action.title);
            // Tooltips can interpret text as markup, so the title is escaped.
            button->setToolTip(action.title.toHtmlEscaped());
        }
        if (button->accessibleDescription() != name) {
            button->setAccessibleDescription(name);
        }
        button->show();
    }
}

}  // namespace ZireviDU
