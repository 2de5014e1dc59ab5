#pragma once

#include "CleanerCore/Model/CleanupSelectionPreview.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

namespace ZireviDU {

// The Cleanup Preview card: what the selection holds before anything moves (count and size, the
// safety levels as badges, the three largest categories and a line for the rest, two notes),
// tinted by the riskiest level present.
class CleanupPreviewPanel final : public PanelCard {
    Q_OBJECT

public:
    CleanupPreviewPanel(const CleanerCore::CleanupSelectionPreview& preview, AppLanguage language,
                        QWidget* parent = nullptr);

    // review, caution, safe or ink4: the riskiest level with a count above 0.
    static RedozuDesign::PaletteColor tint(const CleanerCore::CleanupSelectionPreview& preview);
};

}  // namespace ZireviDU
