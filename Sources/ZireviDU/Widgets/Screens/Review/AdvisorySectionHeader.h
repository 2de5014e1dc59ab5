#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QWidget>

class QGridLayout;

namespace ZireviDU {

class RedozuLabel;

// The header of the advisory panels: a bold title over a wrapping body on the leading side and
// one trailing element. Side by side while the text keeps a readable width beside the element,
// else the element goes below the text, leading-aligned, 12 under it. The texts arrive already
// in the language; the body is never cut. The arrangement follows the width on the next turn of
// the event loop, never inside the layout pass that resized the header.
class AdvisorySectionHeader final : public QWidget {
    Q_OBJECT
public:
    AdvisorySectionHeader(QWidget* trailing, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& body);
    bool isSideBySide() const { return sideBySide_; }
    RedozuLabel* titleLabel() const { return title_; }
    RedozuLabel* bodyLabel() const { return body_; }

    // The narrowest text column kept beside the trailing element.
    static constexpr int minimumTextWidth = 300;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    RedozuLabel* title_;
    RedozuLabel* body_;
    QWidget* text_;
    QWidget* trailing_;
    QGridLayout* grid_;
    bool sideBySide_ = true;
    bool arranged_ = false;
    CoalescedCall pendingArrangement_{this, [this] { arrange(width()); }};
};

}  // namespace ZireviDU
