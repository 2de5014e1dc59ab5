// Every text the interface sends to the translation lookup, rendered with sample values in the
// six table languages: a result that still holds English words (or, in Japanese and Chinese, any
// Latin-script run outside the product and tool names) is a sentence the user would meet
// half-translated. Two sources of texts: the catalogue's members, called with sample values
// through a lookup that records what it is asked, and every fixed English literal written beside
// its Korean one in the interface's sources (so a screen's own texts are covered once they land).
#include "CopyCatalogueCalls.h"

#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/SystemScreenCopy.h"
#include "ZireviDU/Core/Home/IOSStorageChecklist.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include "CleanerCore/Model/CleanupCategory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

using namespace ZireviDU;
using namespace ZireviDU::CopyCatalogueCalls;
using CleanerCore::CleaningMode;
using CleanerCore::CleanupAuditEntry;
using CleanerCore::CleanupAuditOperation;
using CleanerCore::CleanupStorageImpactReport;

namespace {

// Product, platform and tool names, units and abbreviations that stay in Latin letters in every
// language.
const std::set<std::string> latinEverywhere{
    "Redozu", "macOS", "iOS", "iCloud", "iPhone", "iPad", "Mac", "Xcode", "Finder", "Safari", "Chrome", "Firefox",
    "Homebrew", "npm", "pip", "Gradle", "Docker", "CocoaPods", "Carthage", "SwiftPM", "Swift", "DerivedData",
    "Simulator", "Simulators", "Spotlight", "Slack", "Discord", "Zoom", "Teams", "Electron", "Xcodes", "CoreSimulator",
    "JSON", "CSV", "CPU", "PID", "RAM", "SSD", "GB", "MB", "KB", "TB", "ID", "IDs", "URL", "OK", "App", "Store",
    "Keychain", "Photos", "Desktop", "Documents", "Downloads", "Library", "Caches", "Logs", "Trash", "Yarn", "pnpm",
    "Bundler", "Cargo", "Go", "Maven", "Node", "node_modules", "Pods", "Flutter", "Android", "Studio", "Unity",
    "Unreal", "Steam", "DMG", "PKG", "ZIP", "XIP", "dmg", "pkg", "zip", "xip", "ipsw", "IPSW", "Linux", "UTF",
    "Apple", "FileProvider", "DeviceSupport", "Developer", "Containers", "Turbo", "Web", "dist", "target", "SHA",
    "host_statistics", "min", "API", "APIs", "data", "Devices", "Mail", "purge", "Shell", "Flatpak", "AppImage",
    "Snap"};

// Words each European language writes as English does.
const std::map<AppLanguage, std::set<std::string>> sharedWords{
    {AppLanguage::german,
     {"Scan", "Scans", "Cache", "Caches", "Trend", "Standard", "Normal", "App", "Apps", "Downloads", "Build", "Builds",
      "Status", "Details", "Filter", "Export", "Dashboard", "Backup", "Backups", "Hash", "Insights", "Logs", "Sandbox",
      "Tokens", "Token", "Manuell", "Minute", "Minuten", "Tag", "Tage", "Tagen", "Warnung", "Pfad", "Pfade", "Name",
      "Namen", "Modus", "Speicher", "Updates", "Update", "Archive", "Archiv", "Gruppe", "Dateien", "Art", "Alle",
      "Datei", "Ordner", "Bytes", "Prozent", "Projekte", "Projekt", "Elemente", "Element", "Start", "Plan",
      "Direkt", "Details", "Kategorie", "Kategorien", "Runtime", "Runtimes", "Container", "Tool", "Tools", "Swap",
      "Home", "Installer", "Live", "Original", "Min", "Last", "was", "Support", "build", "System", "per",
      "private", "Heatmap", "Shell", "Interpretation"}},
    {AppLanguage::french,
     {"Cache", "Caches", "Normal", "Standard", "App", "Apps", "Applications", "Application", "Documents", "Photos",
      "Image", "Images", "Date", "Mode", "Types", "Type", "Total", "Minute", "Minutes", "Message", "Messages",
      "Simple", "Plan", "Sandbox", "Tendance", "Build", "Builds", "Archive", "Archives", "Action", "Actions", "Actions",
      "Options", "Option", "Dashboard", "Insights", "Long", "Active", "Cancel", "Fichiers", "Scan", "Scans",
      "Permissions", "Permission", "Ressources", "Source", "Sources", "Restaurer", "Articles", "Article", "Catégories",
      "Note", "Notes", "Pause", "Minimal", "Critique", "Modéré", "Global", "Local", "Locale", "Profil", "Audit", "Hash",
      "Tokens", "Token", "Runtime", "Runtimes", "Swap", "Logs", "Downloads", "Trash", "Normal", "Index", "Excellent",
      "Service", "Services", "Instance", "Solutions", "Code", "Sessions", "Session", "Signal", "Format", "Formats",
      "apps", "cache", "caches", "build", "builds", "test", "tests", "version", "possible", "total", "visible", "local",
      "sessions", "session", "action", "date", "modification", "parent", "volume", "bundle", "framework", "distribution",
      "pause", "Guide", "Stable", "stable", "min", "Distribution", "minute", "plus", "candidate", "candidates",
      "configuration", "index", "File", "copies", "section", "direct", "issue", "issues", "versions", "diagnostic",
      "script", "scripts", "notifications", "hash", "archive", "archives", "redistribution", "symbolication", "bytes", "public", "actions", "mode",
      "zones", "documents", "active", "purge", "force", "accessible", "code", "images", "Configuration", "minutes",
      "options", "messages"}},
    {AppLanguage::spanish,
     {"Standard", "Normal", "App", "Apps", "Total", "Final", "General", "Local", "Error", "Errores", "Sandbox", "Cache",
      "Caches", "Build", "Builds", "Hash", "Insights", "Dashboard", "Logs", "Runtime", "Runtimes", "Swap", "Tokens",
      "Token", "Trash", "Downloads", "Plan", "Global", "Minimal", "Simple", "Moderado", "Crítico", "Idea", "Ideal",
      "apps", "total", "local", "manual", "Manual", "virtual", "original", "visible", "Control", "hash", "build",
      "framework", "host", "Complete", "min", "actual", "use", "Use", "extra", "panel", "pause", "script", "scripts", "bytes", "tokens", "token", "sensor", "normal",
      "media", "Monitor", "reduce"}},
};

bool isCjk(AppLanguage language)
{
    return language == AppLanguage::japanese || language == AppLanguage::simplifiedChinese ||
           language == AppLanguage::traditionalChinese;
}

// Words of a text. Letters beyond ASCII belong to the word they stand in ("annulé" is one word);
// with `asciiOnly`, every run of ASCII letters counts on its own (a Latin run inside Japanese or
// Chinese text).
std::set<std::string> wordsOf(std::string_view text, std::size_t minimumLength, bool asciiOnly)
{
    std::set<std::string> words;
    std::string current;
    std::size_t asciiLetters = 0;
    auto flush = [&] {
        if (asciiLetters >= minimumLength && current.size() >= minimumLength) {
            words.insert(current);
        }
        current.clear();
        asciiLetters = 0;
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool asciiLetter = std::isalpha(byte) != 0 || c == '_';
        if (asciiLetter || (!asciiOnly && byte >= 0x80)) {
            current += c;
            asciiLetters += asciiLetter ? 1 : 0;
        } else {
            flush();
        }
    }
    flush();
    return words;
}

// Every word the interface writes in English, from the catalogue's English texts and the
// shared keys: a European result holding one of them (outside the language's own shared words)
// kept an English word.
std::set<std::string> englishVocabulary(const std::set<std::string>& englishTexts)
{
    std::set<std::string> vocabulary;
    for (const std::string& text : englishTexts) {
        vocabulary.merge(wordsOf(text, 3, false));
    }
    for (const SharedTranslationKey& key : sharedTranslationData().keys) {
        vocabulary.merge(wordsOf(key.english, 3, false));
    }
    return vocabulary;
}

// Words that the sample names and dates bring into a text: they are inserted as they are, never
// translated.
std::set<std::string> sampleValueWords()
{
    std::set<std::string> words;
    for (const char* name : {"source", "date", "name"}) {
        words.merge(wordsOf(sampleValues.at(name), 1, true));
    }
    return words;
}

// The result without the category names it carries: the catalogue gives them in English in every
// language but Korean, so a sentence that lists them shows them as values, as it shows a path.
std::string withoutCategoryNames(std::string_view result)
{
    std::string text(result);
    for (const CleanerCore::CleanupCategory category : CleanerCore::allCases<CleanerCore::CleanupCategory>()) {
        const std::string_view name = CleanerCore::displayName(category);
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
            text.replace(at, name.size(), " ");
        }
    }
    return text;
}

