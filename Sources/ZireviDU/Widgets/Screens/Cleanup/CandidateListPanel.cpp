#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateExplanationOverlays.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RowActionControls.h"
#include "ZireviDU/Widgets/Design/WrappingRowLayout.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowDelegate.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowMeasures.h"
#include "ZireviDU/Widgets/Screens/Cleanup/SummaryCapsule.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"

#include <QActionGroup>
#include <QComboBox>
#include <QToolButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;

// Beside the search prompt's own width: the field's frame, text margins and clear button.
constexpr int filterChrome = 48;
constexpr int controlsInset = 10;

RedozuEnvironment& environment()
{
    return RedozuEnvironment::shared();
}

RedozuCopy currentCopy()
{
    return RedozuCopy(environment().language());
}

CandidateListModel::RowBuilder rowBuilder()
{
    const RedozuCopy copy = currentCopy();
    const RedozuDesign::Palette palette = environment().palette();
    const std::string home = environment().homeDirectory();
    return [copy, palette, home](const CleanerCore::CleanupCandidate& candidate, bool isSelected) {
        return makeCandidateRowView(candidate, isSelected, copy, palette, home,
                                    CleanupIgnoreStore::availableDurations(candidate));
    };
}

QLabel* menuLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Fills a menu with (title, value) entries and selects `current`, without announcing a change.
void fillMenu(QComboBox& menu, const std::vector<std::pair<QString, int>>& entries, int current)
{
    // A keystroke refreshes the controls too: the same entries are left alone, unrepainted.
    bool sameEntries = menu.count() == static_cast<int>(entries.size());
    for (int index = 0; sameEntries && index < menu.count(); ++index) {
        const auto& [title, value] = entries[static_cast<std::size_t>(index)];
        sameEntries = menu.itemText(index) == title && menu.itemData(index).toInt() == value;
    }
    if (sameEntries && menu.currentIndex() == std::max(menu.findData(current), 0)) {
        return;
    }
    const QSignalBlocker blocker(&menu);
    menu.clear();
    for (const auto& [title, value] : entries) {
        menu.addItem(title, value);
    }
    menu.setCurrentIndex(std::max(menu.findData(current), 0));
}

}  // namespace

CandidateListPanel::CandidateListPanel(CleanerViewModel& viewModel, std::function<void(const std::string&)> reveal,
                                       QWidget* parent)
    : RedozuCard(28, 1, false, parent), viewModel_(viewModel), reveal_(std::move(reveal))
{
    setPadding(8);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    buildToolbar();
    buildControls();

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    RedozuEnvironment::follow(divider, [divider] {
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, environment().color(&Palette::line));
        divider->setPalette(palette);
    });
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(10, 0, 10, 0);
    dividerRow->addWidget(divider);

    model_ = new CandidateListModel(rowBuilder(), this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("candidateList"));
    list_->setModel(model_);
    delegate_ = new CandidateRowDelegate(*model_, *list_, list_);
    list_->setItemDelegate(delegate_);
    // The reveal and snooze icons and the "Why is this listed?" toggle of each row, for the
    // keyboard and screen readers.
    rowActions_ = new RowActionControls(
        *list_, [this](int row, const QRect& rect) { return rowActionsAt(row, rect); },
        [this](int row) { return qText(model_->rowView(row).displayName); });
    explanations_ = new CandidateExplanationOverlays(*model_, *delegate_, *list_);
    // The rows' own shadow margin keeps them apart: one more pixel is enough.
    list_->setSpacing(1);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(200);
    list_->setResizeMode(QListView::Adjust);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    list_->installEventFilter(this);
    connect(delegate_, &CandidateRowDelegate::selectionToggled, this, &CandidateListPanel::toggleRow);
    connect(delegate_, &CandidateRowDelegate::revealRequested, this, [this](int row) {
        if (const auto* candidate = model_->candidate(row); candidate && reveal_) {
            reveal_(candidate->url.path());
        }
    });
    connect(delegate_, &CandidateRowDelegate::snoozeMenuRequested, this, &CandidateListPanel::snooze);
    connect(model_, &CandidateListModel::expansionChanged, this, [this](int row) {
        delegate_->updateUniformRows();
        emit delegate_->sizeHintChanged(model_->index(row));
        explanations_->follow();
    });

    content_ = new QStackedWidget(this);
    auto* listHolder = new QWidget(content_);
    auto* listLayout = new QVBoxLayout(listHolder);
    listLayout->setContentsMargins(2, 0, 2, 0);
    listLayout->addWidget(list_);
    content_->addWidget(listHolder);

    column->addSpacing(0);
    column->addLayout(dividerRow);
    column->addWidget(content_, 1);

    bindViewModel();
    RedozuEnvironment::follow(this, [this] {
        // The next scan prepares its list's search texts in the language the list is read in, and
        // measures its rows in the fonts they are drawn in.
        viewModel_.setCandidateListLanguage(environment().language());
        viewModel_.setCandidateListMeasurer(delegate_->measurer());
        model_->setRowBuilder(rowBuilder());
        bulkIconStale_ = true;  // drawn in the old scheme's colours
        sectionsDirty_ = true;
        emptyKind_ = -1;
        refreshTexts();
        scheduleRefresh();
    });
    refreshNow();
}

