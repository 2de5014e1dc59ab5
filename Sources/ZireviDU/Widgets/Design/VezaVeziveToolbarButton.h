#pragma once

#include "ZireviDU/Core/Appearance/RedozuColor.h"
#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QPushButton>
#include <QTimer>

class QPainter;

namespace ZireviDU {

// The dashboard's action button. Primary: filled with the accent gradient, with an accent shadow
// and accentForeground text. Secondary: an elevated1 fill with a 1-point line outline and ink
// text. The shape is 42 high on one line; narrower than its label it wraps the label between its
// words and grows taller rather than cutting it (layouts ask through heightForWidth), and it is
// never narrower than the label's longest word. Pressed it
// draws at opacity 0.86 and scale 0.985, disabled at 0.48 whatever the mouse does. The widget
// keeps room around the shape for the shadow (`shapeRect()`). A symbol (`setSystemImage`) is
// drawn before the label in the label's colour, so it reads in both appearances; a button without
// a label shows its symbol in the middle of the shape. While busy (`setBusy`) a turning arc stands
// where the symbol is.
class VezaVeziveToolbarButton : public QPushButton {
    Q_OBJECT
public:
    VezaVeziveToolbarButton(const QString& text, bool isPrimary, int horizontalPadding = 15, QWidget* parent = nullptr);

    bool isPrimary() const { return primary_; }
    void setPrimary(bool primary);
    // A secondary button where every line counts (a list's header): 32 high on one line (4 above
    // and below its label), with no room kept above and below it for a shadow it does not cast.
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    // The design's symbol name; empty for a label alone.
    void setSystemImage(const QString& symbol);
    const QString& systemImage() const { return systemImage_; }
    // Work the button started is under way: a turning arc takes the symbol's place and assistive
    // technology reads the button as busy. Whether it can be pressed meanwhile is the caller's
    // choice.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    QRect shapeRect() const;

    struct Look {
        qreal opacity = 1;
        qreal scale = 1;
        qreal shadowOpacity = 0;  // 0: no shadow
        bool outlined = false;
    };
    static Look look(bool isPrimary, bool enabled, bool pressed, ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyDesign();
    // The room kept around the shape, and the shape's height on one line.
    QMargins room() const;
    int leastShapeHeight() const;
    QRect labelRect(const QRect& shape) const;
    // The width of the label on one line with the symbol and insets.
    int naturalWidth() const;
    // The title as the label lays it out on one line, and the room around it (symbol, padding,
    // shadow).
    int laidOutTitleWidth() const;
    int chromeWidth() const;
    // The height at this width (0: on one line).
    int heightAtWidth(int width) const;
    // Takes the width the last layout pass gave as the one the height is hinted for.
    void adoptLaidOutWidth();

    int symbolRoom() const;
    void paintBusyArc(QPainter& painter, const QRectF& place) const;

    bool primary_;
    bool compact_ = false;
    int horizontalPadding_;
    QString systemImage_;
    bool busy_ = false;
    // Turns the busy arc a step at a time, only while busy.
    QTimer spin_;
    int spinStep_ = 0;
    // The width the hinted height is taken at: the width given by a past layout pass, adopted
    // after that pass, so the hint never changes while a layout measures the button.
    int hintedWidth_ = 0;
    CoalescedCall pendingWidth_{this, [this] { adoptLaidOutWidth(); }};
};

}  // namespace ZireviDU
