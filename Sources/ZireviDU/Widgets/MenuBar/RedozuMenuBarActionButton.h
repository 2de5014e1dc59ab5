#pragma once

#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButtonStyle.h"

#include <QAbstractButton>

#include <string>

namespace ZireviDU {

// A button drawn with the popover's action style; stretches to the width it is given. Reachable
// by keyboard, named by its title. Its label keeps to one line: narrower than its title, the
// title is cut with an ellipsis and shown whole in the tooltip (the name read out is always whole).
class RedozuMenuBarActionButton : public QAbstractButton {
    Q_OBJECT

public:
    RedozuMenuBarActionButton(const QString& title, bool isPrimary, std::string symbol = {}, QWidget* parent = nullptr);

    const RedozuMenuBarActionButtonStyle& buttonStyle() const { return style_; }
    void setTitle(const QString& title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Narrower than its one-line title: the title is cut.
    bool isShortened() const { return width() < sizeHint().width(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();

    RedozuMenuBarActionButtonStyle style_;
    std::string symbol_;
};

}  // namespace ZireviDU
