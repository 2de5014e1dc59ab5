#include "ZireviDU/Widgets/Design/BusyView.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

BusyView::BusyView(const QString& message, std::function<void()> onCancel, QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* card = new RedozuCard(28, 1, false, this);
    card->setPadding(28);
    card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    outer->addWidget(card, 0, Qt::AlignHCenter);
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
    column->addWidget(message_, 0, Qt::AlignHCenter);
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
