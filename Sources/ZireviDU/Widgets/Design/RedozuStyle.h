#pragma once

#include <QProxyStyle>

namespace ZireviDU {

// The application's style: Fusion, with the controls Fusion draws from a few palette roles
// redrawn in the design system's colours, so they read in both appearances and show when they
// are disabled: check boxes (an outline of `lineStrong`, `accent` filled with an
// `accentForeground` mark when on, faded when disabled), plain push buttons, segments and
// drop-downs (an elevated fill in a `lineStrong` outline, `accent` when hovered, focused or
// checked) and scroll bars (a slim `lineStrong` thumb on a clear track).
class RedozuStyle : public QProxyStyle {
    Q_OBJECT
public:
    RedozuStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
};

}  // namespace ZireviDU
