#include "ZireviDU/Widgets/Frame/ExportNoticeToast.h"

#include "ZireviDU/Widgets/Design/FocusLanding.h"
#include "ZireviDU/Widgets/Design/LayoutFitCheck.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLinkButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {
namespace {

constexpr int margin = 20;
constexpr int preferredWidth = 380;

}  // namespace

ExportNoticeToast::ExportNoticeToast(QWidget* host)
    : QWidget(host)
    , host_(host)
    , card_(new PanelCard(QString(), "checkmark.circle.fill", &RedozuDesign::Palette::safe, this))
    , message_(new RedozuLabel(QString(), RedozuFontSpec::regular(13), &RedozuDesign::Palette::ink3, card_))
{
    setObjectName(QStringLiteral("exportNotice"));
    // Over the page by design, until OK: the fit check does not count what lies under it as lost.
    setProperty(floatsOverPageProperty, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card_);
    message_->setObjectName(QStringLiteral("exportNoticeMessage"));
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dismiss_ = new RedozuLinkButton(QString(), {}, card_);
    dismiss_->setObjectName(QStringLiteral("exportNoticeDismiss"));
    connect(dismiss_, &QAbstractButton::clicked, this, [this] {
        const bool hadFocus = dismiss_->hasFocus();
        hide();
        // Put away from the keyboard, the notice hands the focus back to where the export began.
        if (hadFocus && window() != nullptr) {
            if (QWidget* next = FocusLanding::controlOrNext(*window(), returnTo_)) {
                FocusLanding::land(*next);
            }
        }
        emit dismissed();
    });
    card_->bodyLayout()->setSpacing(8);
    card_->bodyLayout()->addWidget(message_);
    card_->bodyLayout()->addWidget(dismiss_, 0, Qt::AlignLeft);
    if (host_ != nullptr) {
        host_->installEventFilter(this);
    }
    hide();
}

void ExportNoticeToast::present(const QString& title, const QString& message, const QString& dismissTitle)
{
    card_->setTitle(title);
    message_->setText(message);
    dismiss_->setText(dismissTitle);
    setAccessibleName(title);
    setAccessibleDescription(message);
    // Read with the button the keyboard lands on.
    dismiss_->setAccessibleDescription(title + QStringLiteral(". ") + message);
    place();
    show();
    raise();
    // The export's result is the person's next stop: the keyboard comes to its OK, so a screen
    // reader says where the file went.
    if (QWidget* focused = window() != nullptr ? window()->focusWidget() : nullptr; focused != dismiss_) {
        returnTo_ = focused;
    }
    FocusLanding::land(*dismiss_);
}

QString ExportNoticeToast::message() const
{
    return message_->sourceText();
}

bool ExportNoticeToast::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_ && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ExportNoticeToast::paintEvent(QPaintEvent*)
{
    // The card's own fill is see-through in the light appearance (it lies on the backdrop
    // elsewhere); under it goes the same colour at full strength.
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF card = RedozuCard::shapeRect(card_->geometry(), card_->fillLevel());
    shape.addRoundedRect(card, card_->radius(), card_->radius());
    painter.fillPath(shape, RedozuEnvironment::toQColor(environment.palette().elevated1.withOpacity(1.0)));
}

void ExportNoticeToast::place()
{
    if (host_ == nullptr) {
        return;
    }
    const int width = std::max(0, std::min(preferredWidth, host_->width() - 2 * margin));
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(host_->width() - margin - width, host_->height() - margin - height, width, height);
}

}  // namespace ZireviDU
