#pragma once

#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButtonStyle.h"

#include <QAbstractButton>

#include <string>

namespace ZireviDU {

// A button drawn with the popover's action style; stretches to the width it is given. Reachable
// by keyboard, named by its title. Narrower than its title on one line, the title wraps onto more
// and the button grows taller; only a word wider than the button is cut, with the whole title in
// the tooltip (the name read out is always whole).
class RedozuMenuBarActionButton : public QAbstractButton {
    Q_OBJECT

public:
    RedozuMenuBarActionButton(const QString& title, bool isPrimary, std::string symbol = {}, QWidget* parent = nullptr);

    const RedozuMenuBarActionButtonStyle& buttonStyle() const { return style_; }
    void setTitle(const QString& title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Too narrow or too low for its wrapped title: the title is cut.
    bool isShortened() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();

    RedozuMenuBarActionButtonStyle style_;
    std::string symbol_;
};

}  // namespace ZireviDU
