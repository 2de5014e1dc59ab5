/*
 * Checks the small drawn controls by painting them into images and comparing single pixels with
 * palette colours, in both colour schemes where the colours depend on them. What assistive tools
 * read is checked beside the pixels, because shown and spoken forms can differ. Two tests are
 * about time instead of colour: a progress bar that must leave its painting to the next turn of
 * the event loop, and a call that gathers a burst of requests into one run. These two count paints
 * and runs before and after events are processed, so the places of the processEvents calls matter.
 */
#include "DesignTestSupport.h"

#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "ZireviDU/Widgets/Design/RedozuBrandMark.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"

#include <QAccessibleValueInterface>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <fstream>
#include <memory>
#include <utility>

using namespace ZireviDU;
using namespace DesignTest;
using P = RedozuDesign::Palette;

namespace {

using BasicControls = EnvironmentTest;

TEST_F(BasicControls, ProgressBarDrawsTrackAndFillAndReadsTheCutPercent)
{
    struct Case {
        double value;
        bool filledAtStart;
        bool filledAtEnd;
        const char* spoken;
    };
    // The percent is cut and not rounded: 0.999 reads 99%, and 0.001 reads 0% although some fill
    // is drawn. Values outside 0 to 1 are brought to the nearer end, and NaN counts as 0.
    const Case cases[] = {
        {0, false, false, "0%"},       {0.001, true, false, "0%"}, {0.5, true, false, "50%"},
        {0.999, true, true, "99%"},    {1.7, true, true, "100%"},  {std::nan(""), false, false, "0%"},
        {-0.2, false, false, "0%"},
    };
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        useScheme(scheme);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            RedozuProgressBar bar(c.value);
            const QImage image = render(bar, QSize(200, 8));
            const QColor accent = paletteColor(scheme, &P::accent);
            const QColor track = paletteColor(scheme, &P::elevated3);
            // x = 2 lies inside even the smallest fill, which is 4 wide, and x = 197 is reached
            // only by a nearly full bar: 0.999 of 200 is 199.8, while 0.5 ends at 100.
            EXPECT_TRUE(near(image.pixelColor(2, 4), c.filledAtStart ? accent : track));
            EXPECT_TRUE(near(image.pixelColor(197, 4), c.filledAtEnd ? accent : track));
            EXPECT_EQ(accessible(&bar)->text(QAccessible::Value).toStdString(), c.spoken);
        }
    }
    // 0.001 of 200 would be 0.2, too thin to see, so a bar that has begun gets at least 4. Zero
    // stays empty.
    EXPECT_EQ(RedozuProgressBar::fillWidth(0.001, 200), 4);
    EXPECT_EQ(RedozuProgressBar::fillWidth(0, 200), 0);
}

// A bar reaches the screen with the texts beside it: setting its fraction paints nothing at once
// (QProgressBar repaints on its own in setValue, so a busy window showed a fill of 43 % beside the
// "34 %" of the previous update), and the next paint draws the new fill.
TEST_F(BasicControls, ProgressBarPaintsItsNewFractionWithTheRestOfTheWindow)
{
    QWidget window;
    auto* bar = new RedozuProgressBar(0.1, std::nullopt, &window);
    bar->setGeometry(0, 0, 200, 8);
    window.resize(200, 8);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets the window's first paints pass before the counter is installed, so that they are not
    // counted.
    QCoreApplication::processEvents();
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            // False lets the event go on to the bar, so counting does not stop it from painting.
            return false;
        }
    } counter;
    bar->installEventFilter(&counter);
    for (const double fraction : {0.34, 0.43, 1.0}) {
        bar->setFraction(fraction);
    }
    // No event has been processed since the filter was installed, so a paint counted here would
    // have come from inside setFraction itself.
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    // If the bar holds updates back while it sets its value, they must be on again afterwards, or
    // later changes would not be painted.
    EXPECT_TRUE(bar->updatesEnabled());
}

