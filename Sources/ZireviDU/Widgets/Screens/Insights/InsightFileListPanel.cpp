#include "ZireviDU/Widgets/Screens/Insights/InsightSymbolIcon.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileListPanel.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/EstimatedRowsListView.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RowListAccessibility.h"
#include "ZireviDU/Widgets/Design/RowActionControls.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Design/WrappingRowLayout.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Cleanup/SummaryCapsule.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightRowDelegate.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {

namespace {

using Palette = RedozuDesign::Palette;

std::string_view emptySymbol(MacInsightFileSection section)
{
    switch (section) {
    case MacInsightFileSection::largeFiles: return "internaldrive.fill";
    case MacInsightFileSection::downloads: return "arrow.down.circle.fill";
    case MacInsightFileSection::duplicates: return "doc.on.doc.fill";
    case MacInsightFileSection::security: return "checkmark.shield.fill";
    }
    return "doc.on.doc.fill";
}

}  // namespace

InsightListSelection InsightListSelection::of(const MacInsightsViewModel& viewModel, MacInsightFileSection section)
{
    InsightListSelection figures;
    if (section == MacInsightFileSection::duplicates) {
        figures.fileCount = static_cast<std::int64_t>(viewModel.duplicateFileCount());
        figures.selectableCount = static_cast<std::int64_t>(viewModel.duplicateSelectableCount());
        figures.selectedCount = static_cast<std::int64_t>(viewModel.duplicateSelectedCount());
        figures.selectedBytes = 0;
        for (const CleanerCore::FileInsight& file : viewModel.selectedFiles(section)) {
            figures.selectedBytes = DashboardStyle::saturatingByteSum(figures.selectedBytes, file.sizeBytes);
        }
        return figures;
    }
    const auto& files = viewModel.files(section);
    figures.fileCount = static_cast<std::int64_t>(files.size());
    for (const CleanerCore::FileInsight& file : files) {
        if (viewModel.isSelectable(file)) {
            ++figures.selectableCount;
        }
        if (viewModel.isSelected(file)) {
            ++figures.selectedCount;
            figures.selectedBytes = DashboardStyle::saturatingByteSum(figures.selectedBytes, file.sizeBytes);
        }
    }
    return figures;
}