// The English words left in a result: in Japanese and Chinese every Latin run of two letters or
// more, elsewhere every word of three letters or more that the interface writes in English.
std::set<std::string> englishLeftIn(AppLanguage language, std::string_view result,
                                    const std::set<std::string>& vocabulary)
{
    static const std::set<std::string> valueWords = sampleValueWords();
    std::set<std::string> left;
    const auto own = sharedWords.find(language);
    for (const std::string& word :
         wordsOf(withoutCategoryNames(result), isCjk(language) ? 2 : 3, isCjk(language))) {
        if (latinEverywhere.contains(word) || valueWords.contains(word)) {
            continue;
        }
        if (isCjk(language) ||
            (vocabulary.contains(word) && !(own != sharedWords.end() && own->second.contains(word)))) {
            left.insert(word);
        }
    }
    return left;
}

// The result without the category names in it: they stay English in every language but Korean.
std::string withoutCategoryNames(std::string result)
{
    for (std::string_view raw : CleanerCore::RawValues<CleanerCore::CleanupCategory>::names) {
        const std::string_view name = CleanerCore::displayName(*CleanerCore::cleanupCategoryFromRawValue(raw));
        for (std::size_t at = result.find(name); at != std::string::npos; at = result.find(name, at)) {
            result.erase(at, name.size());
        }
    }
    return result;
}