void CandidateListPanel::buildToolbar()
{
    auto* toolbar = new QHBoxLayout;
    // Kept tight, as are the filters below it, so the list itself gets most of the card's height.
    toolbar->setContentsMargins(10, 2, 10, 4);
    toolbar->setSpacing(8);
    title_ = new RedozuLabel(QString(), RedozuFontSpec::bold(20), &Palette::ink, this);
    title_->setHeading();
    // A long title in a narrow list (German at the largest text size) shrinks a little before it
    // wraps, rather than running past the card's edge.
    CleanupWidgets::shrinkBeforeWrapping(*title_);
    summary_ = new RedozuLabel(QString(), RedozuFontSpec::regular(13), &Palette::ink3, this);
    // The count reads beside the title and the pills after it, each on the next line when a long
    // title or a large text size leaves no room, so none of them is cut.
    auto* heading = new WrappingRowLayout(8, 4);
    heading->addWidget(title_);
    heading->addWidget(summary_);
    hiddenPill_ = new SummaryCapsule(RedozuFontSpec::semibold(13), &Palette::caution, &Palette::cautionSoft, this);
    selectionPill_ = new SummaryCapsule(RedozuFontSpec::bold(13), &Palette::ink4, &Palette::elevated3, this);
    heading->addWidget(hiddenPill_);
    heading->addWidget(selectionPill_);
    toolbar->addLayout(heading, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(toolbar);
}

void CandidateListPanel::resizeEvent(QResizeEvent* event)
{
    RedozuCard::resizeEvent(event);
    // The filter field's least width and the menus' folding change what the panel asks for:
    // decided from the new width after this layout pass.
    pendingControlFit_.schedule();
}

std::array<std::pair<QLabel*, QComboBox*>, 3> CandidateListPanel::labelledMenus() const
{
    return {{{categoryLabel_, categoryMenu_}, {safetyLabel_, safetyMenu_}, {groupingLabel_, groupingMenu_}}};
}

void CandidateListPanel::fitMenus()
{
    // Decided from the width alone, after the layout pass that set it, so the height it changes
    // cannot decide it again. Side by side
    // the three menus cost one line; wrapped, one line each: in a narrow list (a small window at a
    // large text size) that room goes to the rows, and one button holds them instead.
    const QMargins card = contentsMargins() + layout()->contentsMargins();
    const int room = width() - card.left() - card.right() - 2 * controlsInset;
    int needed = 0;
    for (const auto& [label, menu] : labelledMenus()) {
        needed += (needed > 0 ? 12 : 0) + label->sizeHint().width() + 6 + menu->sizeHint().width();
    }
    const bool fold = needed > room;
    if (fold == foldedMenus_->isVisibleTo(this) && fold != menuPairs_.front()->isVisibleTo(this)) {
        return;
    }
    for (QWidget* pair : menuPairs_) {
        pair->setVisible(!fold);
    }
    foldedMenus_->setVisible(fold);
}

void CandidateListPanel::fillFoldedMenus()
{
    // One submenu per menu, titled by its label, with the menu's entries: choosing one does what
    // choosing it in the menu does.
    QMenu* menu = foldedMenus_->menu();
    menu->clear();
    for (const auto& [label, labelled] : labelledMenus()) {
        QComboBox* combo = labelled;  // a plain name the choices can capture
        QMenu* choices = menu->addMenu(label->text());
        auto* group = new QActionGroup(choices);
        for (int index = 0; index < combo->count(); ++index) {
            QAction* choice = choices->addAction(combo->itemText(index));
            choice->setCheckable(true);
            choice->setChecked(index == combo->currentIndex());
            group->addAction(choice);
            connect(choice, &QAction::triggered, combo, [combo, index] {
                combo->setCurrentIndex(index);
                emit combo->activated(index);
            });
        }
    }
}

void CandidateListPanel::fitFilterField()
{
    // The card's margins and the controls' on both sides.
    const QMargins card = contentsMargins() + layout()->contentsMargins();
    const int insets = card.left() + card.right() + 2 * controlsInset;
    filter_->setMinimumWidth(std::min(filterPromptWidth_, std::max(width() - insets, filterChrome)));
}

void CandidateListPanel::buildControls()
{
    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(controlsInset, 0, controlsInset, 4);
    controls->setSpacing(0);
    filter_ = new QLineEdit(this);
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textEdited, this,
            [this](const QString& text) { viewModel_.setCandidateSearchText(text.toStdString()); });

    // The filter field and each menu (at the width of its longest entry) sit side by side; when
    // they do not fit on one line the row wraps rather than cutting their texts.
    auto* menus = new WrappingRowLayout(12, 4);
    menus->addWidget(filter_);
    categoryLabel_ = menuLabel(this);
    safetyLabel_ = menuLabel(this);
    groupingLabel_ = menuLabel(this);
    categoryMenu_ = new QComboBox(this);
    safetyMenu_ = new QComboBox(this);
    groupingMenu_ = new QComboBox(this);
    for (auto [label, menu] : {std::pair{categoryLabel_, categoryMenu_}, std::pair{safetyLabel_, safetyMenu_},
                               std::pair{groupingLabel_, groupingMenu_}}) {
        label->setBuddy(menu);
        menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The label over its menu when even the pair alone does not fit the line.
        auto* pair = new QWidget(this);
        auto* pairLayout = new WrappingRowLayout(6, 2, pair);
        label->setParent(pair);
        menu->setParent(pair);
        pairLayout->addWidget(label);
        pairLayout->addWidget(menu);
        menus->addWidget(pair);
        menuPairs_.push_back(pair);
    }
    foldedMenus_ = new QPushButton(this);
    foldedMenus_->setObjectName(QStringLiteral("candidateFoldedMenus"));
    foldedMenus_->setIcon(RedozuSymbols::icon("line.3.horizontal.decrease.circle"));
    foldedMenus_->setMenu(new QMenu(foldedMenus_));
    connect(foldedMenus_->menu(), &QMenu::aboutToShow, this, &CandidateListPanel::fillFoldedMenus);
    foldedMenus_->hide();
    menus->addWidget(foldedMenus_);
    connect(categoryMenu_, &QComboBox::activated, this, [this] {
        const int value = categoryMenu_->currentData().toInt();
        viewModel_.setCandidateCategoryFilter(value < 0 ? std::nullopt
                                                        : std::optional(static_cast<CleanupCategory>(value)));
    });
    connect(safetyMenu_, &QComboBox::activated, this, [this] {
        const int value = safetyMenu_->currentData().toInt();
        viewModel_.setCandidateSafetyFilter(value < 0 ? std::nullopt : std::optional(static_cast<CleanupSafety>(value)));
    });
    connect(groupingMenu_, &QComboBox::activated, this, [this] {
        viewModel_.setCandidateGroupingMode(static_cast<CandidateListGroupingMode>(groupingMenu_->currentData().toInt()));
    });
    // The bulk button acts on what the filters show, so it ends their row.
    bulkButton_ = new QPushButton(this);
    connect(bulkButton_, &QPushButton::clicked, this, &CandidateListPanel::pressBulkButton);
    menus->addWidget(bulkButton_);
    controls->addLayout(menus);
    static_cast<QVBoxLayout*>(layout())->addLayout(controls);
}

