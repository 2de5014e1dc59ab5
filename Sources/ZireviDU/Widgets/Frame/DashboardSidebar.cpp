#include "ZireviDU/Widgets/Frame/DashboardSidebar.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Design/LivePulseDot.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuBrandMark.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/ShadowPixmap.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {
namespace {

// The sidebar widens for long section names or large text, but never takes over the window;
// past the widest bound a row wraps its title instead.
constexpr int narrowestWidth = 268;
constexpr int widestWidth = 360;
constexpr int sideMargin = 18;
constexpr int groupSideMargins = 2 * sideMargin;
// The least room kept between the rows and a scroll bar shown in the column's right margin.
constexpr int barGap = 4;
constexpr int edgeLine = 1;
// The column's vertical rhythm, and the tighter one it takes when its sections would not all be
// in view otherwise (large text in a window of the default height, a long title on two lines).
constexpr int groupSpacing = 18;
constexpr int compactGroupSpacing = 10;
constexpr int brandTop = 20;
constexpr int compactBrandTop = 12;
// Gaps between the column's parts: after the brand header, and between the three groups.
constexpr int groupGaps = 3;
// Room kept between the selected row and the column's edges when it is scrolled into view.
constexpr int revealMargin = 8;

// The trust card is dark in both appearances.
class TrustCard final : public QWidget {
public:
    using QWidget::QWidget;
    bool dark = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 22, 22);
        painter.fillPath(path, dark ? QColor(7, 18, 15) : QColor(18, 32, 29));
    }
};

// The trust pill's capsule: white at opacity 0.12 over the dark card.
class TranslucentCapsule final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal radius = height() / 2.0;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, QColor(255, 255, 255, 31));
    }
};

}  // namespace

DashboardSidebar::DashboardSidebar(DashboardContext& context, QWidget* parent)
    : QWidget(parent), context_(context), palette_(FramePalette::current())
{
    setObjectName(QStringLiteral("dashboardSidebar"));
    setFixedWidth(narrowestWidth);
    SidebarRowButton::installAccessibility();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sidebarScroll"));
    RedozuScrollArea::makeClear(*scroll);
    RedozuScrollArea::revealsFocusItself(*scroll);
    // A column taller than the window shows that it scrolls: a section below the edge with no bar
    // to say so is one a person never finds.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget(scroll);
    content_ = inner;
    inner->installEventFilter(this);
    auto* stack = new QVBoxLayout(inner);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* sections = new QWidget(inner);
    sections_ = sections;
    auto* groups = new QVBoxLayout(sections);
    groups_ = groups;
    groups->setContentsMargins(sideMargin, 0, sideMargin, 14);
    groups->setSpacing(groupSpacing);

    auto* brand = new QWidget(sections);
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(8, brandTop, 8, 4);
    brandRow->setSpacing(10);
    brandRow->addWidget(new RedozuBrandMark(brand), 0, Qt::AlignVCenter);
    auto* brandTexts = new QVBoxLayout;
    brandTexts->setSpacing(1);
    brandTitle_ = plainLabel(brand, QStringLiteral("brandTitle"));
    brandTitle_->setText(QStringLiteral("Redozu"));
    tagline_ = plainLabel(brand, QStringLiteral("brandTagline"));
    tagline_->setWordWrap(true);
    brandTexts->addWidget(brandTitle_);
    brandTexts->addWidget(tagline_);
    brandRow->addLayout(brandTexts, 1);
    groups->addWidget(brand);

    for (const DashboardSidebarGroup& group : dashboardSidebarGroups()) {
        auto* groupWidget = new QWidget(sections);
        auto* groupLayout = new QVBoxLayout(groupWidget);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(2);
        QLabel* header = plainLabel(groupWidget, QStringLiteral("sidebarGroupHeader"));
        header->setContentsMargins(10, 4, 10, 4);
        groupHeaders_.push_back(header);
        groupLayout->addWidget(header);
        for (MacDashboardSection section : group.sections) {
            auto* row = new SidebarRowButton(section, groupWidget);
            connect(row, &SidebarRowButton::clicked, this,
                    [this, section] { context_.state.setSelectedSection(section); });
            // A row reached with the keyboard comes into view like the selected one.
            row->installEventFilter(this);
            rows_.push_back(row);
            groupLayout->addWidget(row);
        }
        groups->addWidget(groupWidget);
    }
    stack->addWidget(sections);
    // The trust card closes the column: at the bottom of the window while every section fits
    // above it, and past the last section, scrolling with the list, when they do not, so it never
    // stands over a section.
    stack->addStretch(1);
    trustCard_ = makeTrustCard(inner);
    auto* trustSpace = new QVBoxLayout;
    trustSpace_ = trustSpace;
    trustSpace->setContentsMargins(sideMargin, 0, sideMargin, 24);
    trustSpace->addWidget(trustCard_);
    stack->addLayout(trustSpace);
    // Room under the column's end, only as much as scrolling to whole rows at the top edge needs.
    scrollRoom_ = new QWidget(inner);
    scrollRoom_->setFixedHeight(0);
    stack->addWidget(scrollRoom_);
    RedozuScrollArea::setClearContent(*scroll, inner);
    scroll_ = scroll;
    scroll->viewport()->installEventFilter(this);
    // The bar's room is added to the column's width rather than taken from its rows.
    scroll->verticalScrollBar()->installEventFilter(this);
    column->addWidget(scroll, 1);
}

