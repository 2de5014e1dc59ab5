#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace ZireviDU {

// A column of widgets (notices above a page's main content) as tall as its widgets need, up to a
// share of its parent's height, scrolling beyond that: long notices never squeeze the content
// below them until its texts are cut, and never get cut themselves. Hidden while it holds nothing
// shown.
class CappedScrollColumn final : public QScrollArea {
    Q_OBJECT

public:
    // `share`: the most of the parent's height the column takes, between 0 and 1.
    CappedScrollColumn(double share, QWidget* parent);

    void insertWidget(int index, QWidget* widget);
    void addWidget(QWidget* widget);
    // Takes `widget` out of the column; the caller deletes it.
    void removeWidget(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int contentHeight() const;
    int cap() const;
    void changed();

    double share_;
    QVBoxLayout* column_;
};

}  // namespace ZireviDU
