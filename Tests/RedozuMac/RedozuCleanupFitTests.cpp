// The Cleanup section after a clean, on a fixture home whose caches have long names and deep
// paths: the candidate list beside the detail column, and the history with the Restore Center on
// their own surface, fit in all eight languages, at the three text sizes, in the smallest and the
// default window. The page is built once per language and laid out again for each size.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuCompositionRoot.h"

#include "Support/FixtureTree.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistorySurface.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QApplication>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::AppLanguage;
using ZireviDU::CleanerViewModel;
using ZireviDU::RedozuTextScale;

void settle()
{
    TestSupport::settleLayouts();
}

// Scanned, and the eight largest caches moved to the fixture Trash, so the Restore Center lists
// long original and Trash paths, more than a screen's worth of rows in a small window, and
// candidates stay in the list (a nested cache's own folder is too recent to be one).
struct CleanedFrame {
    static constexpr std::size_t movedCount = 8;
    TestSupport::FixtureTree tree;
    std::unique_ptr<RedozuApplicationServices> services;
    ZireviDU::DashboardWindow* window = nullptr;

    CleanedFrame()
    {
        const char* const folders[] = {
            ".cache/com.example.PhotographyWorkbench.ThumbnailRenderingService.previews",
            ".cache/mozilla/firefox/k2x9v7qa.default-release-with-a-long-profile-name/cache2",
            ".cache/JetBrains/IntelliJIdea2026.1/index-of-everything-that-was-ever-opened",
            ".cache/electron-builder-artifacts-for-a-product-with-a-long-name",
            ".cache/vscode-cpptools-intellisense-precompiled-headers",
            ".cache/thumbnails",
            ".cache/fontconfig",
            ".cargo/registry/cache/index.crates.io-with-a-long-mirror-suffix",
            ".cache/pip/http",
            ".cache/yarn",
            ".cache/go-build",
            ".cache/gstreamer-1.0",
            ".cache/mesa_shader_cache",
            ".cache/babel-loader",
            ".cache/node-gyp",
            ".cache/typescript",
            ".cache/org.gnome.TextEditor.spelling-dictionary",  // a name of 40 characters, not moved
        };
        std::int64_t size = 40 << 20;
        for (const char* folder : folders) {
            const std::string root = std::string("home/tester/") + folder;
            tree.file(root + "/data.bin", size).ageSeconds(3600 * 24 * 40);
            tree.directory(root).ageSeconds(3600 * 24 * 40);
            size = size * 3 / 4;
        }
        // Paths under the home folder read as "~/…", as they do for a person.
        ZireviDU::RedozuEnvironment::shared().setHomeDirectory(tree.root() + "/home/tester");
        auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
        environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
        services = std::make_unique<RedozuApplicationServices>(std::move(environment));
        window = services->frame().window(ZireviDU::dashboardPages());
        window->show();
        services->workflow().scanCleanup(services->state().scanMode());
        CleanerViewModel& model = viewModel();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.phase() == CleanerViewModel::Phase::ready; }, 120000));
        model.clearSelection();
        for (std::size_t index = 0; index < movedCount && index < model.report().candidates.size(); ++index) {
            model.setSelected(model.report().candidates[index], true);
        }
        model.cleanSelected(CleanerCore::CleaningMode::moveToTrash);
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.phase() == CleanerViewModel::Phase::finished; }, 120000));
        services->state().setSelectedSection(ZireviDU::MacDashboardSection::cleanup);
        settle();
    }

    CleanerViewModel& viewModel() const { return *services->compositionRoot().dependencies().cleanerViewModel; }

    ZireviDU::CleanupSectionPage* page() const
    {
        return qobject_cast<ZireviDU::CleanupSectionPage*>(window->view()->content()->currentSection()->screen());
    }
};

// The names of the candidate rows as the list paints them: one line per row whose name is cut
// further than `least` characters allow (`least` < 0: not at all).
QStringList cutNames(ZireviDU::CleanupSectionPage& page, int least)
{
    QStringList cut;
    QListView* view = page.candidateList()->listView();
    QAbstractItemDelegate* delegate = view->itemDelegate();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        QVariantList texts;
        QMetaObject::invokeMethod(delegate, "rowTexts", Q_RETURN_ARG(QVariantList, texts), Q_ARG(QModelIndex, index),
                                  Q_ARG(QRect, view->visualRect(index)));
        for (const QVariant& entry : texts) {
            const QVariantMap text = entry.toMap();
            if (!text.value(QStringLiteral("primary")).toBool()) {
                continue;
            }
            const QString whole = text.value(QStringLiteral("text")).toString();
            const QString shown = text.value(QStringLiteral("shown")).toString();
            // Up to 40 characters a name shows whole; a longer one at least as far as a 40-character
            // name would, or `least` characters when that is set.
            const int kept = least < 0 ? 40 : least;
            const bool fine = least < 0 && whole.size() <= 40 ? shown == whole : shown.startsWith(whole.left(kept));
            if (!fine) {
                cut << whole + QStringLiteral(" shown as ") + shown;
            }
        }
    }
    return cut;
}

