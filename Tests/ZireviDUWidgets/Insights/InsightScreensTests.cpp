#include <gtest/gtest.h>

#include "Support/IconTextGap.h"
#include "Support/InView.h"
#include "Support/InsightScreenStage.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RowActionControls.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupMetricCard.h"
#include "ZireviDU/Widgets/Screens/Cleanup/SummaryCapsule.h"
#include "ZireviDU/Widgets/Screens/Insights/HeatmapRowView.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightActionPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileListPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightRowDelegate.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageMapPage.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageTreemapView.h"

#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <filesystem>

using namespace ZireviDU;
using Phase = MacInsightsViewModel::Phase;

namespace {

// French at the largest text, the longest a row's texts get, for as long as it lives; then English
// at the standard size again.
struct LongestTexts {
    LongestTexts()
    {
        RedozuEnvironment::shared().setLanguage(AppLanguage::french);
        RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
    }
    ~LongestTexts()
    {
        RedozuEnvironment::shared().setTextScale(RedozuTextScale::standard);
        RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    }
    LongestTexts(const LongestTexts&) = delete;
    LongestTexts& operator=(const LongestTexts&) = delete;
};

// A scanned fixture home with one insight page shown in English and a dialog place of its own.
struct ScreenFixture {
    TestSupport::InsightScreenStage stage;
    QWidget window;
    DashboardDialogsPresenter dialogs{[this] { return &window; }};
    std::vector<QMessageBox*> opened;

    ScreenFixture()
    {
        // Whatever text size a test before left.
        RedozuEnvironment::shared().setLanguage(AppLanguage::english);
        RedozuEnvironment::shared().setTextScale(RedozuTextScale::standard);
        EXPECT_TRUE(stage.scanSampleHome());
        QObject::connect(&dialogs, &DashboardDialogsPresenter::dialogOpened,
                         [this](QMessageBox* box) { opened.push_back(box); });
        window.resize(1200, 800);
    }

    InsightScreenServices services()
    {
        return {stage.state, stage.workflow, *stage.viewModel, nullptr, &dialogs, nullptr};
    }

    InsightFileSectionPage* show(MacInsightFileSection section)
    {
        auto* page = new InsightFileSectionPage(services(), section, nullptr, &window);
        page->resize(1180, 780);
        window.show();
        page->show();
        QApplication::processEvents();
        return page;
    }

    // The names of the list's file rows, in order.
    static std::vector<std::string> rowNames(const InsightListModel& model)
    {
        std::vector<std::string> names;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.entry(row).kind == InsightListModel::EntryKind::file) {
                names.push_back(model.file(row).displayName);
            }
        }
        return names;
    }

    static int rowNamed(const InsightListModel& model, const std::string& name)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.entry(row).kind == InsightListModel::EntryKind::file && model.file(row).displayName == name) {
                return row;
            }
        }
        return -1;
    }

    // A left click in the middle of a rectangle of the list's viewport.
    static void click(QListView& list, QPoint at) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at); }

    static QRect itemRect(QListView& list, int row)
    {
        list.scrollTo(list.model()->index(row, 0));
        return list.visualRect(list.model()->index(row, 0));
    }
};

}  // namespace

