#pragma once

#include <QObject>

class QListView;
class QPushButton;

namespace ZireviDU {

class CandidateListModel;
class CandidateRowDelegate;

// The painted rows draw their reveal and snooze icons; a screen reader and the keyboard need
// real controls. Two borderless buttons lie over the icons of the list's current row, named by
// the row's titles and described by the candidate's name, reachable with Tab after the list, and
// pressing them does what clicking the icons does. They follow the current row as it changes,
// scrolls or is laid out again, and hide while the current row is a section header or out of
// view.
class CandidateRowActionButtons final : public QObject {
    Q_OBJECT

public:
    CandidateRowActionButtons(CandidateListModel& model, CandidateRowDelegate& delegate, QListView& view);

    QPushButton* revealButton() const { return reveal_; }
    QPushButton* snoozeButton() const { return snooze_; }
    // Moves the buttons over the current row's icons, names them, or hides them.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CandidateListModel& model_;
    CandidateRowDelegate& delegate_;
    QListView& view_;
    // Kept apart from the view: the filter still sees the viewport's last events while the view
    // is being destroyed, when the view can no longer be asked for it.
    QWidget* const viewport_;
    QPushButton* reveal_;
    QPushButton* snooze_;
};

}  // namespace ZireviDU
