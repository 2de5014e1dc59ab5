#include "ZireviDU/Widgets/Design/BusyView.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

BusyView::BusyView(const QString& message, std::function<void()> onCancel, QWidget* parent) : QWidget(parent)
{
    // The card is centred by stretches on both sides, not by an item alignment: a layout measures
    // an aligned item's height at the whole width and only then narrows it to its size hint, which
    // leaves a wrapped message with fewer lines than it needs. It takes its preferred height, not
    // at most its size hint: on a narrow window the message wraps onto more lines than the hint
    // counts.
    auto* card = new RedozuCard(28, 1, false, this);
    card->setPadding(28);
    card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(card);
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(16);
    auto* spinner = new QProgressBar(card);
    spinner->setRange(0, 0);  // indeterminate
    spinner->setTextVisible(false);
    spinner->setFixedWidth(220);
    message_ = new RedozuLabel(message, RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink2, card);
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    spinner->setAccessibleName(message);
    cancel_ = new QPushButton(card);
    cancel_->setMinimumHeight(32);
    connect(cancel_, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
        if (onCancel) {
            onCancel();
        }
    });
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    // Across the whole column, where its height is measured; the text itself is centred.
    column->addWidget(message_);
    column->addWidget(cancel_, 0, Qt::AlignHCenter);
    RedozuEnvironment::follow(this, [this] {
        cancel_->setText(QString::fromStdString(RedozuCopy(RedozuEnvironment::shared().language()).cancelOperation()));
    });
}

void BusyView::setMessage(const QString& message) { message_->setText(message); }

QString BusyView::message() const { return message_->sourceText(); }

QWidget* makeAggressiveWarning(QWidget* parent)
{
    auto* label = new RedozuLabel(QString(), RedozuFontSpec::regular(15), RedozuTint::systemOrange(), parent);
    RedozuEnvironment::follow(label, [label] {
        label->setText(QString::fromStdString(RedozuCopy(RedozuEnvironment::shared().language()).aggressiveWarningBody()));
    });
    return label;
}

}  // namespace ZireviDU
