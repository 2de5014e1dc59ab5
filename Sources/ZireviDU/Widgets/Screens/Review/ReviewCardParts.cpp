#include "ZireviDU/Widgets/Screens/Review/ReviewCardParts.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Screens/Review/AdvisorySectionHeader.h"

#include <QVBoxLayout>

namespace ZireviDU::ReviewCardParts {

AppLanguage language()
{
    return RedozuEnvironment::shared().language();
}

QString text(CopyText copy)
{
    return qText(frameText(language(), copy));
}

RedozuLabel* wrapping(RedozuFontSpec spec, RedozuTint colour)
{
    auto* label = new RedozuLabel(QString(), spec, colour);
    label->setWordWrap(true);
    return label;
}

SymbolView* iconTile(const std::string& symbol, int symbolSize, int side, qreal radius, RedozuTint colour,
                     RedozuTint fill)
{
    auto* tile = new SymbolView(symbol, symbolSize, colour);
    tile->setTile(side, radius, fill);
    tile->setAccessibleName(QString());
    tile->setFocusPolicy(Qt::NoFocus);
    return tile;
}

QPushButton* actionButton(const std::string& symbol)
{
    auto* button = new VezaVeziveToolbarButton(QString(), false, 15);
    button->setSystemImage(qText(symbol));
    // Not a fixed height: in a narrow card the label wraps, and the layout then asks the button
    // for the height of its lines at the width it gives (a fixed policy would cap it at the
    // height of the width it had before).
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

void setButtonText(QPushButton* button, const QString& text)
{
    button->setText(text);
    button->setAccessibleName(text);
}

RedozuCard* card(qreal radius, int fillLevel, int padding, int minimumHeight)
{
    auto* result = new RedozuCard(radius, fillLevel);
    result->setPadding(padding);
    if (minimumHeight > 0) {
        result->setMinimumHeight(minimumHeight);
    }
    return result;
}

AdvisoryPanelTop startAdvisoryPanel(RedozuCard& panel, RedozuPillKind pillKind)
{
    panel.setPadding(18);
    auto* column = new QVBoxLayout(&panel);
    column->setSpacing(14);
    auto* pill = new RedozuPill(QString(), pillKind);
    auto* header = new AdvisorySectionHeader(pill);
    column->addWidget(header);
    return {column, pill, header};
}

}  // namespace ZireviDU::ReviewCardParts