void CandidateListPanel::bindViewModel()
{
    const auto sectionsChanged = [this] {
        sectionsDirty_ = true;
        scheduleRefresh();
    };
    // The rows point into the report: a new one is installed before anything can draw them, and
    // the page shows the new list, or its empty state, from the turn it arrives in: the page comes
    // into view in that turn, and must not show the old state until a later one.
    connect(&viewModel_, &CleanerViewModel::reportChanged, this, [this] {
        refreshSections();
        showContent();
        layOutFirstRowsNow();
        scheduleRefresh();
    });
    for (auto signal : {&CleanerViewModel::candidateSearchTextChanged,
                        &CleanerViewModel::candidateCategoryFilterChanged,
                        &CleanerViewModel::candidateSafetyFilterChanged,
                        &CleanerViewModel::candidateGroupingModeChanged}) {
        connect(&viewModel_, signal, this, sectionsChanged);
    }
    connect(&viewModel_, &CleanerViewModel::selectedIDsChanged, this, [this] {
        selectionDirty_ = true;
        scheduleRefresh();
    });
    for (auto signal : {&CleanerViewModel::selectedBytesChanged,
                        &CleanerViewModel::phaseChanged, &CleanerViewModel::ignoredCandidateCountChanged}) {
        connect(&viewModel_, signal, this, &CandidateListPanel::scheduleRefresh);
    }
}

