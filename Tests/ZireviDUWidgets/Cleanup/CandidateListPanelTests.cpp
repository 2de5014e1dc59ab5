#include "CleanupScreenFixture.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Cleanup/CandidateListProjection.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateExplanationOverlays.h"
#include "ZireviDU/Widgets/Design/RowActionControls.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowDelegate.h"
#include "ZireviDU/Widgets/Screens/Cleanup/SummaryCapsule.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QScrollBar>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>

namespace {

using namespace CleanerCore;
using ZireviDU::CandidateListModel;
using ZireviDU::CleanupIgnoreDuration;

// 300 candidates over three categories and three safety levels, plus two with hostile names.
ScanReport fixtureReport()
{
    ScanReport report;
    report.scannedAt = Platform::Date{800000000};
    const CleanupCategory categories[] = {CleanupCategory::userCaches, CleanupCategory::userLogs,
                                          CleanupCategory::temporaryFiles};
    const CleanupSafety safeties[] = {CleanupSafety::safe, CleanupSafety::caution, CleanupSafety::manualReview};
    auto add = [&](const std::string& name, int index, const std::string& file = {}) {
        report.candidates.push_back(CleanupCandidate::make(
            Platform::FileURL::fileURLWithPath("/fixture/home/tester/.cache/" + (file.empty() ? name : file)), name, categories[index % 3],
            1000 + index, std::nullopt, std::nullopt, false, safeties[(index / 3) % 3], false, std::nullopt));
    };
    for (int index = 0; index < 300; ++index) {
        add("item-" + std::to_string(index), index);
    }
    add("<b>x</b>", 0, "markup");
    add("invoice\u202Efdp.exe", 1);
    return report;
}

struct ListFixture : CleanupScreenFixture {
    ListFixture() : CleanupScreenFixture(fixtureReport()) {}

