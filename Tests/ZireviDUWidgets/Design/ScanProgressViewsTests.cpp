/*
 * Drives the scan and busy views directly and compares their texts, bar and buttons with literal
 * expectations. The runner tests build a progress record, hand it to the view, and read the result
 * back through its accessors, so each checks the whole path from record to wording. Language, home
 * directory and text scale come from the fixture's environment, which the tests set before
 * building a view, except where a live language change is the point. Cancel callbacks are counted
 * by clicking the real button.
 */
#include "DesignTestSupport.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/BusyView.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/ScanRunnerStat.h"
#include "ZireviDU/Widgets/Design/ScanRunnerView.h"

#include <QPushButton>
#include <QTest>

using namespace ZireviDU;
using namespace DesignTest;

namespace {

using ScanProgressViews = EnvironmentTest;

// Without a path the record carries no location, which the view words as preparing. The fixed 87
// and 7 come back as the third and fourth tiles, after the percentage and the scanned count.
CleanerCore::StorageScanProgress progressAt(std::optional<std::string> path, double fraction, std::int64_t scanned = 12345)
{
    std::optional<Platform::FileURL> url;
    if (path) {
        url = Platform::FileURL::fileURLWithPath(*path);
    }
    return CleanerCore::StorageScanProgress::make(url, 0, 1, scanned, 0, std::nullopt, 87, 7, fraction);
}

// Reads the tiles in display order, so one list comparison checks both the values and their
// positions.
QStringList statValues(const ScanRunnerView& view)
{
    QStringList values;
    for (int index = 0; index < 4; ++index) {
        values << view.stat(index)->value();
    }
    return values;
}

TEST_F(ScanProgressViews, RunnerShowsLocationPercentAndPlainCounts)
{
    environment().setHomeDirectory("/home/ada");
    int cancels = 0;
    ScanRunnerView view(QStringLiteral("Scanning"), progressAt(std::nullopt, 0), [&] { ++cancels; });
    EXPECT_EQ(view.locationText(), QStringLiteral("Preparing scan"));
    // The count must appear as 12345, with no thousands separator.
    EXPECT_EQ(statValues(view), (QStringList{"0%", "12345", "87", "7"}));

    // 0.125 is 12.5 percent, and both the caption and the tile must round it up to 13; cutting off
    // the fraction would give 12.
    view.setProgress(progressAt("/home/ada/Library/Caches/x", 0.125));
    EXPECT_EQ(view.locationText(), QStringLiteral("~/Library/Caches/x"));
    EXPECT_TRUE(view.progressCaption().startsWith(QStringLiteral("13")));
    EXPECT_EQ(view.stat(0)->value(), QStringLiteral("13%"));
    // U+202E makes the text after it run right to left, so the raw name would look as if it ended
    // in .pdf. The view has to spell the code point out instead.
    view.setProgress(progressAt("/home/ada/invoice\u202Efdp.exe", 0.5));
    EXPECT_EQ(view.locationText(), QStringLiteral("~/invoice\\u{202E}fdp.exe"));  // no reversed extension
    // A path outside the home directory is shown whole, with no tilde.
    view.setProgress(progressAt("/srv/data/y", 1.0));
    EXPECT_EQ(view.locationText(), QStringLiteral("/srv/data/y"));
    EXPECT_EQ(view.stat(0)->value(), QStringLiteral("100%"));
    EXPECT_EQ(view.progressBar()->fraction(), 1.0);

    // A click on a disabled button does nothing, so this is asserted first to keep a zero count
    // from being misread as a lost callback.
    ASSERT_TRUE(view.cancelButton()->isEnabled());
    view.cancelButton()->click();
    EXPECT_EQ(cancels, 1);
}

// The bar's fill and its texts show one fraction, the finer one, at once; the phase word names
// the step under way, and once the scanner is done the line says the list is being prepared.
TEST_F(ScanProgressViews, RunnerFillTextAndPhaseWordAgree)
{
    environment().setHomeDirectory("/home/ada");
    struct Case {
        std::optional<std::string> path;
        double fraction;  // the record's own, in steps of a location
        // Passed as the last argument of make; the bar and both texts must follow this value and
        // not fraction.
        double finer;
        const char* percent;
        const char* phase;
        const char* location;
    };
    // In the second row the record's own fraction is still 0 while the finer one is 0.45, so 45%
    // must show. In the third the record is at 1 but the finer value 0.945 rounds to 95%, and the
    // missing path now means finishing, not starting.
    const Case cases[] = {
        {std::nullopt, 0, 0, "0%", "Starting", "Preparing scan"},
        {"/home/ada/.cache/x", 0, 0.45, "45%", "Visiting", "~/.cache/x"},
        {std::nullopt, 1, 0.945, "95%", "Finishing", "Preparing the list"},
    };
    // One view takes all the rows in turn, so a text left over from the row before would fail the
    // next one.
    ScanRunnerView view(QStringLiteral("Scanning"), CleanerCore::StorageScanProgress::empty(), [] {});
    for (const Case& c : cases) {
        const std::optional<Platform::FileURL> url =
            c.path ? std::optional(Platform::FileURL::fileURLWithPath(*c.path)) : std::nullopt;
        view.setProgress(CleanerCore::StorageScanProgress::make(url, 0, 2, 5, 0, std::nullopt, 1, 0, c.fraction, c.finer));
        // Compared exactly: the bar takes the unrounded fraction, and rounding belongs to the
        // texts alone.
        EXPECT_EQ(view.progressBar()->fraction(), c.finer) << c.percent;
        EXPECT_EQ(view.stat(0)->value(), QString::fromUtf8(c.percent));
        EXPECT_TRUE(view.progressCaption().startsWith(QString::fromUtf8(c.percent))) << view.progressCaption().toStdString();
        EXPECT_EQ(view.phaseText(), QString::fromUtf8(c.phase));
        EXPECT_EQ(view.locationText(), QString::fromUtf8(c.location));
    }
}

TEST_F(ScanProgressViews, RunnerSpeaksKoreanAndLaysOutItsFourTiles)
{
    environment().setLanguage(AppLanguage::korean);
    ScanRunnerView view(QStringLiteral("스캔"), progressAt(std::nullopt, 0.5), [] {});
    EXPECT_EQ(view.locationText(), QStringLiteral("스캔 준비 중"));
    EXPECT_EQ(view.progressCaption(), QStringLiteral("50% 진행"));
    EXPECT_EQ(view.cancelButton()->text(), QStringLiteral("작업 취소"));
    const auto labels = view.findChildren<RedozuLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](RedozuLabel* label) { return label->text() == QStringLiteral("검사 중"); }));
    // The tiles are measured only after the view has been given a size and rendered, since their
    // heights come from the layout.
    view.resize(700, 500);
    render(view, QSize(700, 500));
    for (int index = 0; index < 4; ++index) {
        EXPECT_GT(view.stat(index)->height(), 20) << index;
        // isVisibleTo asks whether the tile would show if the view did, so the answer doesn't
        // depend on the view being on screen.
        EXPECT_TRUE(view.stat(index)->isVisibleTo(&view)) << index;
    }
}

