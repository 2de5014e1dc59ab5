#pragma once

#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"

#include <QPushButton>

#include <string>

namespace ZireviDU {

// The design system's link-styled button: accent text (after a small accent symbol when it has
// one) with no frame, sized to its content, following the text size and the appearance. Reached
// by Tab like any button; keyboard focus draws the style's ring.
class RedozuLinkButton : public QPushButton {
    Q_OBJECT

public:
    explicit RedozuLinkButton(const QString& text, std::string symbol = {}, QWidget* parent = nullptr);

    void setLabel(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void applyDesign();

    std::string symbol_;
    RedozuFontSpec spec_ = RedozuFontSpec::medium(13);
};

}  // namespace ZireviDU
