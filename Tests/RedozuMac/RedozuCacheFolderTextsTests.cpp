// With $XDG_CACHE_HOME pointing away from ~/.cache, the cleanup scan finds the caches there, and
// every text of Cleanup Review that names the cache folder names that one: the toolbar's
// breadcrumb, the rows, the category guide and the safety rules.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuCompositionRoot.h"

#include "Support/FixtureTree.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardToolbar.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::AppLanguage;
using ZireviDU::CleanerViewModel;

// Goes through the real services and window, because the folder set on the platform has to reach
// both the scan and the texts. The window stays open through all three language rounds, so a text
// that fell back to the default folder when it was translated again would fail its round.
TEST(RedozuCacheFolderTexts, CleanupReviewNamesTheCacheFolderTheScanRead)
{
    TestSupport::FixtureTree tree;
    // Each cache holds one file of 1 << 20 bytes (1 MiB), aged 40 * 86400 = 3,456,000 seconds,
    // which is 40 days. The folder is aged after its file, since creating an entry in a folder
    // renews that folder's own modification time.
    for (const char* folder : {"viewer", "thumbnails"}) {
        const std::string root = std::string("home/tester/moved/cache/") + folder;
        tree.file(root + "/data.bin", 1 << 20).ageSeconds(40 * 86400);
        tree.directory(root).ageSeconds(40 * 86400);
    }
    // The usual cache folder exists too but gets no caches, so a scan that read it instead would
    // miss the two candidates expected below.
    tree.directory("home/tester/.cache");
    auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
    // Has to be set before the environment is moved into the services, which are built from it.
    environment.platform.cacheHome = tree.path("home/tester/moved/cache");
    environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
    RedozuApplicationServices services(std::move(environment));
    ZireviDU::DashboardWindow* window = services.frame().window(ZireviDU::dashboardPages());
    window->show();
    CleanerViewModel& model = *services.compositionRoot().dependencies().cleanerViewModel;
    services.workflow().scanCleanup(services.state().scanMode());
    // Waits up to two minutes while events keep running. A timeout ends the test here, because the
    // checks that follow read the finished report.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.phase() == CleanerViewModel::Phase::ready; }, 120000));
    ASSERT_EQ(model.report().candidates.size(), 2u);
    services.state().setSelectedSection(ZireviDU::MacDashboardSection::cleanup);
    TestSupport::settleLayouts();
    auto* page = qobject_cast<ZireviDU::CleanupSectionPage*>(window->view()->content()->currentSection()->screen());
    ASSERT_NE(page, nullptr);

    // The fixture's home is home/tester, so home/tester/moved/cache is shown in this short form.
    const QString moved = QStringLiteral("~/moved/cache");
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::korean, AppLanguage::german}) {
        services.state().setLanguage(language);
        TestSupport::settleLayouts();
        // Opened in each round before the texts are collected, so the card's contents are laid out
        // and on screen by then.
        page->detailPanel()->evidenceCard()->setExpanded(true);
        TestSupport::settleLayouts();
        const QString where = QString::fromUtf8(ZireviDU::rawValue(language).data());
        const QStringList texts = TestSupport::visibleTexts(window);
        for (const QString& text : texts) {
            // An expectation rather than an assertion, so one run lists each wrong text together
            // with its language.
            EXPECT_FALSE(text.contains(QStringLiteral("~/.cache"))) << where.toStdString() << ": " << text.toStdString();
        }
        // Compares just the end, because the words before the folder change with the language.
        EXPECT_TRUE(window->view()->toolbar()->breadcrumbLabel()->text().endsWith(moved)) << where.toStdString();
        // The rows' folder, the category guide and the safety rules, each a text of its own.
        const auto naming = std::count_if(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(moved); });
        // Counts texts, not mentions: a text naming the folder twice adds one. A failure prints
        // the whole list.
        EXPECT_GE(naming, 4) << where.toStdString() << "\n" << texts.join(QLatin1Char('\n')).toStdString();
        // Gives false for a card that is absent or hidden, so that case fails the expectation
        // instead of dereferencing null.
        const auto shows = [&](const QString& objectName) {
            const QWidget* card = page->findChild<QWidget*>(objectName);
            if (card == nullptr || !card->isVisible()) {
                return false;
            }
            const QList<QLabel*> labels = card->findChildren<QLabel*>();
            return std::any_of(labels.begin(), labels.end(),
                               [&](const QLabel* label) { return label->text().contains(moved); });
        };
        // The two cards are checked by name because the count above could also be reached by other
        // texts.
        EXPECT_TRUE(shows(QStringLiteral("categoryGuide"))) << where.toStdString();
        EXPECT_TRUE(shows(QStringLiteral("safetyModel"))) << where.toStdString();
    }
    // This object is shared by the whole process, so the folders are reset for tests that run
    // later in it.
    ZireviDU::RedozuEnvironment::shared().setCacheAndDataDirectories({}, {});
}

}  // namespace
}  // namespace RedozuMac
