// The keyboard focus stays where the person acted: work started with the mouse (a scan from the
// toolbar, a clean, a restore) never sends it to another control, such as the first sidebar row,
// whose focus ring would read as a second selection.
#include "RedozuMac/FixtureHomeWindow.h"
#include "Support/InView.h"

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

namespace RedozuMac {
namespace {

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

}  // namespace
}  // namespace RedozuMac
