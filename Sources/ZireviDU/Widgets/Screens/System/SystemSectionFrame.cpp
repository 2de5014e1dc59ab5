#include "ZireviDU/Widgets/Screens/System/SystemSectionFrame.h"

#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QEvent>
#include <QVBoxLayout>

namespace ZireviDU {

SystemSectionFrame::SystemSectionFrame(QWidget* parent, Framing framing) : QScrollArea(parent)
{
    RedozuScrollArea::makeClear(*this);
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(14);
    holderLayout->addWidget(new NoticeSlot(holder));
    QWidget* body = holder;
    if (framing == Framing::card) {
        auto* card = new RedozuCard(28, 1, false, holder);
        card->setPadding(20);
        body = card;
        holderLayout->addWidget(card);
    }
    column_ = new QVBoxLayout;
    column_->setSpacing(14);
    if (framing == Framing::card) {
        body->setLayout(column_);
    } else {
        holderLayout->addLayout(column_);
    }
    holderLayout->addStretch(1);
    RedozuScrollArea::setClearContent(*this, holder);
    holder->installEventFilter(this);
}

void SystemSectionFrame::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    pendingFit_.schedule();
}

bool SystemSectionFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Also when the content is resized: the scroll bar coming or going narrows or widens the
    // viewport without resizing this area, and wrapped lines need another height at the new width.
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        pendingFit_.schedule();
    }
    return QScrollArea::eventFilter(watched, event);
}

void SystemSectionFrame::fitContentHeight()
{
    QWidget* content = widget();
    if (content == nullptr || content->layout() == nullptr) {
        return;
    }
    QLayout* layout = content->layout();
    const int width = viewport()->width();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    if (height > 0 && content->minimumHeight() != height) {
        content->setMinimumHeight(height);
    }
}

RedozuLabel* SystemSectionFrame::paragraph(double size, QWidget* parent)
{
    auto* label = new RedozuLabel(QString(), RedozuFontSpec::regular(size), &RedozuDesign::Palette::ink2, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* SystemSectionFrame::actionButton(const std::string& symbol, QWidget* parent)
{
    auto* button = new VezaVeziveToolbarButton(QString(), false, 15, parent);
    button->setSystemImage(qText(symbol));
    return button;
}

void SystemSectionFrame::setButtonText(QPushButton* button, const QString& text)
{
    button->setText(text);
    button->setAccessibleName(text);
}

}  // namespace ZireviDU
