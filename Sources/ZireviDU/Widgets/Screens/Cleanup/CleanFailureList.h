#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"
#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;
class VezaVeziveToolbarButton;

// The items a clean did not move, under a heading with their number, gathered by reason: each
// reason in the person's language is said once, followed by the names of the items it was given
// for. At first the first few reasons show, each with its first few names; a button shows them all
// (and the first few again). Names and reasons wrap, long paths inside a word too; the list asks
// only for the width a reason reads well in.
class CleanFailureList final : public QWidget {
    Q_OBJECT

public:
    // How many reasons, and how many names under each, show before the list is opened in full.
    static constexpr int firstFewCount = 3;

    CleanFailureList(std::vector<CleanerCore::FailedCleanItem> items, AppLanguage language, QWidget* parent = nullptr);

    // How many item names show.
    int shownItemCount() const { return shownCount_; }
    // The button that shows all items or the first few; null when all fit among the first few.
    VezaVeziveToolbarButton* showAllButton() const { return showAll_; }
    RedozuLabel* heading() const { return heading_; }
    // The reasons and names shown, in order: each reason followed by its names (for the fit
    // checks and tests).
    QStringList shownTexts() const;

    // Wide enough for a reason to read as a sentence, a few words a line: a column narrower
    // than that moves under the list rather than break the reasons into single words.
    QSize minimumSizeHint() const override;

    // Brings the list into view in the scroll area that holds it and gives it focus (its button
    // when it has one), so that the keyboard goes on from there.
    void reveal();

private:
    void showItems(bool all);
    bool hidesSome() const;
    // What a group card adds around its reason's width.
    int groupChromeWidth() const;
    QWidget* groupCard(const CleanFailureCopy::ReasonGroup& group, std::size_t nameCount);

    std::vector<CleanerCore::FailedCleanItem> items_;
    std::vector<CleanFailureCopy::ReasonGroup> groups_;
    AppLanguage language_;
    RedozuLabel* heading_ = nullptr;
    QWidget* rows_ = nullptr;
    VezaVeziveToolbarButton* showAll_ = nullptr;
    int shownCount_ = 0;
};

// The link that leads from a clean's failure notice to the list of failed items; it calls
// `reveal` when pressed. Its title wraps rather than widen the column.
VezaVeziveToolbarButton* reviewResultDetailsLink(AppLanguage language, QWidget* parent);

}  // namespace ZireviDU
