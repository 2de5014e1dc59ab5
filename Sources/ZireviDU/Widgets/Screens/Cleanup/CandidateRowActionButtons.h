#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QListView;
class QPushButton;

namespace ZireviDU {

class CandidateListModel;
class CandidateRowDelegate;

// The painted rows draw their reveal and snooze icons and their "Why is this listed?" toggle (a
// chevron in a stacked row); a screen reader and the keyboard need real controls. Three
// borderless buttons lie over those of the list's current row, named by the row's titles and
// described by the candidate's name, reachable with Tab after the list, and pressing them does
// what clicking the painted ones does. They follow the current row as it changes, scrolls or is
// laid out again, and hide while the current row is a section header or out of view. Every row's
// three actions are also named buttons inside its list item for assistive technology.
class CandidateRowActionButtons final : public QObject {
    Q_OBJECT

public:
    CandidateRowActionButtons(CandidateListModel& model, CandidateRowDelegate& delegate, QListView& view);

    QPushButton* revealButton() const { return reveal_; }
    QPushButton* snoozeButton() const { return snooze_; }
    QPushButton* whyListedButton() const { return whyListed_; }
    // Moves the buttons over the current row's icons, names them, or hides them.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One of a row's actions, where the row paints it (viewport coordinates).
    struct Action {
        QPushButton* button;
        QRect area;
        QString title;
        std::function<void()> press;
    };
    // The actions of a candidate row drawn at `rect`; none for a section header.
    std::vector<Action> actionsAt(int row, const QRect& rect) const;

    CandidateListModel& model_;
    CandidateRowDelegate& delegate_;
    QListView& view_;
    // Kept apart from the view: the filter still sees the viewport's last events while the view
    // is being destroyed, when the view can no longer be asked for it.
    QWidget* const viewport_;
    QPushButton* reveal_;
    QPushButton* snooze_;
    QPushButton* whyListed_;
};

}  // namespace ZireviDU
