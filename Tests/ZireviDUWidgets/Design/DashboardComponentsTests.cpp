/*
 * Checks the dashboard's cards, toolbar button, skipped-items list and selection mark from three
 * sides: the state their accessors report, the pixels they draw, and what they tell a screen
 * reader. Every test runs on the shared-environment fixture, so a scheme, language or text scale
 * is set first and the widget is built after it. Pixel tests draw the widget offscreen, sample a
 * few points and compare them with palette colours blended over the window colour. Table-driven
 * tests keep inputs and expected results side by side in a local Case struct.
 */
#include "DesignTestSupport.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"
#include "ZireviDU/Widgets/Design/SkippedItemsDetailList.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ZireviDU;
using namespace DesignTest;
using P = RedozuDesign::Palette;

namespace {

using DashboardComponents = EnvironmentTest;

// Follows the card through closed, open, closed and open again, counting how often the body
// factory runs. The count must go 0, 1, 2: nothing is built up front, and reopening builds a new
// body instead of bringing back the old one.
TEST_F(DashboardComponents, DisclosureCardBuildsItsBodyOnlyWhileExpanded)
{
    int built = 0;
    DetailDisclosureCard card(QStringLiteral("History"), QStringLiteral("Show details"), "clock", &P::accent, [&] {
        ++built;
        return new QLabel(QStringLiteral("body"));
    });
    EXPECT_FALSE(card.isExpanded());
    EXPECT_EQ(built, 0);
    EXPECT_EQ(card.chevronSymbol(), "chevron.down");

    QTest::mouseClick(card.disclosureButton(), Qt::LeftButton);
    ASSERT_TRUE(card.isExpanded());
    EXPECT_EQ(built, 1);
    // A QPointer turns null when its widget is destroyed, so the check after the second click
    // tells deletion from mere hiding. A raw pointer would dangle there.
    QPointer<QWidget> body = card.content();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(card.isAncestorOf(body));
    EXPECT_EQ(card.chevronSymbol(), "chevron.up");

    QTest::mouseClick(card.disclosureButton(), Qt::LeftButton);
    EXPECT_FALSE(card.isExpanded());
    EXPECT_TRUE(body.isNull());  // released, not hidden
    EXPECT_EQ(card.content(), nullptr);
    // Opening from code must take the same path as the click and call the factory again.
    card.setExpanded(true);
    EXPECT_EQ(built, 2);
}

// The title must be the panel's only label and read as a heading, while the decorative icon tile
// stays out of the accessibility tree though it is drawn.
TEST_F(DashboardComponents, PanelTitleIsAHeadingAndItsTileIsHidden)
{
    PanelCard panel(QStringLiteral("Skipped"), "forward.end.fill", &P::ink4);
    // Qt reports any widget that is not on screen as invisible to accessibility, so the panel has
    // to be shown before that flag says anything about the tile.
    panel.show();
    const auto labels = panel.findChildren<RedozuLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(accessible(labels.front())->role(), QAccessible::Heading);
    EXPECT_EQ(accessible(labels.front())->text(QAccessible::Name), QStringLiteral("Skipped"));
    // One child that is visible on screen yet invisible to accessibility is enough and ends the
    // test. Falling out of the loop means no such child exists, which is the failure.
    for (QWidget* child : panel.findChildren<QWidget*>()) {
        if (child != labels.front() && accessible(child)->state().invisible && child->isVisible()) {
            return;
        }
    }
    ADD_FAILURE() << "the icon tile is not hidden";
}

TEST_F(DashboardComponents, ToolbarButtonLooksByState)
{
    struct Case {
        bool primary, enabled, pressed;
        double opacity, scale;
    };
    // Disabled outranks pressed for opacity, but the press still scales: primary, disabled and
    // pressed gives 0.48 and 0.985. Enabled and pressed gives 0.86 with the same scale.
    const Case cases[] = {
        {true, true, false, 1.0, 1.0},   {true, true, true, 0.86, 0.985}, {true, false, true, 0.48, 0.985},
        {false, false, false, 0.48, 1.0}, {false, true, true, 0.86, 0.985},
    };
    for (const Case& c : cases) {
        const auto look = VezaVeziveToolbarButton::look(c.primary, c.enabled, c.pressed, ColorScheme::light);
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
        EXPECT_DOUBLE_EQ(look.scale, c.scale);
        EXPECT_EQ(look.outlined, !c.primary);
    }
    // Only the primary button casts a shadow, and a fainter one in the dark scheme.
    EXPECT_DOUBLE_EQ(VezaVeziveToolbarButton::look(true, true, false, ColorScheme::dark).shadowOpacity, 0.18);
    EXPECT_DOUBLE_EQ(VezaVeziveToolbarButton::look(true, true, false, ColorScheme::light).shadowOpacity, 0.24);
    EXPECT_DOUBLE_EQ(VezaVeziveToolbarButton::look(false, true, false, ColorScheme::light).shadowOpacity, 0.0);
}

// Compares drawn pixels with the opacities of the state table, in both schemes.
TEST_F(DashboardComponents, ToolbarButtonPixelsForFillOutlineAndDisabledState)
{
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        useScheme(scheme);
        VezaVeziveToolbarButton secondary(QStringLiteral("Export"), false);
        QImage image = render(secondary, QSize(160, secondary.sizeHint().height()));
        // The primary button is sampled at this rectangle too, which works because both are
        // rendered 160 wide and are expected to place their shape alike.
        const QRect shape = secondary.shapeRect();
        EXPECT_EQ(shape.height(), 42);
        EXPECT_TRUE(near(image.pixelColor(shape.left() + 4, shape.center().y()), paletteColor(scheme, &P::elevated1)));
        // The outermost column is antialiased against the ground, hence the wider tolerance than
        // for the fill 4 pixels in.
        EXPECT_TRUE(near(image.pixelColor(shape.left(), shape.center().y()), paletteColor(scheme, &P::line), 20));

        VezaVeziveToolbarButton primary(QStringLiteral("Scan"), true);
        image = render(primary, QSize(160, primary.sizeHint().height()));
        // Taken from the drawn button rather than the palette, so the pressed and disabled checks
        // below measure only the change in opacity. The point is 6 pixels in from the corner,
        // clear of the centred title.
        const QColor enabledCorner = image.pixelColor(shape.left() + 6, shape.top() + 6);
        EXPECT_TRUE(near(enabledCorner, paletteColor(scheme, &P::accent), 20));
        primary.setDown(true);
        image = render(primary, QSize(160, primary.sizeHint().height()));
        const QColor window = primary.palette().color(QPalette::Window);
        // Pressed: drawn at 0.86 over the ground.
        EXPECT_TRUE(near(image.pixelColor(shape.left() + 6, shape.top() + 6), blended(enabledCorner, 0.86, window), 14));
        // The press is released before disabling so that the last render shows the disabled state
        // alone, without the pressed scale.
        primary.setDown(false);
        primary.setEnabled(false);
        image = render(primary, QSize(160, primary.sizeHint().height()));
        EXPECT_TRUE(near(image.pixelColor(shape.left() + 6, shape.top() + 6), blended(enabledCorner, 0.48, window), 12));
    }
    // A title far too long for 120 pixels must not make the drawn shape taller than 42.
    VezaVeziveToolbarButton longLabel(QString(200, QLatin1Char('W')), true);
    longLabel.resize(120, longLabel.sizeHint().height());
    EXPECT_EQ(longLabel.shapeRect().height(), 42);
}

