/*
 * Drives the dashboard window, its sidebar and its content column through a DashboardFrameFixture,
 * then reads the result back from the widgets. Section, language, text scale and onboarding go in
 * through `frame.state`; finding counts, phases and access rights go in through `frame.workflow`,
 * and the widgets must follow both without being rebuilt by the test. Checks on geometry or pixels
 * need a shown window and settled layouts, so they come after settleLayouts() or a qWaitFor().
 * Tests that change the language or the text scale set English and standard text again at their
 * end, because later tests share those settings.
 */
#include "DashboardFrameFixture.h"

#include "Support/LayoutFit.h"

#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardSidebar.h"
#include "ZireviDU/Widgets/Design/BusyView.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/ScanRunnerView.h"
#include "ZireviDU/Widgets/Design/ScanRunnerStat.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

TEST(DashboardWindow, IsNamedSizedAndOnlyHidesWhenClosed)
{
    DashboardFrameFixture frame;
    DashboardWindow& window = *frame.window;
    EXPECT_EQ(window.objectName(), "redozu-dashboard");
    // Both sizes are written as numbers, so a change of the window's default or minimum size has
    // to be made here too.
    EXPECT_EQ(window.size(), QSize(1240, 820));
    EXPECT_EQ(window.minimumSize(), QSize(1180, 780));
    window.show();
    // close() returns false when the window does not accept the close event. Together with
    // isHidden() this shows that closing puts the window away without ending it, so reveal() can
    // bring the same one back.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isHidden());
    window.reveal();
    EXPECT_TRUE(window.isVisible());
}

TEST(DashboardWindow, FocusStartsOnTheSelectedSidebarRowNotTheFirstInTabOrder)
{
    DashboardFrameFixture frame;
    // The section is chosen before the window is first shown. A new fixture starts on the
    // dashboard section, so focus on the cleanup row can only come from following the selection.
    frame.state->setSelectedSection(MacDashboardSection::cleanup);
    DashboardWindow& window = *frame.window;
    window.show();
    window.activateWindow();
    // The application has no focus widget until one of its windows is active, so reading the focus
    // earlier could give null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The cast gives null both when nothing has focus and when another kind of widget has it; the
    // next check catches either.
    const auto* focused = qobject_cast<const SidebarRowButton*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->section(), MacDashboardSection::cleanup);
}

TEST(DashboardSidebar, RowsFollowTheGroupsAndExactlyOneIsSelectedForScreenReaders)
{
    DashboardFrameFixture frame;
    const auto& rows = frame.view->sidebar()->rows();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front()->accessibleName(), "Live Dashboard");
    // Collects each row that reports itself selected to assistive technology, not just the first,
    // so two highlighted rows fail the comparison just as none would. The state is read through
    // the accessibility interface, which is what a screen reader gets.
    const auto selectedRows = [&] {
        std::vector<std::string_view> selected;
        for (SidebarRowButton* row : rows) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
            EXPECT_EQ(accessible->role(), QAccessible::Button);
            if (accessible->state().selected) {
                selected.push_back(id(row->section()));
            }
        }
        return selected;
    };
    EXPECT_EQ(selectedRows(), std::vector<std::string_view>{"dashboard"});
    // Index 7 is the security row in the sidebar's order. The click has to reach the shared state
    // first, and the highlight has to follow from there.
    rows[7]->click();
    EXPECT_EQ(frame.state->selectedSection(), MacDashboardSection::security);
    EXPECT_EQ(selectedRows(), std::vector<std::string_view>{"security"});

    // The iOS guide has no row: while it is selected none is highlighted.
    frame.state->setSelectedSection(MacDashboardSection::iosGuide);
    EXPECT_TRUE(selectedRows().empty());
}