InsightFileListPanel::InsightFileListPanel(MacInsightsViewModel& viewModel, MacInsightFileSection section,
                                           std::function<void(const std::string& path)> reveal, QWidget* parent)
    : RedozuCard(28, 1, false, parent), viewModel_(viewModel), section_(section), reveal_(std::move(reveal))
{
    setObjectName(QStringLiteral("insightFileList"));
    setPadding(10);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);

    // The titles beside the selection controls while the list is wide enough, otherwise above
    // them; the controls wrap onto a second line of their own in a very narrow list. The header
    // stays short, as every line it takes is a line of rows the list cannot show.
    // Its select-all button and selection pill are compact ones: the button keeps no room for a
    // shadow it does not cast.
    auto* header = new SideBySideOrStacked(0, 4, SideBySideOrStacked::Widths::fill, this);
    header->setContentsMargins(16, 6, 16, 8);
    auto* titles = new QWidget(header);
    // The count follows the title on its line where both fit, else goes under it.
    auto* titleLine = new WrappingRowLayout(10, 2, titles);
    titleLine->setContentsMargins(0, 0, 0, 0);
    title_ = new RedozuLabel(QString(), RedozuFontSpec::bold(20), &Palette::ink, titles);
    title_->setHeading();
    // Neither text has a limit: a long title in a narrow list wraps instead of being cut.
    subtitle_ = new RedozuLabel(QString(), RedozuFontSpec::regular(13), &Palette::ink3, titles);
    title_->setPrefersOneLine();
    subtitle_->setPrefersOneLine();
    titleLine->addWidget(title_);
    titleLine->addWidget(subtitle_);
    RedozuEnvironment::follow(subtitle_, [this] {
        // The count's line stands on the title's baseline where it follows the title.
        const auto& environment = RedozuEnvironment::shared();
        const int drop = QFontMetrics(environment.font(RedozuFontSpec::bold(20))).ascent() -
                         QFontMetrics(environment.font(RedozuFontSpec::regular(13))).ascent();
        subtitle_->setContentsMargins(0, std::max(drop, 0), 0, 0);
    });
    header->addPart(titles, 1);
    auto* controls = new QWidget(header);
    auto* controlRow = new WrappingRowLayout(12, 8, controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    // The pill stays beside the button where the button's title on two lines makes the header
    // lower than the pill on a line of its own. A label longer than the list is wide wraps onto
    // a second line.
    controlRow->setFirstItemYields(true);
    auto* selectAll = new VezaVeziveToolbarButton(QString(), false, 12, controls);
    selectAll->setCompact(true);
    selectAll_ = selectAll;
    selectAll_->setObjectName(QStringLiteral("insightSelectAll"));
    connect(selectAll_, &QPushButton::clicked, this, &InsightFileListPanel::pressSelectAll);
    controlRow->addWidget(selectAll_);
    pill_ = new SummaryCapsule(RedozuFontSpec::bold(13), &Palette::ink4, &Palette::elevated3, controls);
    pill_->setObjectName(QStringLiteral("insightSelectionPill"));
    pill_->setCompact(true);
    controlRow->addWidget(pill_);
    header->addPart(controls);
    column->addWidget(header);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    column->addWidget(divider);
    RedozuEnvironment::follow(divider, [divider] {
        QPalette colours = divider->palette();
        colours.setColor(QPalette::Window, RedozuEnvironment::shared().color(&Palette::line));
        divider->setPalette(colours);
    });

    body_ = new QStackedWidget(this);
    model_ = new InsightListModel(viewModel_, section_, RedozuEnvironment::shared().language(), this);
    // A long list's rows are measured as they come into view: showing it costs what the screen
    // shows, not what the list holds.
    auto* rows = new EstimatedRowsListView(body_);
    list_ = rows;
    list_->setObjectName(QStringLiteral("insightRows"));
    // Set before the model: changing the scroll mode of a list with rows lays them out at once.
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setModel(model_);
    delegate_ = new InsightRowDelegate(*model_, list_);
    list_->setItemDelegate(delegate_);
    rows->setMeasureRows([this](int first, int last) { delegate_->measureRows(first, last); });
    connect(delegate_, &InsightRowDelegate::rowHeightsForgotten, rows, &EstimatedRowsListView::settleRowsInView);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are as tall as their details need.
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    list_->installEventFilter(this);
    if (section_ == MacInsightFileSection::duplicates) {
        list_->setSpacing(0);
    }
    list_->viewport()->installEventFilter(this);
    connect(delegate_, &InsightRowDelegate::revealRequested, this, [this](int row) {
        if (reveal_) {
            reveal_(model_->file(row).url.path());
        }
    });
    // Every row's buttons, for the keyboard and screen readers: a file's reveal button, a
    // duplicate group's select button.
    rowActions_ = new RowActionControls(
        *list_,
        [this](int row, const QRect& itemRect) {
            // Each action acts on the file, or the group, it was made for, wherever the list has
            // moved it since (a menu stays open while a scan or a clean ends), and on nothing once
            // the list no longer holds it.
            std::vector<RowListAccessibility::RowAction> actions;
            if (model_->entry(row).kind == InsightListModel::EntryKind::file) {
                const QString reveal =
                    model_->fileRow(row, InsightListModel::AccessibilityLabel::skipped).openInFinderTitle;
                actions.push_back({reveal, delegate_->fileLayout(itemRect, row).reveal, [this, id = model_->file(row).id] {
                                       if (const auto current = model_->rowOfFile(id)) {
                                           emit delegate_->revealRequested(*current);
                                       }
                                   }});
            } else if (model_->entry(row).kind == InsightListModel::EntryKind::groupHeader) {
                actions.push_back({model_->groupHeader(row).buttonTitle, delegate_->headerLayout(itemRect, row).button,
                                   [this, member = firstFileIDUnderHeader(row)] {
                                       if (const auto current = headerRowOfFile(member)) {
                                           model_->toggleGroup(*current);
                                       }
                                   }});
            }
            return actions;
        },
        [this](int row) {
            return model_->entry(row).kind == InsightListModel::EntryKind::file
                       ? model_->fileRow(row, InsightListModel::AccessibilityLabel::skipped).shownName
                       : model_->groupHeader(row).title;
        });
    body_->addWidget(list_);
    // The empty state scrolls when a narrow list leaves it less height than its wrapped texts need.
    emptyScroll_ = new QScrollArea(body_);
    RedozuScrollArea::makeClear(*emptyScroll_);
    emptyHost_ = new QWidget(emptyScroll_);
    auto* emptyLayout = new QVBoxLayout(emptyHost_);
    emptyLayout->setContentsMargins(0, 12, 0, 12);
    RedozuScrollArea::setClearContent(*emptyScroll_, emptyHost_);
    body_->addWidget(emptyScroll_);
    column->addWidget(body_, 1);

    connect(&viewModel_, &MacInsightsViewModel::reportChanged, this, &InsightFileListPanel::refreshBody);
    connect(&viewModel_, &MacInsightsViewModel::selectedIDsChanged, this, &InsightFileListPanel::refreshHeader);
    connect(&viewModel_, &MacInsightsViewModel::phaseChanged, this, [this] {
        refreshHeader();
        list_->viewport()->update();  // group buttons follow the busy state
    });
    RedozuEnvironment::follow(this, [this] {
        model_->setLanguage(RedozuEnvironment::shared().language());
        refreshTexts();
    });
}

