#pragma once

#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QWidget>

#include <optional>
#include <string>

namespace ZireviDU {

// A symbol drawn in one colour at a fixed size (symbols do not follow the text scale), centred
// in its frame, optionally on a rounded tile (the icon tiles of panels and empty states). Hidden
// from assistive technology: the text beside it says what it means.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(std::string symbol, int pixelSize, RedozuTint color, QWidget* parent = nullptr);
    // In `ink` until setColor() says otherwise.
    SymbolView(std::string symbol, int pixelSize, QWidget* parent = nullptr);

    void setSymbol(std::string symbol);
    const std::string& symbol() const { return symbol_; }
    void setColor(RedozuTint color);
    void setFixedColor(const QColor& color) { setColor(RedozuTint(color)); }
    // A rounded tile behind the symbol: its side, corner radius and colour.
    void setTile(int side, qreal radius, RedozuTint color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    int pixelSize_;
    RedozuTint color_;
    int tileSide_ = 0;
    qreal tileRadius_ = 0;
    std::optional<RedozuTint> tileColor_;
};

}  // namespace ZireviDU
