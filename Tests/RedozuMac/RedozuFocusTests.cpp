// The keyboard focus stays where the person acted: work started with the mouse (a scan from the
// toolbar, a clean, a restore) never sends it to another control, such as the first sidebar row,
// whose focus ring would read as a second selection.
#include "RedozuMac/FixtureHomeWindow.h"
#include "Support/InView.h"
#include "Support/LayoutFit.h"

#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace RedozuMac {
namespace {

using ZireviDU::AppLanguage;
using ZireviDU::MacDashboardSection;

QString focusName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused == nullptr ? QStringLiteral("(none)") : focused->objectName();
}

// Where the window keeps its keyboard focus, whether or not it is the active window.
QString focusIn(const QWidget& window)
{
    const QWidget* focused = window.focusWidget();
    return focused == nullptr ? QStringLiteral("(none)")
                              : QString::fromLatin1(focused->metaObject()->className()) + ' ' + focused->objectName();
}

// A scan ends with the focus on its results where they are shown, whichever page it was started
// from (the toolbar's scan opens Cleanup Review): the list's first row, with the detail column at
// its top (the move button in view).
TEST(RedozuFocus, AScanEndsOnTheListsFirstRow)
{
    FixtureHomeWindow fixture;
    ZireviDU::DashboardWindow& window = *fixture.window;
    QApplication::setActiveWindow(&window);
    for (const MacDashboardSection section : {MacDashboardSection::cleanup, MacDashboardSection::dashboard}) {
        fixture.services->state().setSelectedSection(section);
        QApplication::processEvents();
        auto* scan = window.findChild<QAbstractButton*>(QStringLiteral("toolbarScan"));
        ASSERT_NE(scan, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scan->isEnabled(); }, 120000));
        auto* page = window.findChild<ZireviDU::CleanupSectionPage*>();
        if (page != nullptr) {
            // Scrolled away before the scan, as the person may have left it.
            QScrollBar* bar = page->detailPanel()->verticalScrollBar();
            bar->setValue(bar->maximum());
        }
        QTest::mouseClick(scan, Qt::LeftButton);
        ZireviDU::DashboardWorkflow& workflow = fixture.services->workflow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !workflow.isCleanupBusy() && scan->isEnabled(); }, 120000));
        QApplication::processEvents();
        EXPECT_FALSE(focusName().startsWith(QStringLiteral("sidebar-"))) << focusName().toStdString();
        ASSERT_NE(page, nullptr);
        QListView* list = page->candidateList()->listView();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.focusWidget() == list; })) << focusIn(window).toStdString();
        EXPECT_EQ(list->currentIndex().row(), 0);
        EXPECT_EQ(page->detailPanel()->verticalScrollBar()->value(), 0);
    }
}

// After a dialog, a clean or a restore the focus lands on what the person would act on next,
// never on the window itself: the button that opened a dismissed confirmation, the row that took
// the place of the cleaned one, the restore's result.
TEST(RedozuFocus, AfterADialogACleanAndARestoreTheFocusLandsOnWhatComesNext)
{
    FixtureHomeWindow fixture;
    fixture.tree.file("home/tester/.cache/player/frames.bin", 8192).ageSeconds(300000);
    fixture.tree.directory("home/tester/.cache/player").ageSeconds(300000);
    ZireviDU::DashboardWindow& window = *fixture.window;
    QApplication::setActiveWindow(&window);
    fixture.services->state().setSelectedSection(MacDashboardSection::cleanup);
    ZireviDU::CleanerViewModel& cleanup = *fixture.services->context().dependencies->cleanerViewModel;
    fixture.services->workflow().scanCleanup(fixture.services->state().scanMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleanup.phase() == ZireviDU::CleanerViewModel::Phase::ready; }, 120000));
    ASSERT_EQ(cleanup.report().candidates.size(), 2u);
    QApplication::processEvents();
    auto* page = window.findChild<ZireviDU::CleanupSectionPage*>();
    ASSERT_NE(page, nullptr);
    QListView* list = page->candidateList()->listView();
    const std::string kept = cleanup.report().candidates[1].id;
    cleanup.clearSelection();
    cleanup.setSelected(cleanup.report().candidates[0], true);
    QApplication::processEvents();
    ZireviDU::VezaVeziveToolbarButton* move = page->detailPanel()->moveButton();
    ZireviDU::DashboardDialogsPresenter& dialogs = fixture.services->frame().dialogs();
    const auto answer = [&](const char* button) {
        move->setFocus(Qt::TabFocusReason);
        QTest::keyClick(move, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.current() != nullptr && dialogs.current()->isVisible(); }));
        if (QMessageBox* box = dialogs.current()) {
            box->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
        }
        QApplication::processEvents();
        QApplication::setActiveWindow(&window);
    };

    answer("cancelButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.focusWidget() == move; })) << focusIn(window).toStdString();

    answer("confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return cleanup.phase() == ZireviDU::CleanerViewModel::Phase::finished && window.focusWidget() == list;
    }, 120000)) << focusIn(window).toStdString();
    ASSERT_TRUE(list->currentIndex().isValid());
    EXPECT_EQ(page->candidateList()->model().candidate(list->currentIndex().row())->id, kept);

    page->detailPanel()->historyCard()->setExpanded(true);
    QApplication::processEvents();
    ZireviDU::RestoreCenterPanel* center = page->detailPanel()->restoreCenter();
    ASSERT_NE(center, nullptr);
    ASSERT_FALSE(center->toggles().empty());
    center->toggles().front()->click();
    center->restoreButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(center->restoreButton(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleanup.lastRestoreResult().has_value() && !cleanup.isBusy(); }, 120000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->detailPanel()->lastRestoreCard() != nullptr; })) << focusIn(window).toStdString();
    const auto* result = qobject_cast<ZireviDU::PanelCard*>(page->detailPanel()->lastRestoreCard());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.focusWidget() == result->titleLabel(); }))
        << focusIn(window).toStdString();
    // The whole result in view, not its heading alone.
    EXPECT_TRUE(TestSupport::isWhollyInView(*result));
}

