// Every control on every page of the dashboard and in the status popover can be reached with the
// Tab key and is named for screen readers. The walk presses Tab through each page of the real
// composition root (over a fixture home after a cleanup and an insight scan, so the pages show
// their rows and actions) and reports the controls it never reached, the focus stops a screen
// reader would announce without a name, buttons of one page read alike, and list rows without
// a name.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "RedozuMac/FixtureHomeWindow.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/ExclusiveChoices.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace RedozuMac {
namespace {

using ZireviDU::MacDashboardSection;

QString describe(const QWidget& widget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        text = button->text();
    }
    return QString::fromLatin1(widget.metaObject()->className()) + " '" + widget.objectName() + "' " + text;
}

// What a screen reader announces for the widget.
QString accessibleName(QWidget& widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&widget);
    return interface != nullptr ? interface->text(QAccessible::Name).trimmed() : QString();
}

// A control a person operates: buttons (also painted ones), drop-downs, fields, lists.
bool isControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr || qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(&widget) != nullptr;
}

// Presses Tab from the first focus stop until focus comes round again; returns every widget that
// held focus on the way.
QSet<QWidget*> tabThrough(QWidget& root)
{
    QSet<QWidget*> reached;
    root.activateWindow();
    QApplication::setActiveWindow(&root);
    QApplication::processEvents();
    root.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&root, Qt::Key_Tab);
    QWidget* first = QApplication::focusWidget();
    for (int step = 0; step < 2000 && QApplication::focusWidget() != nullptr; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (step > 0 && focused == first) {
            break;
        }
        reached.insert(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return reached;
}

// The choices of the group of exclusive choices `widget` is one of, or none.
std::vector<QAbstractButton*> choicesBeside(const QWidget& widget)
{
    for (const QWidget* ancestor = widget.parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        for (const auto* choices : ancestor->findChildren<ZireviDU::ExclusiveChoices*>(Qt::FindDirectChildrenOnly)) {
            const auto& members = choices->choices();
            if (std::find(members.begin(), members.end(), &widget) != members.end()) {
                return members;
            }
        }
    }
    return {};
}

// Tab stops once in a group of exclusive choices, on the chosen one; the arrow keys move between
// its members.
bool isReached(QWidget& widget, const QSet<QWidget*>& reached)
{
    if (reached.contains(&widget)) {
        return true;
    }
    const std::vector<QAbstractButton*> members = choicesBeside(widget);
    return std::any_of(members.begin(), members.end(), [&](QAbstractButton* member) { return reached.contains(member); });
}

// Buttons of one page a screen reader reads alike, name and description: each must say what it
// acts on (the folder, the item). A row's action buttons are told apart by their row.
QStringList repeatedLabels(const QSet<QWidget*>& reached)
{
    QHash<QString, int> seen;
    for (QWidget* widget : reached) {
        if (qobject_cast<QAbstractButton*>(widget) == nullptr) {
            continue;
        }
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        const QString name = read != nullptr ? read->text(QAccessible::Name).trimmed() : QString();
        if (!name.isEmpty()) {
            ++seen[name + QStringLiteral(" (") + read->text(QAccessible::Description) + QLatin1Char(')')];
        }
    }
    QStringList repeated;
    for (auto entry = seen.cbegin(); entry != seen.cend(); ++entry) {
        if (entry.value() > 1) {
            repeated << QString::number(entry.value()) + " buttons read alike: " + entry.key();
        }
    }
    return repeated;
}

// The controls of `root` the walk never reached, the stops it reached without a name, and list
// rows without a name.
QStringList keyboardProblems(QWidget& root)
{
    const QSet<QWidget*> reached = tabThrough(root);
    QStringList problems = repeatedLabels(reached);
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || !widget->isEnabled()) {
            continue;
        }
        if (isControl(*widget) && !isReached(*widget, reached)) {
            problems << "not reachable with Tab: " + describe(*widget);
        }
        if (reached.contains(widget) && accessibleName(*widget).isEmpty()) {
            problems << "focus stop without a name: " + describe(*widget);
        }
        if (auto* list = qobject_cast<QAbstractItemView*>(widget); list != nullptr && list->model() != nullptr) {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                const QString name = index.data(Qt::AccessibleTextRole).toString().isEmpty()
                                         ? index.data(Qt::DisplayRole).toString()
                                         : index.data(Qt::AccessibleTextRole).toString();
                if (name.trimmed().isEmpty()) {
                    problems << "list row " + QString::number(row) + " without a name in " + describe(*widget);
                }
            }
        }
    }
    return problems;
}

// The object names of the widgets Tab stops on, in order, from `start` once round.
QStringList tabOrder(QWidget& root, QWidget& start)
{
    QStringList order;
    root.activateWindow();
    QApplication::setActiveWindow(&root);
    QApplication::processEvents();
    start.setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 400; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || (step > 0 && focused == &start)) {
            break;
        }
        order << (focused->objectName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className())
                                                  : focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return order;
}

