#pragma once

#include <QProxyStyle>

namespace ZireviDU {

// The application's style: Fusion, with every control the screens build from Qt's own widgets
// redrawn in the design system's colours, so they read in both appearances, show when they are
// disabled and show where the keyboard is:
// - check boxes: an outline of `lineStrong`, `accent` filled with an `accentForeground` mark when
//   on, faded when disabled;
// - push buttons and drop-downs: an elevated fill in a `lineStrong` outline, `accent` when hovered;
//   flat (link-like) buttons draw no frame at all;
// - segments of a RedozuSegmentedControl: the segment's fill inside the control's outline, the
//   chosen one on `accentSoft` with an `accent` ring;
// - text fields: an elevated fill in a `lineStrong` outline, a 2-point `accent` ring while typing;
// - scroll bars: a slim `lineStrong` thumb on a clear track;
// - the symbol of a labelled push button or of a tool button: in the button's text colour, so a
//   theme icon drawn for a light desktop still reads on the dark cards.
// Keyboard focus (reached with Tab) draws a 2-point `accent` ring on every button, segment and
// drop-down; focus a click left behind draws none.
class RedozuStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Where a segment sits in its control, stored in the segment's `segmentProperty`: the outer
    // corners are round, the inner ones square.
    enum class SegmentPosition { only, first, middle, last };
    static constexpr const char* segmentProperty = "redozuSegmentPosition";
    static constexpr qreal disabledOpacity = 0.4;
    static constexpr qreal controlRadius = 8;

    RedozuStyle();

    // Whether `widget` holds focus the keyboard brought (Tab, Shift+Tab): the rule for drawing a
    // focus ring, shared with the design system's painted buttons.
    static bool showsKeyboardFocus(const QWidget& widget);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace ZireviDU
