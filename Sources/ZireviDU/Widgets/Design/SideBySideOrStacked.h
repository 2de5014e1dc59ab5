#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QWidget>

class QBoxLayout;
class QSpacerItem;

namespace ZireviDU {

// Two or more parts in a row while the width allows it, otherwise stacked. The row needs
// `rowWidth`, or, when that is 0, the parts' ideal widths and the spacing between them.
// The arrangement changes what the widget measures (its height for a width), so it is never
// changed inside a layout pass: a new width, or parts that ask for another size, post the
// decision, which is taken once on the next turn of the event loop and applied only when the
// arrangement actually changes. What the widget asks of its parent does not depend on it.
class SideBySideOrStacked : public QWidget {
    Q_OBJECT

public:
    // How the parts use the width they are given.
    enum class Widths {
        // Full width when stacked; shared by stretch in the row.
        fill,
        // Each part keeps its ideal width at the leading edge, in the row centred vertically.
        natural,
    };

    SideBySideOrStacked(int rowWidth, int spacing, Widths widths = Widths::fill, QWidget* parent = nullptr);

    // `stretch` applies in the row; a part with a fixed row width keeps it only there.
    void addPart(QWidget* part, int stretch = 0, int rowWidth = 0);
    bool isSideBySide() const { return sideBySide_; }
    // The width the row arrangement needs.
    int requiredRowWidth() const;
    // Never wider than the stacked parts need: narrower than the row, the parts stack.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void arrangeForWidth();
    void arrange(bool sideBySide);

    int rowWidth_;
    Widths widths_;
    QBoxLayout* layout_;
    QSpacerItem* trailing_;
    bool sideBySide_ = false;
    CoalescedCall pendingArrangement_{this, [this] { arrangeForWidth(); }};
};

}  // namespace ZireviDU
