/*
 * Shows a summary of project findings, or a card explaining their absence, between a fixed header
 * and two navigation buttons. The constructor builds the lasting frame once and registers refresh
 * with the services. Each refresh rewrites the frame's texts, discards the previous content widget
 * and builds a new one from the current summary. The pointers behind metricValues and emptyBody
 * lead into that content, so they are reset and filled again together with it.
 */
#include "ZireviDU/Widgets/Screens/Review/ProjectAdvisoryPanel.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Core/Review/ReviewEvidenceCopy.h"
#include "ZireviDU/Widgets/Screens/Review/AdvisorySectionHeader.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewCardParts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

using namespace ReviewCardParts;
namespace Copy = ReviewEvidenceCopy;
using Palette = RedozuDesign::Palette;

// True for the kinds named as generic; findingRow gives these the caution colours and a question
// mark icon.
bool isGeneric(DeveloperProjectArtifact artifact)
{
    return artifact == DeveloperProjectArtifact::genericBuildFolder ||
           artifact == DeveloperProjectArtifact::genericDistributionFolder ||
           artifact == DeveloperProjectArtifact::genericTargetFolder;
}

QString sizeText(std::int64_t bytes)
{
    // A negative size is raised to 0 before the cast; as an unsigned number, -1 would otherwise
    // read as an enormous size.
    return qText(DashboardStyle::byteText(static_cast<std::uint64_t>(std::max<std::int64_t>(bytes, 0)), language()));
}

}  // namespace

ProjectAdvisoryPanel::ProjectAdvisoryPanel(ReviewScreenServices services, QWidget* parent)
    : RedozuCard(28, 1, false, parent), services_(services)
{
    setObjectName(QStringLiteral("projectAdvisoryPanel"));
    const auto top = startAdvisoryPanel(*this, RedozuPillKind::safe);
    QVBoxLayout* column = top.column;
    pill_ = top.pill;
    header_ = top.header;
    // The slot fixes the place of the replaceable content between header and guardrail text, so
    // refresh can swap it without touching the rest of the column.
    contentSlot_ = new QVBoxLayout;
    contentSlot_->setSpacing(0);
    column->addLayout(contentSlot_);
    guardrail_ = wrapping(RedozuFontSpec::medium(11.5), &Palette::ink3);
    column->addWidget(guardrail_);
    openReview_ = actionButton("sparkles");
    openSettings_ = actionButton("folder.badge.plus");
    // Side by side while both fit the card's width, otherwise one above the other.
    auto* buttons = new SideBySideOrStacked(0, 10);
    buttons->addPart(openReview_, 1);
    buttons->addPart(openSettings_, 1);
    column->addWidget(buttons);
    // The buttons only switch the dashboard section; nothing in this panel acts on the findings
    // themselves.
    connect(openReview_, &QPushButton::clicked, this, [this] { services_.select(MacDashboardSection::cleanup); });
    connect(openSettings_, &QPushButton::clicked, this, [this] { services_.select(MacDashboardSection::settings); });
    services_.watch(this, [this] { refresh(); });
}

// Builds one tile with icon and label above the value. It also records the value label, so the
// order of the calls in refresh is the order metricValues returns.
QWidget* ProjectAdvisoryPanel::metricTile(CopyText label, const QString& value, const std::string& symbol,
                                          RedozuTint tint)
{
    RedozuCard* tile = ReviewCardParts::card(14, 3, 10, 92);
    auto* layout = new QVBoxLayout(tile);
    layout->setSpacing(6);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(5);
    labelRow->addWidget(iconTile(symbol, 12, 14, 0, tint, RedozuTint(QColor(Qt::transparent))), 0, Qt::AlignTop);
    RedozuLabel* name = wrapping(RedozuFontSpec::semibold(11.5), tint);
    name->setText(text(label));
    labelRow->addWidget(name, 1);
    layout->addLayout(labelRow);
    RedozuLabel* shown = wrapping(RedozuFontSpec::medium(18).monospaced(), &Palette::ink);
    shown->setText(value);
    layout->addWidget(shown);
    // Takes up spare height at the bottom, so label and value stay at the top when the tile is
    // taller than its content.
    layout->addStretch(1);
    // Not an owning pointer: the label goes away with the content widget, and refresh must clear
    // this list before building anew.
    metricValues_.push_back(shown);
    return tile;
}

