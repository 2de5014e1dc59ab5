#pragma once

// The texts the interface shows, gathered for the tests that read all of them: the catalogue's
// members called with sample values beyond the vectors, the texts screens compose from pieces,
// and every fixed English literal written in the interface's sources with its Korean beside it.
#include "CopyCatalogueCalls.h"

#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/SystemScreenCopy.h"
#include "ZireviDU/Core/Home/IOSStorageChecklist.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <type_traits>

namespace ZireviDU::InterfaceTexts {

using namespace CopyCatalogueCalls;
using CleanerCore::CleaningMode;
using CleanerCore::CleanupAuditEntry;
using CleanerCore::CleanupAuditOperation;
using CleanerCore::CleanupStorageImpactReport;

inline std::string readable(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xF3 && i + 3 < text.size()) {
            shown += "<value>";
            i += 3;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

inline CleanupStorageImpactReport sampleReport(std::optional<CleaningMode> mode, bool cancelled)
{
    CleanupStorageImpactReport report;
    report.mode = mode;
    report.requestedItemCount = 5;
    report.succeededItemCount = 3;
    report.failedItemCount = 1;
    report.expectedBytes = 4096;
    report.wasCancelled = cancelled;
    return report;
}

// The catalogue's members with arguments that the vectors do not reach, called with sample values.
inline std::vector<std::string> callMembersWithValues(const RedozuCopy& copy)
{
    std::vector<std::string> shown;
    const auto keep = [&shown](auto&& value) {
        if constexpr (std::is_convertible_v<decltype(value), std::string>) {
            shown.emplace_back(value);
        } else {
            shown.insert(shown.end(), value.begin(), value.end());
        }
    };
    for (bool cancelled : {false, true}) {
        for (std::optional<CleaningMode> mode :
             {std::optional<CleaningMode>{}, std::optional{CleaningMode::moveToTrash},
              std::optional{CleaningMode::deletePermanently}}) {
            const CleanupStorageImpactReport report = sampleReport(mode, cancelled);
            keep(copy.lastCleanTitle(report));
            keep(copy.lastCleanSubtitle(report));
            keep(copy.lastCleanSubtitle(3, 1, report));
            keep(copy.cleanupImpactExpectedLabel(report));
            keep(copy.cleanupImpactActualLabel(report));
            keep(copy.cleanupImpactUnreclaimedLabel(report));
            keep(copy.cleanupImpactSummary(report, "60%"));
            keep(copy.cleanupImpactAccessibilityLabel(report, "4 GB", "3 GB", "1 GB", "75%"));
        }
        for (CleanupAuditOperation operation : {CleanupAuditOperation::clean, CleanupAuditOperation::restore}) {
            CleanupAuditEntry entry;
            entry.operation = operation;
            entry.succeededItemCount = 2;
            entry.failedItemCount = 1;
            entry.wasCancelled = cancelled;
            keep(copy.auditEntrySummary(entry, "3 MB"));
            keep(copy.auditEntryAccessibilityLabel(entry, "3 MB", "12/14/26"));
        }
    }
    // A date whose locale form holds ", " once let a general row win over the sentence's own.
    const auto expiry = Platform::Date::fromTimePoint(std::chrono::system_clock::from_time_t(1797206400));
    for (CleanupIgnoreDuration duration :
         {CleanupIgnoreDuration::oneDay, CleanupIgnoreDuration::oneWeek, CleanupIgnoreDuration::untilShownAgain}) {
        keep(copy.ignoredCandidateDurationDescription(duration, expiry));
        keep(copy.ignoredCandidateDurationDescription(duration, std::nullopt));
    }
    keep(copy.lastCleanSubtitle(3, 1, std::nullopt));
    keep(copy.lastRestoreSubtitle(2, 1));
    for (std::int64_t hidden : {0, 1, 3}) {
        keep(copy.selectedSummary(2, "1.5 GB", hidden));
        keep(copy.hiddenSelectionConfirmationWarning(hidden));
    }
    keep(copy.visibleCleanupCandidatesSummary(2, 5));
    keep(copy.ignoredCandidatesSummary(2));
    keep(copy.restoreCenterRestoreSelected(2));
    keep(copy.restoreCenterItemSubtitle("1.5 GB", std::string("/01/02")));
    keep(copy.restoreCenterItemSubtitle("1.5 GB", std::nullopt));
    keep(copy.restoreCenterSelectionHint(1, 3));
    keep(copy.skippedMore(2));
    for (bool custom : {false, true}) {
        keep(copy.storageAccessBody(2, custom));
    }
    keep(copy.smartCleanupSizeDetail(4096));
    keep(copy.cpuSubtitle(1.5, 2));
    keep(copy.processorSubtitle(8, 2));
    keep(copy.cpuLoadAverageSubtitle(1.5, 2));
    keep(copy.systemTrendSubtitle(2.0));
    keep(copy.systemTrendSubtitle(std::nullopt));
    keep(copy.homeAccessGrantedStatus("/01/02"));
    for (bool partial : {false, true}) {
        for (bool all : {false, true}) {
            keep(copy.bulkSelectionAccessibilityValue(partial, all));
            keep(copy.visibleBulkSelectionAccessibilityValue(partial, all));
        }
    }
    keep(copy.permissionDiagnosticSamples({"/01/02", "/01/03"}));
    const double samples[] = {0.2, 0.4, 0.3};
    keep(copy.metricTrendAccessibilityValue(samples));
    return shown;
}

// Texts that the screens put together from pieces rather than take whole from a literal pair: a
// count with its noun, a translated title with a word after it, the scanner's English detail of
// a finding. Each is rendered in the language and, to name it, in English.
inline std::vector<std::function<std::string(AppLanguage)>> screenCompositions(bool includesPhoneGuide = true)
{
    using CleanerCore::FileInsight;
    using CleanerCore::FileInsightKind;
    const Platform::Date now = Platform::Date::fromUnixSeconds(1'800'000'000);
    auto insight = [now](FileInsightKind kind, std::string detail, double age) {
        FileInsight file;
        file.kind = kind;
        file.detail = std::move(detail);
        file.lastModified = now.addingSeconds(-age);
        return file;
    };
    std::vector<std::function<std::string(AppLanguage)>> compositions;
    for (std::int64_t count : {1, 3}) {
        compositions.emplace_back([=](AppLanguage l) { return CleanupScreenCopy(l).previewItemCount(count); });
        compositions.emplace_back(
            [=](AppLanguage l) { return CleanupScreenCopy(l).previewMoreCategories(count, 4, "2 GB"); });
        compositions.emplace_back([=](AppLanguage l) {
            CleanerCore::CleanupSelectionPreview preview;
            preview.count = count + 2;
            preview.safetyBreakdown = {count, 1, count - 1};
            // Named items: all of them for a short selection, the first few and a count otherwise.
            return CleanupScreenCopy(l).confirmMovePreviewMessage(preview, "2 GB", count, {"x1", "x2", "x3"});
        });
    }
    for (double age : {60.0, 300.0, 3600.0, 7200.0, 86400.0, 4 * 86400.0}) {
        compositions.emplace_back([=](AppLanguage l) {
            return InsightScreenCopy(l).insightDetail(insight(FileInsightKind::largeFile, "", age), std::nullopt, now);
        });
    }
    for (const char* detail : {"Duplicate set · 3 copies", "Installer package", "Disk image", "Configuration profile",
                               "Executable command script", "Shell script", "Application bundle",
                               "Automation workflow", "Web shortcut", "Suspicious filename pattern"}) {
        compositions.emplace_back([=](AppLanguage l) {
            return InsightScreenCopy(l).insightDetail(insight(FileInsightKind::securitySignal, detail, 60), std::nullopt,
                                                      now);
        });
    }
    for (CopyText title : {SystemScreenCopy::cpuLoadTitle, SystemScreenCopy::memoryTitle,
                           SystemScreenCopy::thermalTitle, SystemScreenCopy::recentTrendTitle}) {
        compositions.emplace_back(
            [=](AppLanguage l) { return RedozuCopy(l).metricTrendAccessibilityLabel(frameText(l, title)); });
    }
    // The phone storage guide, which the dashboard's router never shows.
    const std::size_t phoneSteps = includesPhoneGuide ? IOSStorageChecklistCopy(AppLanguage::english).steps({}).size() : 0;
    for (std::size_t index = 0; index < phoneSteps; ++index) {
        compositions.emplace_back([=](AppLanguage l) {
            const IOSStorageChecklistCopy copy(l);
            return copy.statusPickerLabel(copy.steps({})[index].title);
        });
    }
    return compositions;
}

inline std::string utf8(char32_t code)
{
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// Unescapes the body of a C++ string literal (the escapes the sources use).
inline std::string unescaped(std::string_view body)
{
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            text += body[i];
            continue;
        }
        const char next = body[++i];
        if (next == 'n') {
            text += '\n';
        } else if ((next == 'u' || next == 'U') && i + (next == 'u' ? 4 : 8) < body.size()) {
            const std::size_t digits = next == 'u' ? 4 : 8;
            std::uint32_t code = 0;
            std::from_chars(body.data() + i + 1, body.data() + i + 1 + digits, code, 16);
            i += digits;
            text += utf8(static_cast<char32_t>(code));
        } else {
            text += next;
        }
    }
    return text;
}

inline bool holdsHangul(std::string_view text)
{
    // Hangul syllables U+AC00–U+D7A3 start with the bytes EA B0 … ED 9E.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xEA && lead <= 0xED) {
            return true;
        }
    }
    return false;
}