QWidget* DashboardSidebar::makeTrustCard(QWidget* parent)
{
    auto* card = new TrustCard(parent);
    card->setObjectName(QStringLiteral("sidebarTrustCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    // The pill: a live dot and the mode's name on a translucent capsule.
    auto* pill = new TranslucentCapsule(card);
    pill->setObjectName(QStringLiteral("trustPillCapsule"));
    auto* pillRow = new QHBoxLayout(pill);
    // The dot's frame holds room for its ring; the visible dot keeps 9 from the edge.
    pillRow->setContentsMargins(3, 2, 9, 2);
    pillRow->setSpacing(1);
    pillRow->addWidget(new LivePulseDot(&RedozuDesign::Palette::safe, pill), 0, Qt::AlignVCenter);
    trustPill_ = plainLabel(pill, QStringLiteral("trustPill"));
    pillRow->addWidget(trustPill_, 0, Qt::AlignVCenter);
    trustHeading_ = plainLabel(card, QStringLiteral("trustHeading"));
    trustBody_ = plainLabel(card, QStringLiteral("trustBody"));
    trustHeading_->setWordWrap(true);
    trustBody_->setWordWrap(true);
    layout->addWidget(pill, 0, Qt::AlignLeft);
    layout->addWidget(trustHeading_);
    layout->addWidget(trustBody_);
    return card;
}

void DashboardSidebar::refresh(const FramePalette& palette)
{
    palette_ = palette;
    const AppLanguage language = context_.state.language();
    const RedozuCopy copy(language);
    styleLabel(brandTitle_, 15, QFont::DemiBold, palette.ink);
    setWrappingText(tagline_, qText(frameText(language, FrameCopy::tagline)));
    styleLabel(tagline_, 10.5, QFont::Medium, palette.ink4, true);

    const auto& groups = dashboardSidebarGroups();
    for (std::size_t index = 0; index < groups.size(); ++index) {
        QLabel* header = groupHeaders_[index];
        header->setText(qText(frameText(language, groups[index].title)).toUpper());
        styleLabel(header, 11, QFont::Bold, palette.ink4, false, 0.8);
    }
    const MacDashboardSection selected = context_.state.selectedSection();
    const SidebarRowButton* wasSelected = selectedRow();
    for (SidebarRowButton* row : rows_) {
        const QString title = qText(copy.macDashboardSectionTitle(row->section()));
        const bool counts = row->section() == MacDashboardSection::security;
        const int count = counts ? context_.workflow.securityFindingCount() : 0;
        row->setText(title);
        // A screen reader hears the count with the row's title, as the eye reads it beside it.
        row->setAccessibleName(count > 0 ? title + QStringLiteral(", ") +
                                               qText(CleanupScreenCopy(language).previewItemCount(count))
                                         : title);
        row->setFont(RedozuEnvironment::shared().font(RedozuFontSpec::semibold(13)));
        row->setFramePalette(palette);
        row->setSelectedRow(row->section() == selected);
        row->setReservesCountRoom(counts);
        row->setCount(count);
    }

    static_cast<TrustCard*>(trustCard_)->dark = palette.dark;
    trustPill_->setText(qText(frameText(language, FrameCopy::trustPill)));
    styleLabel(trustPill_, 10.5, QFont::Medium, QColor(221, 248, 236), true, 0.3);
    const QString trustHeading = qText(frameText(language, FrameCopy::trustHeading));
    setWrappingText(trustHeading_, trustHeading);
    styleLabel(trustHeading_, 17, QFont::DemiBold, Qt::white);
    const QString trustBody = qText(frameText(language, FrameCopy::trustBody));
    setWrappingText(trustBody_, trustBody);
    QColor body(Qt::white);
    body.setAlphaF(0.72f);
    styleLabel(trustBody_, 12.5, QFont::Normal, body);
    // One element, read once: its three lines joined.
    RedozuAccessibility::combine(trustCard_, trustPill_->text() + QStringLiteral(". ") + trustHeading +
                                                 QStringLiteral(". ") + trustBody);
    // After every text is set: the trust card's lines count too.
    fitWidthToContent();
    if (selectedRow() != wasSelected) {
        scheduleRevealSelected();
    }
    update();
    content_->update();
}

SidebarRowButton* DashboardSidebar::selectedRow() const
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [](const SidebarRowButton* row) { return row->isSelectedRow(); });
    return found != rows_.end() ? *found : nullptr;
}

