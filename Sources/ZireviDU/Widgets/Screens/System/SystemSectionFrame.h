#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QScrollArea>
#include <QString>

#include <string>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;
class RedozuCard;

// The frame of the dashboard's scrolling sections: a vertical scroll area holding one column that
// spaces its regions 14 apart, inside one large card (radius 28, level 1, 20 inside) for the
// System, CPU Analysis and Memory Analysis sections, or plain for sections whose regions are
// cards themselves.
class SystemSectionFrame : public QScrollArea {
    Q_OBJECT
public:
    enum class Framing { card, plain };

    explicit SystemSectionFrame(QWidget* parent = nullptr, Framing framing = Framing::card);

    QVBoxLayout* column() const { return column_; }

    // Small builders the section bodies share.
    static RedozuLabel* paragraph(double size, QWidget* parent = nullptr);
    // A secondary action button with a symbol, named for screen readers by its text.
    static QPushButton* actionButton(const std::string& symbol, QWidget* parent = nullptr);
    static void setButtonText(QPushButton* button, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the content at least as tall as its wrapped texts need at the current width, so the
    // area scrolls instead of squeezing the cards. The minimum is what the area measures: it is
    // set on the turn after a resize or a layout request, never inside the pass.
    void fitContentHeight();

    QVBoxLayout* column_;
    CoalescedCall pendingFit_{this, [this] { fitContentHeight(); }};
};

}  // namespace ZireviDU
