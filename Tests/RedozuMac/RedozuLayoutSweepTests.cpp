// The real window swept through every page, language and text size while its width changes from
// the smallest window to a maximized one and back, the status popover open beside it, on a fixture home after a cleanup and an
// insight scan (Large Files, Downloads and Duplicates have rows, their action columns their
// cards). Each step must settle: a layout that keeps asking for another pass, or that recurses
// until the stack runs out, is a hang or a crash for the user. And no card may lose its texts.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"
#include "Support/WindowMatrix.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchDestination.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>


#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::AppLanguage;
using ZireviDU::DashboardWindow;
using ZireviDU::MacDashboardSection;
using ZireviDU::RedozuTextScale;

// Large files, old downloads, a duplicate pair, installers and a name that hides its type, with
// names long enough to wrap; and a few old caches for the cleanup.
void seedHome(TestSupport::FixtureTree& tree)
{
    const std::string home = "home/tester/";
    const double old = 120.0 * 86400;
    constexpr std::uint64_t megabyte = 1 << 20;
    tree.allocatedFile(home + "Videos/screen-recording-of-the-quarterly-planning-meeting.mkv", 101 * megabyte);
    tree.ageSeconds(old);
    tree.allocatedFile(home + "Downloads/backup-2025-11-archive-of-the-whole-photo-library.tar", 102 * megabyte);
    tree.ageSeconds(old);
    tree.allocatedFile(home + "Documents/시스템-백업-이미지-2026.img", 103 * megabyte);
    tree.ageSeconds(old);
    tree.allocatedFile(home + "Documents/report-with-every-appendix.pdf", 21 * megabyte);
    tree.ageSeconds(old);
    tree.allocatedFile(home + "Downloads/report-with-every-appendix (copy).pdf", 21 * megabyte);
    tree.ageSeconds(old);
    tree.file(home + "Downloads/Installer-for-a-product-with-a-long-name.deb", 4000, 'f').ageSeconds(old)
        .file(home + "Downloads/photo\u202Egpj.sh", 300, 'g').ageSeconds(old)
        .file(home + "Downloads/meeting-notes.txt", 2000, 'h').ageSeconds(old);
    for (const char* folder : {".cache/com.example.PhotographyWorkbench.ThumbnailRenderingService.previews",
                               ".cache/pip/http-v2", ".cache/thumbnails", ".cache/yarn"}) {
        tree.file(home + folder + "/data.bin", 1 << 20).ageSeconds(40.0 * 86400);
        tree.directory(home + folder).ageSeconds(40.0 * 86400);
    }
}

// Folders the scans may not read, with long paths, as a real home has them: the action columns
// then also hold the skipped-folder list and the folder access guidance, the longest texts of
// the page (the crash on maximizing Large Files was met with such a column).
void refuseFolders(TestSupport::FixtureTree& tree, Platform::FaultInjectingFileSystem& fileSystem)
{
    for (int index = 0; index < 9; ++index) {
        const std::string folder = "home/tester/.local/share/containers/storage/overlay/" +
                                   std::string(40, static_cast<char>('a' + index)) + "/diff/var/lib/private-" +
                                   std::to_string(index);
        tree.file(folder + "/secret.bin", 1000);
        fileSystem.failBelow(Platform::FileOperation::forEachEntry, tree.path(folder), EACCES);
    }
}

// More entries in one folder than the insight scan visits there, as a long-used home has: the
// report says it was cut short, and the action columns add the card that tells so.
void crowdHome(TestSupport::FixtureTree& tree)
{
    for (int index = 0; index < 8200; ++index) {
        tree.file("home/tester/Documents/notes/note-" + std::to_string(index) + ".txt");
    }
}

// Every section a page exists for: the sidebar's and the phone guide.
std::vector<MacDashboardSection> everySection()
{
    std::vector<MacDashboardSection> sections;
    sections.insert(sections.end(), ZireviDU::sidebarPrimary.begin(), ZireviDU::sidebarPrimary.end());
    sections.insert(sections.end(), ZireviDU::sidebarAdvanced.begin(), ZireviDU::sidebarAdvanced.end());
    sections.insert(sections.end(), ZireviDU::sidebarFooter.begin(), ZireviDU::sidebarFooter.end());
    sections.push_back(MacDashboardSection::iosGuide);
    return sections;
}

// Counts the layout requests and resizes the application delivers.
class LayoutPassCounter : public QObject {
public:
    LayoutPassCounter() { qApp->installEventFilter(this); }
    ~LayoutPassCounter() override { qApp->removeEventFilter(this); }

    int take() { return std::exchange(count_, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWidgetType() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
            ++count_;
        }
        return false;
    }

private:
    int count_ = 0;
};

// How a change settled: the turns of the event loop that still laid something out, and the
// layout requests and resizes delivered over all of them.
struct Settling {
    int rounds = 0;
    int passes = 0;
    bool settled = false;
};

