#pragma once

#include "ZireviDU/Core/Appearance/RedozuColor.h"

#include <QWidget>

class QPainter;

namespace ZireviDU {

// The 14-point check box at the start of selectable rows. It only draws (the row handles clicks
// and names the state for assistive technology); list delegates draw it with `paint()`.
class RowSelectionIndicator : public QWidget {
    Q_OBJECT
public:
    RowSelectionIndicator(bool isSelected, bool isEnabled, QWidget* parent = nullptr);

    void setSelected(bool selected);
    void setIndicatorEnabled(bool enabled);

    // The box with its top-left corner at `origin`.
    static void paint(QPainter& painter, QPointF origin, bool isSelected, bool isEnabled, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_;
    bool enabled_;
};

}  // namespace ZireviDU
