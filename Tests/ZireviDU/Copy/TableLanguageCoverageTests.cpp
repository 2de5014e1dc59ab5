// Every text the interface sends to the translation lookup, rendered with sample values in the
// six table languages: a result that still holds English words (or, in Japanese and Chinese, any
// Latin-script run outside the product and tool names) is a sentence the user would meet
// half-translated. Two sources of texts: the catalogue's members, called with sample values
// through a lookup that records what it is asked, and every fixed English literal written beside
// its Korean one in the interface's sources (so a screen's own texts are covered once they land).
#include "InterfaceTexts.h"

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
using namespace ZireviDU::InterfaceTexts;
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
    "host_statistics", "min", "API", "APIs", "data", "Devices", "Mail", "purge", "Shell", "Flatpak", "Evolution",
    "AppImage", "Snap"};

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
     {"Cache", "Caches", "Normal", "Standard", "App", "Apps", "Applications", "Application", "application",
      "Documents", "Photos", "Image", "Images", "Date", "Mode", "Types", "Type", "Total", "Minute", "Minutes", "Message", "Messages",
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
      "media", "Monitor", "reduce", "kernel", "portal", "monitor"}},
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
// The result without the paths it names ("~/.cache", "/proc/meminfo"): a path reads the same in
// every language.
std::string withoutPaths(std::string_view result)
{
    static const std::regex path(R"re((^|[\s(（「“、，：])(~/|/)[^\s,，、。)）」”]*)re");
    return std::regex_replace(std::string(result), path, "$1");
}

std::set<std::string> englishLeftIn(AppLanguage language, std::string_view result,
                                    const std::set<std::string>& vocabulary)
{
    static const std::set<std::string> valueWords = sampleValueWords();
    std::set<std::string> left;
    const auto own = sharedWords.find(language);
    for (const std::string& word :
         wordsOf(withoutPaths(withoutCategoryNames(result)), isCjk(language) ? 2 : 3, isCjk(language))) {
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
