#pragma once

#include "CleanerCore/Audit/CleanupStorageImpactReport.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

namespace ZireviDU {

class RedozuProgressBar;
class SideBySideOrStacked;

// The before-and-after card of one logged clean: the bytes asked for, the bytes handled and the
// bytes left, a bar of the share handled and a sentence. The three figures stand in a row when
// it fits and stack otherwise.
class CleanupImpactReportPanel final : public PanelCard {
    Q_OBJECT

public:
    CleanupImpactReportPanel(const CleanerCore::CleanupStorageImpactReport& report, AppLanguage language,
                             QWidget* parent = nullptr);

    // The bar and the second figure's title: caution when cancelled, safe for a finished
    // permanent delete, caution otherwise.
    static RedozuDesign::PaletteColor outcomeTint(const CleanerCore::CleanupStorageImpactReport& report);
    // The third figure: what is still owed. For a Trash move that is the moved bytes, pending
    // until the Trash is emptied; otherwise the expected bytes not handled.
    static std::int64_t secondaryBytes(const CleanerCore::CleanupStorageImpactReport& report);

    RedozuProgressBar* bar() const { return bar_; }
    bool figuresStacked() const;

private:
    SideBySideOrStacked* figures_ = nullptr;
    RedozuProgressBar* bar_ = nullptr;
};

}  // namespace ZireviDU