// The height of what the row paints in its count's place, at its right end.
int countInkHeight(SidebarRowButton& row)
{
    // The row is rendered without its window background onto a transparent image, so an opaque
    // pixel is something the row itself painted.
    QImage image(row.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The start values cross on purpose: if no pixel counts as ink, bottom stays -1, below top,
    // and the result is 0. Ink from y = 12 to y = 20 gives 20 - 12 + 1 = 9.
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Looks at the last 40 columns, where the count stands; in a row 220 wide that is x = 180
        // to 219. The title must not reach into them, or its letters would be measured too.
        for (int x = image.width() - 40; x < image.width(); ++x) {
            // Pixels with an alpha of 96 or less are passed over, so the faint edges of smoothed
            // glyphs do not add to the height.
            if (qAlpha(image.pixel(x, y)) > 96) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom < top ? 0 : bottom - top + 1;
}

// The Installer Review count: a screen reader hears it with the row's title in the person's
// language, it grows with the text, and the sidebar keeps its width when it appears.
TEST(DashboardSidebar, TheCountIsToldWithItsRowGrowsWithTheTextAndKeepsTheSidebarsWidth)
{
    DashboardFrameFixture frame;
    // The window is laid out as if shown, but does not appear on the screen.
    frame.window->setAttribute(Qt::WA_DontShowOnScreen);
    frame.window->resize(1180, 780);
    frame.window->show();
    TestSupport::settleLayouts();
    DashboardSidebar& sidebar = *frame.view->sidebar();
    SidebarRowButton* row = nullptr;
    for (SidebarRowButton* candidate : sidebar.rows()) {
        row = candidate->section() == MacDashboardSection::security ? candidate : row;
    }
    ASSERT_NE(row, nullptr);
    // In French the row's title is the sidebar's longest.
    frame.state->setLanguage(AppLanguage::french);
    TestSupport::settleLayouts();
    // Both widths are taken in the same language and text scale, just before the count is set, so
    // a difference afterwards can only come from the count. The size hint is compared as well,
    // because the sidebar could keep its width while the row was asking for more.
    const int widthWithout = sidebar.width();
    const int hintWithout = row->sizeHint().width();
    frame.workflow.setSecurityFindingCount(8);
    TestSupport::settleLayouts();
    EXPECT_EQ(sidebar.width(), widthWithout);
    EXPECT_EQ(row->sizeHint().width(), hintWithout);
    frame.state->setLanguage(AppLanguage::english);
    // Read straight after the language change with no settling in between: the spoken name must
    // not depend on a layout pass.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name).toStdString(),
              "Installer Review, 8 items");
    for (const AppLanguage language : allAppLanguages()) {
        frame.state->setLanguage(language);
        const QString name = QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name);
        // The comparison binds tighter than &&, so the last part reads: "items" is absent exactly
        // when the language is not English. In English the word is present, which gives false ==
        // false and passes; in another language it must be absent, giving true == true. A name
        // left untranslated would fail there.
        EXPECT_TRUE(name.startsWith(row->text() + QStringLiteral(", ")) && name.contains(QLatin1Char('8')) &&
                    !name.contains(QStringLiteral("items")) == (language != AppLanguage::english))
            << name.toStdString();
    }
    frame.state->setLanguage(AppLanguage::english);
    frame.state->setTextScale(RedozuTextScale::standard);
    TestSupport::settleLayouts();
    const int standard = countInkHeight(*row);
    frame.state->setTextScale(RedozuTextScale::extraLarge);
    TestSupport::settleLayouts();
    const int extraLarge = countInkHeight(*row);
    // The floor of 7 pixels proves that a count was painted at all. Without it, two heights of 0
    // would pass the ratio below, since 0 >= 0.
    EXPECT_GE(standard, 7);
    // Asks for growth by at least 1.3 in whole numbers: 10 pixels at standard text need 13 at
    // extra-large, as 13 * 10 >= 10 * 13.
    EXPECT_GE(extraLarge * 10, standard * 13)
        << standard << " px at standard text, " << extraLarge << " px at extra-large text";
    frame.workflow.setSecurityFindingCount(0);
    TestSupport::settleLayouts();
    // With no findings the name is the bare title again, without a comma or a zero.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), row->text());
    frame.state->setTextScale(RedozuTextScale::standard);
}

TEST(DashboardSidebar, OnlyKeyboardFocusDrawsARingSoNoSecondRowLooksSelected)
{
    // This row stands in a plain window without a sidebar, so the test itself has to give it
    // palette, text and size before it can be drawn.
    const FramePalette palette = FramePalette::of(RedozuDesign::lightPalette(), false);
    QWidget window;
    auto* row = new SidebarRowButton(MacDashboardSection::heatmap, &window);
    row->setFramePalette(palette);
    row->setText(QStringLiteral("Storage Map"));
    row->resize(220, 44);
    window.resize(240, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The darkest pixel where the ring's left edge would be, half way down the row (the light
    // row is drawn on a clear ground, so a ring is the only dark thing there).
    const auto ringLightness = [&] {
        const QImage image = row->grab().toImage();
        int darkest = 255;
        for (int x = 0; x < 5; ++x) {
            const QColor colour = image.pixelColor(x, row->height() / 2);
            // Fully transparent pixels are skipped, because their stored colour can read as black
            // and would pass for a ring. If all five are clear the result stays 255.
            if (colour.alpha() > 0) {
                darkest = std::min(darkest, colour.lightness());
            }
        }
        return darkest;
    };
    row->setFocus(Qt::ActiveWindowFocusReason);  // focus coming back with the window
    ASSERT_TRUE(row->hasFocus());
    const int withoutRing = ringLightness();
    // Setting focus on a widget that already has it does nothing, so the focus is cleared first;
    // otherwise the Tab reason would never reach the row.
    row->clearFocus();
    row->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasFocus());
    // The ring has to be clearly darker, not just different by smoothing: from 250 without a ring,
    // the lightness must fall below 220.
    EXPECT_LT(ringLightness(), withoutRing - 30);
}