void DashboardSidebar::scheduleRevealSelected()
{
    scheduleReveal(nullptr);
}

void DashboardSidebar::scheduleReveal(const SidebarRowButton* row)
{
    revealed_ = row;
    // After the layout has placed the rows at the new size: scrolling changes no geometry, so it
    // may follow any resize without feeding back into it.
    if (revealPosted_) {
        return;
    }
    revealPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            revealPosted_ = false;
            reveal(revealed_ != nullptr ? revealed_.data() : selectedRow());
        },
        Qt::QueuedConnection);
}

void DashboardSidebar::reveal(const SidebarRowButton* row)
{
    if (row == nullptr) {
        return;
    }
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Where the row needs the column, with a margin on both sides, then the nearest position that
    // shows whole parts at the top edge: a row cut through its text reads as a mistake.
    const QRect shown(row->mapTo(content_, QPoint(0, 0)), row->size());
    const QRect keep = shown.adjusted(0, -revealMargin, 0, revealMargin);
    const int height = scroll_->viewport()->height();
    int value = bar->value();
    if (keep.top() < value) {
        value = keep.top();
    } else if (keep.bottom() >= value + height) {
        value = keep.bottom() + 1 - height;
    }
    const int target = std::max(0, wholePartsScrollValue(value, keep));
    // Past the end of the column the edge would stop short of the gap: room is added below the
    // last row, and once the column has grown by it, this runs again and lands on the gap.
    const int room = std::max(0, target - (bar->maximum() - scrollRoom_->height()));
    if (room != scrollRoom_->height()) {
        scrollRoom_->setFixedHeight(room);
    }
    bar->setValue(std::min(target, bar->maximum()));
}

int DashboardSidebar::wholePartsScrollValue(int value, const QRect& keep) const
{
    std::vector<QRect> parts{QRect(brandTitle_->parentWidget()->mapTo(content_, QPoint(0, 0)),
                                   brandTitle_->parentWidget()->size())};
    for (const QLabel* header : groupHeaders_) {
        parts.emplace_back(header->mapTo(content_, QPoint(0, 0)), header->size());
    }
    for (const SidebarRowButton* row : rows_) {
        parts.emplace_back(row->mapTo(content_, QPoint(0, 0)), row->size());
    }
    std::sort(parts.begin(), parts.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    const auto cut = std::find_if(parts.begin(), parts.end(),
                                  [&](const QRect& part) { return part.top() < value && value <= part.bottom(); });
    if (cut == parts.end()) {
        return value;
    }
    // The edge goes into the middle of the gap before the cut part (the part shows whole) or of
    // the gap after it (the part goes out of view), whichever keeps the kept row in view.
    const int gapAbove = cut == parts.begin() ? 0 : (std::prev(cut)->bottom() + 1 + cut->top()) / 2;
    const int height = scroll_->viewport()->height();
    if (keep.bottom() < gapAbove + height) {
        return gapAbove;
    }
    const auto next = std::next(cut);
    const int gapBelow = next == parts.end() ? cut->bottom() + 1 : (cut->bottom() + 1 + next->top()) / 2;
    return gapBelow <= keep.top() ? gapBelow : value;
}

void DashboardSidebar::fitWidthToContent()
{
    int content = 0;
    for (const SidebarRowButton* row : rows_) {
        content = std::max(content, row->sizeHint().width());
    }
    for (const QLabel* header : groupHeaders_) {
        content = std::max(content, header->sizeHint().width());
    }
    // Never narrower than what the column cannot wrap (the trust card's pill, a long word): the
    // column scrolls up and down only.
    const int unwrappable =
        std::max(content_->minimumSizeHint().width(), trustCard_->minimumSizeHint().width() + groupSideMargins);
    setFixedWidth(std::clamp(std::max(content + groupSideMargins, unwrappable) + edgeLine, narrowestWidth, widestWidth) +
                  giveScrollBarRoom());
}

// A shown scroll bar takes its room from the column's right margin first and widens the column
// only by what the margin cannot give: the rows and the trust card keep the width they were
// measured at, so showing the bar changes no row's height and no page beside the column narrows.
// Returns the width the column must grow by.
int DashboardSidebar::giveScrollBarRoom()
{
    const QScrollBar* bar = scroll_->verticalScrollBar();
    const int barWidth = bar->isVisibleTo(this) ? bar->sizeHint().width() : 0;
    const int fromMargin = std::min(barWidth, sideMargin - barGap);
    const int right = sideMargin - fromMargin;
    for (QVBoxLayout* layout : {groups_, trustSpace_}) {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(margins.left(), margins.top(), right, margins.bottom());
    }
    return barWidth - fromMargin;
}

bool DashboardSidebar::eventFilter(QObject* watched, QEvent* event)
{
    // The column's content is watched from before the scroll area holds it.
    if (scroll_ != nullptr && watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        scheduleRevealSelected();
        pendingFit_.schedule();  // another height: the rhythm the sections need may change
    }
    if (watched == content_ && event->type() == QEvent::Paint) {
        paintColumnShadows();
    }
    // The bar came or went: the column's width follows.
    if (scroll_ != nullptr && watched == scroll_->verticalScrollBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        pendingFit_.schedule();
    }
    if (event->type() == QEvent::FocusIn) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (auto* row = qobject_cast<SidebarRowButton*>(watched);
            row != nullptr && focus->reason() != Qt::MouseFocusReason && focus->reason() != Qt::PopupFocusReason) {
            scheduleReveal(row);
        }
    }
    // A column that grew or shrank under the selected row (text size, language, the room above)
    // moved it: reveal it again.
    if (watched == content_ && event->type() == QEvent::Resize) {
        scheduleRevealSelected();
    }
    // A new width of the content or a text that asks for another size (one that follows the
    // text size itself may have grown after refresh()): the column fits itself once this pass
    // is over.
    if (watched == content_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        pendingFit_.schedule();
    }
    return QWidget::eventFilter(watched, event);
}