// A short title keeps to one line when the button has the width it asks for, in every language
// and text size ("导出 CSV" wrapped in a maximized window).
TEST_F(DashboardComponents, ToolbarButtonTitleKeepsToOneLineAtItsOwnWidth)
{
    for (const AppLanguage language : allAppLanguages()) {
        for (const RedozuTextScale scale : {RedozuTextScale::standard, RedozuTextScale::extraLarge}) {
            environment().setLanguage(language);
            environment().setTextScale(scale);
            for (const std::string& title : {RedozuCopy(language).exportCSV(), RedozuCopy(language).exportJSON()}) {
                SCOPED_TRACE(title);
                VezaVeziveToolbarButton button(QString::fromStdString(title), false);
                button.setSystemImage(QStringLiteral("square.and.arrow.up"));
                // The height at the button's own preferred width must equal the height at
                // unlimited width, where nothing can wrap. A hint even slightly too narrow would
                // add a line and make the first one larger.
                EXPECT_EQ(button.heightForWidth(button.sizeHint().width()), button.heightForWidth(QWIDGETSIZE_MAX));
            }
        }
    }
}

// Without a label the widget must keep its ordinary role, so a screen reader never meets a
// nameless group.
TEST_F(DashboardComponents, AccessibilityGroupOnlyWithALabel)
{
    QWidget plain;
    RedozuAccessibility::group(&plain, std::nullopt);
    EXPECT_NE(accessible(&plain)->role(), QAccessible::Grouping);
    QWidget grouped;
    RedozuAccessibility::group(&grouped, QStringLiteral("Storage"));
    EXPECT_EQ(accessible(&grouped)->role(), QAccessible::Grouping);
    EXPECT_EQ(accessible(&grouped)->text(QAccessible::Name), QStringLiteral("Storage"));
}