void CandidateListPanel::layOutFirstRowsNow()
{
    // A list painted before its layout is empty. The list lays a long list out in batches, one
    // per turn, and shows no row until it has laid all of them out again whenever a layout starts
    // while another is under way (a new list, the list's own relayout after a resize). A batched
    // layout asked for then does nothing until the running one's next turn, and the list offers no
    // layout of its first rows alone: the whole list is then laid out here in one pass, every row
    // measured (its rows' heights differ), so that its first rows show in this turn.
    const auto firstRowShows = [this] {
        const QModelIndex first = model_->index(0);
        // Asking for a row's place lays the list out first when a layout is due.
        const QRect place = list_->visualRect(first);
        return !place.isEmpty() && list_->indexAt(place.center()) == first;
    };
    if (model_->rowCount() == 0 || firstRowShows()) {
        return;
    }
    list_->setLayoutMode(QListView::SinglePass);
    list_->doItemsLayout();
    list_->setLayoutMode(QListView::Batched);
}

void CandidateListPanel::scheduleRefresh()
{
    pendingRefresh_.schedule();
}

void CandidateListPanel::refreshNow()
{
    pendingRefresh_.settle();
    if (sectionsDirty_) {
        refreshSections();
    }
    if (selectionDirty_) {
        refreshSelection();
    }
    refreshToolbar();
    refreshControls();
    showContent();
}

void CandidateListPanel::refreshSections()
{
    sectionsDirty_ = false;
    const RedozuCopy copy = currentCopy();
    // A scan's list comes measured from its worker.
    const auto& measures = viewModel_.candidateListMeasures();
    const auto* rowMeasures = dynamic_cast<const CandidateRowMeasures*>(measures.get());
    delegate_->offerMeasures(measures);
    model_->setSections(viewModel_.report().candidates, viewModel_.reportRevision(),
                        viewModel_.visibleCandidateIndexSections(copy),
                        viewModel_.candidateGroupingMode() != CandidateListGroupingMode::flat,
                        viewModel_.selectedPositions(), rowMeasures != nullptr ? &rowMeasures->hasContextAt : nullptr);
    // Rows of one height are laid out without measuring each: what lets a keystroke over a long
    // list stay cheap.
    delegate_->updateUniformRows();
}

void CandidateListPanel::refreshSelection()
{
    selectionDirty_ = false;
    model_->setSelectedPositions(viewModel_.selectedPositions());
}

QString CandidateListPanel::visibleSummary() const
{
    return summary_->sourceText();
}

QWidget* CandidateListPanel::emptyState() const
{
    return emptyKind_ > 0 ? emptyState_ : nullptr;
}

