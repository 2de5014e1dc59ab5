#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistorySurface.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ZireviDU {

CleanupHistorySurface::CleanupHistorySurface(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("cleanupHistorySurface"));
    RedozuScrollArea::makeClear(*this);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("cleanupHistoryContent"));
    column_ = new QVBoxLayout(page);
    column_->setContentsMargins(20, 16, 20, 20);
    column_->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    back_ = new VezaVeziveToolbarButton(QString(), false, 15, page);
    back_->setObjectName(QStringLiteral("cleanupHistoryBack"));
    back_->setSystemImage(QStringLiteral("chevron.left"));
    back_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(back_, &QPushButton::clicked, this, &CleanupHistorySurface::backRequested);
    title_ = new RedozuLabel(QString(), RedozuFontSpec::bold(20), &RedozuDesign::Palette::ink, page);
    title_->setHeading();
    header->addWidget(back_, 0, Qt::AlignVCenter);
    header->addWidget(title_, 1, Qt::AlignVCenter);
    column_->addLayout(header);
    column_->addStretch(1);
    RedozuScrollArea::setClearContent(*this, page);
    RedozuEnvironment::follow(this, [this] { applyTexts(); });
}

void CleanupHistorySurface::applyTexts()
{
    const CleanupScreenCopy copy(RedozuEnvironment::shared().language());
    title_->setText(qText(copy.text(CleanupText::historyCardTitle)));
    back_->setText(qText(copy.text(CleanupText::backToReview)));
    back_->setAccessibleName(back_->text());
}

void CleanupHistorySurface::setContent(QWidget* content)
{
    if (content_ != nullptr) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = content;
    if (content != nullptr) {
        column_->insertWidget(1, content);
    }
}

}  // namespace ZireviDU