TEST(InsightScreensTests, FileListSelectsOnlySelectableRowsAndSelectAllToggles)
{
    ScreenFixture f;
    InsightFileSectionPage* page = f.show(MacInsightFileSection::largeFiles);
    InsightFileListPanel& list = *page->list();
    InsightListModel& model = *list.model();
    ASSERT_FALSE(list.isShowingEmptyState());
    ASSERT_EQ(model.rowCount(), static_cast<int>(f.stage.viewModel->files(MacInsightFileSection::largeFiles).size()));

    // The keeper of a duplicate group may not go: its row is review only, and a click on it is ignored.
    const int keeper = ScreenFixture::rowNamed(model, "report.pdf");
    ASSERT_GE(keeper, 0);
    EXPECT_EQ(model.fileRow(keeper).badgeText, QStringLiteral("Review only"));
    EXPECT_FALSE(model.fileRow(keeper).isSelectionEnabled);
    auto& delegate = *static_cast<InsightRowDelegate*>(list.listView()->itemDelegate());
    const QRect keeperRect = ScreenFixture::itemRect(*list.listView(), keeper);
    ScreenFixture::click(*list.listView(), delegate.fileLayout(keeperRect, keeper).tile.center());
    EXPECT_EQ(f.stage.viewModel->selectedCount(), 0);

    const int iso = ScreenFixture::rowNamed(model, "big.img");
    ASSERT_GE(iso, 0);
    EXPECT_FALSE(model.fileRow(iso).badgeText.has_value());
    const QRect isoRect = ScreenFixture::itemRect(*list.listView(), iso);
    ScreenFixture::click(*list.listView(), delegate.fileLayout(isoRect, iso).tile.center());
    EXPECT_TRUE(model.fileRow(iso).isSelected);
    EXPECT_EQ(model.data(model.index(iso), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(list.pill()->text().startsWith(QStringLiteral("1 ")));
    EXPECT_EQ(list.pill()->background(), RedozuEnvironment::shared().color(&RedozuDesign::Palette::accent));
    EXPECT_EQ(list.selectAllButton()->property("symbol").toString(), QStringLiteral("circle"));

    // Select All takes every selectable row; pressed again, it clears the section.
    list.selectAllButton()->click();
    const auto figures = InsightListSelection::of(*f.stage.viewModel, MacInsightFileSection::largeFiles);
    EXPECT_TRUE(figures.hasAllSelectableSelected());
    EXPECT_LT(figures.selectedCount, figures.fileCount);
    EXPECT_EQ(list.selectAllButton()->property("symbol").toString(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_FALSE(model.fileRow(keeper).isSelected);
    list.selectAllButton()->click();
    EXPECT_EQ(f.stage.viewModel->selectedCount(), 0);
    EXPECT_EQ(list.pill()->background(), RedozuEnvironment::shared().color(&RedozuDesign::Palette::elevated3));

    // Space on the current row toggles it, as a click does.
    list.listView()->setFocus();
    list.listView()->setCurrentIndex(model.index(iso));
    QTest::keyClick(list.listView(), Qt::Key_Space);
    EXPECT_TRUE(model.fileRow(iso).isSelected);
}

TEST(InsightScreensTests, ActionPanelArmsTheConfirmationWithCancelAsDefault)
{
    ScreenFixture f;
    InsightFileSectionPage* page = f.show(MacInsightFileSection::downloads);
    InsightActionPanel& panel = *page->actionPanel();
    EXPECT_FALSE(panel.moveButton()->isEnabled());
    EXPECT_EQ(panel.selectionCard()->value(), QStringLiteral("0\u00A0bytes"));
    EXPECT_TRUE(panel.scanButton()->isEnabled());
    EXPECT_EQ(panel.moveButton()->text(), QStringLiteral("Move Selected to Trash"));
    const QStringList cards = panel.statusCardNames();
    EXPECT_FALSE(cards.contains(QStringLiteral("duplicateCaution")));
    EXPECT_FALSE(cards.contains(QStringLiteral("reviewItems")));

    const auto& files = f.stage.viewModel->files(MacInsightFileSection::downloads);
    const auto iso = std::find_if(files.begin(), files.end(), [](const auto& file) { return file.displayName == "big.img"; });
    ASSERT_NE(iso, files.end());
    f.stage.viewModel->setSelected(*iso, true);
    EXPECT_TRUE(panel.moveButton()->isEnabled());
    EXPECT_EQ(panel.selectionCard()->subtitle().left(2), QStringLiteral("1 "));

    panel.moveButton()->click();
    EXPECT_EQ(panel.pendingInsightSection(), MacInsightFileSection::downloads);
    ASSERT_EQ(f.opened.size(), 1u);
    QMessageBox& box = *f.opened.back();
    EXPECT_EQ(box.text(), QStringLiteral("Move selected items to Trash?"));
    // It names what it moves.
    EXPECT_TRUE(box.informativeText().endsWith(QStringLiteral("\n\nItems: big.img"))) << box.informativeText().toStdString();
    ASSERT_NE(box.defaultButton(), nullptr);
    EXPECT_EQ(box.defaultButton(), box.escapeButton());
    EXPECT_EQ(box.defaultButton()->text(), QStringLiteral("Cancel"));
    EXPECT_NE(box.findChild<QPushButton*>(QStringLiteral("confirmButton")), nullptr);
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("confirmButton"))->text(), QStringLiteral("Move Selected to Trash"));

    // Cancel forgets the pending section and moves nothing.
    box.defaultButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(panel.pendingInsightSection());
    EXPECT_EQ(f.stage.viewModel->phase(), Phase::ready);
    EXPECT_TRUE(std::filesystem::exists(f.stage.homePath("Downloads/big.img")));
}

// The page area the dashboard leaves beside its widest sidebar, in the default window
// (1240x820) and in the smallest one (1180x780).
constexpr QSize defaultPageArea{832, 700};
constexpr QSize smallestPageArea{772, 660};

// The file rows in view whose name the list does not paint whole (or cannot say how it paints):
// the row delegate reports each text it paints with the text as shown.
QStringList namesNotShownWhole(QListView& view, const InsightListModel& model)
{
    QStringList cut;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QRect rect = view.visualRect(index);
        if (model.entry(row).kind != InsightListModel::EntryKind::file || !rect.intersects(view.viewport()->rect())) {
            continue;
        }
        const QString name = model.fileRow(row).shownName;
        QVariantList texts;
        QMetaObject::invokeMethod(view.itemDelegate(), "rowTexts", Q_RETURN_ARG(QVariantList, texts), Q_ARG(QModelIndex, index),
                                  Q_ARG(QRect, rect));
        const bool whole = std::any_of(texts.begin(), texts.end(), [&name](const QVariant& entry) {
            const QVariantMap text = entry.toMap();
            return text.value(QStringLiteral("text")) == name && text.value(QStringLiteral("shown")) == name;
        });
        if (!whole) {
            cut << name;
        }
    }
    return cut;
}

// Names of up to 40 characters (and one of 42) beside both pills, in every list: each shows whole
// in the default window at standard text and in the smallest window at extra-large text, in
// every language, and the fit check finds nothing on the page.
TEST(InsightScreensTests, LongNamesShowWholeInEveryListLanguageAndWindow)
{
    TestSupport::InsightScreenStage stage;
    stage.addLongNamedHome();
    stage.makeViewModel().scan();
    ASSERT_TRUE(stage.waitForPhase(Phase::ready));
    QWidget window;
    struct Look {
        QSize area;
        RedozuTextScale scale;
    };
    const Look looks[] = {{defaultPageArea, RedozuTextScale::standard}, {smallestPageArea, RedozuTextScale::extraLarge}};
    QStringList problems;
    for (const MacInsightFileSection section : {MacInsightFileSection::largeFiles, MacInsightFileSection::downloads,
                                                MacInsightFileSection::duplicates, MacInsightFileSection::security}) {
        auto* page = new InsightFileSectionPage({stage.state, stage.workflow, *stage.viewModel}, section, nullptr, &window);
        page->setWindowFlag(Qt::Window);
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->show();
        ASSERT_GT(page->list()->model()->rowCount(), 0);
        for (const AppLanguage language : allAppLanguages()) {
            RedozuEnvironment::shared().setLanguage(language);
            for (const Look& look : looks) {
                RedozuEnvironment::shared().setTextScale(look.scale);
                page->resize(look.area);
                TestSupport::settleLayouts();
                const QString where = QString::fromUtf8(rawValue(language).data()) + QLatin1Char(' ') +
                                      QString::fromUtf8(rawValue(look.scale).data()) + QLatin1Char(' ') +
                                      QString::number(static_cast<int>(section)) + QStringLiteral(": ");
                for (const QString& problem : TestSupport::layoutFitProblems(page)) {
                    problems << where + problem;
                }
                if (look.scale == RedozuTextScale::standard) {
                    for (const QString& name : namesNotShownWhole(*page->list()->listView(), *page->list()->model())) {
                        problems << where + QStringLiteral("name not shown whole: ") + name;
                    }
                }
            }
        }
        delete page;
    }
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::standard);
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(problems.mid(0, 40).join(QLatin1Char('\n')).toStdString(), "") << problems.size() << " problems";
}

// Where the panel beside the list would leave it too narrow to read (the smallest window with
// extra-large text), the list takes the whole width and the panel stands under it, a screen
// tall, the page scrolling down to it; with room, the two stand side by side again.
TEST(InsightScreensTests, TheListTakesTheWholeWidthWhereThePanelWouldLeaveItTooNarrow)
{
    TestSupport::InsightScreenStage stage;
    stage.addLongNamedHome();
    stage.makeViewModel().scan();
    ASSERT_TRUE(stage.waitForPhase(Phase::ready));
    RedozuEnvironment::shared().setLanguage(AppLanguage::french);
    InsightFileSectionPage page({stage.state, stage.workflow, *stage.viewModel}, MacInsightFileSection::downloads);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    struct Look {
        QSize area;
        RedozuTextScale scale;
        bool underList;
    };
    const Look looks[] = {{defaultPageArea, RedozuTextScale::standard, false},
                          {smallestPageArea, RedozuTextScale::extraLarge, true},
                          {defaultPageArea, RedozuTextScale::large, false}};
    for (const Look& look : looks) {
        SCOPED_TRACE(rawValue(look.scale).data());
        RedozuEnvironment::shared().setTextScale(look.scale);
        page.resize(look.area);
        TestSupport::settleLayouts();
        EXPECT_EQ(page.isPanelUnderList(), look.underList);
        const QRect list(page.list()->mapTo(&page, QPoint(0, 0)), page.list()->size());
        const QRect panel(page.actionPanel()->mapTo(&page, QPoint(0, 0)), page.actionPanel()->size());
        if (look.underList) {
            EXPECT_GT(list.width(), look.area.width() * 9 / 10);
            EXPECT_GE(panel.top(), list.bottom());
            EXPECT_EQ(panel.width(), list.width()) << "the panel spans the page under the list";
            EXPECT_GE(list.height(), look.area.height() - 2) << "the list keeps the whole visible height";
        } else {
            EXPECT_GE(panel.left(), list.right());
            EXPECT_EQ(panel.top(), list.top());
        }
        EXPECT_EQ(TestSupport::layoutFitProblems(&page).join(QLatin1Char('\n')).toStdString(), "");
    }
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::standard);
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
}