bool InsightFileListPanel::isShowingEmptyState() const
{
    return body_->currentWidget() == emptyScroll_;
}

void InsightFileListPanel::refreshTexts()
{
    const InsightScreenCopy copy(RedozuEnvironment::shared().language());
    title_->setText(qText(copy.sectionTitle(static_cast<InsightListKind>(section_))));
    list_->setAccessibleName(qText(copy.sectionTitle(static_cast<InsightListKind>(section_))));
    refreshBody();
}

void InsightFileListPanel::refreshBody()
{
    const InsightScreenCopy copy(RedozuEnvironment::shared().language());
    const bool empty = section_ == MacInsightFileSection::duplicates ? viewModel_.duplicateReviewGroups().empty()
                                                                     : viewModel_.files(section_).empty();
    delete empty_;
    empty_ = nullptr;
    if (empty) {
        const InsightListKind kind = static_cast<InsightListKind>(section_);
        empty_ = new EmptyStateCard({qText(copy.text(InsightText::noItemsTitle)), qText(copy.noItemsDescription(kind)),
                                     std::string(emptySymbol(section_)), std::nullopt},
                                    emptyHost_);
        empty_->setObjectName(QStringLiteral("insightEmptyState"));
        emptyHost_->layout()->addWidget(empty_);
    }
    body_->setCurrentWidget(empty ? static_cast<QWidget*>(emptyScroll_) : static_cast<QWidget*>(list_));
    refreshHeader();
}