// A burst of requests costs one run on the next turn; a request made by the run itself, or after
// it, is run again (a call that stayed "pending" after its run would never run again); a run the
// owner settled itself is not repeated, and the work goes with its context.
TEST_F(BasicControls, CoalescedCallRunsOncePerTurnAgainWhenAskedAgainAndNeverAfterItsContext)
{
    int runs = 0;
    bool askAgain = false;
    auto context = std::make_unique<QObject>();
    // The work reaches its own call through this pointer, which must be set before the first run
    // that asks again.
    CoalescedCall* self = nullptr;
    CoalescedCall call(context.get(), [&] {
        ++runs;
        // The flag is cleared as it is read, so the run asks for one more run and not for an
        // endless chain.
        if (std::exchange(askAgain, false)) {
            self->schedule();
        }
    });
    self = &call;
    call.schedule();
    call.schedule();
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    askAgain = true;
    call.schedule();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Counting from 1, the scheduled run makes 2 and the one it asked for makes 3. Events are
    // processed twice because the second request is made during the first run and may wait for the
    // next turn.
    EXPECT_EQ(runs, 3);

    call.schedule();
    // settle() drops the waiting request without running the work, so the count stays at 3. The
    // call must remain usable: the next schedule() brings it to 4.
    call.settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 3);
    call.schedule();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 4);

    call.schedule();
    // The call itself still exists here with a request waiting; only its context is gone, and that
    // alone must stop the run.
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 4);
}

TEST_F(BasicControls, ProgressBarTakesItsTint)
{
    RedozuProgressBar bar(1.0, QColor(0x11, 0x22, 0xEE));
    // At 1.0 the fill covers the whole width, so the middle pixel shows the given colour in place
    // of the accent.
    EXPECT_TRUE(near(render(bar, QSize(50, 8)).pixelColor(25, 4), QColor(0x11, 0x22, 0xEE)));
}

TEST_F(BasicControls, PillColoursByKindInBothSchemes)
{
    struct Case {
        RedozuPillKind kind;
        // These point to members of the palette and are not colours, so one table serves both
        // schemes: each case is looked up in the palette of the scheme under test.
        RedozuDesign::PaletteColor foreground, background, border;
    };
    const Case cases[] = {
        {RedozuPillKind::neutral, &P::ink2, &P::elevated2, &P::line},
        {RedozuPillKind::accent, &P::accent, &P::accentSoft, &P::accent},
        {RedozuPillKind::safe, &P::safe, &P::safeSoft, &P::safe},
        {RedozuPillKind::caution, &P::caution, &P::cautionSoft, &P::caution},
        {RedozuPillKind::review, &P::review, &P::reviewSoft, &P::review},
    };
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        useScheme(scheme);
        const auto& palette = RedozuDesign::palette(scheme);
        for (const Case& c : cases) {
            EXPECT_EQ(RedozuPill::colors(c.kind, palette),
                      (RedozuPill::Colors{palette.*c.foreground, palette.*c.background, palette.*c.border}));
            RedozuPill pill(QStringLiteral("trend"), c.kind);
            const QImage image = render(pill);
            // x = 4 lies in the padding before the text, so no letter covers the background there.
            EXPECT_TRUE(near(image.pixelColor(4, image.height() / 2), paletteColor(scheme, c.background)));
            // The middle of the top row lies on the border, away from the round ends. The wider
            // tolerance of 40 leaves room for a thin line blended with what is beside it.
            EXPECT_TRUE(near(image.pixelColor(image.width() / 2, 0), paletteColor(scheme, c.border), 40));
        }
    }
}

TEST_F(BasicControls, PillShowsUpperCaseAtFullWidthAndIsNamedByItsText)
{
    RedozuPill pill(QStringLiteral("now"), RedozuPillKind::safe);
    const QFontMetrics metrics(pill.font());
    // The width is measured with the capitals that are drawn, plus at least 16 for the sides;
    // measuring "now" could give too little room. The accessible name below keeps the text as it
    // was given.
    EXPECT_GE(pill.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("NOW")) + 16);
    // With the minimum equal to the preferred size, a layout does not squeeze the pill below the
    // room its text needs.
    EXPECT_EQ(pill.minimumSizeHint(), pill.sizeHint());
    EXPECT_EQ(accessible(&pill)->text(QAccessible::Name), QStringLiteral("now"));
}

// A card on a host filled with the scheme's background, so blending is known.
QImage renderCard(RedozuCard& card, ColorScheme scheme)
{
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette background;
    background.setColor(QPalette::Window, paletteColor(scheme, &P::background));
    host.setPalette(background);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&card);
    host.resize(120, 80);
    const QImage image = render(host, QSize(120, 80));
    // Adding the card to the layout made host its parent. The card belongs to the caller, so it is
    // taken out before host is destroyed, since a widget deletes its children.
    card.setParent(nullptr);
    return image;
}

