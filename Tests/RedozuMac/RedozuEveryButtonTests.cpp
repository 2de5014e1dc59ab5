// Every button a user can press, on every page of the dashboard and in the status popover, does
// something the user can see: it routes, opens a dialog, changes what is shown or starts a
// process (recorded by a test double). A button whose action has nothing behind it on this
// desktop is not shown at all. Driven on the real composition root over a fixture home after a
// cleanup and an insight scan, so the pages show their data.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "Support/FixtureTree.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Desktop/FolderPicker.h"
#include "ZireviDU/Widgets/Desktop/SystemMonitorLauncher.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::MacDashboardSection;

// Answers the folder panel with a cancel and counts what it was asked.
struct CountingFolderPicker final : ZireviDU::FolderPicker {
    int requests = 0;
    void pickFolder(const Request&, Completion completion) override
    {
        ++requests;
        completion(std::nullopt);
    }
};

// Everything a user could notice: the visible widgets with their texts, checks and list sizes,
// the windows and dialogs on screen, the clipboard, and what the test doubles were asked.
struct Observer {
    std::function<QString()> doubles;  // what the test doubles were asked, as text

    QString snapshot(QWidget& window) const
    {
        QStringList parts;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) {
                parts << QStringLiteral("window ") + top->metaObject()->className() + top->windowTitle();
            }
        }
        for (QDialog* dialog : window.findChildren<QDialog*>()) {
            if (dialog->isVisible()) {
                parts << QStringLiteral("dialog ") + dialog->metaObject()->className();
            }
        }
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&window)) {
                continue;
            }
            QString part = QString::fromLatin1(widget->metaObject()->className()) + widget->objectName();
            if (auto* label = qobject_cast<ZireviDU::RedozuLabel*>(widget)) {
                part += label->sourceText();
            } else if (auto* plain = qobject_cast<QLabel*>(widget)) {
                part += plain->text();
            }
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                part += button->text() + (button->isChecked() ? "+" : "-") + (button->isEnabled() ? "e" : "d");
            }
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                part += combo->currentText();
            }
            if (auto* list = qobject_cast<QAbstractItemView*>(widget); list != nullptr && list->model() != nullptr) {
                part += QString::number(list->model()->rowCount());
                if (list->model()->rowCount() > 0) {
                    part += list->model()->index(0, 0).data().toString();
                }
            }
            parts << part;
        }
        parts << QGuiApplication::clipboard()->text() << doubles();
        return parts.join(QLatin1Char('\n'));
    }
};

QString describe(const QAbstractButton& button)
{
    return (button.text().isEmpty() ? button.accessibleName() : button.text()) + " [" + button.objectName() + " " +
           button.metaObject()->className() + "]";
}

// Presses every visible, enabled button of `root` once (in a fresh look after each press) and
// reports the ones after which nothing a user could notice has changed, waiting for answers that
// arrive later (a reveal over D-Bus, a new sample). The wait ends as soon as something changes, so
// its bound only matters for a silent button; it is generous because a loaded sanitizer build can
// take seconds to deliver a new sample. A choice that is already chosen
// (a checked option, the row of the section on screen) is left alone: pressing it again is not
// an action.
QStringList silentButtons(QWidget& root, const Observer& observer, const std::function<void()>& restore,
                          const std::function<bool(const QAbstractButton&)>& isChosen = {})
{
    QStringList silent;
    QSet<QString> pressed;
    for (int round = 0; round < 400; ++round) {
        QPointer<QAbstractButton> next;
        for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            const QString name = describe(*button);
            const bool chosen = (button->isCheckable() && button->isChecked()) || (isChosen && isChosen(*button));
            if (button->isVisibleTo(&root) && button->isEnabled() && !chosen && !pressed.contains(name)) {
                next = button;
                break;
            }
        }
        if (next.isNull()) {
            break;
        }
        const QString name = describe(*next);
        pressed.insert(name);
        const QString before = observer.snapshot(root);
        next->click();
        if (!QTest::qWaitFor([&] { return observer.snapshot(root) != before; }, 60000)) {
            silent << name;
        }
        // Dialogs the press opened are cancelled: nothing is confirmed.
        for (QDialog* dialog : root.findChildren<QDialog*>()) {
            if (dialog->isVisible()) {
                dialog->reject();
            }
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->isModal()) {
                top->close();
            }
        }
        QApplication::processEvents();
        restore();
    }
    return silent;
}

