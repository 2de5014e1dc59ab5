#pragma once

#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class QCheckBox;
class QScrollArea;
class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;
class VezaVeziveToolbarButton;

// The Restore Center: the items one clean moved to the Trash, which of them may be put back,
// the ticked ones, and the button that restores them. A snapshot rebuilt from the history is for
// review and reveal only. The ticks live with the owner (they survive a rebuilt card); ids that
// are not eligible in this snapshot count nowhere.
class RestoreCenterPanel final : public PanelCard {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const std::string& id, bool selected)> setSelected;
        std::function<void(const std::string& path)> reveal;
        std::function<void(const std::unordered_set<std::string>& ids)> restore;
    };

    // Rows are built in batches of this many as the page that holds the card scrolls, the next
    // batch when the last row comes within `moreRowsAhead` pixels of the page's visible part.
    static constexpr int rowBatch = 40;
    static constexpr int moreRowsAhead = 400;

    RestoreCenterPanel(CleanerCore::CleanupRestoreCenterSnapshot snapshot, AppLanguage language,
                       std::string homeDirectory, Actions actions, QWidget* parent = nullptr);

    void setSelectedIDs(const std::unordered_set<std::string>& ids);
    void setBusy(bool busy);

    VezaVeziveToolbarButton* restoreButton() const { return restoreButton_; }
    QString selectionHint() const;
    QString countsLine() const;
    // The toggles of the rows built so far, in row order.
    std::vector<QCheckBox*> toggles() const { return toggles_; }
    // The status text of a row's item.
    static std::string statusText(const CleanerCore::CleanedItem& item, bool allowsRestoreAttempt,
                                  AppLanguage language);

    // Builds the next batch of rows.
    void buildMoreRows();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildRow(const CleanerCore::CleanedItem& item);
    // A compact button that reveals `path`, shown in its tooltip as `shownPath`.
    QWidget* revealButton(const std::string& title, const char* symbol, const QString& shownPath, const std::string& path,
                          QWidget* parent);
    void refresh();
    bool isEligible(const CleanerCore::CleanedItem& item) const;

    CleanerCore::CleanupRestoreCenterSnapshot snapshot_;
    AppLanguage language_;
    std::string homeDirectory_;
    Actions actions_;
    std::unordered_set<std::string> selectedIDs_;
    bool busy_ = false;
    std::size_t builtRows_ = 0;
    QScrollArea* followedScroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QCheckBox*> toggles_;
    RedozuLabel* counts_ = nullptr;
    RedozuLabel* hint_ = nullptr;
    VezaVeziveToolbarButton* restoreButton_ = nullptr;
};

}  // namespace ZireviDU