// The rows (a duplicate group's header counts as one) that lie whole inside the list's view.
int wholeRowsInView(QListView& view)
{
    int whole = 0;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        if (view.viewport()->rect().contains(view.visualRect(view.model()->index(row, 0)))) {
            ++whole;
        }
    }
    return whole;
}

// In the smallest window at the largest text, over a home with names as long as a file system
// allows, each list keeps its rows in view in the languages with the longest texts: its header
// and the duplicate groups' headers leave the rows the height. Three whole rows in the duplicate
// review (a group's header, its keeper and an extra copy) as in the other lists, where two names
// of 255 bytes, each on four or five lines across the row's whole width, take most of the list's
// height by themselves. The same when the page was first laid out at standard text and the size
// changed while it was hidden, as Settings changes it: the page's size stays, and its columns and
// rows follow the text.
TEST(InsightScreensTests, TheSmallestWindowKeepsWholeRowsInViewInEveryList)
{
    TestSupport::InsightScreenStage stage;
    stage.addLongNamedHome();
    stage.addLongestNamedHome();
    stage.holdsBackRecentFiles();
    ASSERT_TRUE(stage.scanSampleHome());
    QWidget window;
    struct Case {
        MacInsightFileSection section;
        int leastWholeRows;
    };
    const Case cases[] = {{MacInsightFileSection::largeFiles, 3},
                          {MacInsightFileSection::downloads, 3},
                          {MacInsightFileSection::duplicates, 3},
                          {MacInsightFileSection::security, 3}};
    QStringList counts;
    QStringList tooFew;
    for (const bool switchedWhileHidden : {false, true}) {
        for (const Case& c : cases) {
            RedozuEnvironment::shared().setLanguage(AppLanguage::french);
            RedozuEnvironment::shared().setTextScale(switchedWhileHidden ? RedozuTextScale::standard
                                                                         : RedozuTextScale::extraLarge);
            auto* page =
                new InsightFileSectionPage({stage.state, stage.workflow, *stage.viewModel}, c.section, nullptr, &window);
            page->setWindowFlag(Qt::Window);
            page->setAttribute(Qt::WA_DontShowOnScreen);
            page->resize(smallestPageArea);
            page->show();
            if (switchedWhileHidden) {
                TestSupport::settleLayouts();
                page->hide();
                RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
                TestSupport::settleLayouts();
                page->show();
                TestSupport::settleLayouts();
                const QStringList cut = namesNotShownWhole(*page->list()->listView(), *page->list()->model());
                if (!page->isPanelUnderList() || !cut.isEmpty()) {
                    tooFew << QStringLiteral("switched %1: panel beside the list, or names cut: ")
                                      .arg(static_cast<int>(c.section)) +
                                  cut.join(QStringLiteral(", "));
                }
            }
            for (const AppLanguage language : {AppLanguage::french, AppLanguage::german, AppLanguage::japanese,
                                               AppLanguage::korean, AppLanguage::spanish}) {
                RedozuEnvironment::shared().setLanguage(language);
                page->resize(smallestPageArea);
                TestSupport::settleLayouts();
                const int whole = wholeRowsInView(*page->list()->listView());
                const QString where = QString::fromUtf8(rawValue(language).data()) +
                                      (switchedWhileHidden ? QStringLiteral(" switched ") : QStringLiteral(" ")) +
                                      QString::number(static_cast<int>(c.section)) + QStringLiteral(": ") +
                                      QString::number(whole);
                counts << where;
                if (whole < std::min(c.leastWholeRows, page->list()->model()->rowCount())) {
                    tooFew << where;
                }
            }
            delete page;
        }
    }
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::standard);
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(tooFew.join(QLatin1Char('\n')).toStdString(), "") << counts.join(QStringLiteral(", ")).toStdString();
}

// Where the widths leave the list beside its panel but its rows are tall (large text, a group
// header over its copies, names of 251 bytes), the list would show fewer than three rows whole
// beside the panel: the panel goes under the list instead, and the arrangement holds once
// decided, as the page is laid out again and again at that size.
TEST(InsightScreensTests, AListShowingTooFewRowsBesideItsPanelTakesTheWholeWidth)
{
    TestSupport::InsightScreenStage stage;
    stage.addLongNamedHome();
    stage.addLongestNamedHome();
    ASSERT_TRUE(stage.scanSampleHome());
    QWidget window;
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::large);
    auto* page = new InsightFileSectionPage({stage.state, stage.workflow, *stage.viewModel},
                                            MacInsightFileSection::duplicates, nullptr, &window);
    page->setWindowFlag(Qt::Window);
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->show();
    QStringList tooFew;
    QStringList seen;
    for (const AppLanguage language : {AppLanguage::german, AppLanguage::spanish}) {
        RedozuEnvironment::shared().setLanguage(language);
        for (const int height : {660, 560, 480}) {
            page->resize(880, height);
            TestSupport::settleLayouts();
            const bool underList = page->isPanelUnderList();
            const int whole = wholeRowsInView(*page->list()->listView());
            const QString where = QStringLiteral("%1 880x%2: %3 rows, panel %4")
                                      .arg(QString::fromUtf8(rawValue(language).data()))
                                      .arg(height)
                                      .arg(whole)
                                      .arg(underList ? QStringLiteral("under") : QStringLiteral("beside"));
            seen << where;
            if (whole < std::min(3, page->list()->model()->rowCount())) {
                tooFew << where;
            }
            page->update();
            TestSupport::settleLayouts();
            if (page->isPanelUnderList() != underList) {
                tooFew << where + QStringLiteral(": the arrangement changed once settled");
            }
        }
    }
    delete page;
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::standard);
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(tooFew.join(QLatin1Char('\n')).toStdString(), "") << seen.join(QStringLiteral(", ")).toStdString();
}