void CandidateListPanel::refreshToolbar()
{
    const RedozuCopy copy = currentCopy();
    const CleanupScreenCopy screen(copy.language);
    const std::int64_t visible = model_->candidateCount();
    const auto total = static_cast<std::int64_t>(viewModel_.report().candidates.size());
    const std::int64_t selectedVisible = model_->selectedShownCount();
    const std::int64_t hidden = static_cast<std::int64_t>(viewModel_.selectedIDs().size()) - selectedVisible;
    summary_->setText(qText(copy.visibleCleanupCandidatesSummary(visible, total)));

    const std::int64_t ignored = viewModel_.ignoredCandidateCount();
    hiddenPill_->setVisible(ignored >= 1);
    hiddenPill_->setText(qText(copy.ignoredCandidatesSummary(ignored)));

    const std::int64_t selectedCount = viewModel_.selectedCount();
    selectionPill_->setText(qText(copy.selectedSummary(selectedCount, screen.bytes(viewModel_.selectedBytes()), hidden)));
    if (selectedCount < 1) {
        selectionPill_->setColors(&Palette::ink4, &Palette::elevated3);
    } else {
        selectionPill_->setColors(&Palette::accentForeground, &Palette::accent);
    }

    const bool allSelected = visible > 0 && selectedVisible == visible;
    const bool partly = selectedVisible > 0 && selectedVisible < visible;
    bulkClearsVisible_ = allSelected;
    const QString symbol = allSelected ? QStringLiteral("checkmark.circle.fill")
                                       : (partly ? QStringLiteral("minus.circle.fill") : QStringLiteral("circle"));
    bulkButton_->setText(qText(allSelected ? copy.clearVisibleSelection() : copy.selectVisibleCandidates()));
    // A new icon lays the button out and paints it again: only when the symbol changes.
    if (symbol != bulkSymbol_ || bulkIconStale_) {
        bulkSymbol_ = symbol;
        bulkIconStale_ = false;
        bulkButton_->setIcon(RedozuSymbols::icon(bulkSymbol_.toStdString()));
    }
    bulkButton_->setEnabled(visible > 0 && !viewModel_.isBusy());
    const QString value = qText(copy.visibleBulkSelectionAccessibilityValue(partly, allSelected));
    bulkButton_->setToolTip(value.toHtmlEscaped());
    bulkButton_->setAccessibleDescription(value);
}

void CandidateListPanel::refreshControls()
{
    const RedozuCopy copy = currentCopy();
    // What the report holds changes with the report alone, not with a keystroke: counted once.
    if (!availableFilters_ || availableFilters_->reportRevision != viewModel_.reportRevision()) {
        availableFilters_ = AvailableFilters{viewModel_.reportRevision(), viewModel_.candidateListAvailableCategories(),
                                             viewModel_.candidateListAvailableSafetyLevels()};
    }
    std::vector<std::pair<QString, int>> categories{{qText(copy.candidateListAllCategoriesFilter()), -1}};
    for (const CleanupCategory category : availableFilters_->categories) {
        categories.emplace_back(qText(copy.categoryName(category)), static_cast<int>(category));
    }
    const auto categoryFilter = viewModel_.candidateCategoryFilter();
    fillMenu(*categoryMenu_, categories, categoryFilter ? static_cast<int>(*categoryFilter) : -1);

    std::vector<std::pair<QString, int>> levels{{qText(copy.candidateListAllSafetyFilter()), -1}};
    for (const CleanupSafety safety : availableFilters_->safetyLevels) {
        levels.emplace_back(qText(copy.safetyName(safety)), static_cast<int>(safety));
    }
    const auto safetyFilter = viewModel_.candidateSafetyFilter();
    fillMenu(*safetyMenu_, levels, safetyFilter ? static_cast<int>(*safetyFilter) : -1);

    std::vector<std::pair<QString, int>> modes;
    for (const auto mode :
         {CandidateListGroupingMode::flat, CandidateListGroupingMode::category, CandidateListGroupingMode::safety}) {
        modes.emplace_back(qText(copy.candidateListGroupingModeName(mode)), static_cast<int>(mode));
    }
    fillMenu(*groupingMenu_, modes, static_cast<int>(viewModel_.candidateGroupingMode()));

    const QString search = qText(viewModel_.candidateSearchText());
    if (filter_->text() != search) {
        filter_->setText(search);
    }
    const bool enabled = !viewModel_.report().candidates.empty() && !viewModel_.isBusy();
    for (QWidget* control :
         std::initializer_list<QWidget*>{filter_, categoryMenu_, safetyMenu_, groupingMenu_, foldedMenus_}) {
        control->setEnabled(enabled);
    }
    pendingControlFit_.schedule();
}

