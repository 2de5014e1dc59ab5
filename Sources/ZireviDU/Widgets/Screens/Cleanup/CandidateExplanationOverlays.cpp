/*
 * Lays real labels over the expanded rows of a list, so that their explanations can be selected
 * with mouse or keyboard. follow() does the main work: it matches the widgets in shown_, keyed by
 * candidate id, to the expanded rows now in view, building, moving or deleting as needed.
 * Scrolling, resizing, painting and inserted rows call it directly; other model changes clear
 * shown_ first, because the texts may have changed.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateExplanationOverlays.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowDelegate.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace ZireviDU {

// The view is the parent and deletes this object; the model and the delegate are held by reference
// and must outlive it.
CandidateExplanationOverlays::CandidateExplanationOverlays(CandidateListModel& model, CandidateRowDelegate& delegate,
                                                           QListView& view)
    : QObject(&view), model_(model), delegate_(delegate), view_(view), viewport_(view.viewport())
{
    // Otherwise the delegate would draw the same text beneath the labels.
    delegate_.setPaintsExplanation(false);
    // New texts (a language, a scheme, a new report) rebuild the shown explanations.
    const auto rebuild = [this] {
        // follow() reuses a widget it finds under an id without reading its texts again, so old
        // ones have to go first.
        clear();
        follow();
    };
    connect(&model_, &QAbstractItemModel::modelReset, this, rebuild);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, rebuild);
    connect(&model_, &QAbstractItemModel::dataChanged, this, rebuild);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, rebuild);
    // Inserted rows only shift the others. Widgets are found by id, not by row number, so they are
    // kept and moved.
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &CandidateExplanationOverlays::follow);
    connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, &CandidateExplanationOverlays::follow);
    viewport_->installEventFilter(this);
}

bool CandidateExplanationOverlays::eventFilter(QObject* watched, QEvent* event)
{
    // Painting is included so that a changed row layout is followed even when no model or scroll
    // signal announces it.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Paint) && watched == viewport_) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

// The holder is a child of the viewport, so it shares the coordinates of visualRect. It stays
// hidden until follow() has placed it and calls show().
QWidget* CandidateExplanationOverlays::build(int row) const
{
    auto* holder = new QWidget(view_.viewport());
    holder->setObjectName(QStringLiteral("candidateExplanation"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    for (const CandidateRowDelegate::ExplanationLine& line : CandidateRowDelegate::explanationLines(model_.rowView(row))) {
        // Chinese and Japanese break between words, as every wrapped text does; a reader hears the
        // text itself.
        auto* label = new QLabel(RedozuEnvironment::shared().wrappableText(line.text), holder);
        label->setAccessibleName(line.text);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(line.font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // A style sheet, not the palette: the application's style rules for labels win over it.
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                                 .arg(line.color.name(QColor::HexArgb)));
        column->addWidget(label);
    }
    column->addStretch(1);
    return holder;
}

// The values are QPointers, so a widget already destroyed elsewhere reads as null, and deleting
// null does nothing.
void CandidateExplanationOverlays::clear()
{
    for (auto& [id, widget] : shown_) {
        delete widget.data();
    }
    shown_.clear();
}

void CandidateExplanationOverlays::follow()
{
    // Asking the view where rows lie lays it out: never before it is shown or for nothing.
    if (!model_.hasExpandedRows() || !view_.isVisible()) {
        clear();
        return;
    }
    std::set<std::string> open;
    const QRect visible = view_.viewport()->rect();
    for (int row = 0; row < model_.rowCount(); ++row) {
        if (model_.isHeader(row) || !model_.isExpanded(row)) {
            continue;
        }
        const QRect rect = view_.visualRect(model_.index(row));
        // A row out of view is not entered in `open`, so the loop at the end deletes its widget;
        // scrolling back builds it anew.
        if (!rect.intersects(visible)) {
            continue;
        }
        const CandidateRowView& value = model_.rowView(row);
        const std::string& id = value.candidate.id;
        open.insert(id);
        // A new id gets a null entry here and is built just below. Ids must be unique in the list:
        // two rows with one id would share a widget, placed at the later row.
        QPointer<QWidget>& widget = shown_[id];
        if (widget == nullptr) {
            widget = build(row);
        }
        const QRect area = delegate_.layout(rect, row).details;
        // This also runs on every paint, so a widget already in place is left alone.
        if (widget->geometry() != area) {
            widget->setGeometry(area);
        }
        widget->show();
    }
    // Removes the widgets of rows that were collapsed, removed or scrolled away. erase returns the
    // next entry, so the iterator stays valid.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (open.contains(it->first)) {
            ++it;
        } else {
            delete it->second.data();
            it = shown_.erase(it);
        }
    }
}

// Gives null for a row out of range, a header, or a row with no overlay at present, such as a
// collapsed one.
QWidget* CandidateExplanationOverlays::explanation(int row) const
{
    if (row < 0 || row >= model_.rowCount() || model_.isHeader(row)) {
        return nullptr;
    }
    const auto found = shown_.find(model_.rowView(row).candidate.id);
    return found != shown_.end() ? found->second.data() : nullptr;
}

}  // namespace ZireviDU
