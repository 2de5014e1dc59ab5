#pragma once

#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace ZireviDU {

// The design system's segmented control (appearance, text size, scan mode): a row of exclusive
// segments in one outline, the chosen one on the accent's soft fill. It is a radio group
// (ExclusiveChoices): Tab stops once, on the chosen segment, and the arrow keys move the choice.
// Its texts follow the text size; the group is named for screen readers with a label and a hint,
// each segment by its own text. Disabling the control disables every segment.
class RedozuSegmentedControl : public QWidget {
    Q_OBJECT

public:
    RedozuSegmentedControl(const QString& id, const QStringList& labels, int selected, const QString& accessibleName,
                           const QString& hint, QWidget* parent = nullptr);

    int selected() const;
    QStringList labels() const;
    std::vector<QAbstractButton*> segments() const;
    // Chooses a segment as a click would.
    void choose(int index);

signals:
    // A segment was clicked, also the one already chosen.
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QButtonGroup* group_;
};

}  // namespace ZireviDU
