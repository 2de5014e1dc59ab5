/*
 * Builds one row of the storage map: name and count line, size text and reveal button on top, and
 * a bar that paints itself below. The bar asks the row for its length and StorageHeatScale for its
 * tint and opacity, all worked out from the item's bytes against the same largest size. The caller
 * supplies the ready-made texts and the action behind the button; the row keeps a copy of the item
 * so that the bar can read it at each paint.
 */
#include "ZireviDU/Widgets/Screens/Insights/HeatmapRowView.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Core/Insights/StorageHeatScale.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightSymbolIcon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

using Palette = RedozuDesign::Palette;

// The size bar: a track in elevated3 and, from the leading edge, the heat-tinted share.
class HeatBar final : public QWidget {
public:
    // The row is both the parent that owns the bar and the source of its figures.
    HeatBar(const HeatmapRowView& row, QWidget* parent) : QWidget(parent), row_(row) { setFixedHeight(10); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Colours are looked up at each paint, so a changed appearance needs a repaint and no
        // stored colour has to be updated.
        const RedozuEnvironment& environment = RedozuEnvironment::shared();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track(0, 0, width(), height());
        QPainterPath trackShape;
        // The radius of 5 is half the fixed height of 10, which makes the ends of the track full
        // half circles.
        trackShape.addRoundedRect(track, 5, 5);
        painter.fillPath(trackShape, environment.color(&Palette::elevated3));
        const auto& item = row_.item();
        const std::int64_t maxBytes = maxBytesOf();
        QColor tint = environment.color(StorageHeatScale::tint(item.sizeBytes, maxBytes));
        tint.setAlphaF(static_cast<float>(
            StorageHeatScale::fillOpacity(StorageHeatScale::ratio(item.sizeBytes, maxBytes), environment.isDark())));
        QPainterPath bar;
        // The length is capped at the track: on a track of 200, a computed 210 is drawn as 200.
        bar.addRoundedRect(QRectF(0, 0, std::min<double>(row_.barWidth(width()), width()), height()), 5, 5);
        painter.fillPath(bar, tint);
    }

private:
    // The row's constructor sets this property right after making the bar, before any paint can
    // happen. An unset property would read as 0.
    std::int64_t maxBytesOf() const { return property("maxBytes").toLongLong(); }
    const HeatmapRowView& row_;
};

}  // namespace

HeatmapRowView::HeatmapRowView(const CleanerCore::StorageMapItem& item, std::int64_t maxBytes, const Texts& texts,
                               std::function<void()> onRevealInFinder, QWidget* parent)
    : RedozuCard(16, 2, false, parent), item_(item), maxBytes_(maxBytes)
{
    setObjectName(QStringLiteral("heatmapRow"));
    setPadding(QMargins(12, 11, 12, 11));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(9);
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    auto* name = new RedozuLabel(qText(DisplayText::escapedForDisplay(item.displayName)), RedozuFontSpec::semibold(13),
                                 &Palette::ink, this);
    name->setSingleLine();
    count_ = new RedozuLabel(qText(StorageHeatScale::countLine(texts.itemCountText.toStdString(), item.isTruncated,
                                                              texts.truncatedText.toStdString())),
                             RedozuFontSpec::regular(11).monospaced(), &Palette::ink3, this);
    count_->setSingleLine();
    names->addWidget(name);
    names->addWidget(count_);
    // The stretch gives the names all spare width; the size and the button keep their own.
    line->addLayout(names, 1);
    auto* size = new RedozuLabel(texts.sizeText, RedozuFontSpec::medium(15).monospaced(), &Palette::ink, this);
    line->addWidget(size);
    reveal_ = new QToolButton(this);
    reveal_->setObjectName(QStringLiteral("heatmapReveal"));
    reveal_->setAutoRaise(true);
    reveal_->setFixedSize(30, 30);
    reveal_->setIcon(insightSymbolIcon("folder", 15));
    // Qt tool tips may take text for rich text, so it is escaped here. The accessible name below
    // is plain text and must not be.
    reveal_->setToolTip(texts.openInFinderTitle.toHtmlEscaped());
    reveal_->setAccessibleName(texts.openInFinderTitle);
    // Every row has this button: its description says which folder it shows, as a screen reader
    // meets it apart from the row.
    reveal_->setAccessibleDescription(qText(DisplayText::escapedForDisplay(
        DisplayText::shownPath(item.url.path(), RedozuEnvironment::shared().homeDirectory()))));
    // The action is moved into the connection and lives as long as it does. An empty std::function
    // throws when called, hence the check.
    connect(reveal_, &QToolButton::clicked, this, [reveal = std::move(onRevealInFinder)] {
        if (reveal) {
            reveal();
        }
    });
    line->addWidget(reveal_);
    column->addLayout(line);
    auto* bar = new HeatBar(*this, this);
    // Must be the same value as maxBytes_: the bar's colour is worked out from this one and its
    // length from the member.
    bar->setProperty("maxBytes", QVariant::fromValue<qlonglong>(maxBytes));
    column->addWidget(bar);
    setAccessibleName(name->sourceText());
    // The card as a whole is described by its size and count line, so both are known without
    // visiting each label.
    setAccessibleDescription(texts.sizeText + QStringLiteral(", ") + count_->sourceText());
}

QString HeatmapRowView::countLine() const
{
    return count_->sourceText();
}

// Returns the scale's figure for the item as it is; HeatBar limits it to its own width when
// painting.
double HeatmapRowView::barWidth(double trackWidth) const
{
    return StorageHeatScale::barWidth(trackWidth, item_.sizeBytes, maxBytes_);
}

}  // namespace ZireviDU
