/*
 * Builds a centred card of symbol, title, message and one button, and fills it from a
 * `DashboardEmptyState`. `show` keeps a copy of that state, and a click on the button emits the
 * action stored in it, so the card itself starts no scan.
 */
#include "ZireviDU/Widgets/Frame/FrameEmptyStateCard.h"

#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

FrameEmptyStateCard::FrameEmptyStateCard(QWidget* parent)
    : QFrame(parent)
    , symbol_(plainLabel(this, QStringLiteral("emptyStateSymbol")))
    , title_(plainLabel(this, QStringLiteral("emptyStateTitle")))
    , message_(plainLabel(this, QStringLiteral("emptyStateMessage")))
    , primary_(new QPushButton(this))
{
    setObjectName(QStringLiteral("emptyStateCard"));
    primary_->setObjectName(QStringLiteral("emptyStatePrimary"));
    message_->setWordWrap(true);
    title_->setWordWrap(true);
    for (QLabel* label : {symbol_, title_, message_}) {
        label->setAlignment(Qt::AlignHCenter);
    }
    // The stretches of 1 above and 2 below share the spare height, so of 90 spare pixels 30 go
    // above and the content sits over the middle.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 36, 40, 36);
    layout->setSpacing(12);
    layout->addStretch(1);
    layout->addWidget(symbol_);
    layout->addWidget(title_);
    layout->addWidget(message_);
    layout->addWidget(primary_, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    // The action is read at the click, not at the connection, so one connection serves each state
    // shown later.
    connect(primary_, &QPushButton::clicked, this, [this] { emit primaryTriggered(state_.primaryAction); });
}

void FrameEmptyStateCard::show(const DashboardEmptyState& state, const FramePalette& palette)
{
    state_ = state;
    // The pixmap is drawn for the colour and pixel ratio of this moment; a change of either needs
    // another `show`.
    symbol_->setPixmap(RedozuSymbols::pixmap(state.systemImage, 34, palette.accent, devicePixelRatioF()));
    // A pixmap does not tell which symbol it shows, so its name is kept beside it as a property.
    symbol_->setProperty("systemImage", qText(state.systemImage));
    title_->setText(qText(state.title));
    styleLabel(title_, 18, QFont::DemiBold, palette.ink);
    message_->setText(qText(state.message));
    styleLabel(message_, 12, QFont::Normal, palette.ink3);
    // Without a title the button is hidden and its text cleared, so no earlier state's wording
    // stays behind.
    primary_->setVisible(state.primaryTitle.has_value());
    primary_->setText(state.primaryTitle ? qText(*state.primaryTitle) : QString());
    setAccessibleName(qText(state.title));
    setAccessibleDescription(qText(state.message));
}

}  // namespace ZireviDU