// A change settles within a few turns of the event loop (a layout whose heights follow its
// widths takes some, a decision posted from one turn runs in the next); one that still lays out
// after many of them never will. Settled: two turns in a row lay nothing out.
constexpr int mostRounds = 40;

Settling settle(LayoutPassCounter& counter)
{
    Settling settling;
    settling.passes = counter.take();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int quietTurns = 0;
    while (settling.rounds < mostRounds && quietTurns < 2) {
        dispatcher->processEvents(QEventLoop::AllEvents);
        const int passes = counter.take();
        quietTurns = passes == 0 ? quietTurns + 1 : 0;
        settling.passes += passes;
        ++settling.rounds;
    }
    settling.settled = quietTurns == 2;
    return settling;
}

// A card shown with labels of which none draws any text: only its symbols are left.
QStringList cardsWithoutText(const QWidget* window)
{
    QStringList found;
    for (const auto* card : window->findChildren<ZireviDU::RedozuCard*>()) {
        if (!card->isVisible() || card->window() != window) {
            continue;
        }
        bool hasLabels = false;
        bool drawsText = false;
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(card)) {
                continue;
            }
            hasLabels = true;
            const QRect shown = QRect(label->mapTo(card, QPoint(0, 0)), label->size()).intersected(card->rect());
            drawsText = drawsText || (!label->text().isEmpty() && !label->contentsRect().isEmpty() && !shown.isEmpty());
        }
        if (hasLabels && !drawsText) {
            found << QStringLiteral("%1 %2 (%3x%4)")
                         .arg(QString::fromUtf8(card->metaObject()->className()), card->objectName())
                         .arg(card->width())
                         .arg(card->height());
        }
    }
    return found;
}

// Lets each change take effect in turn and keeps what did not settle or lost its texts, each
// line led by where it happened.
class SweepRecord {
public:
    void step(const std::vector<const QWidget*>& shown, const QString& where, const std::function<void()>& change)
    {
        counter_.take();
        change();
        const Settling settling = settle(counter_);
        if (!settling.settled) {
            problems_ << where + QStringLiteral(": still laying out after %1 turns (%2 passes)")
                                     .arg(settling.rounds)
                                     .arg(settling.passes);
        }
        for (const QWidget* window : shown) {
            for (const QString& card : cardsWithoutText(window)) {
                problems_ << where + QStringLiteral(": card without text: ") + card;
            }
        }
    }

    std::string problems() const
    {
        QStringList unique = problems_;
        unique.removeDuplicates();
        return unique.join(QLatin1Char('\n')).toStdString();
    }

private:
    LayoutPassCounter counter_;
    QStringList problems_;
};

// The status popover over fixed figures, as the tray opens it.
struct ShownPopover {
    ZireviDU::RedozuMenuBarStatusModel model;
    ZireviDU::RedozuMenuBarStatusView view;

    static ZireviDU::RedozuMenuBarStatusModel::Configuration fixed()
    {
        ZireviDU::RedozuMenuBarStatusModel::Configuration configuration;
        configuration.startsPolling = false;
        configuration.validatesPersistedAuthorizationOnInit = false;
        configuration.snapshotProvider = [] { return QtFuture::makeReadyFuture(TestSupport::popoverSample()); };
        return configuration;
    }

    explicit ShownPopover(Platform::Preferences& preferences)
        : model(TestSupport::popoverSample(), preferences, fixed())
        , view(model, [](ZireviDU::RedozuDashboardLaunchDestination) {}, [] {})
    {
        view.resize(ZireviDU::RedozuMenuBarStatusView::popoverSize);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
    }
};

// The application on the fixture home, both scans finished, its window and the popover shown.
struct SweptFrame {
    TestSupport::FixtureTree tree;
    Platform::FaultInjectingFileSystem fileSystem;
    std::unique_ptr<RedozuApplicationServices> services;
    DashboardWindow* window = nullptr;
    std::unique_ptr<ShownPopover> popover;

    SweptFrame()
    {
        seedHome(tree);
        crowdHome(tree);
        refuseFolders(tree, fileSystem);
        auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
        environment.fileSystem = &fileSystem;
        environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
        services = std::make_unique<RedozuApplicationServices>(std::move(environment));
        window = services->frame().window(ZireviDU::dashboardPages());
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(DashboardWindow::minimumWidth, DashboardWindow::minimumHeight);
        window->show();
        ZireviDU::DashboardWorkflow& workflow = services->workflow();
        workflow.scanCleanup(services->state().scanMode());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isCleanupBusy(); }, 120000));
        workflow.scanInsights();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isInsightBusy(); }, 120000));
        popover = std::make_unique<ShownPopover>(services->preferences());
    }
};

constexpr RedozuTextScale textScales[] = {RedozuTextScale::standard, RedozuTextScale::large,
                                          RedozuTextScale::extraLarge};

