/*
 * Shows the current reminders as tiles and passes a click on one to the owner's callback.
 * setContent writes the card's texts, compares the new kinds with those in shownReminders_, has
 * rebuildRows replace the tiles only if the sequence differs, and then fills each tile by
 * position. This relies on rowsLayout_ holding one tile per reminder, in the same order. A click
 * runs from the tile's button to onReview_ with a destination chosen when the tile was built.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarTriagePanel.h"

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButton.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ZireviDU {

using RedozuDesign::Palette;

namespace {

// One reminder: its symbol, the explanation and the review button, on an elevated2 tile.
class TriageRow final : public QWidget {
public:
    // The object name and the symbol come from the kind and stay fixed for the tile's life, which
    // is why a changed kind needs a new tile. The detail text, symbol colour and button title are
    // left for setContent.
    TriageRow(RedozuMenuBarReminder::Kind kind, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QString::fromLatin1(CleanerCore::rawValue(kind).data(), CleanerCore::rawValue(kind).size()));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(9, 9, 9, 9);
        layout->setSpacing(9);
        symbol = new SymbolView(std::string(systemImage(kind)), 12, this);
        symbol->setFixedWidth(18);
        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        detail = new RedozuLabel(QString(), RedozuFontSpec::regular(11.5), &Palette::ink3, this);
        detail->setWordWrap(true);
        button = new RedozuMenuBarActionButton(QString(), false, "arrow.right", this);
        column->addWidget(detail);
        column->addWidget(button);
        layout->addWidget(symbol, 0, Qt::AlignTop);
        layout->addLayout(column, 1);
        // paintEvent looks the colour up each time, so a repaint is enough to pick up a new
        // scheme.
        RedozuEnvironment::follow(this, [this] { update(); });
    }

    // Owned by the tile through Qt's parent links; public so that setContent can fill them.
    SymbolView* symbol;
    RedozuLabel* detail;
    RedozuMenuBarActionButton* button;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(shape, RedozuEnvironment::shared().color(&Palette::elevated2));
    }
};

// Only critical gets the stronger colour; every other severity falls to caution.
RedozuDesign::PaletteColor severityColor(RedozuMenuBarReminder::Severity severity)
{
    return severity == RedozuMenuBarReminder::Severity::critical ? &Palette::review : &Palette::caution;
}

}  // namespace

// Builds the fixed parts once, with empty texts that setContent fills. `onReview` may be empty; a
// click then does nothing.
RedozuMenuBarTriagePanel::RedozuMenuBarTriagePanel(ReviewAction onReview, QWidget* parent)
    : RedozuCard(16, 2, false, parent), onReview_(std::move(onReview))
{
    setPadding(10);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto* titleSymbol = new SymbolView("exclamationmark.bubble", 12, this);
    title_ = new RedozuLabel(QString(), RedozuFontSpec::semibold(12.5), &Palette::ink, this);
    title_->setHeading();
    titleRow->addWidget(titleSymbol);
    titleRow->addWidget(title_, 1);
    explanation_ = new RedozuLabel(QString(), RedozuFontSpec::regular(11.5), &Palette::ink3, this);
    explanation_->setWordWrap(true);
    header->addLayout(titleRow);
    header->addWidget(explanation_);
    layout->addLayout(header);

    emptyState_ = new QWidget(this);
    emptyState_->setObjectName(QStringLiteral("emptyState"));
    auto* emptyLayout = new QHBoxLayout(emptyState_);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(6);
    auto* emptySymbol = new SymbolView("checkmark.circle", 12, emptyState_);
    emptySymbol->setColor(&Palette::safe);
    emptyText_ = new RedozuLabel(QString(), RedozuFontSpec::medium(11.5), &Palette::safe, emptyState_);
    emptyText_->setWordWrap(true);
    emptyLayout->addWidget(emptySymbol, 0, Qt::AlignTop);
    emptyLayout->addWidget(emptyText_, 1);
    layout->addWidget(emptyState_);

    // Put nothing but tiles in this layout: rows() lists its widgets and setContent casts each of
    // them to TriageRow.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(10);
    layout->addLayout(rowsLayout_);
}

void RedozuMenuBarTriagePanel::setContent(const std::vector<RedozuMenuBarReminder>& reminders,
                                          const RedozuMenuBarStatusSnapshot& snapshot,
                                          const RedozuMenuBarStrings& strings)
{
    title_->setText(qText(strings.text("Quick Triage", "빠른 상태 확인")));
    explanation_->setText(qText(strings.text(
        "Routes current alerts to the right review surface only. The tray panel does not clean files or quit apps.",
        "현재 경고를 적절한 검토 화면으로만 연결합니다. 트레이 패널에서는 정리나 앱 종료를 실행하지 않습니다.")));
    emptyText_->setText(qText(strings.text("No alerts need review now", "지금 검토할 경고 없음")));
    emptyState_->setVisible(reminders.empty());

    // The sizes are compared first because this form of std::equal reads as many elements from
    // shownReminders_ as `reminders` has and would run past a shorter list. Only kinds count, in
    // order: a new severity keeps the tiles, while two kinds swapping places rebuilds them.
    if (reminders.size() != shownReminders_.size()
        || !std::equal(reminders.begin(), reminders.end(), shownReminders_.begin(),
                       [](const auto& a, const auto& b) { return a.kind == b.kind; })) {
        rebuildRows(reminders);
    }
    // Must follow the comparison above; stored earlier, the lists would always match and no tile
    // would ever be built.
    shownReminders_ = reminders;
    const std::vector<QWidget*> rowWidgets = rows();
    for (std::size_t index = 0; index < reminders.size(); ++index) {
        // The index is valid because the tiles were either just built one per reminder or kept for
        // a list of equal length. TriageRow declares no Q_OBJECT, so qobject_cast is no
        // alternative here.
        auto* row = static_cast<TriageRow*>(rowWidgets[index]);
        const RedozuMenuBarReminder& reminder = reminders[index];
        const QString detail = qText(strings.reminderDetail(reminder, snapshot));
        row->detail->setText(detail);
        row->symbol->setColor(severityColor(reminder.severity));
        row->button->setTitle(qText(strings.triageReviewButtonTitle(reminder.kind)));
        RedozuAccessibility::group(row, detail);
    }
}

void RedozuMenuBarTriagePanel::rebuildRows(const std::vector<RedozuMenuBarReminder>& reminders)
{
    // rows() returns its own vector, so the loop is not disturbed when deleting a widget also
    // takes its item out of the layout.
    for (QWidget* row : rows()) {
        delete row;
    }
    for (const RedozuMenuBarReminder& reminder : reminders) {
        auto* row = new TriageRow(reminder.kind, this);
        const RedozuDashboardLaunchDestination destination = reviewDestination(reminder.kind);
        // The destination is captured by value, since `reminders` may be gone by the time of the
        // click. Deleting the tile deletes its button and with it this connection.
        connect(row->button, &QAbstractButton::clicked, this, [this, destination] {
            // Calling an empty std::function would throw.
            if (onReview_) {
                onReview_(destination);
            }
        });
        rowsLayout_->addWidget(row);
    }
}

// Reads the tiles from the layout, so there is no second list to keep in step. The pointers go
// stale at the next rebuildRows; call again after setContent.
std::vector<QWidget*> RedozuMenuBarTriagePanel::rows() const
{
    std::vector<QWidget*> result;
    for (int index = 0; index < rowsLayout_->count(); ++index) {
        if (QWidget* widget = rowsLayout_->itemAt(index)->widget()) {
            result.push_back(widget);
        }
    }
    return result;
}

}  // namespace ZireviDU
