/*
 * Builds the small labels, layouts, cards and shapes that the screens put together. Each call
 * returns a new object, and the ones that take a parent pass it on, so a widget made without one
 * belongs to nobody until a layout or a parent adopts it. Colours travel as tints, which the
 * shapes here resolve only when they paint.
 */
#include "ZireviDU/Widgets/Screens/Home/HomeWidgets.h"

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QBoxLayout>
#include <QPainter>

namespace ZireviDU::HomeWidgets {
namespace {

// A shape filled with a palette colour, repainted when the scheme changes.
class PaletteShape : public QWidget {
public:
    // For a round shape, top shifts the circle down inside the widget; a rectangular one fills its
    // whole area and ignores it.
    PaletteShape(RedozuTint color, bool round, int top, QWidget* parent)
        : QWidget(parent)
        , color_(std::move(color))
        , round_(round)
        , top_(top)
    {
        RedozuEnvironment::follow(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_.resolve());
        if (round_)
            painter.drawEllipse(QRectF(0, top_, width(), width()));
        else
            painter.drawRect(rect());
    }

private:
    RedozuTint color_;
    bool round_;
    int top_;
};

}  // namespace

RedozuLabel* text(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
{
    auto* label = new RedozuLabel(text, spec, color, parent);
    label->setWordWrap(true);
    return label;
}

// Giving the owner to the constructor installs the layout on it. A widget can hold just one
// layout, so call column or row once per owner.
QBoxLayout* column(QWidget* owner, int spacing)
{
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QBoxLayout* row(QWidget* owner, int spacing)
{
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

RedozuCard* card(qreal radius, int fillLevel, int inset, int spacing, QWidget* parent)
{
    auto* card = new RedozuCard(radius, fillLevel, false, parent);
    card->setPadding(inset);
    // The layout itself has no margins, so the inset comes from the card's padding alone.
    column(card, spacing);
    return card;
}

QWidget* iconTile(std::string_view symbol, int symbolSize, RedozuTint color, int side, qreal radius, RedozuTint fill,
                  QWidget* parent)
{
    auto* tile = new SymbolView(std::string(symbol), symbolSize, color, parent);
    tile->setTile(side, radius, fill);
    tile->setFixedSize(side, side);
    // The symbol is decoration, and the text beside it carries the meaning.
    tile->setAccessibleName(QString());
    tile->setFocusPolicy(Qt::NoFocus);
    return tile;
}

QWidget* dot(int size, RedozuTint color, int top, QWidget* parent)
{
    auto* shape = new PaletteShape(std::move(color), true, top, parent);
    // The box grows by the shift so the circle is not cut: size 9 with top 4 gives a 9 by 13 box
    // with the circle from 4 to 13.
    shape->setFixedSize(size, size + top);
    return shape;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new PaletteShape(&RedozuDesign::Palette::lineSoft, false, 0, parent);
    line->setFixedHeight(1);
    return line;
}

VezaVeziveToolbarButton* button(const QString& title, std::string_view symbol, bool primary, QWidget* parent)
{
    auto* button = new VezaVeziveToolbarButton(title, primary, 15, parent);
    button->setSystemImage(qText(symbol));
    button->setProperty("symbol", qText(symbol));
    button->setAccessibleName(title);
    return button;
}

}  // namespace ZireviDU::HomeWidgets
