// Shows the Cleanup section's candidate list for a report of 100,000 candidates on the offscreen
// platform and measures what the user waits for: the ready list, one search keystroke typed into
// the filter field, and the resident memory the list adds per candidate.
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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using BenchFigures::print;

namespace {

constexpr int candidateCount = 100000;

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
        const std::string name = std::string(words[index % 8]) + "-" + std::to_string(index);
        report.candidates.push_back(CleanerCore::CleanupCandidate::make(
            Platform::FileURL::fileURLWithPath("/home/tester/.cache/" + name), std::nullopt, categories[index % 3],
            4096 + index, std::nullopt, std::nullopt, index % 2 == 0, CleanerCore::CleanupSafety::safe, false,
            std::nullopt));
    }
    return report;
}

void typeKey(QWidget* field, char letter)
{
    const QString text(QChar::fromLatin1(letter));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (letter - 'a'), Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    ZireviDU::RedozuEnvironment::shared().installOnApplication();
    char pattern[] = "/tmp/redozu-cleanup-list-bench-XXXXXX";
    const std::string root = ::mkdtemp(pattern);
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
    QElapsedTimer timer;
    timer.start();
    ZireviDU::CandidateListPanel panel(model, {});
    panel.resize(760, 900);
    panel.show();
    QApplication::processEvents();
    panel.listView()->viewport()->repaint();
    const double listMilliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double after = residentBytes();
    print("cleanup list ms for " + std::to_string(candidateCount) + " candidates: " + BenchFigures::fixed(listMilliseconds, 1));

    // One keystroke: the field's edit, the view model's projection, the list's new rows, a paint.
    double total = 0;
    const std::string typed = "thumb";
    for (const char letter : typed) {
        timer.restart();
        typeKey(panel.filterField(), letter);
        QApplication::processEvents();
        panel.listView()->viewport()->repaint();
        total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    print("keystroke ms: " + BenchFigures::fixed(total / static_cast<double>(typed.size())));
    // The share of the view model's projection in that time (positions, as the list takes them).
    const ZireviDU::RedozuCopy copy(ZireviDU::AppLanguage::english);
    double projection = 0;
    for (std::size_t length = 1; length <= typed.size(); ++length) {
        model.setCandidateSearchText(typed.substr(0, length));
        timer.restart();
        const auto sections = model.visibleCandidateIndexSections(copy);
        projection += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    print("of which the view model's projection ms: " + BenchFigures::fixed(projection / static_cast<double>(typed.size())));
    print("rows shown after typing \"" + typed + "\": " + std::to_string(panel.model().candidateCount()));
    print("resident bytes the list adds per candidate: " + BenchFigures::fixed((after - before) / candidateCount, 0));

    std::filesystem::remove_all(root);
    return 0;
}