// The darkest of a few pixels of `image` in a row `y`, from `left` to `right`.
int darkestIn(const QImage& image, int y, int left, int right)
{
    int darkest = 255;
    // Takes every fourth pixel and leaves out `right` itself: from 20 to 40 it reads 20, 24, 28,
    // 32 and 36. An empty range gives 255, the lightest value.
    for (int x = left; x < right; x += 4) {
        darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    }
    return darkest;
}

// At the default window every section shows whole, in every language at standard and large
// text, with the trust card after them rather than over them; where the column cannot hold them
// all (extra-large text in the smallest window) it scrolls with a scroll bar that shows, the
// trust card follows the last section, and the selected and the focused row come into view.
TEST(DashboardSidebar, EverySectionIsWithinReachAndTheTrustCardNeverCoversOne)
{
    DashboardFrameFixture frame;
    frame.window->show();
    DashboardSidebar& sidebar = *frame.view->sidebar();
    QWidget* viewport = sidebar.scrollArea()->viewport();
    QScrollBar* bar = sidebar.scrollArea()->verticalScrollBar();
    // A row counts as in view only when its whole rectangle lies inside the viewport; one that is
    // cut by an edge counts as hidden.
    const auto inView = [&](const QWidget* row) {
        return viewport->rect().contains(QRect(row->mapTo(viewport, QPoint(0, 0)), row->size()));
    };
    // Returns the titles of the hidden rows, so a failure names them; an empty string means that
    // all rows are in view.
    const auto hiddenRows = [&] {
        QStringList hidden;
        for (const SidebarRowButton* row : sidebar.rows()) {
            if (!inView(row)) {
                hidden << row->text();
            }
        }
        return hidden.join(QStringLiteral(", ")).toStdString();
    };
    for (const RedozuTextScale scale : {RedozuTextScale::standard, RedozuTextScale::large}) {
        for (const AppLanguage language : allAppLanguages()) {
            frame.state->setTextScale(scale);
            frame.state->setLanguage(language);
            TestSupport::settleLayouts();
            const std::string look = std::string(rawValue(language)) + " " + std::string(rawValue(scale));
            EXPECT_EQ(hiddenRows(), "") << look;
            // The row is mapped into the scrolled widget's coordinates, which do not move with the
            // scroll bar. The card's geometry() is relative to its own parent, so the comparison
            // below needs the card to be a direct child of that widget.
            const QRect lastRow(sidebar.rows().back()->mapTo(sidebar.scrollArea()->widget(), QPoint(0, 0)),
                                sidebar.rows().back()->size());
            // QRect::bottom() is the last line inside the rectangle: a row at 500 with a height of
            // 44 ends at 543, and a card starting at 544 passes.
            EXPECT_GT(sidebar.trustCard()->geometry().top(), lastRow.bottom()) << look;
            EXPECT_EQ(TestSupport::layoutFitProblems(frame.window.get(), &sidebar).join(QLatin1Char('\n')).toStdString(), "")
                << look;
        }
    }

    frame.state->setLanguage(AppLanguage::french);
    frame.state->setTextScale(RedozuTextScale::extraLarge);
    frame.window->resize(DashboardWindow::minimumWidth, DashboardWindow::minimumHeight);
    TestSupport::settleLayouts();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(TestSupport::layoutFitProblems(frame.window.get(), &sidebar).join(QLatin1Char('\n')).toStdString(), "");
    // The last section's row, below the window edge unless the column scrolls to it.
    frame.state->setSelectedSection(MacDashboardSection::settings);
    // Scrolling may follow only after a layout pass, so the test waits for it and asks for the
    // selected row afresh each time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return inView(sidebar.selectedRow()); }));
    // A value above 0 proves that the row came into view by scrolling and did not simply fit.
    EXPECT_GT(bar->value(), 0);
    // A row the keyboard reaches comes into view too.
    SidebarRowButton* first = sidebar.rows().front();
    // The column now stands at its last section, so focus on the first row has to scroll it back
    // up. The selection stays on settings; only the focus moves.
    first->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return inView(first); }));
    // Scrolled to its end, the column shows the whole trust card below the last section.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(viewport->rect().contains(
        QRect(sidebar.trustCard()->mapTo(viewport, QPoint(0, 0)), sidebar.trustCard()->size())));
    frame.state->setTextScale(RedozuTextScale::standard);
    frame.state->setLanguage(AppLanguage::english);
}