struct Offender {
    AppLanguage language;
    std::string english;
    std::string result;
    std::set<std::string> words;
};

std::string readable(std::string_view text)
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

CleanupStorageImpactReport sampleReport(std::optional<CleaningMode> mode, bool cancelled)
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
void callMembersWithValues(const RedozuCopy& copy)
{
    for (bool cancelled : {false, true}) {
        for (std::optional<CleaningMode> mode :
             {std::optional<CleaningMode>{}, std::optional{CleaningMode::moveToTrash},
              std::optional{CleaningMode::deletePermanently}}) {
            const CleanupStorageImpactReport report = sampleReport(mode, cancelled);
            copy.lastCleanTitle(report);
            copy.lastCleanSubtitle(report);
            copy.lastCleanSubtitle(3, 1, report);
            copy.cleanupImpactExpectedLabel(report);
            copy.cleanupImpactActualLabel(report);
            copy.cleanupImpactUnreclaimedLabel(report);
            copy.cleanupImpactSummary(report, "60%");
            copy.cleanupImpactAccessibilityLabel(report, "4 GB", "3 GB", "1 GB", "75%");
        }
        for (CleanupAuditOperation operation : {CleanupAuditOperation::clean, CleanupAuditOperation::restore}) {
            CleanupAuditEntry entry;
            entry.operation = operation;
            entry.succeededItemCount = 2;
            entry.failedItemCount = 1;
            entry.wasCancelled = cancelled;
            copy.auditEntrySummary(entry, "3 MB");
            copy.auditEntryAccessibilityLabel(entry, "3 MB", "12/14/26");
        }
    }
    // A date whose locale form holds ", " once let a general row win over the sentence's own.
    const auto expiry = Platform::Date::fromTimePoint(std::chrono::system_clock::from_time_t(1797206400));
    for (CleanupIgnoreDuration duration :
         {CleanupIgnoreDuration::oneDay, CleanupIgnoreDuration::oneWeek, CleanupIgnoreDuration::untilShownAgain}) {
        copy.ignoredCandidateDurationDescription(duration, expiry);
        copy.ignoredCandidateDurationDescription(duration, std::nullopt);
    }
    copy.lastCleanSubtitle(3, 1, std::nullopt);
    copy.lastRestoreSubtitle(2, 1);
    for (std::int64_t hidden : {0, 1, 3}) {
        copy.selectedSummary(2, "1.5 GB", hidden);
        copy.hiddenSelectionConfirmationWarning(hidden);
    }
    copy.visibleCleanupCandidatesSummary(2, 5);
    copy.ignoredCandidatesSummary(2);
    copy.restoreCenterRestoreSelected(2);
    copy.restoreCenterItemSubtitle("1.5 GB", std::string("/01/02"));
    copy.restoreCenterItemSubtitle("1.5 GB", std::nullopt);
    copy.restoreCenterSelectionHint(1, 3);
    copy.skippedMore(2);
    for (bool custom : {false, true}) {
        copy.storageAccessBody(2, custom);
    }
    copy.smartCleanupSizeDetail(4096);
    copy.cpuSubtitle(1.5, 2);
    copy.processorSubtitle(8, 2);
    copy.cpuLoadAverageSubtitle(1.5, 2);
    copy.systemTrendSubtitle(2.0);
    copy.systemTrendSubtitle(std::nullopt);
    copy.homeAccessGrantedStatus("/01/02");
    for (bool partial : {false, true}) {
        for (bool all : {false, true}) {
            copy.bulkSelectionAccessibilityValue(partial, all);
            copy.visibleBulkSelectionAccessibilityValue(partial, all);
        }
    }
    copy.permissionDiagnosticSamples({"/01/02", "/01/03"});
    const double samples[] = {0.2, 0.4, 0.3};
    copy.metricTrendAccessibilityValue(samples);
}

