#include "ZireviDU/Widgets/Design/PanelCard.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ZireviDU {

PanelCard::PanelCard(const QString& title, std::string systemImage, RedozuTint tint, QWidget* parent)
    : RedozuCard(22, 1, false, parent)
{
    setPadding(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    icon_ = new SymbolView(std::move(systemImage), 14, tint, this);
    icon_->setTile(30, 11, tint.withOpacity(0.12, 0.18));
    title_ = new RedozuLabel(title, RedozuFontSpec::semibold(17), &RedozuDesign::Palette::ink, this);
    title_->setHeading();
    title_->setBreaksLongWords();
    header->addWidget(icon_, 0, Qt::AlignVCenter);
    header->addWidget(title_, 1, Qt::AlignVCenter);
    column->addLayout(header);
    body_ = new QVBoxLayout;
    body_->setSpacing(0);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body_);
}

void PanelCard::setTint(RedozuTint tint)
{
    icon_->setColor(tint);
    icon_->setTile(30, 11, tint.withOpacity(0.12, 0.18));
}

void PanelCard::setTitle(const QString& title)
{
    title_->setText(title);
    title_->setHeading();
}

QString PanelCard::title() const { return title_->sourceText(); }

}  // namespace ZireviDU
