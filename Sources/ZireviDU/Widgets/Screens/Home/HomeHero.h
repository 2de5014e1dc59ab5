#pragma once

#include <QWidget>

namespace ZireviDU {

// The home page's live hero: the dark green gradient card with the status texts on the left and
// the free-space ring on the right. Its contents are given by the page; it only paints the
// background (two glows over the gradient, clipped to radius 30, with a soft shadow).
class HomeHero : public QWidget {
    Q_OBJECT

public:
    explicit HomeHero(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ZireviDU