// A name too long for one line beside the size takes the row's whole width, over the size and
// the folder button, which stand under it beside the folder's line (and the detail's): the name
// needs fewer lines, and no part of the row lies over another.
TEST(InsightScreensTests, ALongNameTakesTheRowsWholeWidthOverItsSizeAndButton)
{
    TestSupport::InsightScreenStage stage;
    stage.addLongestNamedHome();
    ASSERT_TRUE(stage.scanSampleHome());
    QWidget window;
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
    auto* page = new InsightFileSectionPage({stage.state, stage.workflow, *stage.viewModel}, MacInsightFileSection::downloads,
                                            nullptr, &window);
    page->setWindowFlag(Qt::Window);
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->show();
    page->resize(smallestPageArea);
    TestSupport::settleLayouts();
    QListView& view = *page->list()->listView();
    const InsightListModel& model = *page->list()->model();
    auto& delegate = *static_cast<InsightRowDelegate*>(view.itemDelegate());
    int longNames = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect item = view.visualRect(model.index(row, 0));
        const InsightRowDelegate::FileLayout layout = delegate.fileLayout(item, row);
        const std::string name = model.fileRow(row).shownName.toStdString();
        const std::vector<QRect> parts{layout.name, layout.parent, layout.detail, layout.size, layout.reveal};
        for (std::size_t first = 0; first < parts.size(); ++first) {
            EXPECT_TRUE(layout.card.contains(parts[first])) << name << " part " << first;
            for (std::size_t second = first + 1; second < parts.size(); ++second) {
                EXPECT_FALSE(parts[first].intersects(parts[second])) << name << " parts " << first << " and " << second;
            }
        }
        if (!layout.sizeUnderName) {
            continue;
        }
        ++longNames;
        EXPECT_GE(layout.nameLines.size(), 2) << name;
        EXPECT_TRUE(layout.tile.isEmpty()) << name;
        EXPECT_GT(layout.name.right(), layout.size.left()) << name;
        EXPECT_GT(layout.size.top(), layout.name.bottom()) << name;
        EXPECT_GT(layout.reveal.top(), layout.name.bottom()) << name;
    }
    EXPECT_GE(longNames, 2);
    delete page;
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::standard);
}

// The painted folder icon has a real button for the keyboard and screen readers: it follows the
// current row, is named by the reveal title and the file, and reveals the current file.
TEST(InsightScreensTests, RevealButtonFollowsTheCurrentRowAndRevealsItsFile)
{
    ScreenFixture f;
    InsightFileSectionPage* page = f.show(MacInsightFileSection::largeFiles);
    QListView& view = *page->list()->listView();
    InsightListModel& model = *page->list()->model();
    ZireviDU::RowActionControls& actions = *page->list()->rowActions();
    EXPECT_TRUE(actions.shownButtons().empty());

    const int row = ScreenFixture::rowNamed(model, "big.img");
    ASSERT_GE(row, 0);
    view.setCurrentIndex(model.index(row));
    QApplication::processEvents();
    ASSERT_EQ(actions.shownButtons().size(), 1u);
    QPushButton& button = *actions.shownButtons().front();
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);
    auto& delegate = *static_cast<InsightRowDelegate*>(view.itemDelegate());
    ASSERT_TRUE(button.isVisible());
    EXPECT_EQ(button.geometry(), delegate.fileLayout(view.visualRect(model.index(row)), row).reveal);
    EXPECT_EQ(button.accessibleName(), model.fileRow(row).openInFinderTitle);
    EXPECT_EQ(button.accessibleDescription(), QStringLiteral("big.img"));

    QSignalSpy revealed(&delegate, &InsightRowDelegate::revealRequested);
    button.click();
    ASSERT_EQ(revealed.size(), 1);
    EXPECT_EQ(revealed.front().front().toInt(), row);
}

TEST(InsightScreensTests, ScanAgainButtonsKeepAGapBetweenTheirSymbolAndTheirTitle)
{
    ScreenFixture f;
    InsightFileSectionPage* page = f.show(MacInsightFileSection::largeFiles);
    auto* map = new StorageMapPage(f.services(), &f.window);
    map->resize(1180, 780);
    map->show();
    RedozuEnvironment& environment = RedozuEnvironment::shared();
    for (const AppLanguage language : {AppLanguage::german, AppLanguage::french, AppLanguage::english}) {
        for (const RedozuTextScale scale : {RedozuTextScale::extraLarge, RedozuTextScale::standard}) {
            environment.setLanguage(language);
            environment.setTextScale(scale);
            TestSupport::settleLayouts();
            const std::string look = std::string(rawValue(language)) + " " + std::string(rawValue(scale));
            for (QPushButton* button : {page->actionPanel()->scanButton(),
                                        map->findChild<QPushButton*>(QStringLiteral("heatmapScanAgain"))}) {
                ASSERT_NE(button, nullptr) << look;
                EXPECT_GE(TestSupport::renderedIconTextGap(*button), 6) << look << ' ' << button->text().toStdString();
            }
        }
    }
}

TEST(InsightScreensTests, DuplicateReviewKeepsTheKeeperAndCleansExtrasThroughTheRealServices)
{
    ScreenFixture f;
    InsightFileSectionPage* page = f.show(MacInsightFileSection::duplicates);
    InsightFileListPanel& list = *page->list();
    InsightListModel& model = *list.model();
    ASSERT_EQ(model.entry(0).kind, InsightListModel::EntryKind::groupHeader);
    EXPECT_EQ(model.groupHeader(0).title, QStringLiteral("Duplicate group 1 · 3 copies"));
    EXPECT_EQ(model.groupHeader(0).buttonTitle, QStringLiteral("Select extras"));
    // The keeper comes first, is badged and can never be selected.
    EXPECT_EQ(model.file(1).displayName, "report.pdf");
    EXPECT_EQ(model.fileRow(1).badgeText, QStringLiteral("Keeper"));
    EXPECT_FALSE(model.fileRow(1).isSelectionEnabled);
    EXPECT_EQ(model.fileRow(2).badgeText, QStringLiteral("Extra copy"));
    model.toggleSelection(1);
    EXPECT_EQ(f.stage.viewModel->selectedCount(), 0);

    // The group button, clicked where it is drawn, selects the group's extras only.
    auto& delegate = *static_cast<InsightRowDelegate*>(list.listView()->itemDelegate());
    const QRect header = ScreenFixture::itemRect(*list.listView(), 0);
    ScreenFixture::click(*list.listView(), delegate.headerLayout(header, 0).button.center());
    EXPECT_EQ(f.stage.viewModel->selectedCount(), 2);
    EXPECT_EQ(model.groupHeader(0).buttonTitle, QStringLiteral("Clear group"));
    EXPECT_EQ(model.groupHeader(0).buttonSymbol, "checkmark.circle.fill");
    EXPECT_FALSE(model.fileRow(1).isSelected);
    EXPECT_EQ(list.selectAllButton()->text(), QStringLiteral("Select all selectable extras"));
    EXPECT_EQ(page->actionPanel()->moveButton()->text(), QStringLiteral("Move selected extras to Trash"));
    EXPECT_TRUE(page->actionPanel()->statusCardNames().contains(QStringLiteral("duplicateCaution")));

    page->actionPanel()->moveButton()->click();
    ASSERT_EQ(f.opened.size(), 1u);
    QMessageBox& box = *f.opened.back();
    EXPECT_EQ(box.text(), QStringLiteral("Move selected duplicate extras to Trash?"));
    EXPECT_TRUE(box.informativeText().startsWith(QStringLiteral("This will move 2 selected duplicate extras")))
        << box.informativeText().toStdString();
    box.findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(f.stage.waitForPhase(Phase::finished));

    const std::string trash = f.stage.environment.homeTrash() + "/files/";
    EXPECT_TRUE(std::filesystem::exists(trash + "report-2.pdf"));
    EXPECT_TRUE(std::filesystem::exists(trash + "report-copy.pdf"));
    EXPECT_TRUE(std::filesystem::exists(f.stage.homePath("Documents/report.pdf")));
    // The emptied group left the screen; the other one is now the first.
    const auto names = ScreenFixture::rowNames(model);
    EXPECT_EQ(std::count(names.begin(), names.end(), "report.pdf"), 0);
    EXPECT_EQ(model.groupHeader(0).title, QStringLiteral("Duplicate group 1 · 2 copies"));
    EXPECT_TRUE(page->actionPanel()->statusCardNames().contains(QStringLiteral("insightLastClean")));
}