// Texts that the screens put together from pieces rather than take whole from a literal pair: a
// count with its noun, a translated title with a word after it, the scanner's English detail of
// a finding. Each is rendered in the language and, to name it, in English.
std::vector<std::function<std::string(AppLanguage)>> screenCompositions()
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
            return CleanupScreenCopy(l).confirmMovePreviewMessage(preview, "2 GB", count);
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
    for (std::size_t index = 0; index < IOSStorageChecklistCopy(AppLanguage::english).steps({}).size(); ++index) {
        compositions.emplace_back([=](AppLanguage l) {
            const IOSStorageChecklistCopy copy(l);
            return copy.statusPickerLabel(copy.steps({})[index].title);
        });
    }
    return compositions;
}

std::string utf8(char32_t code)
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
std::string unescaped(std::string_view body)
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

bool holdsHangul(std::string_view text)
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
std::string withoutCommentLines(const std::string& source)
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
bool isWholeText(const std::string& literal)
{
    return literal.size() > 2 && literal.front() != ' ' && literal.back() != ' ' && literal.back() != '(';
}

// Every English literal written directly before its Korean one, `"English", "한국어"`, in the
// interface's sources; adjacent literals are joined as the compiler joins them.
std::set<std::string> englishLiteralsBesideKorean()
{
    const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR");
    const std::filesystem::path root = sourceDir ? std::filesystem::path(sourceDir)
                                                 : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    static const std::regex literalRun(R"re((?:"(?:[^"\\\n]|\\.)*"\s*)+)re");
    static const std::regex oneLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::set<std::string> texts;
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
        for (auto it = std::sregex_iterator(source.begin(), source.end(), literalRun); it != std::sregex_iterator(); ++it) {
            std::string joined;
            const std::string run = it->str();
            for (auto part = std::sregex_iterator(run.begin(), run.end(), oneLiteral); part != std::sregex_iterator(); ++part) {
                joined += unescaped((*part)[1].str());
            }
            runs.emplace_back(static_cast<std::size_t>(it->position() + it->length()), joined);
            if (runs.size() >= 2) {
                const auto& [previousEnd, previous] = runs[runs.size() - 2];
                const std::string between = source.substr(previousEnd, static_cast<std::size_t>(it->position()) - previousEnd);
                if (between.find_first_not_of(" \n,") == std::string::npos && between.find(',') != std::string::npos &&
                    holdsHangul(joined) && !holdsHangul(previous) && isWholeText(previous)) {
                    texts.insert(previous);
                }
            }
            // Texts with no Korean beside them go straight into an English copy.
            const std::string before = source.substr(0, static_cast<std::size_t>(it->position()));
            for (const char* opening : {"EnglishCopy::format(", "EnglishCopy("}) {
                if (before.ends_with(opening) && isWholeText(joined) && !holdsHangul(joined)) {
                    texts.insert(joined);
                }
            }
        }
    }
    return texts;
}

// "{0}", "{1}", … of a literal filled with a count, as the catalogue fills its counts.
std::string withSampleCounts(const std::string& literal)
{
    using Argument = TranslationArgument;
    return EnglishCopy::format(literal, {Argument::count(2), Argument::count(3), Argument::count(4), Argument::count(5),
                                         Argument::count(6), Argument::count(7), Argument::count(8), Argument::count(9),
                                         Argument::count(10), Argument::count(11), Argument::count(12),
                                         Argument::count(13)})
        .lookupText();
}

// Every lookup text rendered in a language, filled by offendersIn: a known text that is no longer
// rendered (its screen changed or is not built here) is left alone.
std::map<AppLanguage, std::set<std::string>> renderedTexts;

