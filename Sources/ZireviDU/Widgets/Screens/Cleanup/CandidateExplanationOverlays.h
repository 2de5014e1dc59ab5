#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <string>

class QListView;
class QWidget;

namespace ZireviDU {

class CandidateListModel;
class CandidateRowDelegate;

// The explanation of an open candidate row ("Why is this listed?") as text a person can select
// with the mouse or the keyboard and copy: plain labels laid over the open rows in view, in the
// fonts, colours and places the delegate would paint them (the delegate then paints the row
// without them). They follow the rows as the list scrolls and is laid out again.
class CandidateExplanationOverlays final : public QObject {
    Q_OBJECT

public:
    CandidateExplanationOverlays(CandidateListModel& model, CandidateRowDelegate& delegate, QListView& view);

    // The explanation shown over `row`, or null when the row is closed or out of view.
    QWidget* explanation(int row) const;
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* build(int row) const;
    void clear();

    CandidateListModel& model_;
    CandidateRowDelegate& delegate_;
    QListView& view_;
    // Kept apart from the view: the filter still sees the viewport's last events while the view
    // is being destroyed, when the view can no longer be asked for it.
    QWidget* const viewport_;
    std::map<std::string, QPointer<QWidget>> shown_;  // by candidate id
};

}  // namespace ZireviDU