void CandidateListPanel::refreshTexts()
{
    const RedozuCopy copy = currentCopy();
    title_->setText(qText(copy.cleanupCandidatesTitle()));
    // Beside the title, the count sits on the title's baseline.
    summary_->setContentsMargins(0, std::max(title_->fontMetrics().ascent() - summary_->fontMetrics().ascent(), 0), 0, 0);
    filter_->setPlaceholderText(qText(copy.candidateListSearchPrompt()));
    filter_->setAccessibleName(qText(copy.candidateListSearchPrompt()));
    // Qt's clear button in the field comes without a name: a screen reader would announce a
    // button and nothing more.
    // Named on the button itself: a title on its action would become a text the icon-only
    // button never shows.
    for (QToolButton* clear : filter_->findChildren<QToolButton*>()) {
        clear->setAccessibleName(qText(copy.candidateListClearFilter()));
        clear->setToolTip(clear->accessibleName().toHtmlEscaped());
    }
    categoryLabel_->setText(qText(copy.candidateListCategoryFilterTitle()));
    safetyLabel_->setText(qText(copy.candidateListSafetyFilterTitle()));
    groupingLabel_->setText(qText(copy.candidateListGroupingTitle()));
    categoryMenu_->setAccessibleName(categoryLabel_->text());
    safetyMenu_->setAccessibleName(safetyLabel_->text());
    groupingMenu_->setAccessibleName(groupingLabel_->text());
    foldedMenus_->setText(qText(CleanupScreenCopy(copy.language).text(CleanupText::candidateFilters)));
    foldedMenus_->setAccessibleName(foldedMenus_->text());
    list_->setAccessibleName(title_->sourceText());
    const QFont menuFont = environment().font(RedozuFontSpec::semibold(12.5));
    for (QWidget* widget : std::initializer_list<QWidget*>{categoryLabel_, safetyLabel_, groupingLabel_, categoryMenu_,
                                                           safetyMenu_, groupingMenu_, foldedMenus_}) {
        widget->setFont(menuFont);
    }
    filter_->setFont(environment().font(RedozuFontSpec::regular(13)));
    // The field shares a line with the menus, at the width its prompt needs in this language; it
    // never asks for more than a narrow list has (long prompts at large text sizes), and then
    // its prompt, cut at the field's end, is whole in its tooltip and its name.
    filterPromptWidth_ = filter_->fontMetrics().horizontalAdvance(filter_->placeholderText()) + filterChrome;
    filter_->setToolTip(filter_->placeholderText().toHtmlEscaped());
    fitFilterField();
    pendingControlFit_.schedule();
    QPalette labelPalette = categoryLabel_->palette();
    labelPalette.setColor(QPalette::WindowText, environment().color(&Palette::ink2));
    for (QLabel* label : {categoryLabel_, safetyLabel_, groupingLabel_}) {
        label->setPalette(labelPalette);
    }
}

void CandidateListPanel::showContent()
{
    const bool emptyReport = viewModel_.report().candidates.empty();
    const int kind = emptyReport ? 1 : (model_->candidateCount() == 0 ? 2 : 0);
    if (kind == emptyKind_) {
        return;
    }
    emptyKind_ = kind;
    if (emptyState_ != nullptr) {
        content_->removeWidget(emptyState_);
        emptyState_->deleteLater();
        emptyState_ = nullptr;
    }
    if (kind == 0) {
        content_->setCurrentIndex(0);
        return;
    }
    const RedozuCopy copy = currentCopy();
    EmptyStateConfig config;
    if (kind == 1 && viewModel_.report().rootsInProtectedSystemFolders) {
        config = {qText(copy.rootsInSystemFoldersTitle()), qText(copy.rootsInSystemFoldersDescription()),
                  "exclamationmark.triangle", {}};
    } else if (kind == 1) {
        config = {qText(copy.noCleanupCandidatesTitle()), qText(copy.noCleanupCandidatesDescription()), "checkmark.seal", {}};
    } else {
        config = {qText(copy.noFilteredCleanupCandidatesTitle()), qText(copy.noFilteredCleanupCandidatesDescription()),
                  "line.3.horizontal.decrease.circle", {}};
    }
    auto* holder = new QWidget(content_);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new EmptyStateCard(config, holder));
    emptyState_ = holder;
    content_->addWidget(holder);
    content_->setCurrentWidget(holder);
}

void CandidateListPanel::pressBulkButton()
{
    const RedozuCopy copy = currentCopy();
    viewModel_.setVisibleCandidatesSelected(!bulkClearsVisible_, copy);
}

