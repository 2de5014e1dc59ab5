#include "ZireviDU/Widgets/Design/SkippedItemsDetailList.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {

namespace {

QString shown(std::string_view text) { return QString::fromStdString(DisplayText::escapedForDisplay(text)); }

}  // namespace

SkippedItemsDetailList::SkippedItemsDetailList(std::vector<CleanerCore::SkippedItem> items, int limit, MoreText moreText,
                                               RedozuCopy copy, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    const std::string& home = RedozuEnvironment::shared().homeDirectory();
    const auto count = static_cast<std::int64_t>(items.size());
    const auto shownCount = std::min<std::int64_t>(count, std::max(limit, 0));
    for (std::int64_t index = 0; index < shownCount; ++index) {
        const CleanerCore::SkippedItem& item = items[static_cast<std::size_t>(index)];
        auto* row = new RedozuCard(16, 3, false, this);
        row->setPadding(8);
        auto* texts = new QVBoxLayout(row);
        texts->setSpacing(2);
        auto* path = new RedozuLabel(shown(DisplayText::abbreviatingWithTilde(item.url.path(), home)),
                                     RedozuFontSpec::medium(10.5).monospaced(), &RedozuDesign::Palette::ink2, row);
        path->setSingleLine(Qt::ElideMiddle);
        auto* reason = new RedozuLabel(shown(copy.skippedReason(item.reason)), RedozuFontSpec::regular(11),
                                       &RedozuDesign::Palette::ink3, row);
        texts->addWidget(path);
        texts->addWidget(reason);
        column->addWidget(row);
    }
    shownRows_ = static_cast<int>(shownCount);
    if (count > shownCount && moreText) {
        moreLine_ = QString::fromStdString(moreText(count - shownCount));
        column->addWidget(new RedozuLabel(moreLine_, RedozuFontSpec::regular(10.5).monospaced(),
                                          &RedozuDesign::Palette::ink4, this));
    }
}

}  // namespace ZireviDU
