#include "ZireviDU/Widgets/Design/MetricCardParts.h"

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QVBoxLayout>

namespace ZireviDU::MetricCardParts {

QVBoxLayout* frame(RedozuCard* card)
{
    card->setPadding(15);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const QMargins shadow = RedozuCard::shadowMargins(card->fillLevel());
    card->setMinimumHeight(126 + shadow.top() + shadow.bottom());
    auto* column = new QVBoxLayout(card);
    column->setSpacing(10);
    return column;
}

RedozuLabel* valueLabel(const QString& value, QWidget* parent)
{
    auto* label = new RedozuLabel(value, RedozuFontSpec::semibold(26).monospaced(), &RedozuDesign::Palette::ink, parent);
    label->setSingleLine();
    label->setMinimumScale(0.75);
    return label;
}

}  // namespace ZireviDU::MetricCardParts
