/*
 * Lays out the layer for a running operation and fills it in on request: a message, a progress bar
 * and a cancel button stacked in a column. The constructor builds the widgets without texts, so
 * `show` has to supply them and is called again for each new progress value. A click on the button
 * only emits `cancelRequested`; the view stops nothing itself.
 */
#include "ZireviDU/Widgets/Frame/FrameBusyView.h"

#include "ZireviDU/Widgets/Frame/FrameLabels.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace ZireviDU {

FrameBusyView::FrameBusyView(QWidget* parent)
    : QWidget(parent)
    , message_(plainLabel(this, QStringLiteral("busyMessage")))
    , progress_(new QProgressBar(this))
    , cancel_(new QPushButton(this))
{
    setObjectName(QStringLiteral("busyView"));
    cancel_->setObjectName(QStringLiteral("busyCancel"));
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(420);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(message_);
    layout->addWidget(progress_, 0, Qt::AlignHCenter);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    connect(cancel_, &QPushButton::clicked, this, &FrameBusyView::cancelRequested);
}

// Hides QWidget::show() by name on this type and does not make the view visible, so the caller
// does that separately.
void FrameBusyView::show(const QString& message, double fraction, const QString& cancelTitle,
                         const FramePalette& palette)
{
    message_->setText(message);
    styleLabel(message_, 14, QFont::DemiBold, palette.ink);
    // A range of 0 to 0 is Qt's moving bar. NaN and infinity go there too, as they have no
    // position.
    if (fraction < 0 || !std::isfinite(fraction)) {
        progress_->setRange(0, 0);
    } else {
        progress_->setRange(0, 1000);
        // Thousandths keep the bar smooth: 0.4567 becomes 457, and 1.2 is capped to 1000.
        progress_->setValue(static_cast<int>(std::lround(std::min(1.0, fraction) * 1000)));
    }
    progress_->setAccessibleName(message);
    cancel_->setText(cancelTitle);
    cancel_->setAccessibleName(cancelTitle);
}

QString FrameBusyView::message() const
{
    return message_->text();
}

}  // namespace ZireviDU
