#pragma once

#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButtonStyle.h"

#include <QAbstractButton>

#include <string>

namespace ZireviDU {

// A button drawn with the popover's action style; stretches to the width it is given. Reachable
// by keyboard, named by its title.
class RedozuMenuBarActionButton : public QAbstractButton {
    Q_OBJECT

public:
    RedozuMenuBarActionButton(const QString& title, bool isPrimary, std::string symbol = {}, QWidget* parent = nullptr);

    const RedozuMenuBarActionButtonStyle& buttonStyle() const { return style_; }
    void setTitle(const QString& title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RedozuMenuBarActionButtonStyle style_;
    std::string symbol_;
};

}  // namespace ZireviDU
