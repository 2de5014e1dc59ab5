// The text size changed in Settings while the program runs lays every page out as if it had been
// built at that size: in the smallest window at extra-large text the list pages put their panel
// under the list, show their rows' names as a start at that size does, and keep as many whole rows
// in view. The pages are first met at standard text, then hidden behind Settings while it changes.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "Support/FixtureTree.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileListPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"

#include <QListView>
#include <QTest>


#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::MacDashboardSection;
using ZireviDU::RedozuTextScale;

// Large files and duplicates with the long names a person meets, and old caches for the cleanup.
void seedHome(TestSupport::FixtureTree& tree)
{
    const std::string home = "home/tester/";
    const double old = 120.0 * 86400;
    constexpr std::uint64_t megabyte = 1 << 20;
    for (const char* name : {"Videos/screen-recording-2024-quarterly-product-review-final-cut.mov",
                             "Videos/backup-2023-12-full-system-image-before-upgrade.img",
                             "Documents/screen-recording-2024-quarterly-product-review-final-cut.mov"}) {
        tree.allocatedFile(home + name, 110 * megabyte);
        tree.ageSeconds(old);
    }
    for (const char* name : {"Documents/meeting-notes-archive-with-attachments.zip",
                             "Downloads/meeting-notes-archive-with-attachments (1).zip"}) {
        tree.allocatedFile(home + name, 24 * megabyte);
        tree.ageSeconds(old);
    }
    for (const char* folder : {".cache/com.example.PhotographyWorkbench.ThumbnailRenderingService.previews",
                               ".cache/mozilla/firefox/k2x9v7qa.default-release-with-a-long-profile-name/cache2",
                               ".cache/pip/http-v2", ".cache/thumbnails", ".cache/yarn"}) {
        tree.file(home + folder + "/data.bin", 1 << 20).ageSeconds(40.0 * 86400);
        tree.directory(home + folder).ageSeconds(40.0 * 86400);
    }
}

constexpr MacDashboardSection listPages[] = {MacDashboardSection::cleanup, MacDashboardSection::largeFiles,
                                             MacDashboardSection::duplicates, MacDashboardSection::downloads};

// How a list page stands: its panel under the list or beside it, the names its rows in view show
// cut, and how many rows lie whole in view.
struct PageLook {
    bool panelUnderList = false;
    QStringList cutNames;
    int wholeRows = 0;
    int rows = 0;
    bool operator==(const PageLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PageLook& look)
{
    return out << (look.panelUnderList ? "under" : "beside") << ", " << look.wholeRows << " whole rows, cut: "
               << look.cutNames.join(QStringLiteral(" | ")).toStdString();
}

PageLook lookOf(bool panelUnderList, QListView& view)
{
    PageLook look{panelUnderList, {}, 0, view.model()->rowCount()};
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex index = view.model()->index(row, 0);
        const QRect rect = view.visualRect(index);
        if (!rect.intersects(view.viewport()->rect())) {
            continue;
        }
        look.wholeRows += view.viewport()->rect().contains(rect) ? 1 : 0;
        QVariantList texts;
        QMetaObject::invokeMethod(view.itemDelegate(), "rowTexts", Q_RETURN_ARG(QVariantList, texts),
                                  Q_ARG(QModelIndex, index), Q_ARG(QRect, rect));
        for (const QVariant& entry : texts) {
            const QVariantMap text = entry.toMap();
            if (text.value(QStringLiteral("primary")).toBool() &&
                text.value(QStringLiteral("shown")) != text.value(QStringLiteral("text"))) {
                look.cutNames << text.value(QStringLiteral("shown")).toString();
            }
        }
    }
    return look;
}

enum class Start { atExtraLarge, switchedToExtraLarge };

// The whole window at its least size in French over the scanned fixture home, its list pages
// each shown once at `start`'s text size.
struct SwitchedFrame {
    TestSupport::FixtureTree tree;
    std::unique_ptr<RedozuApplicationServices> services;
    ZireviDU::DashboardWindow* window = nullptr;

    explicit SwitchedFrame(Start start)
    {
        seedHome(tree);
        auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
        environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
        services = std::make_unique<RedozuApplicationServices>(std::move(environment));
        ZireviDU::DashboardRootState& state = services->state();
        state.setLanguage(ZireviDU::AppLanguage::french);
        state.setTextScale(start == Start::atExtraLarge ? RedozuTextScale::extraLarge : RedozuTextScale::standard);
        window = services->frame().window(ZireviDU::dashboardPages());
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(ZireviDU::DashboardWindow::minimumWidth, ZireviDU::DashboardWindow::minimumHeight);
        window->show();
        ZireviDU::DashboardWorkflow& workflow = services->workflow();
        workflow.scanCleanup(state.scanMode());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isCleanupBusy(); }, 120000));
        workflow.scanInsights();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isInsightBusy(); }, 120000));
        for (const MacDashboardSection section : listPages) {
            state.setSelectedSection(section);
            TestSupport::settleLayouts();
        }
        if (start == Start::switchedToExtraLarge) {
            // As a person does it: the pages wait hidden while Settings changes the size.
            state.setSelectedSection(MacDashboardSection::settings);
            TestSupport::settleLayouts();
            // Step by step, as the arrow keys on its choice go.
            for (const RedozuTextScale scale : {RedozuTextScale::large, RedozuTextScale::extraLarge}) {
                state.setTextScale(scale);
                TestSupport::settleLayouts();
            }
        }
    }

    ~SwitchedFrame() { services->state().setTextScale(RedozuTextScale::standard); }

    PageLook look(MacDashboardSection section) const
    {
        services->state().setSelectedSection(section);
        TestSupport::settleLayouts();
        QWidget* screen = window->view()->content()->currentSection()->screen();
        if (auto* cleanup = qobject_cast<ZireviDU::CleanupSectionPage*>(screen)) {
            return lookOf(cleanup->isDetailUnderList(), *cleanup->candidateList()->listView());
        }
        if (auto* insight = qobject_cast<ZireviDU::InsightFileSectionPage*>(screen)) {
            return lookOf(insight->isPanelUnderList(), *insight->list()->listView());
        }
        ADD_FAILURE() << "no list page for " << ZireviDU::id(section);
        return {};
    }
};

TEST(RedozuTextSizeSwitch, ASizeChosenAtRunTimeLaysTheListPagesOutAsAStartAtThatSize)
{
    std::vector<PageLook> started;
    {
        const SwitchedFrame frame(Start::atExtraLarge);
        for (const MacDashboardSection section : listPages) {
            started.push_back(frame.look(section));
            const PageLook& look = started.back();
            SCOPED_TRACE(ZireviDU::id(section));
            // What a start at this size shows: the panel under the list, whole names, rows apart.
            // Cleanup Review's rows are compact: its detail column stays beside them while its
            // words have room.
            EXPECT_EQ(look.panelUnderList, section != MacDashboardSection::cleanup) << look;
            EXPECT_GE(look.wholeRows, std::min(2, look.rows)) << look;
            if (section != MacDashboardSection::cleanup) {
                EXPECT_TRUE(look.cutNames.isEmpty()) << look;
            }
        }
    }
    const SwitchedFrame frame(Start::switchedToExtraLarge);
    for (std::size_t index = 0; index < std::size(listPages); ++index) {
        SCOPED_TRACE(ZireviDU::id(listPages[index]));
        EXPECT_EQ(frame.look(listPages[index]), started[index]);
    }
}

}  // namespace
}  // namespace RedozuMac