// A shadow darkens the ground under the selected row and under the trust card, not under
// another row.
TEST(DashboardSidebar, ShadowsTheSelectedRowAndTheTrustCard)
{
    DashboardFrameFixture frame;
    frame.window->show();
    DashboardSidebar& sidebar = *frame.view->sidebar();
    frame.state->setSelectedSection(MacDashboardSection::cleanup);
    TestSupport::settleLayouts();
    const QImage image = sidebar.grab().toImage();
    // Finds the darkest point on a line `gap` pixels under the widget, leaving out 20 pixels at
    // either end to keep clear of its corners. Positions are mapped to the sidebar because the
    // image is a grab of the sidebar.
    const auto below = [&](const QWidget* widget, int gap) {
        const QRect shape(widget->mapTo(&sidebar, QPoint(0, 0)), widget->size());
        return darkestIn(image, shape.bottom() + gap, shape.left() + 20, shape.right() - 20);
    };
    const SidebarRowButton* selected = sidebar.selectedRow();
    // An unselected row serves as the measure for ground without a shadow; the check below makes
    // sure that it really is unselected.
    const SidebarRowButton* plain = sidebar.rows()[2];
    ASSERT_NE(selected, nullptr);
    ASSERT_FALSE(plain->isSelectedRow());
    // The margin of 2 keeps tiny differences from passing: if the ground under the plain row reads
    // 240, the selected row's must be 237 or darker.
    EXPECT_LT(below(selected, 2), below(plain, 2) - 2);
    // Above the card, the ground with no row on it: the column scrolled to its end.
    QScrollBar* bar = sidebar.scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // A new grab is needed because the first image still holds the old scroll position; the card's
    // place is likewise mapped after scrolling.
    const QImage scrolled = sidebar.grab().toImage();
    const QRect card(sidebar.trustCard()->mapTo(&sidebar, QPoint(0, 0)), sidebar.trustCard()->size());
    EXPECT_LT(darkestIn(scrolled, card.bottom() + 6, card.left() + 20, card.right() - 20),
              darkestIn(scrolled, card.top() - 6, card.left() + 20, card.right() - 20) - 2);
}

