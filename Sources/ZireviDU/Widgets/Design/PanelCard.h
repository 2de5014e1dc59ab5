#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <string>

class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;
class SymbolView;

// The titled card that frames almost every panel: a header of a tinted icon tile and a 17-point
// semibold title (read as a heading), then the body, 14 below; 20 of padding, radius 22, level 1.
//
//     auto* panel = new PanelCard(tr("Skipped"), "forward.end.fill", &RedozuDesign::Palette::ink4);
//     panel->bodyLayout()->addWidget(list);
class PanelCard : public RedozuCard {
    Q_OBJECT
public:
    PanelCard(const QString& title, std::string systemImage, RedozuTint tint, QWidget* parent = nullptr);

    // The body's vertical layout (spacing 0: the caller spaces its own parts).
    QVBoxLayout* bodyLayout() const { return body_; }
    void setTitle(const QString& title);
    // The icon tile's tint (panels whose tint follows a level).
    void setTint(RedozuTint tint);
    QString title() const;
    RedozuLabel* titleLabel() const { return title_; }

private:
    RedozuLabel* title_;
    SymbolView* icon_;
    QVBoxLayout* body_;
};

}  // namespace ZireviDU
