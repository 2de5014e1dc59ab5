/*
 * Draws a link-like button whose colour, font and symbol come from the shared environment. The
 * constructor hands applyDesign to RedozuEnvironment::follow, and applyDesign rebuilds the
 * palette, font and icon together. sizeHint then measures that font and icon, so each change to
 * either ends in updateGeometry.
 */
#include "ZireviDU/Widgets/Design/RedozuLinkButton.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

namespace ZireviDU {

namespace {

constexpr int symbolSize = 13;
constexpr int symbolGap = 6;
constexpr int verticalInset = 2;
constexpr int focusInset = 3;  // room for the focus ring beside the text

}  // namespace

RedozuLinkButton::RedozuLinkButton(const QString& text, std::string symbol, QWidget* parent)
    : QPushButton(text, parent), symbol_(std::move(symbol))
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(text);
    RedozuEnvironment::follow(this, [this] { applyDesign(); });
}

void RedozuLinkButton::setLabel(const QString& text)
{
    // The accessible name is set explicitly, so it has to change with the text or a screen reader
    // would keep the old label.
    setText(text);
    setAccessibleName(text);
    updateGeometry();
}

void RedozuLinkButton::applyDesign()
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const QColor accent = environment.color(&RedozuDesign::Palette::accent);
    QPalette colours = palette();
    for (const auto role : {QPalette::ButtonText, QPalette::WindowText}) {
        // The disabled group is left as it was, so a disabled button does not take the accent.
        colours.setColor(QPalette::Active, role, accent);
        colours.setColor(QPalette::Inactive, role, accent);
    }
    setPalette(colours);
    setFont(environment.font(spec_));
    if (!symbol_.empty()) {
        setIconSize(QSize(symbolSize, symbolSize));
        // The pixmap is made for one accent and one pixel ratio, so it is rebuilt here rather than
        // kept.
        setIcon(QIcon(RedozuSymbols::pixmap(symbol_, symbolSize, accent, devicePixelRatioF())));
    }
    updateGeometry();
}

QSize RedozuLinkButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Text 100 wide with a symbol gives 100 + 6 + 13 + 6 = 125.
    int width = metrics.horizontalAdvance(text()) + 2 * focusInset;
    if (!icon().isNull()) {
        width += symbolSize + symbolGap;
    }
    return {width, std::max(metrics.height(), symbolSize) + 2 * verticalInset};
}

}  // namespace ZireviDU