// How many of `widgets` show their whole height within the visible part of `area`.
int wholeInView(const QAbstractScrollArea& area, const QList<QWidget*>& widgets)
{
    const QRect view = area.viewport()->rect();
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [&](const QWidget* widget) {
        const int top = widget->mapTo(area.viewport(), QPoint(0, 0)).y();
        return widget->isVisible() && top >= 0 && top + widget->height() <= view.height();
    }));
}

TEST(RedozuCleanupFit, TheSectionAndItsRestoreSurfaceFitInEveryLanguageTextSizeAndWindow)
{
    CleanedFrame frame;
    ZireviDU::DashboardRootState& state = frame.services->state();
    const QSize windows[] = {{ZireviDU::DashboardWindow::minimumWidth, ZireviDU::DashboardWindow::minimumHeight},
                             {ZireviDU::DashboardWindow::defaultWidth, ZireviDU::DashboardWindow::defaultHeight}};
    QStringList problems;
    const auto check = [&](const QString& where) {
        ZireviDU::CleanupSectionPage* page = frame.page();
        if (page == nullptr) {
            problems << where + QStringLiteral(": no cleanup page");
            return;
        }
        for (const QString& problem : TestSupport::layoutFitProblems(frame.window, page)) {
            problems << where + QStringLiteral(": ") + problem;
        }
    };
    for (const AppLanguage language : ZireviDU::allAppLanguages()) {
        state.setLanguage(language);
        for (const RedozuTextScale scale :
             {RedozuTextScale::standard, RedozuTextScale::large, RedozuTextScale::extraLarge}) {
            state.setTextScale(scale);
            for (const QSize size : windows) {
                frame.window->resize(size);
                settle();
                const QString look = QString::fromUtf8(ZireviDU::rawValue(language).data()) + QLatin1Char(' ') +
                                     QString::fromUtf8(ZireviDU::rawValue(scale).data()) +
                                     QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
                check(look + QStringLiteral(" review"));
                ZireviDU::CleanupSectionPage* page = frame.page();
                ASSERT_NE(page, nullptr);
                // The item's name first: whole at the default window and standard text, its first
                // twenty characters at extra-large text in the smallest window.
                const bool defaultLook = scale == RedozuTextScale::standard && size == windows[1];
                const bool smallestLook = scale == RedozuTextScale::extraLarge && size == windows[0];
                if (defaultLook || smallestLook) {
                    for (const QString& name : cutNames(*page, defaultLook ? -1 : 20)) {
                        problems << look + QStringLiteral(": name cut: ") + name;
                    }
                }
                // The list is the page's main content: even at the largest text in the smallest
                // window, where a row takes four lines to show its badge and folder whole, the
                // controls above it leave room for several rows.
                if (smallestLook) {
                    EXPECT_GE(TestSupport::lowestRowsInRoom(*page->candidateList()->listView()), 3)
                        << look.toStdString();
                }
                page->detailPanel()->historyCard()->setExpanded(true);
                settle();
                ASSERT_NE(page->detailPanel()->restoreCenter(), nullptr) << look.toStdString();
                EXPECT_TRUE(page->detailPanel()->restoreCenter()->isVisible()) << look.toStdString();
                check(look + QStringLiteral(" restore"));
                // The Restore Center opens with a screenful of its rows in the default window, each
                // with its paths whole.
                if (defaultLook) {
                    const QList<QWidget*> rows =
                        page->historySurface()->findChildren<QWidget*>(QStringLiteral("restoreRow"));
                    EXPECT_GE(rows.size(), static_cast<qsizetype>(CleanedFrame::movedCount)) << look.toStdString();
                    EXPECT_GE(wholeInView(*page->historySurface(), rows), 3) << look.toStdString();
                }
                // The surface's back button closes the history card and shows the list again.
                page->historySurface()->backButton()->click();
                settle();
                EXPECT_FALSE(page->detailPanel()->historyCard()->isExpanded()) << look.toStdString();
                EXPECT_TRUE(page->candidateList()->isVisible()) << look.toStdString();
            }
        }
    }
    state.setTextScale(RedozuTextScale::standard);
    state.setLanguage(AppLanguage::english);
    problems.removeDuplicates();
    EXPECT_EQ(problems.mid(0, 80).join(QLatin1Char('\n')).toStdString(), "") << problems.size() << " problems";
}

}  // namespace
}  // namespace RedozuMac