TEST_F(ScanProgressViews, BusyViewCancelsAndIsNeverDisabled)
{
    int cancels = 0;
    BusyView view(QStringLiteral("Moving to Trash"), [&] { ++cancels; });
    EXPECT_EQ(view.cancelButton()->text(), QStringLiteral("Cancel Operation"));
    // A disabled button would ignore this click, so the count of one also proves that the button
    // is enabled.
    view.cancelButton()->click();
    EXPECT_EQ(cancels, 1);
}

TEST_F(ScanProgressViews, BusyViewCardHoldsEveryLineOfALongMessage)
{
    // The longest message the clean shows, at the largest text; the narrow view wraps it onto
    // more lines than the card's size hint counts.
    environment().setLanguage(AppLanguage::german);
    environment().setTextScale(RedozuTextScale::extraLarge);
    const QString message = QString::fromStdString(RedozuCopy(AppLanguage::german).cleaningMessage());
    BusyView view(message, [] {});
    view.resize(900, 600);
    view.show();
    // The sizes checked below are those of a shown, laid-out window, so the test stops here if it
    // never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto labels = view.findChildren<RedozuLabel*>();
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [&](RedozuLabel* label) { return label->sourceText() == message; });
    ASSERT_NE(found, labels.end());
    RedozuLabel& label = **found;
    for (const int width : {900, 340}) {
        view.resize(width, 600);
        // The height is worked out from the label's own width after the resize, not from the
        // view's, because the label may be narrower than the window.
        const int needed = label.heightForWidth(label.width());
        // More than one line's height, with a pixel of slack, proves the text wraps. Without this
        // the next check could pass on a single line and show nothing about long messages.
        EXPECT_GT(needed, label.fontMetrics().lineSpacing() + 1) << width << ": the message wraps";
        EXPECT_GE(label.height(), needed) << width;
    }
}

TEST_F(ScanProgressViews, AggressiveWarningIsTheCopyInOrange)
{
    // The widget has no parent, so the unique_ptr owns it; label below is only a typed view of the
    // same object.
    std::unique_ptr<QWidget> warning(makeAggressiveWarning());
    auto* label = qobject_cast<RedozuLabel*>(warning.get());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Finds more app-container")));
    // A deep orange that reads on the light window (the system orange gave 1.96:1).
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x8C, 0x51, 0x00));
    // The existing label must change its text by itself, as it is not built again after the
    // language changes.
    environment().setLanguage(AppLanguage::korean);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("더 많은")));
}

}  // namespace
