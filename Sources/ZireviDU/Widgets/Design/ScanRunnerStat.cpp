/*
 * Shows a label above a value on a card and keeps the two joined as the card's accessible name.
 * That name is built in the constructor and again in setValue(), so a caller changing both calls
 * setLabel() first and setValue() after it.
 */
#include "ZireviDU/Widgets/Design/ScanRunnerStat.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QVBoxLayout>

namespace ZireviDU {

ScanRunnerStat::ScanRunnerStat(const QString& label, const QString& value, QWidget* parent)
    : RedozuCard(16, 2, false, parent)
{
    setPadding(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(4);
    label_ = new RedozuLabel(label, RedozuFontSpec::regular(10).monospaced().tracking(0.4), &RedozuDesign::Palette::ink4, this);
    label_->setUppercase(true);
    label_->setSingleLine(Qt::ElideNone);
    label_->setPrefersOneLine();
    value_ = new RedozuLabel(value, RedozuFontSpec::medium(18).monospaced(), &RedozuDesign::Palette::ink, this);
    value_->setSingleLine();
    value_->setMinimumScale(0.75);
    column->addWidget(label_);
    column->addWidget(value_);
    setAccessibleName(label + QStringLiteral(": ") + value);
}

void ScanRunnerStat::setLabel(const QString& label) { label_->setText(label); }

void ScanRunnerStat::setValue(const QString& value)
{
    value_->setText(value);
    // The name uses the label's source text, as it was written before upper-casing.
    setAccessibleName(label_->sourceText() + QStringLiteral(": ") + value);
}

// The size hint covers the layout's contents and margins, so the width follows the current texts.
int ScanRunnerStat::preferredColumnWidth() const { return sizeHint().width(); }

QString ScanRunnerStat::value() const { return value_->sourceText(); }

}  // namespace ZireviDU