// The button exists only when an action is supplied; otherwise the accessor returns null and no
// hidden button is left among the children.
TEST_F(DashboardComponents, EmptyStateButtonOnlyWithAPrimaryActionAndItRuns)
{
    EmptyStateCard bare({QStringLiteral("No scan yet"), QStringLiteral("Run a scan."), "sparkles", std::nullopt});
    EXPECT_EQ(bare.primaryButton(), nullptr);
    EXPECT_TRUE(bare.findChildren<QPushButton*>().isEmpty());
    int runs = 0;
    EmptyStateCard card({QStringLiteral("No scan yet"), QStringLiteral("Run a scan."), "sparkles",
                         EmptyStatePrimaryAction{QStringLiteral("scan.start"), [&] { ++runs; }}});
    ASSERT_NE(card.primaryButton(), nullptr);
    EXPECT_EQ(card.primaryButton()->text(), QStringLiteral("scan.start"));  // verbatim, no lookup
    EXPECT_TRUE(card.primaryButton()->isPrimary());
    card.primaryButton()->click();
    EXPECT_EQ(runs, 1);
}

// Covers the row limit, the line counting what is left out, and how paths and reasons are
// displayed.
TEST_F(DashboardComponents, SkippedListShowsTheLimitThenACountOfTheRest)
{
    // Paths under this directory are shown with a tilde, which the expected texts below rely on.
    environment().setHomeDirectory("/home/ada");
    const auto items = [](int count) {
        std::vector<CleanerCore::SkippedItem> result;
        for (int index = 0; index < count; ++index) {
            result.push_back({Platform::FileURL::fileURLWithPath("/home/ada/f" + std::to_string(index)), "Permission denied"});
        }
        return result;
    };
    std::vector<std::int64_t> asked;
    const auto more = [&](std::int64_t hidden) {
        asked.push_back(hidden);
        return std::to_string(hidden) + " more";
    };
    struct Case {
        int count, limit, rows;
        const char* moreLine;
    };
    // With 8 items and a limit of 6, six rows show and 8 - 6 = 2 are counted. A limit of 0 shows
    // no rows and counts all 3. When everything fits, or there is nothing to show, the line is
    // empty.
    const Case cases[] = {{8, 6, 6, "2 more"}, {6, 6, 6, ""}, {3, 0, 0, "3 more"}, {0, 6, 0, ""}};
    for (const Case& c : cases) {
        SkippedItemsDetailList list(items(c.count), c.limit, more, RedozuCopy(AppLanguage::english));
        EXPECT_EQ(list.shownRowCount(), c.rows);
        EXPECT_EQ(list.moreLine(), QString::fromUtf8(c.moreLine));
    }
    // The callback ran once for each list that hid something, and never with zero.
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2, 3}));

    // The first name holds a right-to-left override character, which would visually reorder the
    // extension, so it must appear as a written escape. The second lies outside the home directory
    // and keeps its full path, its tags shown as literal text.
    const std::vector<CleanerCore::SkippedItem> named{
        {Platform::FileURL::fileURLWithPath("/home/ada/invoice\u202Efdp.exe"), "Permission denied"},
        {Platform::FileURL::fileURLWithPath("/srv/<b>x</b>"), "odd"}};
    SkippedItemsDetailList list(named, 6, more, RedozuCopy(AppLanguage::english));
    QStringList texts;
    for (auto* label : list.findChildren<RedozuLabel*>()) {
        texts << label->text();
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("~/invoice\\u{202E}fdp.exe")));
    EXPECT_TRUE(texts.contains(QStringLiteral("/srv/<b>x</b>")));

    // A reason wraps whole however narrow the list (the Korean one took four lines at extra-large
    // text): only the path is shortened, in its middle.
    SkippedItemsDetailList recent({{Platform::FileURL::fileURLWithPath("/home/ada/Downloads/draft.pdf"), "Recently modified"}},
                                  6, more, RedozuCopy(AppLanguage::korean));
    // heightForWidth is negative when a widget has no width-dependent height, so 400 stands in for
    // it.
    recent.resize(90, recent.heightForWidth(90) > 0 ? recent.heightForWidth(90) : 400);
    for (auto* label : recent.findChildren<RedozuLabel*>()) {
        EXPECT_EQ(label->maximumLines(), 0) << label->sourceText().toStdString();
        EXPECT_TRUE(label->elideMode() == Qt::ElideMiddle || !label->isShortened()) << label->sourceText().toStdString();
    }
}