std::vector<Offender> offendersIn(AppLanguage language)
{
    std::map<std::string, std::string> seen;  // lookup text → result
    const RedozuCopy copy(language, [&](AppLanguage target, std::string_view english) {
        std::string result = RedozuEnglishCopyTranslations::translate(english, target);
        seen.emplace(std::string(english), result);
        return result;
    });
    for (const Vector& vector : loadVectors()) {
        call(copy, vector);
    }
    callMembersWithValues(copy);
    for (const std::string& literal : englishLiteralsBesideKorean()) {
        const std::string english = withSampleCounts(literal);
        seen.emplace(english, RedozuEnglishCopyTranslations::translate(english, language));
    }
    for (const auto& composed : screenCompositions()) {
        seen.emplace(composed(AppLanguage::english), composed(language));
    }
    std::set<std::string> englishTexts = englishLiteralsBesideKorean();
    for (const Vector& vector : loadVectors()) {
        englishTexts.insert(vector.english);
    }
    const std::set<std::string> vocabulary = englishVocabulary(englishTexts);
    std::vector<Offender> offenders;
    for (const auto& [english, result] : seen) {
        renderedTexts[language].insert(readable(english));
        std::set<std::string> words = englishLeftIn(language, withoutCategoryNames(result), vocabulary);
        if (!words.empty()) {
            offenders.push_back({language, english, result, std::move(words)});
        }
    }
    return offenders;
}

// Texts still waiting for their rows, by language, kept in KnownUntranslatedTexts.json beside
// this file (values shown as "<value>"); the list only shrinks. Among them, the review profile's
// summary lists category names, which the catalogue gives in English in every language but
// Korean, so no row of the sentence can translate them.
std::map<AppLanguage, std::set<std::string>> knownRemaining()
{
    const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR");
    const std::filesystem::path folder = sourceDir ? std::filesystem::path(sourceDir) / "Tests/ZireviDU/Copy"
                                                   : std::filesystem::path(__FILE__).parent_path();
    std::ifstream file(folder / "KnownUntranslatedTexts.json");
    const auto json = nlohmann::json::parse(file);
    std::map<AppLanguage, std::set<std::string>> known;
    for (AppLanguage language : tableLanguages()) {
        const std::string code(rawValue(language));
        if (json.contains(code)) {
            known[language] = json.at(code).get<std::set<std::string>>();
        }
    }
    return known;
}

TEST(TableLanguageCoverage, TheDetectorSeesEnglishLeftInAResult)
{
    const std::set<std::string> vocabulary{"Open", "All", "categories", "Cache", "folder", "Updated", "annul"};
    EXPECT_EQ(englishLeftIn(AppLanguage::japanese, "Open 設定", vocabulary), (std::set<std::string>{"Open"}));
    EXPECT_EQ(englishLeftIn(AppLanguage::japanese, "Xcode を開く", vocabulary), std::set<std::string>{});
    EXPECT_EQ(englishLeftIn(AppLanguage::german, "All categories", vocabulary),
              (std::set<std::string>{"All", "categories"}));
    EXPECT_EQ(englishLeftIn(AppLanguage::german, "Cache-Ordner", vocabulary), std::set<std::string>{});
    EXPECT_EQ(englishLeftIn(AppLanguage::french, "Mis à jour 10:42 · annulé", vocabulary), std::set<std::string>{});
    EXPECT_FALSE(englishLiteralsBesideKorean().empty());
}

TEST(TableLanguageCoverage, NoInterfaceTextStaysEnglish)
{
    const std::map<AppLanguage, std::set<std::string>> remaining = knownRemaining();
    for (AppLanguage language : tableLanguages()) {
        const auto known = remaining.find(language);
        std::set<std::string> stillKnown;
        for (const Offender& offender : offendersIn(language)) {
            if (known != remaining.end() && known->second.contains(readable(offender.english))) {
                stillKnown.insert(readable(offender.english));
                continue;
            }
            std::string words;
            for (const std::string& word : offender.words) {
                words += " " + word;
            }
            // Mend: a row in Resources/Localization/<language>.json (FORMAT.md there), or, until
            // the row is written, the text in KnownUntranslatedTexts.json.
            ADD_FAILURE() << rawValue(language) << " | " << readable(offender.english) << " | "
                          << readable(offender.result) << " |" << words;
        }
        if (known != remaining.end()) {
            for (const std::string& english : known->second) {
                EXPECT_TRUE(stillKnown.contains(english) || !renderedTexts[language].contains(english))
                    << rawValue(language) << ": now translated, drop it from the known list: " << english;
            }
        }
    }
}

}  // namespace
