/*
 * Builds a fixed column once, in the constructor: icon tile, title, message and, when configured,
 * a button. The card keeps its own configuration because the click handler reads the action from
 * it later. Equal stretches at both ends of the column keep the contents centred vertically.
 */
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ZireviDU {

EmptyStateCard::EmptyStateCard(EmptyStateConfig config, QWidget* parent)
    : RedozuCard(28, 1, false, parent), config_(std::move(config))
{
    // Less at the sides than above and below: in a narrow list the texts keep more of the width.
    setPadding(QMargins(20, 32, 20, 32));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->addStretch(1);
    auto* icon = new SymbolView(config_.systemImage, 24, &RedozuDesign::Palette::accent, this);
    icon->setTile(58, 20, &RedozuDesign::Palette::accentSoft);
    column->addWidget(icon, 0, Qt::AlignHCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(7);
    auto* title = new RedozuLabel(config_.title, RedozuFontSpec::bold(22), &RedozuDesign::Palette::ink, this);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setHeading();
    auto* message = new RedozuLabel(config_.message, RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink3, this);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message->setMaximumWidth(460);
    // No item alignment for the texts: it would keep a wrapping label at its one-line width.
    auto* messageRow = new QHBoxLayout;
    // The 1:100:1 stretches give the message nearly the whole row while it is narrow. Past its 460
    // maximum the spare width is split between the two sides: a 1000-pixel row leaves about 270 on
    // each.
    messageRow->addStretch(1);
    messageRow->addWidget(message, 100);
    messageRow->addStretch(1);
    texts->addWidget(title);
    texts->addLayout(messageRow);
    column->addLayout(texts);

    if (config_.primary) {
        column->addSpacing(4);
        button_ = new VezaVeziveToolbarButton(config_.primary->title, true, 15, this);
        button_->setObjectName(QStringLiteral("emptyStatePrimary"));
        connect(button_, &QPushButton::clicked, this, [this] {
            // Calling an empty std::function would throw, so a button configured without an action
            // does nothing when clicked.
            if (config_.primary && config_.primary->action) {
                config_.primary->action();
            }
        });
        column->addWidget(button_, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

}  // namespace ZireviDU
