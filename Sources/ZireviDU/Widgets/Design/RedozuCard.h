#pragma once

#include "ZireviDU/Core/Appearance/RedozuColor.h"

#include <QMargins>
#include <QWidget>

class QPainter;

namespace ZireviDU {

// The card treatment of panels, tiles and rows: a rounded fill of the fill level (1 elevated1,
// 2 elevated2, 3 elevated3, any other level like 1), its outline (accent when selected), and a
// soft shadow below. The shadow needs room, so the card keeps it inside its own rectangle:
// `shadowMargins()` of the level lie outside the drawn shape, and the padding comes inside it.
//
//     auto* card = new RedozuCard(22, 1);
//     card->setPadding(20);
//     auto* layout = new QVBoxLayout(card);  // the layout's margins are the card's contents margins
//
// List delegates that cannot hold widgets paint the same look with `paint()`.
class RedozuCard : public QWidget {
    Q_OBJECT
public:
    RedozuCard(qreal radius, int fillLevel, bool selected = false, QWidget* parent = nullptr);

    qreal radius() const { return radius_; }
    int fillLevel() const { return fillLevel_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // A row that stands out among its siblings takes the next fill level.
    void setFillLevel(int fillLevel);
    // Space between the card's edge and its content (the layout keeps to the contents margins).
    void setPadding(int padding);
    void setPadding(const QMargins& padding);

    // Where the shadow reaches beyond the card's shape for a level.
    static QMargins shadowMargins(int fillLevel);
    // The shape's rectangle inside a widget rectangle that keeps room for the shadow.
    static QRectF shapeRect(const QRect& widgetRect, int fillLevel);

    struct Look {
        RedozuColor fill;  // opacity included
        RedozuColor outline;  // opacity included
        qreal outlineWidth = 1;
        QColor shadow;  // opacity in alpha
        int shadowBlur = 8;
        int shadowOffsetY = 3;
    };
    static Look look(int fillLevel, bool selected, ColorScheme scheme);
    // Paints shadow, fill and outline of a card whose shape is `shape`. On whole device pixels (at
    // any device pixel ratio) the card is copied from the pieces of a small one (painted once per
    // look and ratio), so a card of a new size paints no shape again.
    static void paint(QPainter& painter, const QRectF& shape, qreal radius, int fillLevel, bool selected,
                      ColorScheme scheme);
    // The same card with its fill and outline painted from their shapes, as `paint` does off whole
    // device pixels: on them, `paint` must leave every pixel this leaves.
    static void paintWhole(QPainter& painter, const QRectF& shape, qreal radius, int fillLevel, bool selected,
                           ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    int fillLevel_;
    bool selected_;
    QMargins padding_;
};

}  // namespace ZireviDU