// Seven rows put back: the restore's result, heading to figures, is whole in view where the
// focus landed on it, in German at the standard text size and in the smallest window at the
// largest text, once the history has taken the restore's entry and the page has settled.
TEST(RedozuFocus, ARestoresWholeResultIsInViewWhateverTheTextSize)
{
    const struct {
        AppLanguage language;
        ZireviDU::RedozuTextScale scale;
        QSize window;
    } cases[] = {
        {AppLanguage::german, ZireviDU::RedozuTextScale::standard, {1240, 820}},
        {AppLanguage::english, ZireviDU::RedozuTextScale::extraLarge,
         {ZireviDU::DashboardWindow::minimumWidth, ZireviDU::DashboardWindow::minimumHeight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ZireviDU::rawValue(c.language)));
        FixtureHomeWindow fixture;
        for (const char* name : {"atlas", "brush", "codec", "dials", "ember", "flint"}) {
            fixture.tree.file(std::string("home/tester/.cache/") + name + "/blob.bin", 8192).ageSeconds(300000);
            fixture.tree.directory(std::string("home/tester/.cache/") + name).ageSeconds(300000);
        }
        ZireviDU::DashboardWindow& window = *fixture.window;
        ZireviDU::DashboardRootState& state = fixture.services->state();
        state.setLanguage(c.language);
        state.setTextScale(c.scale);
        window.resize(c.window);
        QApplication::setActiveWindow(&window);
        state.setSelectedSection(MacDashboardSection::cleanup);
        ZireviDU::CleanerViewModel& cleanup = *fixture.services->context().dependencies->cleanerViewModel;
        fixture.services->workflow().scanCleanup(state.scanMode());
        ASSERT_TRUE(QTest::qWaitFor([&] { return cleanup.phase() == ZireviDU::CleanerViewModel::Phase::ready; }, 120000));
        ASSERT_EQ(cleanup.report().candidates.size(), 7u);
        for (const auto& candidate : cleanup.report().candidates) {
            cleanup.setSelected(candidate, true);
        }
        QApplication::processEvents();
        auto* page = window.findChild<ZireviDU::CleanupSectionPage*>();
        ASSERT_NE(page, nullptr);
        page->requestCleanSelected();
        ZireviDU::DashboardDialogsPresenter& dialogs = fixture.services->frame().dialogs();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.current() != nullptr && dialogs.current()->isVisible(); }));
        dialogs.current()->findChild<QAbstractButton*>(QStringLiteral("confirmButton"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return cleanup.phase() == ZireviDU::CleanerViewModel::Phase::finished && !cleanup.isRecordingHistory();
        }, 120000));
        QApplication::setActiveWindow(&window);

        page->detailPanel()->historyCard()->setExpanded(true);
        QApplication::processEvents();
        ZireviDU::RestoreCenterPanel* center = page->detailPanel()->restoreCenter();
        ASSERT_NE(center, nullptr);
        ASSERT_EQ(center->toggles().size(), 7u);
        for (QCheckBox* toggle : center->toggles()) {
            toggle->click();
        }
        center->restoreButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(center->restoreButton(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return cleanup.lastRestoreResult().has_value() && !cleanup.isBusy() && !cleanup.isRecordingHistory();
        }, 120000));
        EXPECT_EQ(cleanup.lastRestoreResult()->restoredItems.size(), 7u);
        // The card found afresh at each look: the history is made again as the restore's entry
        // arrives.
        const auto result = [&] { return qobject_cast<ZireviDU::PanelCard*>(page->detailPanel()->lastRestoreCard()); };
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return result() != nullptr && window.focusWidget() == result()->titleLabel() &&
                   TestSupport::isWhollyInView(*result());
        })) << focusIn(window).toStdString();
        // And it stays so once every layout pass the restore caused has run.
        TestSupport::settleLayouts();
        ASSERT_NE(result(), nullptr);
        EXPECT_TRUE(TestSupport::isWhollyInView(*result()));
        EXPECT_EQ(window.focusWidget(), result()->titleLabel());
    }
}

}  // namespace
}  // namespace RedozuMac