// The source without its whole-line comments, which quote texts only as examples.
inline std::string withoutCommentLines(const std::string& source)
{
    std::istringstream lines(source);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") != 0) {
            kept += line + '\n';
        }
    }
    return kept;
}

// A literal that is a whole text, not a piece the code joins with others.
inline bool isWholeText(const std::string& literal)
{
    return literal.size() > 2 && literal.front() != ' ' && literal.back() != ' ' && literal.back() != '(';
}


// One fixed text written in the interface's sources: an English literal with the Korean one
// written directly after it (`"English", "한국어"`), or an English text that goes straight into an
// English copy (no Korean). Adjacent literals are joined as the compiler joins them.
struct SourceLiteral {
    std::string english;
    std::string korean;  // empty when none is written beside it
    std::filesystem::path file;
};

inline const std::vector<SourceLiteral>& sourceLiterals()
{
    static const std::vector<SourceLiteral> literals = [] {
        const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR");
        const std::filesystem::path root =
            sourceDir ? std::filesystem::path(sourceDir)
                      : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
        static const std::regex literalRun(R"re((?:"(?:[^"\\\n]|\\.)*"\s*)+)re");
        static const std::regex oneLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
        std::vector<SourceLiteral> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Sources/ZireviDU")) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            std::ifstream file(entry.path());
            std::stringstream buffer;
            buffer << file.rdbuf();
            const std::string source = withoutCommentLines(buffer.str());
            std::vector<std::pair<std::size_t, std::string>> runs;  // end offset, joined text
            for (auto it = std::sregex_iterator(source.begin(), source.end(), literalRun); it != std::sregex_iterator();
                 ++it) {
                std::string joined;
                const std::string run = it->str();
                for (auto part = std::sregex_iterator(run.begin(), run.end(), oneLiteral); part != std::sregex_iterator();
                     ++part) {
                    joined += unescaped((*part)[1].str());
                }
                runs.emplace_back(static_cast<std::size_t>(it->position() + it->length()), joined);
                if (runs.size() >= 2) {
                    const auto& [previousEnd, previous] = runs[runs.size() - 2];
                    const std::string between =
                        source.substr(previousEnd, static_cast<std::size_t>(it->position()) - previousEnd);
                    if (between.find_first_not_of(" \n,") == std::string::npos && between.find(',') != std::string::npos &&
                        holdsHangul(joined) && !holdsHangul(previous) && isWholeText(previous)) {
                        found.push_back({previous, joined, entry.path()});
                    }
                }
                // Texts with no Korean beside them go straight into an English copy.
                const std::string before = source.substr(0, static_cast<std::size_t>(it->position()));
                for (const char* opening : {"EnglishCopy::format(", "EnglishCopy("}) {
                    if (before.ends_with(opening) && isWholeText(joined) && !holdsHangul(joined)) {
                        found.push_back({joined, "", entry.path()});
                    }
                }
            }
        }
        return found;
    }();
    return literals;
}

// Every English text of sourceLiterals().
inline std::set<std::string> englishLiteralsBesideKorean()
{
    std::set<std::string> texts;
    for (const SourceLiteral& literal : sourceLiterals()) {
        texts.insert(literal.english);
    }
    return texts;
}

// "{0}", "{1}", … of a literal filled with a count, as the catalogue fills its counts.
inline std::string withSampleCounts(const std::string& literal)
{
    using Argument = TranslationArgument;
    return EnglishCopy::format(literal, {Argument::count(2), Argument::count(3), Argument::count(4), Argument::count(5),
                                         Argument::count(6), Argument::count(7), Argument::count(8), Argument::count(9),
                                         Argument::count(10), Argument::count(11), Argument::count(12),
                                         Argument::count(13)})
        .lookupText();
}

}  // namespace ZireviDU::InterfaceTexts