// An insight clean whose record cannot be begun (the history's folder is a file here) moves
// nothing; the action panel's result lists the file with why, brought whole into view with its
// heading focused, and the link under the notice leads to it.
TEST(InsightScreensTests, ARefusedCleanListsItsFilesWithTheReason)
{
    ScreenFixture f;
    std::filesystem::remove_all(f.stage.tree.path("audit"));
    f.stage.tree.fileWithContents("audit", "not a folder");
    InsightFileSectionPage* page = f.show(MacInsightFileSection::largeFiles);
    InsightListModel& model = *page->list()->model();
    const int big = ScreenFixture::rowNamed(model, "big.img");
    ASSERT_GE(big, 0);
    model.toggleSelection(big);
    // The person's focus is on the button they pressed, which the panel makes again afterwards.
    page->actionPanel()->moveButton()->setFocus(Qt::OtherFocusReason);
    page->actionPanel()->moveButton()->click();
    ASSERT_EQ(f.opened.size(), 1u);
    f.opened.back()->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(f.stage.waitForPhase(Phase::finished));
    // The history answers the refused clean's entry after the result is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.stage.viewModel->isRecordingHistory(); }));
    QApplication::processEvents();

    EXPECT_TRUE(std::filesystem::exists(f.stage.homePath("Downloads/big.img")));
    auto* list = page->actionPanel()->findChild<CleanFailureList*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->heading()->sourceText(), QStringLiteral("Not moved: 1"));
    ASSERT_EQ(list->shownTexts().size(), 2);
    EXPECT_TRUE(list->shownTexts()[0].startsWith(
        QStringLiteral("Nothing was moved: the record of this clean could not be written in ") +
        QString::fromStdString(f.stage.tree.path("audit"))))
        << list->shownTexts()[0].toStdString();
    EXPECT_EQ(list->shownTexts()[1], QStringLiteral("big.img"));
    // Said where the person acted: the result comes whole into view, its heading focused, rather
    // than standing far below the button that asked for the move, and stays so once every layout
    // pass of the panel made again has run.
    const auto shownResult = [&]() -> CleanupMetricCard* {
        for (auto* card : page->actionPanel()->findChildren<CleanupMetricCard*>(QStringLiteral("insightLastClean"))) {
            if (card->isVisible()) {
                return card;
            }
        }
        return nullptr;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownResult() != nullptr && TestSupport::isWhollyInView(*shownResult()); }));
    TestSupport::settleLayouts();
    CleanupMetricCard* result = shownResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(TestSupport::isWhollyInView(*result));
    EXPECT_EQ(page->window()->focusWidget(), result->titleLabel());
    auto* link = page->actionPanel()->findChild<VezaVeziveToolbarButton*>(QStringLiteral("reviewResultDetails"));
    ASSERT_NE(link, nullptr);
    link->click();
    EXPECT_EQ(page->window()->focusWidget(), list);
}

// A group header's texts are made once and kept while they hold: a change of language with the
// page shown, or of the group's selection, makes them again, each as a list made afresh reads it.
TEST(InsightScreensTests, DuplicateHeaderTextsFollowTheLanguageAndTheGroupsSelection)
{
    ScreenFixture f;
    InsightFileSectionPage* page = f.show(MacInsightFileSection::duplicates);
    QListView& list = *page->list()->listView();
    InsightListModel& model = *page->list()->model();
    const auto texts = [](const DuplicateGroupHeaderView& header) {
        std::vector<std::string> shown;
        for (const QString& text : {header.title, header.byteLine, header.selectionLine,
                                    header.recommendationLine.value_or(QStringLiteral("-")), header.buttonTitle}) {
            shown.push_back(text.toStdString());
        }
        return shown;
    };
    const auto afresh = [&](AppLanguage language) {
        const InsightListModel fresh(*f.stage.viewModel, MacInsightFileSection::duplicates, language);
        return texts(fresh.groupHeader(0));
    };
    const auto shown = [&] {
        list.grab();  // the headers on screen paint from what the model keeps
        return texts(model.groupHeader(0));
    };
    const std::vector<std::string> english = shown();
    for (AppLanguage language : allAppLanguages()) {
        RedozuEnvironment::shared().setLanguage(language);
        EXPECT_EQ(shown(), afresh(language)) << rawValue(language);
    }
    RedozuEnvironment::shared().setLanguage(AppLanguage::french);
    EXPECT_NE(shown().front(), english.front());
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(shown(), english);

    // One extra selected, then the whole group: the selection line and the button follow.
    ASSERT_EQ(model.fileRow(2).badgeText, QStringLiteral("Extra copy"));
    model.toggleSelection(2);
    const std::vector<std::string> partial = shown();
    EXPECT_EQ(partial, afresh(AppLanguage::english));
    EXPECT_NE(partial[2], english[2]);
    EXPECT_EQ(partial[4], "Select extras");
    model.toggleGroup(0);
    EXPECT_EQ(shown(), afresh(AppLanguage::english));
    EXPECT_EQ(shown()[4], "Clear group");
}

