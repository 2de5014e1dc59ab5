#pragma once

#include "ZireviDU/Appearance/RedozuDesign.h"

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
    SymbolView(std::string symbol, int pixelSize, QWidget* parent = nullptr);

    void setSymbol(std::string symbol);
    const std::string& symbol() const { return symbol_; }
    void setColor(RedozuDesign::PaletteColor color);
    void setFixedColor(const QColor& color);
    // A rounded tile behind the symbol: its side, corner radius and colour.
    void setTile(int side, qreal radius, RedozuDesign::PaletteColor color);
    // The same with a colour of its own (a tint at a given opacity).
    void setTile(int side, qreal radius, const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor currentColor() const;

    std::string symbol_;
    int pixelSize_;
    RedozuDesign::PaletteColor color_ = &RedozuDesign::Palette::ink;
    std::optional<QColor> fixedColor_;
    int tileSide_ = 0;
    qreal tileRadius_ = 0;
    std::optional<RedozuDesign::PaletteColor> tileColor_;
    std::optional<QColor> tileFixedColor_;
};

}  // namespace ZireviDU
