#pragma once

#include <QWidget>

class QButtonGroup;

namespace ZireviDU {

// A row of exclusive segments (appearance, text size): each segment a checkable button reachable
// by Tab, chosen by Space; the row is named for screen readers with a label and a hint.
class SegmentedPicker : public QWidget {
    Q_OBJECT

public:
    SegmentedPicker(const QString& id, const QStringList& labels, int selected, const QString& accessibleName, const QString& hint,
                    QWidget* parent = nullptr);

    int selected() const;
    QStringList labels() const;
    // Chooses a segment as a click would.
    void choose(int index);

signals:
    void chosen(int index);

private:
    void applyDesign();

    QButtonGroup* group_;
};

}  // namespace ZireviDU
