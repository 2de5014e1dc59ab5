// Shows the Cleanup section's candidate list for a report of 100,000 candidates on the offscreen
// platform and measures what the user waits for: the ready list, a search keystroke typed into
// the filter field (the median of every key of several runs, each typing a word and erasing it
// again, so every key shows another set of rows), the first key typed into the new list on its
// own (what the filter needs is prepared with the list, so it costs what the others do), a step of
// a window edge dragged a pixel at a time across the list's width (the median over wide and
// stacked rows, every tenth name long enough to wrap), and the resident memory the list adds per
// candidate. Goals: a keystroke at most 8 ms, half a frame; the
// first at most 16 ms, a frame.
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"
#include "BenchFigures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using BenchFigures::print;

namespace {

constexpr int candidateCount = 100000;
constexpr int keystrokeRuns = 4;
const char* const benchmarkName = "cleanup_list_benchmark";

double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

CleanerCore::ScanReport syntheticReport()
{
    const char* words[] = {"thumbnails", "browser", "fontconfig", "mesa_shader", "pip", "npm", "gradle", "Café"};
    const CleanerCore::CleanupCategory categories[] = {CleanerCore::CleanupCategory::userCaches,
                                                      CleanerCore::CleanupCategory::packageManagerCaches,
                                                      CleanerCore::CleanupCategory::temporaryFiles};
    CleanerCore::ScanReport report;
    report.candidates.reserve(candidateCount);
    for (int index = 0; index < candidateCount; ++index) {
        std::string name = std::string(words[index % 8]) + "-" + std::to_string(index);
        if (index % 10 == 0) {
            name += "-org.example.application-settings-backup-from-an-older-release.tar.gz";
        }
        report.candidates.push_back(CleanerCore::CleanupCandidate::make(
            Platform::FileURL::fileURLWithPath("/home/tester/.cache/" + name), std::nullopt, categories[index % 3],
            4096 + index, std::nullopt, std::nullopt, index % 2 == 0, CleanerCore::CleanupSafety::safe, false,
            std::nullopt));
    }
    return report;
}

// One key as the field gets it from the keyboard: a lower-case letter, or '\b' for Backspace.
void typeKey(QWidget* field, char letter)
{
    const bool erase = letter == '\b';
    const int key = erase ? Qt::Key_Backspace : Qt::Key_A + (letter - 'a');
    const QString text = erase ? QString() : QString(QChar::fromLatin1(letter));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

// The milliseconds of each key of `keys`: the field's edit, the view model's projection, the
// list's new rows and the paint of what is on screen.
std::vector<double> timeKeys(ZireviDU::CandidateListPanel& panel, const std::string& keys)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (const char key : keys) {
        timer.start();
        typeKey(panel.filterField(), key);
        QApplication::processEvents();
        panel.listView()->viewport()->repaint();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    ZireviDU::RedozuEnvironment::shared().installOnApplication();
    const std::string root = BenchFigures::scratchFolder(benchmarkName, "redozu-cleanup-list-bench-");
    const auto environment = Platform::PlatformEnvironment::fixture(root);
    const auto& fileSystem = Platform::systemFileSystem();
    Platform::InMemoryPreferences preferences;
    ZireviDU::CleanupIgnoreStore ignoreStore(preferences);
    auto auditStore = std::make_shared<ZireviDU::AsyncCleanupAuditStore>(ZireviDU::AsyncCleanupAuditStore::Operations::of(
        CleanerCore::CleanupAuditStore(Platform::FileURL::fileURLWithPath(root + "/audit.json"), fileSystem)));
    auto services = ZireviDU::CleanupOperationServices::standard(fileSystem, environment, nullptr);
    const CleanerCore::ScanReport report = syntheticReport();
    services.scan = [&report](const auto&, Platform::Date, const auto&, std::stop_token) { return report; };
    ZireviDU::CleanerViewModel model(auditStore, ignoreStore, services);
    model.scan(std::vector<CleanerCore::ScanLocation>{});
    while (model.isBusy()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    print("candidates in the report: " + std::to_string(model.report().candidates.size()));

    const double before = residentBytes();
    QElapsedTimer shown;
    shown.start();
    ZireviDU::CandidateListPanel panel(model, {});
    panel.resize(760, 900);
    panel.show();
    QApplication::processEvents();
    panel.listView()->viewport()->repaint();
    const double listMilliseconds = static_cast<double>(shown.nsecsElapsed()) / 1e6;
    const double after = residentBytes();
    print("cleanup list ms for " + std::to_string(candidateCount) + " candidates: " + BenchFigures::fixed(listMilliseconds, 1));

    // Keystrokes: each run types the word and erases it, so every key changes the rows shown.
    const std::string typed = "thumb";
    std::vector<double> keyTimes;
    std::size_t rowsAfterTyping = 0;
    for (int run = 0; run < keystrokeRuns; ++run) {
        const std::vector<double> typing = timeKeys(panel, typed);
        if (run == 0) {
            print("first filter key ms over " + std::to_string(candidateCount) +
                  " candidates: " + BenchFigures::fixed(typing.front()));
        }
        rowsAfterTyping = static_cast<std::size_t>(panel.model().candidateCount());
        const std::vector<double> erasing = timeKeys(panel, std::string(typed.size(), '\b'));
        keyTimes.insert(keyTimes.end(), typing.begin(), typing.end());
        keyTimes.insert(keyTimes.end(), erasing.begin(), erasing.end());
    }
    print("keys timed: " + std::to_string(keyTimes.size()) + " over " + std::to_string(keystrokeRuns) + " runs of \"" +
          typed + "\" typed and erased");
    print("keystroke ms: " + BenchFigures::fixed(BenchFigures::median(keyTimes)));
    print("slowest keystroke ms: " + BenchFigures::fixed(*std::max_element(keyTimes.begin(), keyTimes.end())));
    // The share of the view model's projection in that time (positions, as the list takes them),
    // over the same texts the keys above gave the field, in the same order.
    const ZireviDU::RedozuCopy copy(ZireviDU::AppLanguage::english);
    std::vector<std::string> texts;
    for (std::size_t length = 1; length <= typed.size(); ++length) {
        texts.push_back(typed.substr(0, length));
    }
    for (std::size_t length = typed.size(); length-- > 0;) {
        texts.push_back(typed.substr(0, length));
    }
    std::vector<double> projections;
    QElapsedTimer timer;
    for (int run = 0; run < keystrokeRuns; ++run) {
        for (const std::string& text : texts) {
            model.setCandidateSearchText(text);
            timer.start();
            const auto sections = model.visibleCandidateIndexSections(copy);
            projections.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    print("of which the view model's projection ms: " + BenchFigures::fixed(BenchFigures::median(projections)));
    print("rows shown after typing \"" + typed + "\": " + std::to_string(rowsAfterTyping));
    // A window edge dragged a pixel at a time, from wide rows into stacked ones and back.
    model.setCandidateSearchText(std::string());
    QApplication::processEvents();
    std::vector<double> stepTimes;
    for (int width = 760; width >= 480; width -= 1) {
        timer.start();
        panel.resize(width, 900);
        QApplication::processEvents();
        panel.listView()->viewport()->repaint();
        stepTimes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    print("resize step ms (1 px steps from 760 to 480 px): " + BenchFigures::fixed(BenchFigures::median(stepTimes)));
    print("slowest resize step ms: " + BenchFigures::fixed(*std::max_element(stepTimes.begin(), stepTimes.end())));
    print("resident bytes the list adds per candidate: " + BenchFigures::fixed((after - before) / candidateCount, 0));

    std::filesystem::remove_all(root);
    return 0;
}