// Builds one card for a finding: name and size on the first line, then path, activity and note.
// The artifact decides the name and note texts as well as the colours.
QWidget* ProjectAdvisoryPanel::findingRow(const DeveloperProjectAdvisoryOpportunity& opportunity)
{
    const RedozuCopy copy(language());
    const bool generic = isGeneric(opportunity.artifact);
    RedozuCard* row = ReviewCardParts::card(16, 2, 12);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(12);
    layout->addWidget(generic ? iconTile("questionmark.folder", 15, 32, 11, &Palette::caution, &Palette::cautionSoft)
                              : iconTile("curlybraces.square", 15, 32, 11, &Palette::accent, &Palette::accentSoft),
                      0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    RedozuLabel* name = wrapping(RedozuFontSpec::semibold(13.5), &Palette::ink);
    name->setText(qText(copy.developerProjectAdvisoryArtifactName(opportunity.artifact)));
    auto* size = new RedozuLabel(sizeText(opportunity.sizeBytes), RedozuFontSpec::medium(12.5).monospaced(),
                                 &Palette::accent);
    // The size is never shortened, since a cut number would mislead; the name beside it takes the
    // remaining width and wraps.
    size->setSingleLine(Qt::ElideNone);
    titleRow->addWidget(name, 1);
    titleRow->addWidget(size, 0, Qt::AlignTop);
    texts->addLayout(titleRow);
    // The path is escaped for display before it is shown, as it comes from the file system and may
    // hold unusual characters.
    auto* path = new RedozuLabel(qText(DisplayText::escapedForDisplay(opportunity.projectPath)), RedozuFontSpec::medium(11).monospaced(), &Palette::ink4);
    // Cutting in the middle keeps both the start of the path and the project folder at its end
    // visible.
    path->setSingleLine(Qt::ElideMiddle);
    texts->addWidget(path);
    RedozuLabel* activity = wrapping(RedozuFontSpec::regular(12), &Palette::ink3);
    activity->setText(qText(copy.developerProjectAdvisoryActivity(opportunity)));
    texts->addWidget(activity);
    RedozuLabel* note = wrapping(RedozuFontSpec::medium(11.5), generic ? &Palette::caution : &Palette::ink3);
    note->setText(qText(copy.developerProjectAdvisoryNote(opportunity.artifact)));
    texts->addWidget(note);
    layout->addLayout(texts, 1);
    // Gives the card one accessible name from name and size, read from the labels' source text so
    // that it matches what they were given.
    row->setAccessibleName(name->sourceText() + QStringLiteral(", ") + size->sourceText());
    return row;
}

// The title is the same in both cases; only the body depends on whether custom folders are set.
// The body label is remembered for emptyBody().
QWidget* ProjectAdvisoryPanel::emptyCard(bool hasFolders)
{
    RedozuCard* card = ReviewCardParts::card(18, 2, 14);
    auto* layout = new QHBoxLayout(card);
    layout->setSpacing(10);
    layout->addWidget(iconTile("folder.badge.questionmark", 16, 34, 12, &Palette::accent, &Palette::accentSoft), 0,
                      Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    RedozuLabel* title = wrapping(RedozuFontSpec::semibold(13.5), &Palette::ink);
    title->setText(text(Copy::projectEmptyTitle));
    emptyBody_ = wrapping(RedozuFontSpec::regular(12.5), &Palette::ink3);
    emptyBody_->setText(text(hasFolders ? Copy::projectEmptyWithFolders : Copy::projectEmptyNoFolders));
    texts->addWidget(title);
    texts->addWidget(emptyBody_);
    layout->addLayout(texts, 1);
    return card;
}

void ProjectAdvisoryPanel::refresh()
{
    header_->setTexts(text(Copy::projectTitle), text(Copy::projectBody));
    pill_->setText(text(Copy::projectPill));
    guardrail_->setText(text(Copy::projectGuardrail));
    setButtonText(openReview_, text(Copy::openCleanupReview));
    setButtonText(openSettings_, text(Copy::projectFolderSettings));

    if (content_ != nullptr) {
        // deleteLater leaves the old content alive until control returns to the event loop, so it
        // is hidden first and does not show beside the new one.
        content_->hide();
        content_->deleteLater();
    }
    // These pointers lead to labels inside the old content and would dangle once it is deleted.
    metricValues_.clear();
    emptyBody_ = nullptr;
    content_ = new QWidget;
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    const DeveloperProjectAdvisorySummary summary = services_.projectSummary();
    const auto top = summary.topOpportunities();
    findingRows_ = top.size();
    // The full list decides between the empty card and the findings, while the rows below come
    // from the top selection.
    if (summary.opportunities.empty()) {
        layout->addWidget(emptyCard(services_.hasCustomFolders()));
    } else {
        std::int64_t total = 0;
        for (const auto& opportunity : summary.opportunities) {
            // The total covers all opportunities, including those without a row. The saturating
            // sum keeps very large sizes from overflowing.
            total = DashboardStyle::saturatingByteSum(total, opportunity.sizeBytes);
        }
        auto* metrics = new AdaptiveGrid(170, 10);
        // Size, projects, older ones: metricValues relies on this order of calls.
        metrics->addTile(metricTile(Copy::projectSizeTile, sizeText(total), "folder.badge.gearshape", &Palette::accent));
        metrics->addTile(metricTile(Copy::projectCountTile, qText(std::to_string(summary.projectCount())),
                                    "curlybraces.square", &Palette::safe));
        metrics->addTile(metricTile(Copy::projectOlderTile, qText(std::to_string(summary.inactiveOrStaleCount())),
                                    "clock.badge.exclamationmark", &Palette::caution));
        layout->addWidget(metrics);
        for (const auto& opportunity : top) {
            layout->addWidget(findingRow(opportunity));
        }
    }
    // Adding the widget to the slot's layout also gives it a parent, which from then on owns it
    // and the cards inside.
    contentSlot_->addWidget(content_);
}

// Reads the values back from the labels on show instead of computing them again. Without findings
// no tile was built and the list is empty.
std::vector<QString> ProjectAdvisoryPanel::metricValues() const
{
    std::vector<QString> values;
    for (const RedozuLabel* label : metricValues_) {
        values.push_back(label->sourceText());
    }
    return values;
}

QString ProjectAdvisoryPanel::emptyBody() const
{
    // The label exists only while the empty card is shown, so with findings this returns an empty
    // string.
    return emptyBody_ != nullptr ? emptyBody_->sourceText() : QString();
}

}  // namespace ZireviDU
