#pragma once

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QString>

#include <string>

class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class AdvisorySectionHeader;
class RedozuCard;
class RedozuLabel;
class SymbolView;
struct CopyText;

// Small pieces the review and evidence panels share.
namespace ReviewCardParts {

AppLanguage language();
QString text(CopyText copy);

// A wrapping label in a palette colour.
RedozuLabel* wrapping(RedozuFontSpec spec, RedozuTint colour);
// The symbol on a tinted square tile, hidden from assistive technology.
SymbolView* iconTile(const std::string& symbol, int symbolSize, int side, qreal radius, RedozuTint colour,
                     RedozuTint fill);
// An outlined action button filling its row; named for screen readers by its text.
QPushButton* actionButton(const std::string& symbol);
void setButtonText(QPushButton* button, const QString& text);
// A panel container (radius 28, level 1, 18 inside) or an inner card.
RedozuCard* card(qreal radius, int fillLevel, int padding, int minimumHeight = 0);

// The top of an advisory panel laid out in `panel`: its padding and column, and the section header
// with a status pill of `pillKind` (texts set later).
struct AdvisoryPanelTop {
    QVBoxLayout* column;
    RedozuPill* pill;
    AdvisorySectionHeader* header;
};
AdvisoryPanelTop startAdvisoryPanel(RedozuCard& panel, RedozuPillKind pillKind);

}  // namespace ReviewCardParts

}  // namespace ZireviDU