TEST_F(BasicControls, CardFillOpacityOutlineAndSelectedStateByLevelAndScheme)
{
    struct Case {
        ColorScheme scheme;
        int level;
        bool selected;
        RedozuDesign::PaletteColor fill;
        double opacity;
    };
    // The level picks the fill, and levels outside 1 to 3 take that of level 1. In the light
    // scheme level 1 is 0.8 opaque and the higher ones 0.92; in the dark scheme the fill is
    // opaque.
    const Case cases[] = {
        {ColorScheme::light, 1, false, &P::elevated1, 0.8},  {ColorScheme::light, 2, false, &P::elevated2, 0.92},
        {ColorScheme::light, 3, true, &P::elevated3, 0.92},  {ColorScheme::light, 4, false, &P::elevated1, 0.92},
        {ColorScheme::dark, 1, true, &P::elevated1, 1.0},    {ColorScheme::dark, 3, false, &P::elevated3, 1.0},
        {ColorScheme::dark, 0, false, &P::elevated1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.scheme == ColorScheme::dark ? " dark" : " light"));
        useScheme(c.scheme);
        RedozuCard card(16, c.level, c.selected);
        const QImage image = renderCard(card, c.scheme);
        // The shape can be smaller than the widget, depending on the level, so the pixels are
        // sampled from the shape's own centre and left edge.
        const QRectF shape = RedozuCard::shapeRect(QRect(0, 0, 120, 80), c.level);
        const QColor background = paletteColor(c.scheme, &P::background);
        // A translucent fill shows the host beneath it: at 0.8 the expected colour is 0.8 of the
        // fill and 0.2 of the background.
        const QColor fill = blended(paletteColor(c.scheme, c.fill), c.opacity, background);
        EXPECT_TRUE(near(image.pixelColor(shape.center().toPoint()), fill));
        // A selected card's outline is the accent at 0.95 over the fill just worked out, so the
        // blends must be done in this order.
        const QColor outline = c.selected ? blended(paletteColor(c.scheme, &P::accent), 0.95, fill)
                                          : paletteColor(c.scheme, &P::line);
        EXPECT_TRUE(near(image.pixelColor(static_cast<int>(shape.left()), static_cast<int>(shape.center().y())), outline, 30));
        EXPECT_EQ(accessible(&card)->state().selected, c.selected);
    }
    const RedozuCard::Look light1 = RedozuCard::look(1, false, ColorScheme::light);
    EXPECT_EQ(light1.shadowBlur, 12);
    EXPECT_EQ(light1.shadowOffsetY, 6);
    // The tolerance of 0.005 is a little more than one step of an 8-bit alpha, 1/255 or about
    // 0.0039.
    EXPECT_NEAR(light1.shadow.alphaF(), 0.07, 0.005);
    const RedozuCard::Look dark4 = RedozuCard::look(4, true, ColorScheme::dark);
    EXPECT_EQ(dark4.shadowBlur, 8);
    EXPECT_EQ(dark4.shadowOffsetY, 3);
    EXPECT_NEAR(dark4.shadow.alphaF(), 0.18, 0.005);
    EXPECT_EQ(dark4.outlineWidth, 1.2);
    EXPECT_EQ(dark4.outline, RedozuDesign::darkPalette().accent.withOpacity(0.95));
}

TEST_F(BasicControls, BrandMarkIsHiddenAndFallsBackToTheDrawnMark)
{
    RedozuBrandMark mark;
    mark.show();
    // The mark is on screen but reports itself as invisible, so assistive tools can pass over it.
    EXPECT_TRUE(accessible(&mark)->state().invisible);
    const QImage image = render(mark);
    const QRect square = mark.markRect();
    EXPECT_TRUE(near(image.pixelColor(square.center()), Qt::white));  // the plus
    EXPECT_GT(image.pixelColor(square.left() + 3, square.top() + 3).green(), 150);  // green corner

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This file exists under an icon's name but cannot be decoded, so finding a name must not be
    // enough to end the search.
    std::ofstream(folder.filePath(QStringLiteral("AppIcon.icns")).toStdString()) << "not an image";
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // PNG data under an .icns name: the image has to be recognised by its content, since the
    // ending does not match it.
    ASSERT_TRUE(icon.save(folder.filePath(QStringLiteral("Redozu.icns")), "PNG"));
    const auto found = RedozuBrandMark::findIconImage({folder.path().toStdString()});
    ASSERT_TRUE(found.has_value());  // the undecodable AppIcon moved the search on
    EXPECT_EQ(found->pixelColor(0, 0), QColor(Qt::red));
    // A folder that does not exist gives no image instead of an error.
    EXPECT_FALSE(RedozuBrandMark::findIconImage({(folder.path() + QStringLiteral("/none")).toStdString()}).has_value());
}

}  // namespace