void InsightFileListPanel::refreshHeader()
{
    const InsightScreenCopy copy(RedozuEnvironment::shared().language());
    const InsightListSelection figures = InsightListSelection::of(viewModel_, section_);
    const bool duplicates = section_ == MacInsightFileSection::duplicates;
    if (duplicates) {
        subtitle_->setText(qText(copy.duplicateReviewCenterSubtitle(
            static_cast<std::int64_t>(viewModel_.duplicateReviewGroups().size()), figures.fileCount)));
    } else {
        subtitle_->setText(qText(copy.copy().foundAcrossItems(figures.fileCount)));
    }
    const bool all = figures.hasAllSelectableSelected();
    const CopyText buttonTitle =
        duplicates ? (all ? InsightText::clear : InsightText::selectAllExtras) : InsightText::selectAll;
    selectAll_->setText(qText(copy.text(buttonTitle)));
    selectAll_->setAccessibleName(selectAll_->text());
    static_cast<VezaVeziveToolbarButton*>(selectAll_)->setSystemImage(
        QString::fromLatin1(all ? "checkmark.circle.fill" : "circle"));
    selectAll_->setProperty("symbol", QString::fromLatin1(all ? "checkmark.circle.fill" : "circle"));
    selectAll_->setEnabled(figures.canSelectAny() && !viewModel_.isBusy());
    pill_->setText(qText(copy.copy().selectedSummary(figures.selectedCount, copy.byteSize(figures.selectedBytes), 0)));
    if (figures.selectedCount > 0) {
        pill_->setColors(&Palette::accentForeground, &Palette::accent);
    } else {
        pill_->setColors(&Palette::ink4, &Palette::elevated3);
    }
}

std::string InsightFileListPanel::firstFileIDUnderHeader(int row) const
{
    const int next = row + 1;
    if (next >= model_->rowCount() || model_->entry(next).kind != InsightListModel::EntryKind::file) {
        return {};
    }
    return model_->file(next).id;
}

std::optional<int> InsightFileListPanel::headerRowOfFile(const std::string& fileID) const
{
    auto row = model_->rowOfFile(fileID);
    if (!row) {
        return std::nullopt;
    }
    for (int above = *row - 1; above >= 0; --above) {
        if (model_->entry(above).kind == InsightListModel::EntryKind::groupHeader) {
            return above;
        }
    }
    return std::nullopt;
}

void InsightFileListPanel::pressSelectAll()
{
    if (viewModel_.isBusy()) {
        return;
    }
    if (InsightListSelection::of(viewModel_, section_).hasAllSelectableSelected()) {
        viewModel_.clearSelection(section_);
    } else {
        viewModel_.selectAll(section_);
    }
}

int InsightFileListPanel::rowWidthIn(int viewWidth) const
{
    const QScrollBar* bar = list_->verticalScrollBar();
    const bool barTakesRoom = !list_->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar);
    const int gutter =
        barTakesRoom && !bar->isVisible() ? list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
    return viewWidth - gutter - 2 * list_->spacing();
}

int InsightFileListPanel::heightAroundRows() const
{
    return height() - list_->viewport()->height();
}

int InsightFileListPanel::wholeRowsAt(int width, int viewHeight, int atMost)
{
    if (probe_ == nullptr) {
        probe_ = new InsightRowDelegate(*model_, this);
    }
    const int rowWidth = rowWidthIn(width - (this->width() - list_->viewport()->width()));
    // The view sets `spacing` around every row: above the first, then between and after them.
    int bottom = list_->spacing();
    int whole = 0;
    for (int row = 0; row < model_->rowCount() && whole < atMost; ++row) {
        bottom += probe_->rowHeightAt(rowWidth, row) + list_->spacing();
        if (bottom > viewHeight) {
            break;
        }
        ++whole;
    }
    return whole;
}

bool InsightFileListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The group headers and the names' lines take their shape from the rows' width, which the
    // scroll bar showing or going (as the rows take more lines or fewer) leaves as it is; rows
    // never take turns between two widths.
    if (watched == list_->viewport() && event->type() == QEvent::Resize) {
        delegate_->setRowWidth(rowWidthIn(static_cast<QResizeEvent*>(event)->size().width()));
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = list_->currentIndex();
        const bool activates = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (activates && current.isValid()) {
            if (model_->entry(current.row()).kind == InsightListModel::EntryKind::groupHeader) {
                model_->toggleGroup(current.row());
            } else {
                model_->toggleSelection(current.row());
            }
            return true;
        }
    }
    return RedozuCard::eventFilter(watched, event);
}

}  // namespace ZireviDU