// A group header's byte and selection lines take the card's whole width; its title shares its
// line with the button while the list's widest title fits there, with the button's title on two
// lines where only so it fits, and otherwise the button goes on a line of its own under the
// texts. German at extra-large text, where the button beside the texts cut all three, shows every
// text whole; the headers follow the list as it is resized back and forth, and in the narrowest
// list a cut line's tooltip holds its whole text.
TEST(InsightScreensTests, DuplicateHeaderShowsItsTextsWholeBesideOrUnderItsButton)
{
    struct Case {
        const char* name;
        int pageWidth;
        bool stacked;
        bool buttonWraps;
    };
    const Case cases[] = {{"narrow", 1040, false, true}, {"wide", 2600, false, false}, {"narrowest", 640, true, false}};
    ScreenFixture f;
    RedozuEnvironment::shared().setLanguage(AppLanguage::german);
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
    InsightFileSectionPage* page = f.show(MacInsightFileSection::duplicates);
    QListView& view = *page->list()->listView();
    auto& delegate = *static_cast<InsightRowDelegate*>(view.itemDelegate());
    const int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->resize(c.pageWidth, 780);
        // The headers take their shape from the new width once the layout pass that brought it
        // is over, and the rows are laid out again then.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const InsightRowDelegate::Shape shape = delegate.headerLayout(ScreenFixture::itemRect(view, row), row).shape;
            return shape.isStacked == c.stacked && shape.buttonWraps == c.buttonWraps;
        }));
        TestSupport::settleLayouts();
        const QRect item = ScreenFixture::itemRect(view, row);
        const InsightRowDelegate::HeaderLayout layout = delegate.headerLayout(item, row);
        const QRect inner = layout.card.adjusted(14, 14, -14, 0);
        ASSERT_TRUE(layout.recommendation.isValid());

        EXPECT_EQ(layout.shape.isStacked, c.stacked);
        for (const QRect& line : {layout.byteLine, layout.selectionLine, layout.recommendation}) {
            EXPECT_EQ(line.left(), inner.left());
            EXPECT_EQ(line.right(), inner.right());
            EXPECT_FALSE(line.intersects(layout.button));
        }
        for (const QRect& part : {layout.title, layout.byteLine, layout.selectionLine, layout.recommendation,
                                  layout.button}) {
            EXPECT_TRUE(item.contains(part));
            EXPECT_EQ(delegate.cutTextAt(view.model()->index(row, 0), item, part.center()).toStdString(), "") << "cut at " << part.top();
        }
        if (c.stacked) {
            EXPECT_GT(layout.button.top(), layout.selectionLine.bottom());
            EXPECT_LT(layout.button.bottom(), layout.recommendation.top());
        } else {
            EXPECT_EQ(layout.button.top(), layout.title.top());
            EXPECT_GT(layout.button.left(), layout.title.right());
        }

        // The button takes its clicks where it is drawn: it selects the extras, then clears them.
        const auto selected = f.stage.viewModel->selectedCount();
        ScreenFixture::click(view, layout.button.center());
        EXPECT_NE(f.stage.viewModel->selectedCount(), selected);
    }

    // At the window's smallest width no header text is cut in any language or text size, with the
    // group's extras selected (its longest selection line).
    page->resize(1180, 780);
    TestSupport::settleLayouts();
    for (const AppLanguage language : {AppLanguage::korean, AppLanguage::english, AppLanguage::japanese,
                                       AppLanguage::simplifiedChinese, AppLanguage::traditionalChinese,
                                       AppLanguage::spanish, AppLanguage::french, AppLanguage::german}) {
        for (const RedozuTextScale scale :
             {RedozuTextScale::standard, RedozuTextScale::large, RedozuTextScale::extraLarge}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(language) << " at " << static_cast<int>(scale));
            RedozuEnvironment::shared().setLanguage(language);
            RedozuEnvironment::shared().setTextScale(scale);
            QApplication::processEvents();
            const QRect item = ScreenFixture::itemRect(view, row);
            const InsightRowDelegate::HeaderLayout layout = delegate.headerLayout(item, row);
            for (const QRect& part : {layout.title, layout.byteLine, layout.selectionLine, layout.recommendation,
                                      layout.button}) {
                EXPECT_EQ(delegate.cutTextAt(view.model()->index(row, 0), item, part.center()).toStdString(), "");
            }
        }
    }

    // At the page's smallest width the lines under the title wrap instead of being cut: each
    // shows whole, on lines of its own, inside its row.
    page->resize(page->minimumSizeHint().width(), 780);
    TestSupport::settleLayouts();
    const QRect item = ScreenFixture::itemRect(view, row);
    const InsightRowDelegate::HeaderLayout layout = delegate.headerLayout(item, row);
    const DuplicateGroupHeaderView header = page->list()->model()->groupHeader(row);
    ASSERT_TRUE(header.recommendationLine.has_value());
    EXPECT_GT(layout.byteLines.size() + layout.selectionLines.size() + layout.recommendationLines.size(), 3);
    EXPECT_EQ(layout.byteLines.join(QString()), header.byteLine);
    EXPECT_EQ(layout.selectionLines.join(QString()), header.selectionLine);
    EXPECT_EQ(layout.recommendationLines.join(QString()), *header.recommendationLine);
    for (const QRect& part : {layout.byteLine, layout.selectionLine, layout.recommendation}) {
        EXPECT_TRUE(item.contains(part));
        EXPECT_EQ(delegate.cutTextAt(view.model()->index(row, 0), item, part.center()).toStdString(), "");
    }
    EXPECT_EQ(TestSupport::layoutFitProblems(page).join(QLatin1Char('\n')).toStdString(), "");
    RedozuEnvironment::shared().setTextScale(defaultTextScale);
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
}

// Which copy a row is (the one to keep, an extra one) is what the duplicate review is for: every
// row shows its safety and its role whole (on a line of their own when they do not fit beside the
// name), and the finding of a review item whole, in the narrowest page at the largest text; a row
// too narrow even for its badge alone reports it cut to the fit check.
TEST(InsightScreensTests, RowsShowTheirRoleAndTheirFindingWhole)
{
    ScreenFixture f;
    const LongestTexts longest;
    for (const MacInsightFileSection section : {MacInsightFileSection::duplicates, MacInsightFileSection::security}) {
        InsightFileSectionPage* page = f.show(section);
        page->resize(smallestPageArea);
        TestSupport::settleLayouts();
        QListView& view = *page->list()->listView();
        const InsightListModel& model = *page->list()->model();
        auto& delegate = *static_cast<InsightRowDelegate*>(view.itemDelegate());
        QStringList badges;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.entry(row).kind != InsightListModel::EntryKind::file) {
                continue;
            }
            const InsightFileRowView file = model.fileRow(row);
            const QRect item = ScreenFixture::itemRect(view, row);
            const QVariantList texts = delegate.rowTexts(model.index(row, 0), item);
            const auto shownWhole = [&texts](const QString& text) {
                return std::any_of(texts.begin(), texts.end(), [&text](const QVariant& part) {
                    const QVariantMap map = part.toMap();
                    return map.value(QStringLiteral("text")).toString() == text &&
                           map.value(QStringLiteral("shown")).toString() == text;
                });
            };
            EXPECT_TRUE(shownWhole(file.detailText)) << file.detailText.toStdString();
            EXPECT_TRUE(shownWhole(file.safetyName.toUpper())) << file.safetyName.toStdString();
            if (file.badgeText) {
                badges << *file.badgeText;
                EXPECT_TRUE(shownWhole(file.badgeText->toUpper())) << file.badgeText->toStdString();
            }
            // The row is as tall as its lines: the last one ends inside the card.
            EXPECT_TRUE(delegate.fileLayout(item, row).card.contains(delegate.fileLayout(item, row).detail));
        }
        if (section == MacInsightFileSection::duplicates) {
            badges.removeDuplicates();
            EXPECT_GE(badges.size(), 2) << "the keeper and the extra copies";
            const int row = 1;  // the first group's keeper
            ASSERT_TRUE(model.fileRow(row).badgeText.has_value());
            const QString badge = model.fileRow(row).badgeText->toUpper();
            const QVariantList narrow = delegate.rowTexts(model.index(row, 0), QRect(0, 0, 200, 400));
            const bool reportedCut = std::any_of(narrow.begin(), narrow.end(), [&badge](const QVariant& part) {
                const QVariantMap map = part.toMap();
                return map.value(QStringLiteral("text")).toString() == badge &&
                       map.value(QStringLiteral("primary")).toBool() &&
                       map.value(QStringLiteral("shown")).toString() != badge;
            });
            EXPECT_TRUE(reportedCut);
        }
        delete page;
    }
}

