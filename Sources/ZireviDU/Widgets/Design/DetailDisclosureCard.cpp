#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

// The disclosure header: a frameless button as large as the title and chevron it holds, as tall
// as the title's lines at its width.
class DisclosureButton final : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return layout() != nullptr ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return layout() != nullptr ? layout()->minimumSize() : QPushButton::minimumSizeHint();
    }
    bool hasHeightForWidth() const override { return layout() != nullptr && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        return hasHeightForWidth() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
    }
};

}  // namespace

DetailDisclosureCard::DetailDisclosureCard(const QString& title, const QString& detailsTitle, std::string systemImage,
                                           RedozuTint tint, ContentBuilder content, QWidget* parent)
    : PanelCard(title, std::move(systemImage), std::move(tint), parent), builder_(std::move(content))
{
    button_ = new DisclosureButton(this);
    // Its title wraps whole onto the lines it needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    button_->setSizePolicy(policy);
    button_->setFlat(true);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setAccessibleName(detailsTitle);
    // A disclosure, not a check box: pressed, it opens or closes the card, and says which.
    RedozuAccessibility::setExpandable(button_, false);
    auto* row = new QHBoxLayout(button_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    detailsTitle_ = new RedozuLabel(detailsTitle, RedozuFontSpec::semibold(15), &RedozuDesign::Palette::accent, button_);
    detailsTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron_ = new SymbolView("chevron.down", 11, &RedozuDesign::Palette::accent, button_);
    chevron_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(detailsTitle_, 1);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
    bodyLayout()->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
}

std::string DetailDisclosureCard::chevronSymbol() const { return expanded_ ? "chevron.up" : "chevron.down"; }

void DetailDisclosureCard::setExpanded(bool expanded)
{
    if (expanded_ == expanded) {
        return;
    }
    expanded_ = expanded;
    RedozuAccessibility::setExpandable(button_, expanded);
    chevron_->setSymbol(chevronSymbol());
    if (expanded) {
        content_ = builder_ ? builder_() : nullptr;
        if (content_ != nullptr) {
            holder_ = new QWidget(this);
            auto* padding = new QVBoxLayout(holder_);
            padding->setContentsMargins(0, 10, 0, 0);
            padding->addWidget(content_);
            bodyLayout()->addWidget(holder_);
        }
    } else {
        delete holder_.data();
    }
    emit expandedChanged(expanded);
    // Opened or closed by keyboard, the card changes the layout around it (the column takes
    // another width, the cards above wrap anew): the button the person pressed stays in view.
    if (button_->hasFocus()) {
        RedozuScrollArea::keepWholeInView(*button_);
    }
}

void DetailDisclosureCard::setDetailsTitle(const QString& detailsTitle)
{
    detailsTitle_->setText(detailsTitle);
    button_->setAccessibleName(detailsTitle);
}

}  // namespace ZireviDU
