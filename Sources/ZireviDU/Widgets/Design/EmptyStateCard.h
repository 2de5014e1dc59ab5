#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace ZireviDU {

class VezaVeziveToolbarButton;

struct EmptyStatePrimaryAction {
    QString title;  // shown verbatim
    std::function<void()> action;
};

struct EmptyStateConfig {
    QString title;
    QString message;
    std::string systemImage;
    std::optional<EmptyStatePrimaryAction> primary;
};

// What a section shows before it has anything to list: an icon tile, a title, a message and at
// most one primary button, centred in all the space it is given.
class EmptyStateCard : public RedozuCard {
    Q_OBJECT
public:
    explicit EmptyStateCard(EmptyStateConfig config, QWidget* parent = nullptr);

    const EmptyStateConfig& config() const { return config_; }
    // The primary button, or null without a primary action.
    VezaVeziveToolbarButton* primaryButton() const { return button_; }

private:
    EmptyStateConfig config_;
    VezaVeziveToolbarButton* button_ = nullptr;
};

}  // namespace ZireviDU
