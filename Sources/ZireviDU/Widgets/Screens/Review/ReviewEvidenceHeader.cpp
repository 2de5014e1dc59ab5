#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceHeader.h"

#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Core/Review/ReviewEvidenceCopy.h"
#include "ZireviDU/Widgets/Screens/Review/AdvisorySectionHeader.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewCardParts.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

using namespace ReviewCardParts;
namespace Copy = ReviewEvidenceCopy;

ReviewEvidenceHeader::ReviewEvidenceHeader(const ReviewScreenServices& services, bool showsOpenButton, QWidget* parent)
    : QWidget(parent)
{
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(10);
    pill_ = new RedozuPill(QString(), RedozuPillKind::accent);
    actionRow->addWidget(pill_, 0, Qt::AlignVCenter);
    if (showsOpenButton) {
        open_ = actionButton("doc.text.magnifyingglass");
        open_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(open_, &QPushButton::clicked, this,
                [services] { services.select(MacDashboardSection::reviewEvidence); });
        actionRow->addWidget(open_);
    }
    header_ = new AdvisorySectionHeader(actions);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header_);
    refresh();
}

void ReviewEvidenceHeader::refresh()
{
    header_->setTexts(text(Copy::headerTitle), text(Copy::headerBody));
    pill_->setText(text(Copy::summaryFirst));
    if (open_ != nullptr) {
        setButtonText(open_, text(Copy::openReviewEvidence));
    }
}

}  // namespace ZireviDU