// A person starts the insight scan from a file page's empty state with the keyboard and then
// tabs through each file page: the walk goes from the sidebar and the toolbar on to the page's
// own controls, its list and the action column, in that order.
TEST(RedozuKeyboardAccess, TabWalksEachInsightPageFromItsControlsThroughTheListToTheActions)
{
    FixtureHomeWindow fixture;
    RedozuApplicationServices& services = *fixture.services;
    ZireviDU::DashboardWindow& window = *fixture.window;
    services.state().setSelectedSection(MacDashboardSection::largeFiles);
    QApplication::processEvents();
    ZireviDU::EmptyStateCard* empty = nullptr;
    for (auto* card : window.findChildren<ZireviDU::EmptyStateCard*>()) {
        empty = card->isVisibleTo(&window) && card->primaryButton() != nullptr ? card : empty;
    }
    ASSERT_NE(empty, nullptr);
    empty->primaryButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(empty->primaryButton(), Qt::Key_Space);
    ZireviDU::DashboardWorkflow& workflow = services.workflow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workflow.isInsightBusy() && workflow.insightPhase() == ZireviDU::DashboardInsightPhase::ready; }, 120000));

    for (const MacDashboardSection section : {MacDashboardSection::largeFiles, MacDashboardSection::downloads,
                                              MacDashboardSection::duplicates, MacDashboardSection::security}) {
        services.state().setSelectedSection(section);
        QApplication::processEvents();
        QWidget* firstRow = window.findChild<QWidget*>(QStringLiteral("sidebar-dashboard"));
        ASSERT_NE(firstRow, nullptr);
        const QStringList order = tabOrder(window, *firstRow);
        const std::string where = std::string(ZireviDU::id(section)) + ": " + order.join(QStringLiteral(" > ")).toStdString();
        // Sidebar, toolbar, the list's own controls, the list, the action column.
        const QStringList expected{QStringLiteral("sidebar-settings"), QStringLiteral("toolbarScan"),
                                   QStringLiteral("insightRows"), QStringLiteral("insightScanAgain")};
        qsizetype previous = -1;
        for (const QString& name : expected) {
            const qsizetype at = order.indexOf(name);
            EXPECT_GT(at, previous) << name.toStdString() << " out of order or never reached in " << where;
            previous = std::max(previous, at);
        }
        if (section == MacDashboardSection::duplicates) {
            const qsizetype selectAll = order.indexOf(QStringLiteral("insightSelectAll"));
            EXPECT_TRUE(selectAll > order.indexOf(QStringLiteral("toolbarScan")) && selectAll < order.indexOf(QStringLiteral("insightRows")))
                << where;
        }
    }
}

TEST(RedozuKeyboardAccess, EveryControlOnEveryPageAndInThePopoverIsReachedByTabAndNamed)
{
    FixtureHomeWindow fixture;
    RedozuApplicationServices& services = *fixture.services;
    ZireviDU::DashboardWindow& window = *fixture.window;
    ZireviDU::DashboardWorkflow& workflow = services.workflow();
    workflow.scanCleanup(services.state().scanMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workflow.isCleanupBusy(); }, 120000));
    workflow.scanInsights();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workflow.isInsightBusy(); }, 120000));

    QStringList problems;
    for (const MacDashboardSection section : CleanerCore::allCases<MacDashboardSection>()) {
        if (section == MacDashboardSection::iosGuide) {
            continue;  // the router never shows it
        }
        services.state().setSelectedSection(section);
        QApplication::processEvents();
        // Open every disclosure, so the controls behind them are walked too.
        for (auto* card : window.findChildren<ZireviDU::DetailDisclosureCard*>()) {
            if (card->isVisibleTo(&window)) {
                card->setExpanded(true);
            }
        }
        QApplication::processEvents();
        for (const QString& problem : keyboardProblems(window)) {
            problems << QString::fromStdString(std::string(ZireviDU::id(section))) + ": " + problem;
        }
    }

    // A machine under pressure, so the popover shows its triage and relief actions too.
    CleanerCore::SystemResourceSnapshot system;
    system.physicalMemoryBytes = 32ULL << 30;
    system.usedMemoryBytes = 29ULL << 30;
    system.memoryPressure = "High";
    system.normalizedCPULoad = 0.92;
    system.thermalState = "Serious";
    const ZireviDU::RedozuMenuBarStatusSnapshot sample(Platform::Date::fromUnixSeconds(1765721100), 1000LL << 30,
                                                       8LL << 30, system);
    ZireviDU::RedozuMenuBarStatusModel::Configuration configuration;
    configuration.startsPolling = false;
    configuration.validatesPersistedAuthorizationOnInit = false;
    configuration.snapshotProvider = [sample] { return QtFuture::makeReadyFuture(sample); };
    ZireviDU::RedozuMenuBarStatusModel model(sample, services.preferences(), std::move(configuration));
    ZireviDU::RedozuMenuBarStatusView popover(model, [](ZireviDU::RedozuDashboardLaunchDestination) {}, [] {});
    popover.show();
    for (const QString& problem : keyboardProblems(popover)) {
        problems << "popover: " + problem;
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace RedozuMac