void DashboardSidebar::fitToContent()
{
    fitWidthToContent();
    // The scroll area sizes its content by the minimum size, which knows nothing of wrapped
    // lines: keep the minimum at the height the wrapped texts need at the current width.
    const int needed = content_->layout()->heightForWidth(content_->width());
    if (needed > 0 && needed != content_->minimumHeight()) {
        content_->setMinimumHeight(needed);
    }
    fitRhythm();
}

void DashboardSidebar::fitRhythm()
{
    // Measured at the regular rhythm whichever is applied, so the choice never feeds back on
    // itself.
    const int saved = groupGaps * (groupSpacing - compactGroupSpacing) + (brandTop - compactBrandTop);
    const int sections = sections_->layout()->heightForWidth(sections_->width());
    const int regular = sections + (compact_ ? saved : 0);
    const bool compact = sections > 0 && regular > scroll_->viewport()->height();
    if (compact == compact_) {
        return;
    }
    compact_ = compact;
    static_cast<QBoxLayout*>(sections_->layout())->setSpacing(compact ? compactGroupSpacing : groupSpacing);
    QLayout* brand = brandTitle_->parentWidget()->layout();
    const QMargins margins = brand->contentsMargins();
    brand->setContentsMargins(margins.left(), compact ? compactBrandTop : brandTop, margins.right(), margins.bottom());
}

void DashboardSidebar::paintColumnShadows()
{
    // Under the selected row and the trust card, on the column behind them: their own rectangles
    // have no room for them.
    QPainter painter(content_);
    if (const SidebarRowButton* row = selectedRow(); row != nullptr && row->isVisible()) {
        paintShadow(painter, QRect(row->mapTo(content_, QPoint(0, 0)), row->size()), selectedRowShadow());
    }
    paintShadow(painter, trustCard_->geometry(), trustCardShadow());
}

SidebarShadow DashboardSidebar::selectedRowShadow() const
{
    return {15, 10, 5, QColor(0, 0, 0, palette_.dark ? 46 : 18)};
}

SidebarShadow DashboardSidebar::trustCardShadow() const
{
    return {22, 16, 8, QColor(0, 0, 0, palette_.dark ? 64 : 31)};
}

void DashboardSidebar::paintShadow(QPainter& painter, const QRect& shape, const SidebarShadow& shadow)
{
    ShadowPixmap::draw(painter, shape.topLeft() - QPoint(shadow.blur, shadow.blur - shadow.offsetY), shape.size(),
                       shadow.radius, shadow.blur, shadow.color);
}

void DashboardSidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    QColor top = palette_.elevated1;
    top.setAlphaF(palette_.dark ? 0.2f : 0.78f);
    QColor bottom = palette_.sidebar;
    bottom.setAlphaF(0.92f);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect(), gradient);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), palette_.line);
}

}  // namespace ZireviDU