TEST(RedozuEveryButton, EveryShownButtonOnEveryPageAndInThePopoverDoesSomethingVisible)
{
    TestSupport::FixtureTree tree;
    tree.file("home/tester/.cache/viewer/thumbnails.bin", 8192).ageSeconds(300000);
    tree.directory("home/tester/.cache/viewer").ageSeconds(300000);
    tree.file("home/tester/Downloads/setup.deb", 4096).ageSeconds(90 * 86400);
    tree.file("home/tester/Downloads/run.sh", 300).ageSeconds(90 * 86400);
    tree.file("home/tester/Documents/big.iso", 120 * 1024 * 1024).ageSeconds(90 * 86400);
    auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
    environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
    auto picker = std::make_shared<CountingFolderPicker>();
    environment.folderPicker = picker;
    int monitorStarts = 0;
    int foldersOpened = 0;
    environment.systemMonitor = std::make_shared<ZireviDU::SystemMonitorLauncher>(
        [](const QString& name) { return name == "gnome-system-monitor" ? "/usr/bin/" + name : QString(); },
        [&monitorStarts](const QString&) { return ++monitorStarts > 0; });
    environment.openFolder = [&foldersOpened](const std::string&) { return ++foldersOpened > 0; };
    RedozuApplicationServices services(std::move(environment));

    ZireviDU::DashboardWindow& window = *services.frame().window(ZireviDU::dashboardPages());
    window.show();
    services.lifecycle().start();
    const auto& dependencies = *services.context().dependencies;
    services.state().setSelectedSection(MacDashboardSection::cleanup);
    QApplication::processEvents();
    // Scan first, so every page has data to act on.
    services.frame().actions().scanCleanup();
    services.frame().actions().scanInsights();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !dependencies.cleanerViewModel->isBusy() && !dependencies.insightsViewModel->isBusy(); }, 60000));

    // A new system sample is a change of state even when the figures read the same.
    int samples = 0;
    QObject::connect(dependencies.insightsViewModel, &ZireviDU::MacInsightsViewModel::systemMetricHistoryChanged,
                     [&samples] { ++samples; });
    const Observer observer{[&] {
        return QStringLiteral("%1 %2 %3 %4").arg(picker->requests).arg(monitorStarts).arg(foldersOpened).arg(samples);
    }};
    const auto idle = [&dependencies] {
        return QTest::qWaitFor(
            [&] { return !dependencies.cleanerViewModel->isBusy() && !dependencies.insightsViewModel->isBusy(); },
            60000);
    };
    QStringList silent;
    for (const MacDashboardSection section : CleanerCore::allCases<MacDashboardSection>()) {
        if (section == MacDashboardSection::iosGuide) {
            continue;  // the router never shows it
        }
        // Back on the page, with any scan a press started finished.
        const auto restore = [&services, section, &idle] {
            idle();
            services.state().setSelectedSection(section);
            QApplication::processEvents();
        };
        restore();
        const auto onScreen = [section](const QAbstractButton& button) {
            return button.objectName() == QStringLiteral("sidebar-") + QString::fromStdString(std::string(ZireviDU::id(section)));
        };
        for (const QString& name : silentButtons(window, observer, restore, onScreen)) {
            silent << QString::fromStdString(std::string(ZireviDU::id(section))) + ": " + name;
        }
    }
    EXPECT_TRUE(silent.isEmpty()) << silent.join(QLatin1Char('\n')).toStdString();

    std::vector<ZireviDU::RedozuDashboardLaunchDestination> opened;
    int quits = 0;
    ZireviDU::RedozuMenuBarStatusView popover(
        services.statusModel(), [&opened](ZireviDU::RedozuDashboardLaunchDestination destination) {
            opened.push_back(destination);
        },
        [&quits] { ++quits; });
    const Observer popoverObserver{[&] { return QStringLiteral("%1 %2").arg(opened.size()).arg(quits); }};
    const QStringList popoverSilent = silentButtons(popover, popoverObserver, [] { QApplication::processEvents(); });
    EXPECT_FALSE(opened.empty());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(popoverSilent.isEmpty()) << popoverSilent.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace RedozuMac
