#pragma once

#include <QLayout>
#include <QList>

namespace ZireviDU {

// Items side by side at their own width, continuing on a new line when the next one no longer
// fits: a row of controls that wraps instead of cutting its texts when the room is narrow.
class WrappingRowLayout : public QLayout {
public:
    WrappingRowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
    ~WrappingRowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (only measures when `apply` is false); returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontalSpacing_;
    int verticalSpacing_;
};

}  // namespace ZireviDU