// Scrolled by the program to the last section in a column too short for all rows, the sidebar
// shows whole rows: its top edge passes between the headers and rows, never through one.
TEST(DashboardSidebar, RevealingTheSelectedRowLeavesNoRowCutAtTheTopEdge)
{
    DashboardFrameFixture frame;
    frame.state->setTextScale(RedozuTextScale::extraLarge);
    frame.window->resize(DashboardWindow::minimumWidth, DashboardWindow::minimumHeight);
    frame.window->show();
    DashboardSidebar& sidebar = *frame.view->sidebar();
    QWidget* viewport = sidebar.scrollArea()->viewport();
    // The part of a widget that lies inside the viewport, in viewport coordinates; it is empty
    // when the widget is scrolled out completely.
    const auto shownPart = [&](const QWidget* part) {
        return QRect(part->mapTo(viewport, QPoint(0, 0)), part->size()).intersected(viewport->rect());
    };
    // Only heights are compared, since the cut in question comes from vertical scrolling.
    const auto isWhole = [&](const QWidget* part) { return shownPart(part).height() == part->height(); };
    // The widgets are gathered once for all four languages, so the sidebar must keep the same rows
    // and headers when the language changes.
    std::vector<const QWidget*> parts(sidebar.rows().begin(), sidebar.rows().end());
    parts.insert(parts.end(), sidebar.groupHeaders().begin(), sidebar.groupHeaders().end());
    for (const AppLanguage language :
         {AppLanguage::french, AppLanguage::german, AppLanguage::japanese, AppLanguage::simplifiedChinese}) {
        const std::string look(rawValue(language));
        // Going back to the dashboard first makes the choice of settings a real change in every
        // round, not only in the first. The language changes in between, so the reveal has to work
        // with the new row heights.
        frame.state->setSelectedSection(MacDashboardSection::dashboard);
        frame.state->setLanguage(language);
        frame.state->setSelectedSection(MacDashboardSection::settings);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return sidebar.selectedRow() != nullptr && sidebar.selectedRow()->section() == MacDashboardSection::settings &&
                   sidebar.scrollArea()->verticalScrollBar()->value() > 0 && isWhole(sidebar.selectedRow());
        })) << look;
        // The column settles over a few layout passes (the trust card rewraps in the new language).
        const auto cutParts = [&] {
            QStringList cut;
            for (const QWidget* part : parts) {
                // A part wholly outside the viewport is fine, and so is one wholly inside; only a
                // part shown in pieces counts, such as 10 of 44 pixels. This covers the bottom
                // edge as well as the top.
                if (!shownPart(part).isEmpty() && !isWhole(part)) {
                    // Parts without an accessible name are reported by their object name, so the
                    // failure text is not blank.
                    cut << (part->accessibleName().isEmpty() ? part->objectName() : part->accessibleName());
                }
            }
            return cut.join(QStringLiteral(", ")).toStdString();
        };
        // The outcome of the wait is dropped on purpose: the check after it runs either way and
        // names the parts that are still cut.
        static_cast<void>(QTest::qWaitFor([&] { return cutParts().empty(); }));
        EXPECT_EQ(cutParts(), "") << look;
        // Checked again because the layout passes since the first wait could have pushed the
        // selected row out of view.
        EXPECT_TRUE(isWhole(sidebar.selectedRow())) << look;
    }
    // The environment is shared with the tests that follow.
    frame.state->setTextScale(RedozuTextScale::standard);
    frame.state->setLanguage(AppLanguage::english);
}

TEST(DashboardSidebar, OnlyTheSecurityRowCountsFindings)
{
    DashboardFrameFixture frame;
    frame.workflow.setSecurityFindingCount(3);
    for (SidebarRowButton* row : frame.view->sidebar()->rows()) {
        // Rows other than security must stay at 0 while the finding count is 3, so a count given
        // to the wrong row fails here under that row's name.
        EXPECT_EQ(row->count(), row->section() == MacDashboardSection::security ? 3 : 0) << id(row->section());
    }
    frame.workflow.setSecurityFindingCount(0);
    EXPECT_EQ(frame.view->sidebar()->rows()[7]->count(), 0);
}

TEST(DashboardRouter, RoutesEverySectionToItsPageOrAPlaceholder)
{
    DashboardPageRegistry pages;
    // Only the system section gets a page of its own; the others have to fall back to a
    // placeholder. The registry is filled first because the fixture takes it over when it is
    // built.
    pages.addSection(MacDashboardSection::system, [](DashboardContext&) {
        auto* page = new QLabel;
        page->setObjectName("systemPage");
        return page;
    });
    DashboardFrameFixture frame(std::move(pages));
    // Both phases are set to ready so that no phase layer stands in front of a screen; an idle
    // cleanup, for one, would show the empty state card instead.
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::ready);
    frame.workflow.setInsightPhase(DashboardInsightPhase::ready);
    // Going through the names of the enum rather than the sidebar's rows also reaches the iOS
    // guide, which has no row, and picks up sections added later. Each name must convert back to
    // its section.
    for (std::string_view name : CleanerCore::RawValues<MacDashboardSection>::names) {
        const MacDashboardSection section = *macDashboardSectionFromRawValue(name);
        frame.state->setSelectedSection(section);
        DashboardSectionHost* host = frame.view->content()->currentSection();
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->section(), section);
        ASSERT_NE(host->screen(), nullptr) << name;
        EXPECT_EQ(host->shownLayer(), host->screen());
        // A placeholder is named after the section's raw value, so "cleanup" gives
        // "placeholder-cleanup". The length is passed along because a string_view need not end in
        // a null character.
        const QString expected = section == MacDashboardSection::system
                                     ? QStringLiteral("systemPage")
                                     : QStringLiteral("placeholder-") + QString::fromUtf8(name.data(), name.size());
        EXPECT_EQ(host->screen()->objectName(), expected);
    }
}

