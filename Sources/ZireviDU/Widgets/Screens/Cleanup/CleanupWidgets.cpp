#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU::CleanupWidgets {

QWidget* wrappingLabel(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
{
    auto* label = new RedozuLabel(text, spec, color, parent);
    // setWordWrap() also marks the label's height as depending on its width; setting another
    // size policy afterwards would drop that and cut the text.
    label->setWordWrap(true);
    return label;
}

QWidget* iconLabel(const std::string& symbol, const QString& text, RedozuFontSpec spec, RedozuTint color,
                   QWidget* parent, int iconSize)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* icon = new SymbolView(symbol, iconSize, color, row);
    icon->setFixedWidth(16);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(wrappingLabel(text, spec, color, row), 1);
    row->setAccessibleName(text);
    return row;
}

QVBoxLayout* column(QWidget* owner, int spacing)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clear(inner);
        }
        delete item;
    }
}

VezaVeziveToolbarButton* symbolButton(const QString& title, const std::string& symbol, QWidget* parent)
{
    // The dashboard's secondary button: it draws the symbol in its label's colour, a gap before the
    // label, and wraps a title too long for a narrow row rather than cut it.
    auto* button = new VezaVeziveToolbarButton(title, false, 12, parent);
    button->setSystemImage(QString::fromStdString(symbol));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAccessibleName(title);
    return button;
}

void shrinkBeforeWrapping(RedozuLabel& label)
{
    constexpr double leastScale = 0.75;
    label.setSingleLine();
    label.setMinimumScale(leastScale);
}

}  // namespace ZireviDU::CleanupWidgets
