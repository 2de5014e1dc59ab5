/*
 * Builds the heading widget from a section header, a pill and, when asked for, a button that
 * selects the review and evidence section. The constructor creates the parts without texts and
 * then calls refresh(), which fills them in for the current language. Nothing here listens for
 * later changes, so the owner has to call refresh() again.
 */
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceHeader.h"

#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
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
    // The pill beside the button while both fit, otherwise the pill above the button.
    auto* actions = new SideBySideOrStacked(0, 10, SideBySideOrStacked::Widths::natural);
    pill_ = new RedozuPill(QString(), RedozuPillKind::accent);
    actions->addPart(pill_);
    if (showsOpenButton) {
        open_ = actionButton("doc.text.magnifyingglass");
        // Replaces the expanding policy actionButton() sets, so the button does not claim the
        // whole row and leaves room for the pill.
        open_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The handler holds its own copy of the services, as the constructor's reference may be
        // gone by the time of a click.
        connect(open_, &QPushButton::clicked, this,
                [services] { services.select(MacDashboardSection::reviewEvidence); });
        actions->addPart(open_);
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
    // open_ stays null when the header was built without the button.
    if (open_ != nullptr) {
        setButtonText(open_, text(Copy::openReviewEvidence));
    }
}

}  // namespace ZireviDU
