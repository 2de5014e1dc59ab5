#pragma once

#include "CleanerCore/Scanning/StorageScanProgress.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"

#include <QPointer>

#include <functional>

class QPushButton;

namespace ZireviDU {

class RedozuLabel;
class RedozuProgressBar;
class ScanRunnerStat;

// What a running cleanup scan shows in place of the content: the headline and hint, the step under
// way with the folder being visited ("~" for the home folder, cut in the middle when long), the
// percentage and a bar that read the same fraction (the progress's finer one), four counts in
// plain digits, and a cancel button that is never disabled. Feed it each progress value with
// `setProgress()`; texts follow the environment's language.
class ScanRunnerView : public QWidget {
    Q_OBJECT
public:
    ScanRunnerView(const QString& message, const CleanerCore::StorageScanProgress& progress,
                   std::function<void()> onCancel, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    void setProgress(const CleanerCore::StorageScanProgress& progress);

    // The step under way, as the phase word before the location line names it.
    enum class Phase { starting, visiting, finishing };
    static Phase phaseOf(const CleanerCore::StorageScanProgress& progress);

    // The location line's text as shown: "Preparing scan" before the first item, "Preparing the
    // list" once the scanner is done.
    QString locationText() const;
    // The phase word as written ("Visiting"), before the label's upper-casing.
    QString phaseText() const;
    QString progressCaption() const;
    QPushButton* cancelButton() const { return cancel_; }
    ScanRunnerStat* stat(int index) const { return stats_[static_cast<std::size_t>(index)]; }
    RedozuProgressBar* progressBar() const { return bar_; }

private:
    void applyTexts();

    CleanerCore::StorageScanProgress progress_;
    std::function<void()> onCancel_;
    RedozuCard* card_;
    RedozuLabel* message_;
    RedozuLabel* hint_;
    QPushButton* cancel_;
    RedozuLabel* visiting_;
    RedozuLabel* location_;
    RedozuLabel* caption_;
    RedozuProgressBar* bar_;
    std::array<ScanRunnerStat*, 4> stats_{};
};

}  // namespace ZireviDU