// Runs the four combinations of selected and enabled in both schemes. Selection picks the fill and
// outline colours; being disabled only lowers the opacity to 0.45.
TEST_F(DashboardComponents, SelectionIndicatorFillsOutlinesAndDimsByState)
{
    struct Case {
        bool selected, enabled;
        RedozuDesign::PaletteColor fill;
        double opacity;
    };
    const Case cases[] = {{true, true, &P::accent, 1.0},
                          {true, false, &P::accent, 0.45},
                          {false, true, &P::elevated1, 1.0},
                          {false, false, &P::elevated1, 0.45}};
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        useScheme(scheme);
        for (const Case& c : cases) {
            RowSelectionIndicator box(c.selected, c.enabled);
            const QImage image = render(box);
            const QColor window = box.palette().color(QPalette::Window);
            EXPECT_TRUE(near(image.pixelColor(2, 2), blended(paletteColor(scheme, c.fill), c.opacity, window)));
            const QColor outline = paletteColor(scheme, c.selected ? &P::accent : &P::lineStrong);
            EXPECT_TRUE(near(image.pixelColor(0, 7), blended(outline, c.opacity, window), 40));
            // The check mark is drawn only when selected, over the accent fill.
            const QColor centre = image.pixelColor(6, 8);
            // The comparison is inverted when selected: the centre must then differ from the fill
            // by more than 10 in some channel, which proves the mark was drawn. The explicit bool
            // conversion lets EXPECT_EQ compare the result with a flag.
            EXPECT_EQ(near(centre, blended(paletteColor(scheme, c.fill), c.opacity, window), 10).operator bool(), !c.selected);
            // Shown first, as an unshown widget would report invisible anyway and the check would
            // prove nothing.
            box.show();
            EXPECT_TRUE(accessible(&box)->state().invisible);
        }
    }
}

}  // namespace