TEST(DashboardRouter, PhaseLayersStandInFrontOfTheScreensAndCancelTheirOwnWork)
{
    DashboardFrameFixture frame;
    // Without a saved grant and without direct scans there is nothing the app may read, so the
    // card asks for access and offers no primary button.
    frame.workflow.setHasHomeAccessBookmark(false);
    frame.workflow.setSupportsDirectDistributionScans(false);
    frame.state->setSelectedSection(MacDashboardSection::cleanup);
    DashboardSectionHost* cleanup = frame.view->content()->currentSection();
    EXPECT_EQ(cleanup->shownLayer(), cleanup->emptyStateCard());
    EXPECT_EQ(cleanup->emptyStateCard()->config().title, "Grant Home Folder Access");
    EXPECT_EQ(cleanup->emptyStateCard()->config().systemImage, "lock.fill");
    EXPECT_EQ(cleanup->emptyStateCard()->primaryButton(), nullptr);

    // The host is not selected again here: the card it already shows has to change as soon as the
    // workflow reports the grant.
    frame.workflow.setHasHomeAccessBookmark(true);
    EXPECT_EQ(cleanup->shownLayer(), cleanup->emptyStateCard());
    EXPECT_EQ(cleanup->emptyStateCard()->config().title, "Ready to scan");
    EXPECT_EQ(cleanup->emptyStateCard()->config().systemImage, "sparkles");
    ASSERT_NE(cleanup->emptyStateCard()->primaryButton(), nullptr);
    // The button only has to ask for a scan, so the test listens for the signal and does not
    // expect a phase to change.
    QSignalSpy scans(cleanup, &DashboardSectionHost::scanRequested);
    cleanup->emptyStateCard()->primaryButton()->click();
    EXPECT_EQ(scans.size(), 1);

    // A clean started in Cleanup shows on the dashboard too, and its Cancel cancels that clean.
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::cleaning);
    frame.state->setSelectedSection(MacDashboardSection::dashboard);
    DashboardSectionHost* dashboard = frame.view->content()->currentSection();
    EXPECT_EQ(dashboard->shownLayer(), dashboard->busyView());
    EXPECT_EQ(dashboard->busyView()->message(), "Moving selected items to Trash…");
    dashboard->busyView()->cancelButton()->click();
    EXPECT_EQ(frame.workflow.cleanupPhase(), DashboardCleanupPhase::ready);
    EXPECT_EQ(dashboard->shownLayer(), dashboard->screen());

    // Cleanup is ready again by now, so cancelling the insight scan must bring insights to ready
    // and leave cleanup as it is.
    frame.workflow.setInsightPhase(DashboardInsightPhase::scanning);
    frame.state->setSelectedSection(MacDashboardSection::duplicates);
    DashboardSectionHost* duplicates = frame.view->content()->currentSection();
    EXPECT_EQ(duplicates->busyView()->message(), "Scanning storage insights…");
    duplicates->busyView()->cancelButton()->click();
    EXPECT_EQ(frame.workflow.insightPhase(), DashboardInsightPhase::ready);
    EXPECT_EQ(frame.workflow.cleanupPhase(), DashboardCleanupPhase::ready);
}

// Onboarding comes before the banner. Once it is done, the banner shows only while there is
// neither a grant nor direct scans; either one is enough to hide it, and it follows the workflow
// at once.
TEST(DashboardRouter, OnboardingAloneUntilItIsDoneThenTheBannerAboveTheSection)
{
    DashboardPageRegistry pages;
    pages.setAccessBanner([](DashboardContext&) { return new QLabel("banner"); });
    // The second argument starts the fixture with onboarding not yet completed.
    DashboardFrameFixture frame(std::move(pages), false);
    frame.workflow.setSupportsDirectDistributionScans(false);
    frame.workflow.setHasHomeAccessBookmark(true);
    frame.state->setSelectedSection(MacDashboardSection::system);
    DashboardContentColumn* content = frame.view->content();
    EXPECT_TRUE(content->isShowingOnboarding());
    EXPECT_FALSE(content->isShowingAccessBanner());

    frame.state->setMacOnboardingCompleted(true);
    EXPECT_FALSE(content->isShowingOnboarding());
    EXPECT_FALSE(content->isShowingAccessBanner());  // store variant with a grant
    frame.workflow.setHasHomeAccessBookmark(false);
    EXPECT_TRUE(content->isShowingAccessBanner());
    frame.workflow.setSupportsDirectDistributionScans(true);  // nothing to grant
    EXPECT_FALSE(content->isShowingAccessBanner());
}

}  // namespace
}  // namespace ZireviDU
