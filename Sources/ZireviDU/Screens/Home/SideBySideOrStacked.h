#pragma once

#include <QWidget>

class QBoxLayout;

namespace ZireviDU {

// Two or more parts in a row while the width allows `rowWidth`, otherwise stacked, each full width.
class SideBySideOrStacked : public QWidget {
    Q_OBJECT

public:
    SideBySideOrStacked(int rowWidth, int spacing, QWidget* parent = nullptr);

    // `stretch` applies in the row; a part with a fixed row width keeps it only there.
    void addPart(QWidget* part, int stretch = 0, int rowWidth = 0);
    bool isSideBySide() const { return sideBySide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    int rowWidth_;
    QBoxLayout* layout_;
    bool sideBySide_ = false;
};

}  // namespace ZireviDU
