/*
 * Places a title and body column and a trailing widget in a grid, beside each other or stacked,
 * depending on the width. The constructor chooses a first arrangement; later each resize schedules
 * arrange, which rebuilds the grid only when the choice flips.
 */
#include "ZireviDU/Widgets/Screens/Review/AdvisorySectionHeader.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {

AdvisorySectionHeader::AdvisorySectionHeader(QWidget* trailing, QWidget* parent)
    : QWidget(parent), trailing_(trailing), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(12);
    text_ = new QWidget(this);
    auto* column = new QVBoxLayout(text_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    title_ = new RedozuLabel(QString(), RedozuFontSpec::bold(19), &RedozuDesign::Palette::ink, text_);
    title_->setHeading();
    title_->setWordWrap(true);
    body_ = new RedozuLabel(QString(), RedozuFontSpec::regular(12.5), &RedozuDesign::Palette::ink3, text_);
    body_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(body_);
    // The header takes the trailing widget as its child, so it must not be null.
    trailing_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Before the first real resize the width is assumed to be at least 1000, so the header starts
    // side by side unless the trailing element is very wide.
    arrange(std::max(width(), 1000));
}

void AdvisorySectionHeader::setTexts(const QString& title, const QString& body)
{
    title_->setText(title);
    body_->setText(body);
    setAccessibleName(title);
}

void AdvisorySectionHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Side by side or stacked changes the height the header asks for: decided after this pass.
    pendingArrangement_.schedule();
}

void AdvisorySectionHeader::arrange(int width)
{
    // With a trailing hint of 120 this is 300 + 12 + 120 = 432: a width of 432 stays side by side,
    // 431 stacks.
    const int needed = minimumTextWidth + grid_->horizontalSpacing() + trailing_->sizeHint().width();
    const bool sideBySide = width >= needed;
    if (arranged_ && sideBySide == sideBySide_) {
        return;
    }
    arranged_ = true;
    sideBySide_ = sideBySide;
    // removeWidget only takes the widgets out of the grid; they stay children of the header and
    // can be placed anew.
    grid_->removeWidget(text_);
    grid_->removeWidget(trailing_);
    grid_->addWidget(text_, 0, 0);
    if (sideBySide) {
        grid_->addWidget(trailing_, 0, 1, Qt::AlignTop | Qt::AlignRight);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 0);
    } else {
        grid_->addWidget(trailing_, 1, 0, Qt::AlignLeft);
        grid_->setColumnStretch(1, 0);
    }
    updateGeometry();
}

}  // namespace ZireviDU
