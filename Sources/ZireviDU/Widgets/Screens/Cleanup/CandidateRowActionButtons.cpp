#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowActionButtons.h"

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowDelegate.h"

#include <QEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include <tuple>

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

CandidateRowActionButtons::CandidateRowActionButtons(CandidateListModel& model, CandidateRowDelegate& delegate,
                                                     QListView& view)
    : QObject(&view),
      model_(model),
      delegate_(delegate),
      view_(view),
      viewport_(view.viewport()),
      reveal_(overlayButton(view.viewport(), QStringLiteral("candidateRevealButton"))),
      snooze_(overlayButton(view.viewport(), QStringLiteral("candidateSnoozeButton")))
{
    connect(reveal_, &QPushButton::clicked, this, [this] {
        const int row = view_.currentIndex().row();
        if (row >= 0 && !model_.isHeader(row)) {
            emit delegate_.revealRequested(row);
        }
    });
    connect(snooze_, &QPushButton::clicked, this, [this] {
        const int row = view_.currentIndex().row();
        if (row >= 0 && !model_.isHeader(row)) {
            emit delegate_.snoozeMenuRequested(row, snooze_->geometry());
        }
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
    if ((type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::Paint) && watched == viewport_) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void CandidateRowActionButtons::follow()
{
    const QModelIndex current = view_.currentIndex();
    const int row = current.row();
    const QRect rect = current.isValid() ? view_.visualRect(current) : QRect();
    if (row < 0 || row >= model_.rowCount() || model_.isHeader(row) || !rect.intersects(view_.viewport()->rect())) {
        reveal_->hide();
        snooze_->hide();
        return;
    }
    const CandidateRowView& value = model_.rowView(row);
    const CandidateRowDelegate::Layout parts = delegate_.layout(rect, value, model_.isExpanded(row));
    const QString name = qText(value.displayName);
    for (const auto& [button, area, title] : {std::tuple{reveal_, parts.reveal, qText(value.openInFinderTitle)},
                                             std::tuple{snooze_, parts.snooze, qText(value.ignoreTitle)}}) {
        if (button->geometry() != area) {
            button->setGeometry(area);
        }
        if (button->accessibleName() != title) {
            button->setAccessibleName(title);
            button->setToolTip(title.toHtmlEscaped());
        }
        if (button->accessibleDescription() != name) {
            button->setAccessibleDescription(name);
        }
        button->show();
    }
}

}  // namespace ZireviDU
