/*
 * Turns a finished selection preview into a card, built once from top to bottom in the
 * constructor: summary, safety badges, category lines, two notes. There is no setter, so another
 * selection or language needs a new panel. An empty badge or category part is replaced by a
 * sentence saying so. The card's tint comes from the whole breakdown, while each badge takes the
 * colour of its own level.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupPreviewPanel.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Cleanup/CandidateRowView.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;
using CleanerCore::CleanupSafety;

// "SAFE · 3" on a tinted capsule with an outline.
class ConfidenceBadge final : public QWidget {
public:
    // The drawn text is put in capitals as a whole while the accessible name keeps the title's
    // case: "Safe" with 3 is drawn as "SAFE · 3" and read as "Safe, 3".
    ConfidenceBadge(const QString& title, std::int64_t count, RedozuDesign::PaletteColor tint, QWidget* parent)
        : QWidget(parent), text_((title + QStringLiteral(" · ") + QString::number(count)).toUpper()), tint_(tint)
    {
        setAccessibleName(title + QStringLiteral(", ") + QString::number(count));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        RedozuEnvironment::follow(this, [this] {
            // The font comes before updateGeometry because sizeHint measures with font(), and the
            // fixed size policy makes the layout take that hint as the badge's size.
            setFont(RedozuEnvironment::shared().font(RedozuFontSpec::medium(10).monospaced().tracking(0.3)));
            updateGeometry();
            update();
        });
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The text is centred, so the extra 14 and 8 become 7 on each side and 4 above and below:
        // text 40 wide and 12 high gives a badge of 54 by 20.
        return {metrics.horizontalAdvance(text_) + 14, metrics.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const RedozuEnvironment& environment = RedozuEnvironment::shared();
        // The tint is kept as a palette field and turned into a colour at each paint, so a repaint
        // is enough to pick up a changed palette.
        QColor tint = environment.color(tint_);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = tint;
        fill.setAlphaF(environment.isDark() ? 0.18f : 0.12f);
        QColor outline = tint;
        outline.setAlphaF(0.7f);
        // A pen is centred on its path, so the half-pixel inset keeps the 1-wide outline inside
        // the widget instead of having it cut at the edge. A badge of 54 by 20 draws a shape of 53
        // by 19 with a corner radius of 9.5, which makes the ends half circles.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        // Back to the opaque tint: the pen still holds the outline's 0.7 alpha, which would fade
        // the text.
        painter.setPen(tint);
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    RedozuDesign::PaletteColor tint_;
};

RedozuDesign::PaletteColor safetyField(CleanupSafety safety)
{
    switch (safety) {
    case CleanupSafety::safe:
        return &Palette::safe;
    case CleanupSafety::caution:
        return &Palette::caution;
    case CleanupSafety::manualReview:
        break;
    }
    // Reached by manualReview and by a value outside the enum, so an unknown level gets the review
    // colour rather than a milder one.
    return &Palette::review;
}

}  // namespace

// The checks run from the riskiest level down and the first match wins, so their order matters: 5
// safe items and 1 caution item give caution. With no count above 0 the result is the neutral
// ink4. Being static, it can be called for the base class before the panel itself is built.
RedozuDesign::PaletteColor CleanupPreviewPanel::tint(const CleanerCore::CleanupSelectionPreview& preview)
{
    const auto& breakdown = preview.safetyBreakdown;
    if (breakdown.manualReviewCount > 0) {
        return &Palette::review;
    }
    if (breakdown.cautionCount > 0) {
        return &Palette::caution;
    }
    if (breakdown.safeCount >= 1) {
        return &Palette::safe;
    }
    return &Palette::ink4;
}

CleanupPreviewPanel::CleanupPreviewPanel(const CleanerCore::CleanupSelectionPreview& preview, AppLanguage language,
                                         QWidget* parent)
    : PanelCard(QString(), "checklist.checked", tint(preview), parent)
{
    const CleanupScreenCopy copy(language);
    // The base class got an empty title because the localized copy exists only from here on.
    setTitle(qText(copy.text(CleanupText::previewTitle)));
    setObjectName(QStringLiteral("cleanupPreview"));
    QVBoxLayout* body = bodyLayout();
    body->setSpacing(10);
    body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.previewSummary(preview.count, copy.bytes(preview.bytes))),
                                                  RedozuFontSpec::regular(15), &Palette::ink3, this));

    auto* badges = new QWidget(this);
    auto* badgeRow = new QHBoxLayout(badges);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->setSpacing(6);
    // The list fixes the order of the badges from left to right, and a level with a count of 0
    // gets none: 3 safe and 2 for manual review give two badges.
    for (const CleanupSafety safety : {CleanupSafety::safe, CleanupSafety::caution, CleanupSafety::manualReview}) {
        if (const std::int64_t count = preview.safetyBreakdown.count(safety); count > 0) {
            badgeRow->addWidget(new ConfidenceBadge(qText(copy.confidenceBadgeTitle(safety)), count, safetyField(safety),
                                                    badges));
        }
    }
    // Asked before the stretch is added, since the stretch is a layout item too and would make an
    // empty row count as 1.
    if (badgeRow->count() > 0) {
        badgeRow->addStretch(1);
        badges->setObjectName(QStringLiteral("confidenceBadges"));
        badges->setAccessibleName(qText(copy.previewConfidenceSummary(preview.safetyBreakdown)));
        body->addWidget(badges);
    } else {
        // The row is already a child of the panel, so leaving it out of the layout would not
        // remove it. It holds no badges here, and deleting it takes its layout along.
        delete badges;
        body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::previewNoConfidence)),
                                                      RedozuFontSpec::regular(13), &Palette::ink4, this));
    }

    // The split into shown and hidden categories is decided outside the widget; the code below
    // only draws the shown ones and one line with the totals of the rest.
    const auto block = CleanupScreenDecisions::previewCategoryBlock(preview);
    if (block.shown.empty()) {
        body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::previewNoCategories)),
                                                      RedozuFontSpec::regular(13), &Palette::ink4, this));
    } else {
        auto* categories = new QWidget(this);
        categories->setObjectName(QStringLiteral("previewCategories"));
        QVBoxLayout* lines = CleanupWidgets::column(categories, 6);
        const RedozuDesign::Palette& palette = RedozuEnvironment::shared().palette();
        for (const auto& summary : block.shown) {
            // The colour is worked out here and handed to the icon as a fixed value, not as a
            // palette field like the badges' tint.
            const RedozuColor tintColor = DashboardStyle::categoryColor(summary.category, palette);
            auto* line = new QWidget(categories);
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            auto* icon = new SymbolView(candidateCategoryIcon(summary.category), 13,
                                        RedozuTint(RedozuEnvironment::toQColor(tintColor)), line);
            // The fixed width makes the texts line up whatever the symbol's shape: each starts at
            // 16 plus the spacing of 8, so 24 from the left. The top alignment keeps the icon
            // beside the first line when the text wraps.
            icon->setFixedWidth(16);
            row->addWidget(icon, 0, Qt::AlignTop);
            row->addWidget(CleanupWidgets::wrappingLabel(
                               qText(copy.previewCategoryLine(copy.copy.categoryName(summary.category), summary.count,
                                                           copy.bytes(summary.bytes))),
                               RedozuFontSpec::regular(13), &Palette::ink3, line),
                           1);
            lines->addWidget(line);
        }
        // Added to the same column as the lines above, so it keeps their spacing of 6. With five
        // categories and three shown, it stands for the other 2 with their items and bytes.
        if (block.hiddenCategoryCount >= 1) {
            lines->addWidget(CleanupWidgets::wrappingLabel(
                qText(copy.previewMoreCategories(block.hiddenCategoryCount, block.hiddenItemCount,
                                              copy.bytes(block.hiddenBytes))),
                RedozuFontSpec::regular(13), &Palette::ink4, categories));
        }
        body->addWidget(categories);
    }
    // Both notes are added whatever the selection holds, also when the badges and categories gave
    // way to their sentences.
    body->addWidget(CleanupWidgets::iconLabel("trash", qText(copy.text(CleanupText::previewTrashNote)),
                                              RedozuFontSpec::regular(13), &Palette::ink3, this));
    body->addWidget(CleanupWidgets::iconLabel("clock", qText(copy.text(CleanupText::previewStorageNote)),
                                              RedozuFontSpec::regular(13), &Palette::ink3, this));
}

}  // namespace ZireviDU