    int rowNamed(const std::string& name) const
    {
        for (int row = 0; row < rows().rowCount(); ++row) {
            if (const auto* candidate = rows().candidate(row); candidate && candidate->displayName == name) {
                return row;
            }
        }
        return -1;
    }
    void chooseMenu(QComboBox* menu, int value) const
    {
        menu->setCurrentIndex(menu->findData(value));
        emit menu->activated(menu->currentIndex());
        settle();
    }
    QString pillText() const { return list().selectionPill()->text(); }
};

TEST(CandidateListPanel, FiltersSearchAndGroupingNarrowAndSectionTheRows)
{
    ListFixture f;
    EXPECT_EQ(f.rows().rowCount(), 302);
    EXPECT_FALSE(f.rows().isHeader(0));
    EXPECT_EQ(f.list().visibleSummary(), "302 items");

    f.chooseMenu(f.list().groupingMenu(), static_cast<int>(ZireviDU::CandidateListGroupingMode::category));
    ASSERT_TRUE(f.rows().isHeader(0));
    EXPECT_EQ(f.rows().candidateCount(), 302);
    EXPECT_EQ(f.rows().rowCount(), 305);  // three category headers

    f.chooseMenu(f.list().categoryMenu(), static_cast<int>(CleanupCategory::userLogs));
    EXPECT_EQ(f.rows().candidateCount(), 101);
    EXPECT_EQ(f.list().visibleSummary(), "101 of 302 items shown");
    f.chooseMenu(f.list().safetyMenu(), static_cast<int>(CleanupSafety::caution));
    EXPECT_LT(f.rows().candidateCount(), 101);
    f.chooseMenu(f.list().categoryMenu(), -1);  // "All categories" clears the filter
    EXPECT_FALSE(f.model->candidateCategoryFilter());

    f.chooseMenu(f.list().safetyMenu(), -1);
    QTest::keyClicks(f.list().filterField(), "item-29");
    f.settle();
    EXPECT_EQ(f.rows().candidateCount(), 11);  // item-29 and item-290…299

    QTest::keyClicks(f.list().filterField(), "zz");
    f.settle();
    ASSERT_NE(f.list().emptyState(), nullptr);
    EXPECT_EQ(f.list().visibleSummary(), "0 of 302 items shown");
    EXPECT_FALSE(f.list().bulkButton()->isEnabled());
    EXPECT_EQ(f.list().bulkButtonSymbol(), "circle");
    EXPECT_TRUE(f.list().filterField()->isEnabled());
}

TEST(CandidateListPanel, TypingThatNarrowsOrWidensTheSearchShowsTheRowsOfAFreshFilter)
{
    ListFixture f;
    for (const char* name : {"item-2", "item-29", "item-150", "item-7"}) {
        f.model->setSelected(*f.rows().candidate(f.rowNamed(name)), true);
    }
    const auto provider = ZireviDU::candidateListTextProvider(ZireviDU::RedozuCopy(ZireviDU::AppLanguage::english));
    // What a list built afresh for the same settings shows: each row's candidate (empty for a
    // header) and its tick, and the summary of the hidden selection.
    const auto expectedRows = [&] {
        std::vector<std::pair<std::string, bool>> expected;
        const auto sections = ZireviDU::CandidateListProjection::sections(
            f.model->report().candidates, f.model->candidateSearchText(), f.model->candidateCategoryFilter(),
            f.model->candidateSafetyFilter(), f.model->candidateGroupingMode(), provider);
        for (const auto& section : sections) {
            if (f.model->candidateGroupingMode() != ZireviDU::CandidateListGroupingMode::flat) {
                expected.emplace_back("", false);
            }
            for (const auto& member : section.candidates) {
                expected.emplace_back(member.id, f.model->isSelected(member));
            }
        }
        return expected;
    };
    const auto shownRows = [&] {
        std::vector<std::pair<std::string, bool>> shown;
        for (int row = 0; row < f.rows().rowCount(); ++row) {
            const auto* member = f.rows().candidate(row);
            shown.emplace_back(member ? member->id : "",
                               f.rows().index(row).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        }
        return shown;
    };
    const auto check = [&](const std::string& step) {
        f.settle();
        EXPECT_EQ(shownRows(), expectedRows()) << step;
        const auto visible = f.model->visibleCandidateIDs(ZireviDU::RedozuCopy(ZireviDU::AppLanguage::english));
        const auto hidden = f.model->hiddenSelectedCandidateCount(visible);
        EXPECT_EQ(f.pillText().indexOf("hidden") != -1, hidden > 0) << step << " " << f.pillText().toStdString();
        EXPECT_EQ(f.list().listView()->uniformItemSizes(),
                  f.model->candidateGroupingMode() == ZireviDU::CandidateListGroupingMode::flat)
            << step;
    };
    QLineEdit* field = f.list().filterField();
    for (const char* typed : {"i", "t", "e", "m", "-", "2", "9"}) {  // narrowing, letter by letter
        QTest::keyClicks(field, typed);
        check(std::string("typed ") + typed);
    }
    for (int erased = 0; erased < 2; ++erased) {  // widening
        QTest::keyClick(field, Qt::Key_Backspace);
        check("erased to " + field->text().toStdString());
    }
    f.chooseMenu(f.list().groupingMenu(), static_cast<int>(ZireviDU::CandidateListGroupingMode::safety));
    for (const char* typed : {"1", "5"}) {
        QTest::keyClicks(field, typed);
        check(std::string("grouped, typed ") + typed);
    }
    // A selection change and a new search settled together: the ticks follow both.
    f.model->setSelected(*f.rows().candidate(f.rowNamed("item-150")), false);
    f.model->setCandidateSearchText("item-1");
    f.model->setSelected(*f.rows().candidate(f.rowNamed("item-15")), true);
    f.list().refreshNow();  // one refresh takes both
    EXPECT_EQ(shownRows(), expectedRows());
    check("selected while searching");
    field->clear();
    QTest::keyClick(field, Qt::Key_Backspace);
    f.model->setCandidateSearchText("");
    f.chooseMenu(f.list().groupingMenu(), static_cast<int>(ZireviDU::CandidateListGroupingMode::flat));
    check("cleared");
    EXPECT_EQ(f.rows().candidateCount(), 302);
}

TEST(CandidateListPanel, ClicksAndTheKeyboardToggleSelectionAndTheSummaryFollows)
{
    ListFixture f;
    EXPECT_EQ(f.pillText(), "0 selected · 0\u00A0bytes");
    EXPECT_EQ(f.list().selectionPill()->background(), ZireviDU::RedozuEnvironment::shared().color(
                                                          &ZireviDU::RedozuDesign::Palette::elevated3));

    QListView* view = f.list().listView();
    const QRect first = view->visualRect(f.rows().index(0));
    QSignalSpy changed(f.model.get(), &ZireviDU::CleanerViewModel::selectedIDsChanged);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(30, first.height() / 3));
    ASSERT_EQ(changed.count(), 1);
    f.settle();
    EXPECT_TRUE(f.model->isSelected(*f.rows().candidate(0)));
    const std::string size = ByteSizeFormatter::string(f.rows().candidate(0)->sizeBytes, "en");
    EXPECT_EQ(f.pillText().toStdString(), "1 selected · " + size);
    EXPECT_EQ(f.list().selectionPill()->background(),
              ZireviDU::RedozuEnvironment::shared().color(&ZireviDU::RedozuDesign::Palette::accent));
    EXPECT_EQ(f.list().bulkButtonSymbol(), "minus.circle.fill");

    // Only the row that changed is reported to the view.
    QSignalSpy repainted(&f.rows(), &QAbstractItemModel::dataChanged);
    view->setFocus();
    view->setCurrentIndex(f.rows().index(1));
    QTest::keyClick(view, Qt::Key_Space);
    f.settle();
    EXPECT_TRUE(f.model->isSelected(*f.rows().candidate(1)));
    ASSERT_EQ(repainted.count(), 1);
    EXPECT_EQ(repainted.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(repainted.at(0).at(1).value<QModelIndex>().row(), 1);
}

TEST(CandidateListPanel, RowsTellAssistiveTechnologyTheirSelectionAndIconButtonsNameThemselves)
{
    ListFixture f;
    EXPECT_TRUE(f.rows().flags(f.rows().index(0)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(f.rows().data(f.rows().index(0), Qt::CheckStateRole), QVariant(Qt::Unchecked));
    f.model->setSelected(*f.rows().candidate(0), true);
    f.settle();
    EXPECT_EQ(f.rows().data(f.rows().index(0), Qt::CheckStateRole), QVariant(Qt::Checked));

    QListView* view = f.list().listView();
    auto* delegate = qobject_cast<ZireviDU::CandidateRowDelegate*>(view->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QRect rect = view->visualRect(f.rows().index(0));
    const auto parts = delegate->layout(rect, 0);
    EXPECT_EQ(delegate->iconButtonTitle(rect, 0, parts.reveal.center()),
              QString::fromStdString(f.rows().rowView(0).openInFinderTitle));
    EXPECT_EQ(delegate->iconButtonTitle(rect, 0, parts.snooze.center()),
              QString::fromStdString(f.rows().rowView(0).ignoreTitle));
    EXPECT_FALSE(delegate->iconButtonTitle(rect, 0, parts.reveal.center()).isEmpty());
    EXPECT_TRUE(delegate->iconButtonTitle(rect, 0, parts.selectionArea.center()).isEmpty());

    // Real buttons over the current row's icons: named, described by the candidate, pressable.
    ZireviDU::RowActionControls* actions = f.list().rowActions();
    ASSERT_NE(actions, nullptr);
    view->setCurrentIndex(f.rows().index(0));
    f.settle();
    QPushButton* reveal = actions->button(QString::fromStdString(f.rows().rowView(0).openInFinderTitle));
    QPushButton* snooze = actions->button(QString::fromStdString(f.rows().rowView(0).ignoreTitle));
    ASSERT_NE(reveal, nullptr);
    ASSERT_NE(snooze, nullptr);
    ASSERT_TRUE(reveal->isVisible());
    EXPECT_EQ(reveal->geometry(), parts.reveal);
    EXPECT_EQ(snooze->geometry(), parts.snooze);
    EXPECT_EQ(reveal->accessibleName().toStdString(), f.rows().rowView(0).openInFinderTitle);
    EXPECT_EQ(snooze->accessibleName().toStdString(), f.rows().rowView(0).ignoreTitle);
    EXPECT_EQ(reveal->accessibleDescription().toStdString(), f.rows().rowView(0).displayName);
    EXPECT_TRUE(reveal->focusPolicy() & Qt::TabFocus);
    snooze->click();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr);
    menu->close();
    // They follow the current row.
    view->setCurrentIndex(f.rows().index(1));
    f.settle();
    EXPECT_EQ(reveal->geometry(), delegate->layout(view->visualRect(f.rows().index(1)), 1).reveal);
    EXPECT_EQ(reveal->accessibleDescription().toStdString(), f.rows().rowView(1).displayName);
}

// A row's menu acts on the candidate it was opened for, even when the list changed under the open
// menu (here a snooze took a row above it away, so every row below moved up one), and on nothing
// once that candidate left the list.
TEST(CandidateListPanel, ARowsMenuActsOnItsOwnCandidateAfterTheListChanges)
{
    ListFixture f;
    const int opened = f.rowNamed("item-5");
    ASSERT_GT(opened, 0);
    QListView* view = f.list().listView();
    QMenu* menu = f.list().rowActions()->openMenu(opened, view->viewport()->mapToGlobal(QPoint(20, 20)));
    ASSERT_NE(menu, nullptr);
    const QString details = QString::fromStdString(f.rows().rowView(opened).detailsTitle);
    const auto entry = [&](QMenu* in) {
        for (QAction* action : in->actions()) {
            if (action->text() == details) {
                return action;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    QAction* showDetails = entry(menu);
    ASSERT_NE(showDetails, nullptr);

    f.model->snoozeCandidate(*f.rows().candidate(f.rowNamed("item-0")), CleanupIgnoreDuration::untilShownAgain);
    f.settle();
    ASSERT_EQ(f.rowNamed("item-5"), opened - 1) << "the rows below the snoozed one moved up";
    showDetails->trigger();
    EXPECT_TRUE(f.rows().isExpanded(f.rowNamed("item-5")));
    EXPECT_FALSE(f.rows().isExpanded(opened)) << f.rows().candidate(opened)->displayName;

    // Once its candidate is gone, the menu's entries do nothing.
    QMenu* again = f.list().rowActions()->openMenu(f.rowNamed("item-7"), view->viewport()->mapToGlobal(QPoint(20, 20)));
    ASSERT_NE(again, nullptr);
    QAction* gone = entry(again);
    ASSERT_NE(gone, nullptr);
    // item-7 is for manual review, which may be snoozed for a day or a week, never until shown again.
    f.model->snoozeCandidate(*f.rows().candidate(f.rowNamed("item-7")), CleanupIgnoreDuration::oneWeek);
    f.settle();
    ASSERT_EQ(f.rowNamed("item-7"), -1);
    gone->trigger();
    for (int row = 0; row < f.rows().rowCount(); ++row) {
        if (row != f.rowNamed("item-5")) {
            EXPECT_FALSE(f.rows().isExpanded(row)) << row;
        }
    }
}

// Short names beside sizes of the common width, one of them with an app-cache line.
ScanReport shortNamesReport()
{
    ScanReport report;
    report.scannedAt = Platform::Date{800000000};
    std::int64_t size = 6'553'600;
    for (const char* name : {"JetBrains", "thumbnails", "mozilla", "yarn", "fontconfig"}) {
        report.candidates.push_back(CleanupCandidate::make(
            Platform::FileURL::fileURLWithPath(std::string("/fixture/home/tester/.cache/") + name), std::string(name),
            CleanupCategory::userCaches, size, std::nullopt, std::nullopt, false, CleanupSafety::safe, false,
            std::nullopt));
        size = size * 3 / 4;
    }
    return report;
}

// Back to English at the standard text size whatever a test did.
struct StandardLook {
    ~StandardLook()
    {
        ZireviDU::RedozuEnvironment::shared().setTextScale(ZireviDU::RedozuTextScale::standard);
        ZireviDU::RedozuEnvironment::shared().setLanguage(ZireviDU::AppLanguage::english);
    }
};

QString describeRow(ZireviDU::AppLanguage language, ZireviDU::RedozuTextScale scale, const std::string& name)
{
    return QString::fromUtf8(ZireviDU::rawValue(language).data()) + QLatin1Char(' ') +
           QString::fromUtf8(ZireviDU::rawValue(scale).data()) + QLatin1Char(' ') + QString::fromStdString(name);
}

TEST(CandidateListPanel, RowsInTheSmallestWindowShowShortNamesWholeAndKeepTheirPartsApartInEveryLanguageAndTextSize)
{
    CleanupScreenFixture f(shortNamesReport());
    const StandardLook restore;
    auto& environment = ZireviDU::RedozuEnvironment::shared();
    QListView* view = f.list().listView();
    // The width of a row in the narrowest list the smallest window shows (German at extra-large
    // text leaves the list about 395 wide beside the detail column).
    constexpr int narrowestList = 390;
    const int narrowest = view->visualRect(f.rows().index(0)).width() - (f.list().width() - narrowestList);
    auto* delegate = qobject_cast<ZireviDU::CandidateRowDelegate*>(view->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    bool sawStacked = false;
    for (const ZireviDU::AppLanguage language : ZireviDU::allAppLanguages()) {
        for (const auto scale : {ZireviDU::RedozuTextScale::standard, ZireviDU::RedozuTextScale::large,
                                 ZireviDU::RedozuTextScale::extraLarge}) {
            environment.setLanguage(language);
            environment.setTextScale(scale);
            f.settle();
            for (int row = 0; row < f.rows().rowCount(); ++row) {
                const auto& value = f.rows().rowView(row);
                const QString where = describeRow(language, scale, value.displayName);
                const QRect rect(0, 0, narrowest, delegate->closedRowHeight(row, narrowest));
                const auto parts = delegate->layout(rect, row);
                sawStacked = sawStacked || parts.stacked;
                const QFontMetrics name(environment.font(ZireviDU::RedozuFontSpec::semibold(13)));
                EXPECT_GE(parts.name.width(), name.horizontalAdvance(QString::fromStdString(value.displayName)))
                    << where.toStdString();
                // A wide row shows the explanation's title whole; a stacked one its chevron, which
                // the title names.
                const QFontMetrics disclosure(environment.font(ZireviDU::RedozuFontSpec::semibold(12)));
                if (parts.stacked) {
                    EXPECT_EQ(delegate->iconButtonTitle(rect, row, parts.disclosure.center()).toStdString(),
                              value.detailsTitle)
                        << where.toStdString();
                } else {
                    EXPECT_GE(parts.disclosure.width(),
                              disclosure.horizontalAdvance(QString::fromStdString(value.detailsTitle)) + 16)
                        << where.toStdString();
                }
                // Every part lies within the card, clear of its rounded border, and none on another.
                const QRect inside = parts.card.adjusted(8, 4, -8, -4);
                const std::pair<const char*, QRect> shown[] = {
                    {"name", parts.name},       {"badge", parts.badge},   {"category", parts.category},
                    {"path", parts.path},       {"size", parts.size},     {"reveal", parts.reveal},
                    {"snooze", parts.snooze},   {"disclosure", parts.disclosure}, {"tile", parts.tile}};
                for (std::size_t first = 0; first < std::size(shown); ++first) {
                    if (shown[first].second.isEmpty()) {
                        continue;
                    }
                    EXPECT_TRUE(inside.contains(shown[first].second)) << where.toStdString() << ' ' << shown[first].first;
                    for (std::size_t second = first + 1; second < std::size(shown); ++second) {
                        EXPECT_FALSE(shown[first].second.intersects(shown[second].second))
                            << where.toStdString() << ' ' << shown[first].first << " on " << shown[second].first;
                    }
                }
                // The icons stay what they were: tooltips name them, the name's line selects.
                EXPECT_EQ(delegate->iconButtonTitle(rect, row, parts.reveal.center()).toStdString(),
                          value.openInFinderTitle);
                EXPECT_EQ(delegate->iconButtonTitle(rect, row, parts.snooze.center()).toStdString(), value.ignoreTitle);
                EXPECT_TRUE(parts.selectionArea.contains(parts.name.center())) << where.toStdString();
            }
        }
    }
    EXPECT_TRUE(sawStacked);

    // A list narrowed past the point where its rows stack measures them again, and the
    // keyboard's buttons lie over a stacked row's icons; widened, the rows go back.
    environment.setLanguage(ZireviDU::AppLanguage::german);
    environment.setTextScale(ZireviDU::RedozuTextScale::extraLarge);
    f.settle();
    const int wideHeight = view->visualRect(f.rows().index(0)).height();
    ASSERT_FALSE(delegate->layout(view->visualRect(f.rows().index(0)), 0).stacked);
    view->setCurrentIndex(f.rows().index(0));
    view->setFixedWidth(narrowest + 2 * view->spacing() + view->verticalScrollBar()->width());
    for (int round = 0; round < 3; ++round) {
        f.settle();
    }
    const QRect rect = view->visualRect(f.rows().index(0));
    const auto parts = delegate->layout(rect, 0);
    ASSERT_TRUE(parts.stacked);
    EXPECT_EQ(rect.height(), delegate->closedRowHeight(0, rect.width()));
    EXPECT_GT(rect.height(), wideHeight);
    const std::vector<QPushButton*> buttons = f.list().rowActions()->shownButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->geometry(), parts.reveal);
    EXPECT_EQ(buttons[1]->geometry(), parts.snooze);
    // The stacked row's chevron is a real button too: named, and it opens the explanation.
    QPushButton* whyListed = buttons[2];
    EXPECT_EQ(whyListed->geometry(), parts.disclosure);
    EXPECT_EQ(whyListed->accessibleName().toStdString(), f.rows().rowView(0).detailsTitle);
    EXPECT_TRUE(whyListed->isVisible() && (whyListed->focusPolicy() & Qt::TabFocus));
    whyListed->click();
    EXPECT_TRUE(f.rows().isExpanded(0));
    whyListed->click();
    EXPECT_FALSE(f.rows().isExpanded(0));
    f.settle();
    QSignalSpy reveals(delegate, &ZireviDU::CandidateRowDelegate::revealRequested);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, parts.reveal.center());
    EXPECT_EQ(reveals.count(), 1);
    view->setMinimumWidth(0);
    view->setMaximumWidth(QWIDGETSIZE_MAX);
    for (int round = 0; round < 3; ++round) {
        f.settle();
    }
    EXPECT_EQ(view->visualRect(f.rows().index(0)).height(), wideHeight);
}

// Whatever narrows or widens the list (the window, the detail column opening beside it), every
// row is laid out again at the new width as tall as its own lines, an open explanation's
// paragraphs included: no row reaches over the next.
TEST(CandidateListPanel, EveryNewWidthLaysEachRowOutAgainAsTallAsItsLines)
{
    CleanupScreenFixture f(shortNamesReport());
    const StandardLook restore;
    ZireviDU::RedozuEnvironment::shared().setTextScale(ZireviDU::RedozuTextScale::large);
    f.settle();
    int opened = 0;
    while (f.rows().isHeader(opened)) {
        ++opened;
    }
    f.rows().setExpanded(opened, true);
    f.settle();
    QListView* view = f.list().listView();
    const QAbstractItemDelegate* delegate = view->itemDelegate();
    for (const int width : {760, 737, 700, 655, 610, 560, 521, 480, 430, 400, 520, 690}) {
        view->setFixedWidth(width);
        for (int round = 0; round < 3; ++round) {
            f.settle();
        }
        for (int row = 0; row < f.rows().rowCount(); ++row) {
            const QModelIndex index = f.rows().index(row);
            QStyleOptionViewItem option;
            option.rect = view->visualRect(index);
            EXPECT_EQ(option.rect.height(), delegate->sizeHint(option, index).height()) << width << " row " << row;
            if (row + 1 < f.rows().rowCount()) {
                EXPECT_FALSE(option.rect.intersects(view->visualRect(f.rows().index(row + 1)))) << width << " row " << row;
            }
        }
    }
}

// A row whose name (40 characters) and parent folder are long, at the row widths of the default
// window's list and of the narrowest list: the name gives way last and shows whole, and what the
// row reports as painted is what a person reads.
TEST(CandidateListPanel, TheNameGivesWayLastAndTheRowReportsWhatItPaints)
{
    ScanReport report;
    report.scannedAt = Platform::Date{800000000};
    const std::string name = "org.gnome.TextEditor.spelling-dictionary";
    report.candidates.push_back(CleanupCandidate::make(
        Platform::FileURL::fileURLWithPath("/fixture/home/tester/.cache/a-rather-long-folder-name/with/more/levels/" + name),
        name, CleanupCategory::userCaches, 9'990'000, std::nullopt, std::nullopt, false, CleanupSafety::caution, false,
        std::nullopt));
    CleanupScreenFixture f(report);
    auto* delegate = qobject_cast<ZireviDU::CandidateRowDelegate*>(f.list().listView()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex index = f.rows().index(0);
    const auto& value = f.rows().rowView(0);
    const auto primary = [](const QVariantList& texts) {
        QVariantMap found;
        for (const QVariant& entry : texts) {
            if (entry.toMap().value(QStringLiteral("primary")).toBool()) {
                found = entry.toMap();
            }
        }
        return found;
    };
    // The row widths of the list at the default window and of the narrowest list.
    for (const int width : {600, 390}) {
        const QRect rect(0, 0, width, delegate->closedRowHeight(0, width));
        const auto parts = delegate->layout(rect, 0);
        const QVariantList texts = delegate->rowTexts(index, rect);
        const QVariantMap shownName = primary(texts);
        EXPECT_EQ(shownName.value(QStringLiteral("text")).toString().toStdString(), name);
        // Whole in every list, on as many lines as it needs.
        const std::string shown = shownName.value(QStringLiteral("shown")).toString().toStdString();
        EXPECT_EQ(shown, name) << width;
        EXPECT_EQ(shownName.value(QStringLiteral("rect")).toRect(), parts.name);
        // The safety badge and the category show in every list, beside the name or on a line of
        // their own under it, whole; they never lie over the name.
        EXPECT_FALSE(parts.badge.isEmpty()) << width;
        EXPECT_FALSE(parts.category.isEmpty()) << width;
        EXPECT_FALSE(parts.badge.intersects(parts.name) || parts.category.intersects(parts.name)) << width;
        // The long path is shortened to its room and shows whole under the pointer.
        bool sawPath = false;
        for (const QVariant& entry : texts) {
            const QVariantMap text = entry.toMap();
            if (text.value(QStringLiteral("text")).toString().toStdString() == value.parentPath) {
                sawPath = true;
                EXPECT_EQ(text.value(QStringLiteral("rect")).toRect(), parts.path);
                EXPECT_NE(text.value(QStringLiteral("shown")), text.value(QStringLiteral("text"))) << width;
                EXPECT_EQ(delegate->shortenedTextAt(index, rect, parts.path.center()).toStdString(), value.parentPath);
            }
        }
        EXPECT_TRUE(sawPath) << width;
        // A name shown whole needs no tooltip.
        EXPECT_EQ(delegate->shortenedTextAt(index, rect, parts.name.center()).toStdString(), "");
    }
}

// A name wider than its line goes on on as many lines as it needs, in a wide and in a stacked row,
// broken where one of its parts ends; only its own row makes room for it, and even a name as long
// as a file system allows shows whole.
TEST(CandidateListPanel, ALongNameTakesTheLinesItNeedsInItsOwnRowAlone)
{
    ScanReport report;
    report.scannedAt = Platform::Date{800000000};
    const std::string longName = "com.example.PhotographyWorkbench.ThumbnailRenderingService.previews";
    const std::string endless = std::string(40, 'x') + "." + std::string(160, 'y');
    for (const std::string& name : {longName, std::string("yarn"), endless}) {
        report.candidates.push_back(CleanupCandidate::make(
            Platform::FileURL::fileURLWithPath("/fixture/home/tester/.cache/" + name), name, CleanupCategory::userCaches,
            9'990'000, std::nullopt, std::nullopt, false, CleanupSafety::safe, false, std::nullopt));
    }
    CleanupScreenFixture f(report);
    auto* delegate = qobject_cast<ZireviDU::CandidateRowDelegate*>(f.list().listView()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const auto nameOf = [&](int row, const QRect& rect) {
        for (const QVariant& entry : delegate->rowTexts(f.rows().index(row), rect)) {
            if (entry.toMap().value(QStringLiteral("name")).toBool()) {
                return entry.toMap();
            }
        }
        return QVariantMap{};
    };
    f.settle();
    const QListView* view = f.list().listView();
    EXPECT_FALSE(view->uniformItemSizes());
    const auto shownHeight = [&](int row) { return view->visualRect(f.rows().index(row)).height(); };
    EXPECT_LT(shownHeight(1), shownHeight(2));
    // The row widths of the list at the default window and of the narrowest list.
    for (const int width : {600, 390}) {
        const QRect rect(0, 0, width, delegate->closedRowHeight(0, width));
        const std::string shown = nameOf(0, rect).value(QStringLiteral("shown")).toString().toStdString();
        EXPECT_EQ(shown, longName) << width;
        const auto parts = delegate->layout(rect, 0);
        EXPECT_TRUE(parts.nameWraps) << width;
        EXPECT_TRUE(rect.contains(parts.name)) << width;
        for (const QRect& other : {parts.size, parts.disclosure, parts.reveal, parts.snooze}) {
            EXPECT_FALSE(other.intersects(parts.name.adjusted(0, 0, 0, -parts.name.height() / 2))) << width;
        }
        // A short name stays on one line, in a lower row.
        const QRect shortRect(0, 0, width, delegate->closedRowHeight(1, width));
        EXPECT_LT(shortRect.height(), rect.height()) << width;
        EXPECT_FALSE(delegate->layout(shortRect, 1).nameWraps) << width;
        // The longest name takes more lines than two, each within the row, the row taller for them.
        const QRect endlessRect(0, 0, width, delegate->closedRowHeight(2, width));
        const QVariantMap whole = nameOf(2, endlessRect);
        EXPECT_EQ(whole.value(QStringLiteral("shown")).toString().toStdString(), endless) << width;
        EXPECT_GT(whole.value(QStringLiteral("lines")).toStringList().size(), 2) << width;
        EXPECT_TRUE(endlessRect.contains(whole.value(QStringLiteral("rect")).toRect())) << width;
        EXPECT_GT(endlessRect.height(), rect.height()) << width;
    }
    // Narrowed and widened again, the list measures each row anew.
    QListView* resized = f.list().listView();
    for (const int width : {390, 520, 700}) {
        resized->setFixedWidth(width);
        for (int round = 0; round < 3; ++round) {
            f.settle();
        }
        for (int row = 0; row < f.rows().rowCount(); ++row) {
            const QRect rect = resized->visualRect(f.rows().index(row));
            EXPECT_EQ(rect.height(), delegate->closedRowHeight(row, rect.width())) << width << " row " << row;
        }
    }
    // Scanned again with the page open, the list comes measured from the scan's worker, and its
    // rows take the lines they took when measured here.
    const auto heights = [&] {
        std::vector<int> result;
        for (const int width : {390, 600}) {
            for (int row = 0; row < f.rows().rowCount(); ++row) {
                result.push_back(delegate->closedRowHeight(row, width));
            }
        }
        return result;
    };
    const std::vector<int> measuredHere = heights();
    EXPECT_EQ(f.model->candidateListMeasures(), nullptr);
    ASSERT_TRUE(f.scanCacheAndWait());
    f.settle();
    EXPECT_NE(f.model->candidateListMeasures(), nullptr);
    EXPECT_EQ(heights(), measuredHere);
}

TEST(CandidateListPanel, AnOpenExplanationIsTextToSelectAndCopy)
{
    ListFixture f;
    EXPECT_EQ(f.list().explanations()->explanation(0), nullptr);
    f.rows().setExpanded(0, true);
    f.settle();
    QWidget* explanation = f.list().explanations()->explanation(0);
    ASSERT_NE(explanation, nullptr);
    EXPECT_TRUE(explanation->isVisible());
    QListView* view = f.list().listView();
    auto* delegate = qobject_cast<ZireviDU::CandidateRowDelegate*>(view->itemDelegate());
    EXPECT_EQ(explanation->geometry(), delegate->layout(view->visualRect(f.rows().index(0)), 0).details);
    const auto labels = explanation->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    QLabel* trust = labels.front();
    EXPECT_EQ(trust->text().toStdString(), f.rows().rowView(0).trustExplanationText);
    EXPECT_TRUE(trust->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_TRUE(trust->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    trust->setSelection(0, static_cast<int>(trust->text().size()));
    QTest::keySequence(trust, QKeySequence::Copy);
    // The no-break space that holds a size to its unit is copied as a plain space.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(trust->text()).replace(QChar(0x00A0), QLatin1Char(' ')));

    f.rows().setExpanded(0, false);
    f.settle();
    EXPECT_EQ(f.list().explanations()->explanation(0), nullptr);
}

TEST(CandidateListPanel, BulkButtonActsOnVisibleRowsAndKeepsHiddenSelections)
{
    ListFixture f;
    f.model->setSelected(*f.rows().candidate(f.rowNamed("item-0")), true);  // a user cache
    f.chooseMenu(f.list().categoryMenu(), static_cast<int>(CleanupCategory::userLogs));
    EXPECT_EQ(f.list().bulkButton()->text(), "Select Visible");
    EXPECT_EQ(f.list().bulkButtonSymbol(), "circle");

    f.list().bulkButton()->click();
    f.settle();
    EXPECT_EQ(f.list().bulkButton()->text(), "Clear Visible");
    EXPECT_EQ(f.list().bulkButtonSymbol(), "checkmark.circle.fill");
    EXPECT_EQ(f.model->selectedCount(), 102);
    EXPECT_NE(f.pillText().indexOf("hidden"), -1) << f.pillText().toStdString();

    f.list().bulkButton()->click();
    f.settle();
    EXPECT_EQ(f.model->selectedCount(), 1);  // the hidden user cache stays selected
}

TEST(CandidateListPanel, RowsShowNamesLiterallyExplainThemselvesAndOfferSnoozeDurations)
{
    ListFixture f;
    const int markup = f.rowNamed("<b>x</b>");
    const int reversed = f.rowNamed("invoice\u202Efdp.exe");
    ASSERT_GE(markup, 0);
    EXPECT_EQ(f.rows().rowView(markup).displayName, "<b>x</b>");
    EXPECT_EQ(f.rows().rowView(reversed).displayName, "invoice\\u{202E}fdp.exe");
    EXPECT_EQ(f.rows().rowView(markup).parentPath, "/fixture/home/tester/.cache");

    QListView* view = f.list().listView();
    const int heightBefore = view->visualRect(f.rows().index(0)).height();
    view->setFocus();
    view->setCurrentIndex(f.rows().index(0));
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f.rows().isExpanded(0));
    EXPECT_GT(view->visualRect(f.rows().index(0)).height(), heightBefore);
    const auto details = f.rows().rowView(0).detailTexts();
    EXPECT_EQ(details.front(), f.rows().rowView(0).trustExplanationText);
    EXPECT_EQ(details.back(), f.rows().rowView(0).actionText);

    // A manual-review candidate may only be snoozed for a while.
    struct Case {
        int row;
        std::vector<int> durations;
    };
    const int manual = f.rowNamed("item-6");
    ASSERT_EQ(f.rows().candidate(manual)->safety, CleanupSafety::manualReview);
    for (const Case& row : {Case{f.rowNamed("item-0"), {0, 1, 2}}, Case{manual, {0, 1}}}) {
        std::unique_ptr<QMenu> menu(f.list().makeSnoozeMenu(row.row, nullptr));
        std::vector<int> durations;
        for (QAction* action : menu->actions()) {
            durations.push_back(action->data().toInt());
        }
        EXPECT_EQ(durations, row.durations);
    }
    std::unique_ptr<QMenu> menu(f.list().makeSnoozeMenu(f.rowNamed("item-0"), nullptr));
    menu->actions().back()->trigger();  // until shown again
    f.settle();
    EXPECT_EQ(f.rowNamed("item-0"), -1);
    EXPECT_TRUE(f.list().hiddenPill()->isVisible());
    EXPECT_EQ(f.list().hiddenPill()->text(), "1 hidden item");
}

TEST(CandidateListPanel, RowValuesCompareEveryShownFieldButNotTheirActions)
{
    ListFixture f;
    const ZireviDU::CandidateRowView row = f.rows().rowView(0);
    ZireviDU::CandidateRowView other = row;
    EXPECT_EQ(row, other);
    other.safetyColor = other.safetyColor.withOpacity(0.5);
    EXPECT_NE(row, other);
    other = row;
    std::reverse(other.ignoreDurations.begin(), other.ignoreDurations.end());
    EXPECT_NE(row, other);
}

// An empty list whose roots were all refused as system folders says why, not "empty or recent".
TEST(CandidateListPanel, AnEmptyReportOfRefusedRootsSaysTheyLieInASystemFolder)
{
    for (const bool refused : {false, true}) {
        ScanReport report;
        report.rootsInProtectedSystemFolders = refused;
        CleanupScreenFixture f(report);
        ASSERT_NE(f.list().emptyState(), nullptr);
        QStringList texts;
        for (const QLabel* label : f.list().emptyState()->findChildren<QLabel*>()) {
            texts << label->text();
        }
        const ZireviDU::RedozuCopy copy(ZireviDU::AppLanguage::english);
        EXPECT_EQ(texts.contains(QString::fromStdString(copy.rootsInSystemFoldersDescription())), refused);
        EXPECT_EQ(texts.contains(QString::fromStdString(copy.noCleanupCandidatesDescription())), !refused);
    }
}

// A scan's list replaces the empty state of the last one in the turn it arrives in: the page comes
// into view in that turn, and no empty state or empty list may show before the new rows.
TEST(CandidateListPanel, ANewListReplacesTheEmptyStateInTheTurnItArrives)
{
    CleanupScreenFixture f;  // nothing in the cache yet
    ASSERT_NE(f.list().emptyState(), nullptr);
    f.tree.file("home/tester/.cache/a", 4096).file("home/tester/.cache/b", 8192);
    std::vector<std::string> seen;
    QObject::connect(f.model.get(), &ZireviDU::CleanerViewModel::phaseChanged, &f.list(), [&] {
        if (f.model->phase() == ZireviDU::CleanerViewModel::Phase::ready) {
            seen.push_back(f.list().emptyState() != nullptr ? "empty state"
                                                            : std::to_string(f.rows().rowCount()) + " rows");
        }
    });
    ASSERT_TRUE(f.scanCacheAndWait());
    EXPECT_EQ(seen, std::vector<std::string>{"2 rows"});
}

TEST(CandidateListPanel, AnEmptyReportDisablesTheControls)
{
    CleanupScreenFixture f(ScanReport{});
    ASSERT_NE(f.list().emptyState(), nullptr);
    EXPECT_EQ(f.list().visibleSummary(), "0 items");
    EXPECT_FALSE(f.list().filterField()->isEnabled());
    EXPECT_FALSE(f.list().categoryMenu()->isEnabled());
    EXPECT_FALSE(f.list().bulkButton()->isEnabled());
    EXPECT_FALSE(f.list().hiddenPill()->isVisible());
}

}  // namespace

namespace {

// How many lines of pixels of the list's viewport something is painted on, painted as it stands
// (a paint lays nothing out first).
int paintedLines(QListView& list)
{
    QImage image(list.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    list.viewport()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int lines = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                ++lines;
                break;
            }
        }
    }
    return lines;
}

}  // namespace

// The page shows the new list from the turn it arrives in: a list laid out in batches showed no
// row while a layout started again before its batches were done, its header above an empty list.
TEST(CandidateListPanel, ANewListsRowsArePaintedInTheTurnItArrives)
{
    ListFixture f;
    auto& list = *f.list().listView();
    ASSERT_GT(paintedLines(list), 0);
    std::vector<bool> paintedWhenListed;
    QObject::connect(f.model.get(), &ZireviDU::CleanerViewModel::reportChanged, f.page.get(),
                     [&] { paintedWhenListed.push_back(paintedLines(list) > list.viewport()->height() / 2); });
    ASSERT_TRUE(f.scanCacheAndWait());
    ASSERT_TRUE(f.scanCacheAndWait());
    EXPECT_EQ(paintedWhenListed, (std::vector<bool>{true, true}));
}
