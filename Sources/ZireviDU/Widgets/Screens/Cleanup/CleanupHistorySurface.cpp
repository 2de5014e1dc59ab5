#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistorySurface.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

constexpr int headerSpacing = 14;
constexpr QMargins pageMargins(20, 8, 20, 20);

}  // namespace

CleanupHistorySurface::CleanupHistorySurface(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("cleanupHistorySurface"));
    RedozuScrollArea::makeClear(*this);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("cleanupHistoryContent"));
    column_ = new QVBoxLayout(page);
    // The back button keeps room for a shadow above (2) and below (12) its shape: that room is the
    // margin above the header and most of the gap under it.
    column_->setContentsMargins(pageMargins);
    column_->setSpacing(2);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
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
    backTitle_ = qText(copy.text(CleanupText::backToReview));
    back_->setAccessibleName(backTitle_);
    fitHeader();
    pendingFit_.schedule();
}

bool CleanupHistorySurface::viewportEvent(QEvent* event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    // The viewport narrows when the scroll bar appears: the header is measured on what is left.
    if (event->type() == QEvent::Resize) {
        fitHeader();
    }
    return handled;
}

void CleanupHistorySurface::fitHeader()
{
    pendingFit_.settle();
    const QMargins margins = column_->contentsMargins();
    const int room = viewport()->width() - margins.left() - margins.right();
    const QFontMetrics backMetrics = back_->fontMetrics();
    const int backWidth =
        back_->sizeHint().width() - backMetrics.horizontalAdvance(back_->text()) + backMetrics.horizontalAdvance(backTitle_);
    const int titleWidth = title_->fontMetrics().horizontalAdvance(title_->sourceText());
    const QString shown = backWidth + headerSpacing + titleWidth <= room ? backTitle_ : QString();
    if (back_->text() != shown) {
        back_->setText(shown);
    }
    // A symbol alone shows its title on hover; a titled button needs no tooltip.
    back_->setToolTip(shown.isEmpty() ? backTitle_.toHtmlEscaped() : QString());
}

void CleanupHistorySurface::setContent(QWidget* content)
{
    if (content_ != nullptr) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = content;
    if (content != nullptr) {
        // Under the header and any notices, above the closing stretch.
        column_->insertWidget(column_->count() - 1, content);
    }
}

void CleanupHistorySurface::holdNotices(NoticeSlot& notices)
{
    // Under the header, with the room the header's own gap leaves below it.
    notices.setContentsMargins(0, 0, 0, 12);
    notices.placeIn(*column_, 1);
}

}  // namespace ZireviDU