namespace {

// Sets a fresh delegate to the width the list lays its rows out at: as wide as its viewport with
// the scroll bar shown, even where the rows leave the bar hidden.
void measureAtTheListsRowWidth(InsightRowDelegate& fresh, const QListView& view)
{
    const QScrollBar& bar = *view.verticalScrollBar();
    const bool barTakesRoom = !view.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &bar);
    const int gutter =
        barTakesRoom && !bar.isVisible() ? view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar) : 0;
    fresh.setRowWidth(view.viewport()->width() - gutter - 2 * view.spacing());
}

}  // namespace

// While a window edge is dragged, rows alike are laid out once per width and a text's line count
// is kept across the widths it holds: every row must still be as tall as a row measured afresh.
TEST(InsightScreensTests, RowHeightsFollowEveryWidthOfADraggedWindowEdge)
{
    ScreenFixture f;
    const LongestTexts longest;
    for (const MacInsightFileSection section : {MacInsightFileSection::duplicates, MacInsightFileSection::security}) {
        InsightFileSectionPage* page = f.show(section);
        QListView& view = *page->list()->listView();
        InsightListModel& model = *page->list()->model();
        for (const int width : {1200, 1010, 900, 840, smallestPageArea.width(), 830, 950, 1200}) {
            page->resize(width, smallestPageArea.height());
            TestSupport::settleLayouts();
            InsightRowDelegate fresh(model);
            measureAtTheListsRowWidth(fresh, view);
            TestSupport::settleLayouts();
            for (int row = 0; row < model.rowCount(); ++row) {
                const QModelIndex index = model.index(row, 0);
                EXPECT_EQ(view.visualRect(index).height(), fresh.sizeHint(QStyleOptionViewItem(), index).height())
                    << "row " << row << " at " << width;
            }
        }
        delete page;
    }
}

// A long duplicate review is measured as it comes into view: wherever it is scrolled to and at
// every width, each row on screen is as tall as a row measured afresh and stands right under the
// row above it, and a row scrolled to shows whole.
TEST(InsightScreensTests, ALongListMeasuresTheRowsItShowsAtEveryWidth)
{
    ScreenFixture f;
    // 200 groups of three copies, every seventh with a name long enough to wrap in a narrow list.
    CleanerCore::MacStorageInsightReport report =
        CleanerCore::MacStorageInsightReport::make(Platform::Date{2000}, {}, {}, {}, {}, {}, {}, false, {});
    for (int group = 0; group < 200; ++group) {
        const std::string stem = group % 7 == 0 ? TestSupport::InsightScreenStage::nameOfBytes(
                                                      "holiday-photos-from-the-summer-of-2025", ".zip", 140)
                                                : "copy.zip";
        std::vector<CleanerCore::FileInsight> files;
        for (const char* folder : {"Documents", "Desktop", "Pictures"}) {
            files.push_back(CleanerCore::FileInsight::make(
                Platform::FileURL::fileURLWithPath(f.stage.homePath(std::string(folder) + "/" +
                                                                    std::to_string(group) + "-" + stem)),
                4096, Platform::Date{1000}, std::nullopt, CleanerCore::FileInsightKind::duplicate,
                "Duplicate set · 3 copies", CleanerCore::CleanupSafety::caution));
        }
        report.duplicateGroups.push_back(CleanerCore::DuplicateFileGroup{std::to_string(group), 4096, std::move(files)});
    }
    f.stage.services.insightScan = [report](const Platform::FileURL&, std::stop_token) { return report; };
    f.stage.makeViewModel().scan();
    ASSERT_TRUE(f.stage.waitForPhase(Phase::ready));
    InsightFileSectionPage* page = f.show(MacInsightFileSection::duplicates);
    QListView& view = *page->list()->listView();
    InsightListModel& model = *page->list()->model();
    ASSERT_EQ(model.rowCount(), 800);
    for (const int width : {1200, smallestPageArea.width(), 950}) {
        page->resize(width, smallestPageArea.height());
        TestSupport::settleLayouts();
        InsightRowDelegate fresh(model);
        measureAtTheListsRowWidth(fresh, view);
        TestSupport::settleLayouts();
        for (const int target : {0, 420, 701, 799}) {
            const QModelIndex targetIndex = model.index(target, 0);
            view.scrollTo(targetIndex);
            TestSupport::settleLayouts();
            EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(targetIndex)))
                << "row " << target << " at " << width;
            int shown = 0;
            for (int row = view.indexAt(QPoint(view.viewport()->width() / 2, 0)).row();
                 row >= 0 && row < model.rowCount() && view.visualRect(model.index(row, 0)).top() < view.viewport()->height();
                 ++row, ++shown) {
                const QModelIndex index = model.index(row, 0);
                fresh.measureRows(row, row);
                EXPECT_EQ(view.visualRect(index).height(), fresh.sizeHint(QStyleOptionViewItem(), index).height())
                    << "row " << row << " at " << width;
                if (row + 1 < model.rowCount()) {
                    EXPECT_EQ(view.visualRect(model.index(row + 1, 0)).top(), view.visualRect(index).bottom() + 1)
                        << "row " << row << " at " << width;
                }
            }
            EXPECT_GT(shown, 2);
        }
    }
    delete page;
}

TEST(InsightScreensTests, ReviewFindingsShowEscapedNamesAndStayReviewOnly)
{
    ScreenFixture f;
    InsightFileSectionPage* page = f.show(MacInsightFileSection::security);
    InsightListModel& model = *page->list()->model();
    const int overridden = ScreenFixture::rowNamed(model, TestSupport::InsightScreenStage::overriddenName);
    ASSERT_GE(overridden, 0);
    const InsightFileRowView row = model.fileRow(overridden);
    // The right-to-left override is shown escaped, so the name cannot pass for a picture.
    EXPECT_EQ(row.shownName, QStringLiteral("photo\\u{202E}gpj.sh"));
    EXPECT_FALSE(row.accessibilityLabel.contains(QChar(0x202E)));
    EXPECT_EQ(row.badgeText, QStringLiteral("Review only"));
    EXPECT_FALSE(page->list()->selectAllButton()->isEnabled());
    EXPECT_TRUE(page->actionPanel()->statusCardNames().contains(QStringLiteral("reviewItems")));
}

// More duplicate groups than the list holds: the list's own card says more may exist; nothing was
// partly scanned, so the performance guardrail stays away.
TEST(InsightScreensTests, ACappedDuplicateListShowsItsOwnCardAndNoGuardrail)
{
    TestSupport::InsightScreenStage stage;
    stage.configuration =
        CleanerCore::MacStorageInsightScannerConfiguration::make(1 << 30, 1, 0, 8000, 20, 250, 500, 1048576, 1048576);
    for (int index = 0; index < 21; ++index) {
        const std::string contents(static_cast<std::size_t>(100 + index), static_cast<char>('a' + index));
        stage.tree.fileWithContents("home/tester/Documents/a" + std::to_string(index), contents)
            .fileWithContents("home/tester/Downloads/b" + std::to_string(index), contents);
    }
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    stage.makeViewModel().scan();
    ASSERT_TRUE(stage.waitForPhase(Phase::ready));
    ASSERT_TRUE(stage.viewModel->report().duplicatesTruncated);
    const InsightScreenServices services{stage.state, stage.workflow, *stage.viewModel, nullptr, nullptr, nullptr};
    for (const auto section : {MacInsightFileSection::duplicates, MacInsightFileSection::largeFiles}) {
        InsightFileSectionPage page(services, section);
        const QStringList cards = page.actionPanel()->statusCardNames();
        EXPECT_EQ(cards.contains(QStringLiteral("duplicatesCapped")), section == MacInsightFileSection::duplicates);
        EXPECT_FALSE(cards.contains(QStringLiteral("performanceGuardrail")));
    }
}

