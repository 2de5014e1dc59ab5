/*
 * Shows one figure with its title and subtitle, and lets the owner replace all three later. The
 * constructor builds the two labels once, and setValues then rewrites the title, both texts and
 * the accessible name together, so what is read aloud matches what is shown.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupMetricCard.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QVBoxLayout>

namespace ZireviDU {

CleanupMetricCard::CleanupMetricCard(const QString& title, const QString& value, const QString& subtitle,
                                     QWidget* parent)
    : PanelCard(title, "chart.pie.fill", &RedozuDesign::Palette::accent, parent)
{
    bodyLayout()->setSpacing(4);
    value_ = new RedozuLabel(value, RedozuFontSpec::medium(28).monospaced(), &RedozuDesign::Palette::ink, this);
    value_->setSingleLine();
    value_->setMinimumScale(0.6);
    subtitle_ = new RedozuLabel(subtitle, RedozuFontSpec::regular(10.5).monospaced(), &RedozuDesign::Palette::ink3, this);
    subtitle_->setWordWrap(true);
    bodyLayout()->addWidget(value_);
    bodyLayout()->addWidget(subtitle_);
    // The texts are already in place by now, but the accessible name is set only in setValues, so
    // a new card would lack it without this call.
    setValues(title, value, subtitle);
}

void CleanupMetricCard::setValues(const QString& title, const QString& value, const QString& subtitle)
{
    setTitle(title);
    value_->setText(value);
    subtitle_->setText(subtitle);
    // One spoken phrase for the whole card: "Selected", "1.2 GB" and "3 items" give "Selected, 1.2
    // GB, 3 items".
    setAccessibleName(title + QStringLiteral(", ") + value + QStringLiteral(", ") + subtitle);
}

QString CleanupMetricCard::value() const
{
    return value_->sourceText();
}

QString CleanupMetricCard::subtitle() const
{
    return subtitle_->sourceText();
}

}  // namespace ZireviDU
