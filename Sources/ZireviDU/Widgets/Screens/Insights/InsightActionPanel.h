#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightScreenServices.h"
#include "ZireviDU/State/Insights/MacInsightFileSection.h"

#include "CleanerCore/Audit/CleanupStorageImpactReport.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"

#include <QPointer>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class CleanupMetricCard;
class NoticeSlot;
class PanelCard;
class VezaVeziveToolbarButton;

// The right-hand column of an insight file screen: what the list is for and Scan Again, the
// insight scan's export card, the size of the selection and the move-to-Trash button, the
// cautions that apply, and the status of the last scan and clean. The move button only arms the
// confirmation (Cancel is its default); the files move when the user confirms.
class InsightActionPanel final : public RedozuCard {
    Q_OBJECT

public:
    InsightActionPanel(InsightScreenServices services, MacInsightFileSection section, QWidget* parent = nullptr);

    QPushButton* scanButton() const { return scanButton_; }
    CleanupMetricCard* selectionCard() const { return selectionCard_; }
    VezaVeziveToolbarButton* moveButton() const { return moveButton_; }
    // The cards below the move button, top to bottom, by object name.
    QStringList statusCardNames() const;
    // The page's notices, at the top of the column's scroll (where they stand while the panel is
    // beside the list).
    NoticeSlot& notices() const;
    void holdNotices(NoticeSlot& notices);

    // As wide as its widest card needs: the list beside it is the page's main content and takes
    // the rest.
    QSize sizeHint() const override;
    // Never narrower than its widest card needs: the column scrolls up and down only, so a card
    // wider than the column would lose its right edge.
    QSize minimumSizeHint() const override;

    // The section waiting for the confirmation's answer, if one is.
    const std::optional<MacInsightFileSection>& pendingInsightSection() const { return pendingInsightSection_; }
    // The move button: remembers the section, then opens the confirmation.
    void requestCleanSelected();
    // The confirmation's destructive button: moves the pending section's selection to the Trash.
    void cleanSelectedInsight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // The width the card, its scroll area and the scroll bar take around the column's content.
    int chromeWidth() const;
    // The width a button that keeps its title on one line needs in the column, insets included.
    int widestButtonNeeds() const;
    void refreshSelection();
    void addControlCard();
    void addExportCard();
    void addSafetyCards();
    void addStatusCards();
    void addFailedItems(CleanupMetricCard& card, const CleanerCore::CleanResult& result);
    void addReviewDetailsLink();
    // What a clean just did (moved, refused or failed), shown where the person acted: the result
    // card whole in view, its heading focused after a move confirmed here or when the focus has
    // nowhere to be; both kept when the panel is made again as the error and the history arrive.
    void showCleanResult();

    InsightScreenServices services_;
    MacInsightFileSection section_;
    std::optional<MacInsightFileSection> pendingInsightSection_;
    QVBoxLayout* column_ = nullptr;
    QPointer<NoticeSlot> notices_;  // made with the column, lent above the list while stacked
    QWidget* content_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    CleanupMetricCard* selectionCard_ = nullptr;
    VezaVeziveToolbarButton* moveButton_ = nullptr;
    QPointer<CleanFailureList> failureList_;
    QPointer<PanelCard> cleanResult_;
    // The history's report the panel shows (its latest insight clean's).
    std::optional<CleanerCore::CleanupStorageImpactReport> shownImpact_;
    bool cleaning_ = false;
    bool resultAwaited_ = false;  // a move confirmed in this panel has not shown its result yet
};

}  // namespace ZireviDU