TEST(InsightScreensTests, EmptySectionsShowTheirEmptyStates)
{
    TestSupport::InsightScreenStage stage;
    stage.makeViewModel();
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    const InsightScreenServices services{stage.state, stage.workflow, *stage.viewModel, nullptr, nullptr, nullptr};
    for (const auto& [section, symbol] : {std::pair{MacInsightFileSection::largeFiles, "internaldrive.fill"},
                                          std::pair{MacInsightFileSection::duplicates, "doc.on.doc.fill"},
                                          std::pair{MacInsightFileSection::security, "checkmark.shield.fill"}}) {
        InsightFileSectionPage page(services, section);
        ASSERT_TRUE(page.list()->isShowingEmptyState());
        EXPECT_EQ(page.list()->emptyState()->config().systemImage, symbol);
        EXPECT_EQ(page.list()->emptyState()->config().title, QStringLiteral("No items to show"));
        EXPECT_FALSE(page.list()->selectAllButton()->isEnabled());
        EXPECT_EQ(page.list()->pill()->text(), QStringLiteral("0 selected · 0\u00A0bytes"));
    }
    StorageMapPage map(services);
    ASSERT_NE(map.emptyState(), nullptr);
    EXPECT_EQ(map.emptyState()->config().systemImage, "square.grid.3x3");
    EXPECT_EQ(map.treemap(), nullptr);
}

// Scan Again pressed by keyboard gives way to the busy view, whose Cancel takes the focus, and
// is made again with the map the scan brings: once the page stands again the keyboard rests on
// the new map, named and in view, never on the window around it.
TEST(InsightScreensTests, StorageMapScanStartedByKeyboardLandsOnTheNewMap)
{
    ScreenFixture f;
    // The section host's layers: the page, and the busy view while the insights work.
    auto* host = new QStackedWidget(&f.window);
    host->resize(1180, 780);
    auto* page = new StorageMapPage(f.services());
    auto* cancel = new QPushButton(QStringLiteral("Cancel Operation"));
    host->addWidget(page);
    host->addWidget(cancel);
    QObject::connect(f.stage.viewModel.get(), &MacInsightsViewModel::phaseChanged, host, [&] {
        const bool busy = f.stage.viewModel->isBusy();
        host->setCurrentWidget(busy ? static_cast<QWidget*>(cancel) : page);
        if (busy) {
            cancel->setFocus(Qt::OtherFocusReason);
        }
    });
    f.window.show();
    QApplication::processEvents();
    QPushButton* scan = page->scanButton();
    ASSERT_NE(scan, nullptr);
    scan->setFocus(Qt::TabFocusReason);
    QTest::keyClick(scan, Qt::Key_Space);
    ASSERT_EQ(f.stage.workflow.calls.insightScans, 1);
    // The workflow's scan, as the window's runs it.
    f.stage.viewModel->scan();
    ASSERT_TRUE(f.stage.viewModel->isBusy());
    ASSERT_TRUE(f.stage.waitForPhase(Phase::ready));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->treemap() != nullptr && f.window.focusWidget() == page->treemap(); }))
        << (f.window.focusWidget() != nullptr ? f.window.focusWidget()->metaObject()->className() : "no focus");
    EXPECT_FALSE(page->treemap()->accessibleName().isEmpty());
    EXPECT_TRUE(TestSupport::isWhollyInView(*page->treemap()));
}

TEST(InsightScreensTests, StorageMapClickOnACellHighlightsItsRow)
{
    ScreenFixture f;
    StorageMapPage page(f.services());
    page.resize(1100, 900);
    page.show();
    QApplication::processEvents();
    ASSERT_NE(page.treemap(), nullptr);
    const auto& items = f.stage.viewModel->report().heatmapItems;
    ASSERT_EQ(page.rows().size(), items.size());
    StorageTreemapView& treemap = *page.treemap();
    ASSERT_GE(treemap.cellCount(), 2);
    const QRectF second = treemap.cellRect(1);
    QTest::mouseClick(&treemap, Qt::LeftButton, {}, second.center().toPoint());
    ASSERT_NE(page.highlightedRow(), nullptr);
    EXPECT_EQ(page.highlightedRow()->item().id, treemap.cellItem(1).id);
    EXPECT_EQ(treemap.currentCell(), 1);
    EXPECT_TRUE(treemap.cellDescription(1).contains(QStringLiteral(" scanned")));  // "1 item scanned", "3 items scanned"

    // The keyboard walks the cells from the largest; the layout is not recomputed for it.
    treemap.setFocus();
    QTest::keyClick(&treemap, Qt::Key_Home);
    EXPECT_EQ(treemap.currentCell(), 0);
    QTest::keyClick(&treemap, Qt::Key_Return);
    EXPECT_EQ(page.highlightedRow()->item().id, treemap.cellItem(0).id);
    treemap.setItems(items, StorageMapPage::maxBytes(items), {});
    EXPECT_EQ(treemap.layoutCount(), 1);
}

TEST(InsightScreensTests, StorageMapDecisions)
{
    using CleanerCore::StorageMapItem;
    auto item = [](const char* path, std::int64_t size) {
        StorageMapItem made;
        made.id = path;
        made.url = Platform::FileURL::fileURLWithPath(path, true);
        made.displayName = path;
        made.sizeBytes = size;
        return made;
    };
    EXPECT_EQ(StorageMapPage::maxBytes({}), 1);
    EXPECT_FALSE(StorageMapPage::hasMapData({}));
    EXPECT_FALSE(StorageMapPage::hasMapData({item("/a", 0), item("/b", 0)}));
    EXPECT_EQ(StorageMapPage::maxBytes({item("/a", 0), item("/b", 5)}), 5);
    // Sizes near the 64-bit limit saturate instead of wrapping into a negative total.
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max() - 1;
    EXPECT_TRUE(StorageMapPage::hasMapData({item("/a", huge), item("/b", huge), item("/c", -5)}));

    // A 0-byte folder keeps its row but gets no cell.
    StorageTreemapView treemap;
    treemap.resize(400, 360);
    treemap.setItems({item("/a", 0), item("/b", 5)}, 5, {});
    ASSERT_EQ(treemap.cellCount(), 1);
    EXPECT_EQ(treemap.cellRect(0), QRectF(0, 0, 400, 360));

    // Large tiles keep the full rounding; a small tile keeps straight sides instead of an oval.
    EXPECT_EQ(StorageTreemapView::cellCornerRadius(QSizeF(400, 360)), 16);
    EXPECT_EQ(StorageTreemapView::cellCornerRadius(QSizeF(40, 20)), 5);
    EXPECT_LT(StorageTreemapView::cellCornerRadius(QSizeF(12, 30)) * 2, 12);
}