// Widths from the smallest window to a maximized one on a wide screen and back, in uneven steps
// so that pages meet many different widths.
std::vector<int> sweepWidths()
{
    std::vector<int> widths;
    for (int width = DashboardWindow::minimumWidth; width < 2560; width += 173) {
        widths.push_back(width);
    }
    widths.push_back(2560);
    // And back down through the same widths (a copy: the vector grows as it is walked).
    const std::vector<int> upward = widths;
    widths.insert(widths.end(), upward.rbegin() + 1, upward.rend() - 1);
    return widths;
}

class RedozuLayoutSweep : public TestSupport::SharedFrameLanguageTest<SweptFrame> {
protected:
    static DashboardWindow& window() { return *frame_->window; }

    // Both windows are checked after every step: a change of language or text size reaches both.
    void step(const QString& where, const std::function<void()>& change)
    {
        record_.step({frame_->window, &frame_->popover->view}, where, change);
    }

    static QString look(AppLanguage language, RedozuTextScale scale)
    {
        return QString::fromUtf8(ZireviDU::rawValue(language).data()) + QLatin1Char(' ') +
               QString::fromUtf8(ZireviDU::rawValue(scale).data());
    }

    void resizeTo(const QString& where, int width)
    {
        step(where + QStringLiteral(" %1 px").arg(width), [width] {
            window().resize(width, DashboardWindow::minimumHeight + (width - DashboardWindow::minimumWidth) / 2);
        });
    }

    // What maximizing does to the window's contents: the offscreen platform has no window manager
    // and a small screen of its own, so the window takes a screen's size in one step, less a
    // panel and a title bar. One common screen after another: where texts wrap at a maximized
    // width depends on that width to the pixel.
    void maximize(const QString& where)
    {
        static constexpr QSize maximizedSizes[] = {{2560, 1386}, {1920, 1026}, {1366, 714}, {1280, 746}, {1918, 1031}};
        const QSize size = maximizedSizes[maximized_++ % std::size(maximizedSizes)];
        step(where + QStringLiteral(" maximized %1x%2").arg(size.width()).arg(size.height()),
             [size] { window().resize(size); });
    }

    void restore(const QString& where)
    {
        step(where + QStringLiteral(" restored"),
             [] { window().resize(DashboardWindow::defaultWidth, DashboardWindow::defaultHeight); });
    }

    SweepRecord record_;
    std::size_t maximized_ = 0;
};

// Every page in every language: each page in one of the text sizes (another one from language
// to language, so over the languages every page meets every size and every language every
// size), opened at the next width of a sweep from the smallest window to a maximized one and
// back, maximized, then restored to the next width as the next page opens; a language change
// on the page shown when the language is chosen and on two more pages (other pages from
// language to language). The status popover stays open throughout: it meets every text size
// and every language change.
TEST_P(RedozuLayoutSweep, EveryPageAndThePopoverSettleWithTheirTextsAtEveryWidthSizeAndLanguage)
{
    const AppLanguage language = GetParam();
    const auto& languages = ZireviDU::allAppLanguages();
    const auto languageIndex =
        static_cast<std::size_t>(std::find(languages.begin(), languages.end(), language) - languages.begin());
    const AppLanguage other = languages[(languageIndex + 1) % languages.size()];
    const std::vector<MacDashboardSection> sections = everySection();
    const std::vector<int> widths = sweepWidths();
    std::size_t widthIndex = languageIndex * 5;
    step(look(language, RedozuTextScale::standard), [language] { state().setLanguage(language); });
    for (std::size_t scaleIndex = 0; scaleIndex < std::size(textScales); ++scaleIndex) {
        const RedozuTextScale scale = textScales[scaleIndex];
        const QString inLook = look(language, scale);
        step(inLook, [scale] { state().setTextScale(scale); });
        for (std::size_t sectionIndex = 0; sectionIndex < sections.size(); ++sectionIndex) {
            if ((sectionIndex + languageIndex) % std::size(textScales) != scaleIndex) {
                continue;
            }
            const MacDashboardSection section = sections[sectionIndex];
            const QString where = inLook + QLatin1Char(' ') + QString::fromUtf8(ZireviDU::id(section).data());
            resizeTo(where + QStringLiteral(" (the page before it restored)"), widths[widthIndex++ % widths.size()]);
            step(where + QStringLiteral(" opened"), [section] { state().setSelectedSection(section); });
            maximize(where);
            if ((sectionIndex + 2 * languageIndex) % sections.size() < 2) {
                step(where + QStringLiteral(" in another language"), [other] { state().setLanguage(other); });
                step(where + QStringLiteral(" back in its language"), [language] { state().setLanguage(language); });
            }
        }
    }
    restore(look(language, RedozuTextScale::extraLarge));
    EXPECT_EQ(record_.problems(), "");
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, RedozuLayoutSweep, testing::ValuesIn(ZireviDU::allAppLanguages()),
                         TestSupport::LanguageTestName());

}  // namespace
}  // namespace RedozuMac