bool CandidateListPanel::focusCandidateFrom(int position)
{
    const int count = model_->rowCount();
    int row = std::clamp(position, 0, std::max(count - 1, 0));
    while (row < count && model_->isHeader(row)) {
        ++row;
    }
    for (row = std::min(row, count - 1); row >= 0 && model_->isHeader(row); --row) {
    }
    if (row < 0 || !list_->isVisible()) {
        return false;
    }
    list_->setCurrentIndex(model_->index(row));
    list_->scrollTo(model_->index(row));
    list_->setFocus(Qt::OtherFocusReason);
    return true;
}

int CandidateListPanel::firstRowOf(const std::unordered_set<std::string>& ids) const
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (const auto* shown = model_->candidate(row); shown != nullptr && ids.contains(shown->id)) {
            return row;
        }
    }
    return 0;
}

std::vector<RowListAccessibility::RowAction> CandidateListPanel::rowActionsAt(int row, const QRect& rect) const
{
    if (row < 0 || row >= model_->rowCount() || model_->isHeader(row)) {
        return {};
    }
    const CandidateRowView& value = model_->rowView(row);
    const CandidateRowDelegate::Layout parts = delegate_->layout(rect, row);
    // Each action acts on the candidate it was made for, wherever the list has moved it since (a
    // menu stays open while a scan or a clean ends or a snooze runs out), and on nothing once the
    // list no longer holds it.
    const std::string id = model_->candidate(row) != nullptr ? model_->candidate(row)->id : std::string();
    const auto onCandidate = [this, id](auto act) {
        return [this, id, act] {
            if (const int current = model_->rowOf(id); current >= 0) {
                act(current);
            }
        };
    };
    return {
        {qText(value.openInFinderTitle), parts.reveal,
         onCandidate([this](int current) { emit delegate_->revealRequested(current); })},
        {qText(value.ignoreTitle), parts.snooze, onCandidate([this](int current) {
             const QRect now = list_->visualRect(model_->index(current));
             emit delegate_->snoozeMenuRequested(current, delegate_->layout(now, current).snooze);
         })},
        {qText(value.detailsTitle), parts.disclosure,
         onCandidate([this](int current) { model_->setExpanded(current, !model_->isExpanded(current)); }),
         model_->isExpanded(row)},
    };
}

void CandidateListPanel::toggleRow(int row, bool selected)
{
    if (const auto* candidate = model_->candidate(row)) {
        viewModel_.setSelected(*candidate, selected);
    }
}

QMenu* CandidateListPanel::makeSnoozeMenu(int row, QWidget* parent) const
{
    const auto* candidate = model_->candidate(row);
    if (candidate == nullptr) {
        return nullptr;
    }
    const RedozuCopy copy = currentCopy();
    auto* menu = new QMenu(parent);
    menu->setAccessibleName(qText(copy.ignoreCleanupCandidate()));
    const std::string id = candidate->id;
    for (const CleanupIgnoreDuration duration : model_->rowView(row).ignoreDurations) {
        const char* symbol = duration == CleanupIgnoreDuration::untilShownAgain ? "eye.slash" : "clock";
        QAction* action = menu->addAction(RedozuSymbols::icon(symbol), qText(copy.cleanupIgnoreDurationTitle(duration)));
        action->setData(static_cast<int>(duration));
        connect(action, &QAction::triggered, this, [this, id, duration] {
            // The row may have gone while the menu was open.
            if (const auto* current = model_->candidate(model_->rowOf(id))) {
                viewModel_.snoozeCandidate(*current, duration);
            }
        });
    }
    return menu;
}

void CandidateListPanel::snooze(int row, QRect anchor)
{
    QMenu* menu = makeSnoozeMenu(row, this);
    if (menu == nullptr) {
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(list_->viewport()->mapToGlobal(anchor.bottomLeft()));
}

bool CandidateListPanel::handleListKey(int key)
{
    const int row = list_->currentIndex().row();
    if (row < 0 || model_->isHeader(row)) {
        return false;
    }
    switch (key) {
    case Qt::Key_Space:
        toggleRow(row, !model_->rowView(row).isSelected);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        model_->setExpanded(row, !model_->isExpanded(row));
        return true;
    default:
        return false;
    }
}

bool CandidateListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (handleListKey(key->key())) {
                return true;
            }
        }
    }
    return RedozuCard::eventFilter(watched, event);
}

}  // namespace ZireviDU
