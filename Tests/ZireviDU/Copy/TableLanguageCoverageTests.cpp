// Every text the interface sends to the translation lookup, rendered with sample values in the
// six table languages: a result that still holds English words (or, in Japanese and Chinese, any
// Latin-script run outside the product and tool names) is a sentence the user would meet
// half-translated. Two sources of texts: the catalogue's members, called with sample values
// through a lookup that records what it is asked, and every fixed English literal written beside
// its Korean one in the interface's sources (so a screen's own texts are covered once they land).
#include "InterfaceTexts.h"

#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/SystemScreenCopy.h"
#include "ZireviDU/Core/Home/HomeScreenCopy.h"
#include "ZireviDU/Core/Home/IOSStorageChecklist.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"

#include <gtest/gtest.h>

#include <algorithm>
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
     {"Cache", "Caches", "Normal", "Standard", "App", "Apps", "Applications", "Application", "application", "place",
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
      "options", "messages", "quota", "long", "part"}},
    {AppLanguage::spanish,
     {"Standard", "Normal", "App", "Apps", "Total", "Final", "General", "Local", "Error", "Errores", "Sandbox", "Cache",
      "Caches", "Build", "Builds", "Hash", "Insights", "Dashboard", "Logs", "Runtime", "Runtimes", "Swap", "Tokens",
      "Token", "Trash", "Downloads", "Plan", "Global", "Minimal", "Simple", "Moderado", "Crítico", "Idea", "Ideal",
      "apps", "total", "local", "manual", "Manual", "virtual", "original", "visible", "Control", "hash", "build",
      "framework", "host", "Complete", "min", "actual", "use", "Use", "extra", "panel", "pause", "script", "scripts", "bytes", "tokens", "token", "sensor", "normal",
      "media", "Monitor", "reduce", "kernel", "portal", "monitor", "byte", "error", "personal"}},
};

// In these languages a Latin run stands out by its script alone, so it can be judged without a
// list of English words. Korean is not among them because its texts are not taken from the tables.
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
    // A set, so a repeated word is reported once and the order of the text is not kept.
    std::set<std::string> words;
    std::string current;
    // Counted apart from the size of the word, because an accented letter adds two bytes but no
    // ASCII letter.
    std::size_t asciiLetters = 0;
    auto flush = [&] {
        // The minimum applies to ASCII letters. With a minimum of 3, "annulé" has five and is
        // kept, while "été" has one and is dropped.
        if (asciiLetters >= minimumLength && current.size() >= minimumLength) {
            words.insert(current);
        }
        // Cleared for dropped words too, or the letters of a short word would count towards the
        // next one.
        current.clear();
        asciiLetters = 0;
    };
    // The walk goes byte by byte. A letter beyond ASCII arrives as several bytes, each 0x80 or
    // above, and they are appended one after another.
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A no-break space (the one between a number and its unit, or the narrow one) parts words.
        for (const std::string_view space : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")}) {
            // Without this step the bytes of a no-break space would pass for letters and join the
            // words on both sides of it. A position equal to the text's length is allowed in
            // substr and gives an empty view, so the second comparison holds even if the first
            // space ended the text.
            if (text.substr(at, space.size()) == space) {
                flush();
                at += space.size();
            }
        }
        // Skipping a space may have reached the end, and then there is no byte left to read.
        if (at >= text.size()) {
            break;
        }
        const char c = text[at];
        // std::isalpha is defined only for values of unsigned char and EOF, so a plain char with a
        // negative value must not be passed.
        const auto byte = static_cast<unsigned char>(c);
        // The underscore counts as a letter so that "node_modules" stays one word and matches its
        // entry among the Latin names.
        const bool asciiLetter = std::isalpha(byte) != 0 || c == '_';
        // Digits, blanks, hyphens and other ASCII signs end a word in both modes, so
        // "Cache-Ordner" gives "Cache" and "Ordner". With ASCII only, a Japanese character ends it
        // too, so "Xcodeを開く" gives "Xcode".
        if (asciiLetter || (!asciiOnly && byte >= 0x80)) {
            current += c;
            asciiLetters += asciiLetter ? 1 : 0;
        } else {
            flush();
        }
    }
    // The last word has no separator after it to trigger the flush.
    flush();
    return words;
}

// Every word the interface writes in English, from the catalogue's English texts and the
// shared keys: a European result holding one of them (outside the language's own shared words)
// kept an English word.
std::set<std::string> englishVocabulary(const std::set<std::string>& englishTexts)
{
    // Words keep their case: "Open" in the vocabulary does not match "open" in a result.
    std::set<std::string> vocabulary;
    for (const std::string& text : englishTexts) {
        // Three letters, with accented letters kept inside the word, is also how European results
        // are split in englishLeftIn. The two must agree, or words would be compared in different
        // shapes.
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
        // A minimum of one letter keeps even the shortest pieces of the sample values, so none of
        // them can be reported later because it was too short for this list.
        words.merge(wordsOf(sampleValues.at(name), 1, true));
    }
    return words;
}

// The English words left in a result: in Japanese and Chinese every Latin run of two letters or
// more, elsewhere every word of three letters or more that the interface writes in English.
// The result without the paths it names ("~/.cache", "/proc/meminfo"): a path reads the same in
// every language.
std::string withoutPaths(std::string_view result)
{
    // A path is recognised only at the start or after one of the listed characters, so the slash
    // in "access/attributes" is left alone. It runs up to the next blank, comma or closing
    // bracket, and "$1" puts back the character before it: "Open ~/.cache now" keeps "Open" and
    // "now". The expression is static because compiling it for every result would be slow.
    static const std::regex path(R"re((^|[\s(（「“、，：])(~/|/)[^\s,，、。)）」”]*)re");
    return std::regex_replace(std::string(result), path, "$1");
}

// Takes the paths out, splits the rest into words and passes each word through the exemptions:
// names that stay Latin everywhere, words from the sample values and, for European languages, the
// words shared with English. What remains is returned, so an empty set means that nothing was
// found.
std::set<std::string> englishLeftIn(AppLanguage language, std::string_view result,
                                    const std::set<std::string>& vocabulary)
{
    static const std::set<std::string> valueWords = sampleValueWords();
    std::set<std::string> left;
    // Japanese and Chinese have no entry in the shared words, so the end iterator is an expected
    // result and is checked before use.
    const auto own = sharedWords.find(language);
    // Short Latin runs of two letters already stand out in Japanese and Chinese. In European
    // languages they would be too common to judge, so three letters are needed there.
    for (const std::string& word :
         wordsOf(withoutPaths(result), isCjk(language) ? 2 : 3, isCjk(language))) {
        if (latinEverywhere.contains(word) || valueWords.contains(word)) {
            continue;
        }
        // For Japanese and Chinese the vocabulary plays no part: a run that got past the
        // exemptions is reported even if no English text contains it. A European word is reported
        // only if English uses it and the language does not share it.
        if (isCjk(language) ||
            (vocabulary.contains(word) && !(own != sharedWords.end() && own->second.contains(word)))) {
            left.insert(word);
        }
    }
    return left;
}

// One text that kept English words. The English text identifies it, and its readable form is
// compared with the known list.
struct Offender {
    AppLanguage language;
    std::string english;
    std::string result;
    std::set<std::string> words;
};


// Every lookup text rendered in a language, filled by offendersIn: a known text that is no longer
// rendered (its screen changed or is not built here) is left alone.
std::map<AppLanguage, std::set<std::string>> renderedTexts;

// Collects pairs of English text and result from four sources: the catalogue vectors, members
// called with values, the literals found in the sources and the composed screen texts. It then
// searches each result for English words. It also fills renderedTexts for the language, so a
// caller must run it before reading that entry.
std::vector<Offender> offendersIn(AppLanguage language)
{
    std::map<std::string, std::string> seen;  // lookup text → result
    // The lookup asks the real tables and notes what it was asked. It refers to the local map, so
    // this copy must not be used after the function returns.
    const RedozuCopy copy(language, [&](AppLanguage target, std::string_view english) {
        std::string result = RedozuEnglishCopyTranslations::translate(english, target);
        // A text that is asked for again keeps its first entry.
        seen.emplace(std::string(english), result);
        return result;
    });
    // The finished sentences are dropped, since the lookup has already noted the pairs.
    for (const Vector& vector : loadVectors()) {
        call(copy, vector);
    }
    callMembersWithValues(copy);
    for (const std::string& literal : englishLiteralsBesideKorean()) {
        // The counts are put in before translation, and the same filled text serves as the request
        // and as the key in the map.
        const std::string english = withSampleCounts(literal);
        seen.emplace(english, RedozuEnglishCopyTranslations::translate(english, language));
    }
    for (const auto& composed : screenCompositions()) {
        // A composed text is made of several pieces, so no single request stands for it. Its
        // English rendering becomes the key and its rendering in the target language the result.
        seen.emplace(composed(AppLanguage::english), composed(language));
    }
    // The vocabulary is taken from the texts as written, before any counts or values are filled
    // in, so inserted values do not become English words to search for.
    std::set<std::string> englishTexts = englishLiteralsBesideKorean();
    for (const Vector& vector : loadVectors()) {
        englishTexts.insert(vector.english);
    }
    const std::set<std::string> vocabulary = englishVocabulary(englishTexts);
    std::vector<Offender> offenders;
    for (const auto& [english, result] : seen) {
        // Noted for every text and not only for offenders. The caller has to tell a text that is
        // now translated from one that was not rendered at all.
        renderedTexts[language].insert(readable(english));
        std::set<std::string> words = englishLeftIn(language, result, vocabulary);
        if (!words.empty()) {
            offenders.push_back({language, english, result, std::move(words)});
        }
    }
    return offenders;
}

// Texts still waiting for their rows, by language, kept in KnownUntranslatedTexts.json beside
// this file (values shown as "<value>"); the list only shrinks.
std::map<AppLanguage, std::set<std::string>> knownRemaining()
{
    // The environment variable names the root of the sources. Without it the folder of this source
    // file, as known at compile time, is used, which requires the sources to be at that path when
    // the test runs.
    const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR");
    const std::filesystem::path folder = sourceDir ? std::filesystem::path(sourceDir) / "Tests/ZireviDU/Copy"
                                                   : std::filesystem::path(__FILE__).parent_path();
    std::ifstream file(folder / "KnownUntranslatedTexts.json");
    // A missing or broken file makes the parser throw, so a lost list stops the test and is not
    // taken for an empty one.
    const auto json = nlohmann::json::parse(file);
    std::map<AppLanguage, std::set<std::string>> known;
    for (AppLanguage language : tableLanguages()) {
        const std::string code(rawValue(language));
        // A language without an entry in the file gets none in the map, which the caller treats as
        // nothing known.
        if (json.contains(code)) {
            known[language] = json.at(code).get<std::set<std::string>>();
        }
    }
    return known;
}

// Tries the detector on small hand-made input, since the large test below would pass for the wrong
// reason if it found nothing.
TEST(TableLanguageCoverage, TheDetectorSeesEnglishLeftInAResult)
{
    const std::set<std::string> vocabulary{"Open", "All", "categories", "Cache", "folder", "Updated", "annul"};
    // A Latin run in Japanese text is reported as soon as no exemption applies.
    EXPECT_EQ(englishLeftIn(AppLanguage::japanese, "Open 設定", vocabulary), (std::set<std::string>{"Open"}));
    // "Xcode" is one of the names that stay Latin in every language.
    EXPECT_EQ(englishLeftIn(AppLanguage::japanese, "Xcode を開く", vocabulary), std::set<std::string>{});
    EXPECT_EQ(englishLeftIn(AppLanguage::german, "All categories", vocabulary),
              (std::set<std::string>{"All", "categories"}));
    // The hyphen splits the word. "Cache" is in this vocabulary but is shared with German, and
    // "Ordner" is not in the vocabulary.
    EXPECT_EQ(englishLeftIn(AppLanguage::german, "Cache-Ordner", vocabulary), std::set<std::string>{});
    // "annul" is in the vocabulary to show that "annulé" is kept as one word. If the accent ended
    // the word, "annul" would be reported.
    EXPECT_EQ(englishLeftIn(AppLanguage::french, "Mis à jour 10:42 · annulé", vocabulary), std::set<std::string>{});
    // If the search of the sources found no literals, the test below would quietly lose one of its
    // kinds of text.
    EXPECT_FALSE(englishLiteralsBesideKorean().empty());
}

// Checks the known list in both directions. A text with English words that is not listed fails,
// and a listed text that is rendered without English words fails until it is taken off the list.
TEST(TableLanguageCoverage, NoInterfaceTextStaysEnglish)
{
    const std::map<AppLanguage, std::set<std::string>> remaining = knownRemaining();
    for (AppLanguage language : tableLanguages()) {
        const auto known = remaining.find(language);
        std::set<std::string> stillKnown;
        // The call is made once, before the first round, so renderedTexts is filled by the time
        // the check of the known list reads it.
        for (const Offender& offender : offendersIn(language)) {
            // Both sides are in readable form, where values are shown as a placeholder, so a
            // listed text does not depend on the sample values.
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
                // A listed text passes if it still has English words or if it was not rendered in
                // this run. Only one that was rendered and is no longer an offender fails.
                EXPECT_TRUE(stillKnown.contains(english) || !renderedTexts[language].contains(english))
                    << rawValue(language) << ": now translated, drop it from the known list: " << english;
            }
        }
    }
}

// Words a screen shows on their own or inside a sentence: every category, safety, level, trend,
// source and operation name, every category's explanation and skip reason, the size of a few byte counts, uptimes and a date.
std::vector<std::function<std::string(AppLanguage)>> namesUnitsDurationsAndDates()
{
    using namespace CleanerCore;
    // Functions and not finished strings, so that the caller can render the same word in English
    // and in the language under test.
    std::vector<std::function<std::string(AppLanguage)>> words;
    for (CleanupCategory category : allCases<CleanupCategory>()) {
        // The captures are copies because the functions run after the loop has ended; a reference
        // to the loop variable would be dangling by then.
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).categoryName(category); });
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).categoryExplanation(category, "~/.cache"); });
    }
    for (CleanupSafety safety : allCases<CleanupSafety>()) {
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).safetyName(safety); });
    }
    for (std::string_view reason : StorageScannerSkipReason::all) {
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).skippedReason(reason); });
    }
    // The level is passed as its English word. Copying the pointer is enough, because string
    // literals live as long as the program.
    for (const char* level : {"Normal", "Moderate", "High", "Critical", "Unknown"}) {
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).localizedPressure(level); });
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).memoryPressure(level); });
    }
    for (const char* state : {"Nominal", "Fair", "Serious", "Critical", "Unknown"}) {
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).localizedThermalState(state); });
    }
    // These directions are listed by hand, so a new one is covered only after it is added here.
    // The same holds for the audit operations below.
    for (SystemTrendDirection direction : {SystemTrendDirection::collecting, SystemTrendDirection::falling,
                                           SystemTrendDirection::stable, SystemTrendDirection::rising}) {
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).systemTrendName(direction); });
    }
    for (CleanupAuditSource source : allCases<CleanupAuditSource>()) {
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).auditSourceName(source); });
    }
    for (CleanupAuditOperation operation : {CleanupAuditOperation::clean, CleanupAuditOperation::restore}) {
        words.emplace_back([=](AppLanguage l) { return RedozuCopy(l).auditOperationName(operation); });
    }
    // 0, 1 and 2 are where singular and plural part, 1023 and 1536 lie on either side of 1024, and
    // the last value is 5 times 2 to the 30th, or 5368709120 bytes.
    for (std::uint64_t bytes : {0ULL, 1ULL, 2ULL, 5ULL, 21ULL, 1023ULL, 1536ULL, 5ULL << 30}) {
        words.emplace_back([=](AppLanguage l) { return DashboardStyle::byteText(bytes, l); });
    }
    // In hours and days these are nothing, 5 hours, 3 days and 5 hours (277200 seconds), and 21
    // days.
    for (double seconds : {0.0, 5 * 3600.0, 3 * 86400.0 + 5 * 3600.0, 21 * 86400.0}) {
        words.emplace_back([=](AppLanguage l) { return DashboardStyle::uptimeString(seconds, l); });
    }
    const auto date = Platform::Date::fromUnixSeconds(1'709'640'000);  // 5 March 2024, 12:00 UTC
    words.emplace_back([=](AppLanguage l) { return CleanupScreenDecisions::auditDateString(date, l); });
    // The note receives a source name and a date, and both are rendered in the same language
    // first. English arguments would be reported as words left in the note.
    words.emplace_back([=](AppLanguage l) {
        return RedozuCopy(l).restoreCenterLedgerNote(
            RedozuCopy(l).auditSourceName(CleanupAuditSource::cleanupDashboard),
            CleanupScreenDecisions::auditDateString(date, l));
    });
    return words;
}

// Texts that count something, by the noun they count.
struct CountedText {
    // The noun only labels a failure message; the tests find an entry by its position in the list.
    std::string noun;
    std::function<std::string(AppLanguage, std::int64_t)> render;
};

// The order of this list is part of its meaning: the cases in the two tests below name an entry by
// its index, counted from 0, so 9 is the project's age and 23 the Downloads text. Add new entries
// at the end, or the later cases will check the wrong sentence.
std::vector<CountedText> countedTexts()
{
    // Kept apart because it needs an object to carry the days. The activity level is fixed, so the
    // text changes only with the count.
    auto projectAge = [](AppLanguage l, std::int64_t days) {
        DeveloperProjectAdvisoryOpportunity opportunity;
        opportunity.activityLevel = DeveloperProjectActivityLevel::inactive;
        opportunity.ageInDays = days;
        return RedozuCopy(l).developerProjectAdvisoryActivity(opportunity);
    };
    return {
        {"items", [](AppLanguage l, std::int64_t n) { return CleanupScreenCopy(l).previewItemCount(n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).skippedMore(n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).foundAcrossItems(n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return InsightScreenCopy(l).itemsScannedCount(n); }},
        {"copies", [](AppLanguage l, std::int64_t n) { return InsightScreenCopy(l).duplicateGroupTitle(3, n); }},
        {"copies", [](AppLanguage l, std::int64_t n) { return InsightScreenCopy(l).duplicateGroupSelectionSummary(0, 0, n); }},
        {"copies", [](AppLanguage l, std::int64_t n) { return InsightScreenCopy(l).duplicateGroupSelectionSummary(0, n, n); }},
        {"files", [](AppLanguage l, std::int64_t n) { return InsightScreenCopy(l).duplicateReviewCenterSubtitle(n, n); }},
        {"processors", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).processorSubtitle(n, n); }},
        {"days", projectAge},
        {"items", [](AppLanguage l, std::int64_t n) { return InsightScreenCopy(l).skippedBody(n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).storageAccessBody(n, false); }},
        {"items", [](AppLanguage l, std::int64_t n) { return HomeScreenCopy(l).settingsAccessDiagnosticsBody(n, false); }},
        {"items", [](AppLanguage l, std::int64_t n) {
             // Requested and moved items are both the count, so the sentence reads "5 of 5" and
             // one number decides both forms.
             CleanupStorageImpactReport report;
             report.mode = CleaningMode::moveToTrash;
             report.requestedItemCount = n;
             report.succeededItemCount = n;
             report.expectedBytes = 1;
             return RedozuCopy(l).cleanupImpactSummary(report, "100%");
         }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).ignoredCandidatesSummary(n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).selectedSummary(n, "2 GB", n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).restoreCenterRestoreSelected(n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).restoreCenterSelectionHint(n, n); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).restoreCenterSummary(n, n, n, "2 GB", "1 GB"); }},
        {"items", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).lastCleanSubtitle(n, n, std::nullopt); }},
        {"cores", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).cpuSubtitle(1.5, n); }},
        {"copies", [](AppLanguage l, std::int64_t n) { return InsightScreenCopy(l).confirmDuplicateExtrasMoveMessage(n, "2 GB"); }},
        {"groups", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).smartCleanupDuplicatesBody(n); }},
        {"candidates", [](AppLanguage l, std::int64_t n) { return RedozuCopy(l).smartCleanupDownloadsBody(n); }},
    };
}

// 0 and 1 are where French and Spanish choose differently, and 21 ends in 1 but still takes the
// plural in the European languages here.
const std::int64_t sampleCounts[] = {0, 1, 2, 5, 21, 1234};

// "21-Elemente": a count joined to the word after it.
bool joinsCountToNoun(const std::string& text, std::int64_t count)
{
    // The count is searched for as its decimal digits, which works because counts are written
    // without grouping signs.
    const std::string digits = std::to_string(count);
    // The search goes on after a miss, since the first match may be part of a longer number or
    // have no hyphen. In "121-Elemente" the 21 is found at position 1, refused because a digit
    // stands before it, and not found again.
    for (std::size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
        // The digit before the match is checked, while after it only a hyphen is accepted, which
        // already rules out a longer number. The length condition asks for one more character
        // beyond the hyphen, so the reads stay inside the text.
        const bool wholeNumber = (at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1]))) &&
                                 at + digits.size() + 1 < text.size() && text[at + digits.size()] == '-';
        const auto next = at + digits.size() + 1 < text.size() ? static_cast<unsigned char>(text[at + digits.size() + 1]) : 0;
        // A byte of 0x80 or above starts a letter beyond ASCII, as in "2-Übungen". A digit after
        // the hyphen, as in the range "2-5", is no noun and does not count.
        if (wholeNumber && (std::isalpha(next) != 0 || next >= 0x80)) {
            return true;
        }
    }
    return false;
}

TEST(TableLanguageCoverage, NamesUnitsDurationsDatesAndCountsAreInTheLanguage)
{
    for (AppLanguage language : tableLanguages()) {
        SCOPED_TRACE(std::string(rawValue(language)));
        // Each text is measured against its own English rendering, so the words to look for are
        // exactly those of that text and not the whole vocabulary.
        for (const auto& render : namesUnitsDurationsAndDates()) {
            const std::string english = render(AppLanguage::english);
            const std::string result = render(language);
            EXPECT_EQ(englishLeftIn(language, result, wordsOf(english, 3, false)), std::set<std::string>{})
                << english << " -> " << result;
            // A word the language writes as English does ("Normal", "Stable", "bytes") may stay.
            const std::set<std::string> englishWords = wordsOf(english, 2, true);
            const auto own = sharedWords.find(language);
            // A text whose Latin words are all exempt may stay the same: "5 GB" has only "GB". A
            // text without any Latin word of two letters passes as well, because the condition
            // holds for an empty set.
            const bool sameInTheLanguage = std::all_of(englishWords.begin(), englishWords.end(), [&](const std::string& word) {
                return latinEverywhere.contains(word) || (own != sharedWords.end() && own->second.contains(word));
            });
            if (!sameInTheLanguage) {
                // Catches a text that came back unchanged although its words are too short for the
                // check above, which needs three letters in European languages.
                EXPECT_NE(result, english);
            }
        }
        for (const CountedText& counted : countedTexts()) {
            for (std::int64_t count : sampleCounts) {
                const std::string english = counted.render(AppLanguage::english, count);
                const std::string result = counted.render(language, count);
                EXPECT_EQ(englishLeftIn(language, result, wordsOf(english, 3, false)), std::set<std::string>{})
                    << english << " -> " << result;
                // A count of 1 is left out because a fixed compound such as "1-Minuten-Mittel"
                // would match without being joined to the counted noun.
                if (count > 1) {
                    EXPECT_FALSE(joinsCountToNoun(result, count)) << result;
                }
            }
        }
    }
}

// A candidate's spoken label joins sentences translated one by one; a reason or an action that
// holds a comma once fell to a general row and stayed English ("Reason: Markiert, weil …"), and a
// reason's own stop doubled the label's ("when needed..").
TEST(TableLanguageCoverage, CandidateLabelsReadWholeInEveryLanguage)
{
    using namespace CleanerCore;
    for (AppLanguage language : allAppLanguages()) {
        const RedozuCopy copy(language);
        for (CleanupCategory category : allCases<CleanupCategory>()) {
            // The inserted name, unit and path are all exempt in the detector, and the other parts
            // are rendered by the same copy, so an English word found later comes from a missing
            // translation. The recommended action is passed a second time as the app context, so
            // that sentence is tried with a full sentence inside it too.
            const std::string label = copy.cleanupCandidateAccessibilityLabel(
                "npm", copy.safetyName(CleanupSafety::safe), "~/.cache", copy.categoryName(category), "860 KB",
                copy.recommendationReason(recommendationReason(category)), copy.categoryRecommendedAction(category),
                copy.categoryRecommendedAction(category), std::nullopt);
            // Two stops in a row mean that the value's own stop was kept next to the one of the
            // label. The line below checks the same for the full stop used in Japanese and
            // Chinese.
            EXPECT_EQ(label.find(".."), std::string::npos) << label;
            EXPECT_EQ(label.find("\u3002\u3002"), std::string::npos) << label;
            // English has nothing to be compared with, and Korean does not go through the tables.
            if (language != AppLanguage::english && language != AppLanguage::korean) {
                // This label is built only for its words. Its fixed parts, such as "Location" and
                // "Category", together with the plain values form the vocabulary for European
                // languages.
                const std::string english = RedozuCopy(AppLanguage::english)
                                                .cleanupCandidateAccessibilityLabel(
                                                    "npm", "Safe", "~/.cache", "User Caches", "860 KB", "Reason",
                                                    "Recommended action", std::string("App context"), std::nullopt);
                EXPECT_EQ(englishLeftIn(language, label, wordsOf(english, 3, false)), std::set<std::string>{})
                    << label;
            }
        }
    }
}

TEST(TableLanguageCoverage, TheHyphenDetectorSeesACountJoinedToItsNoun)
{
    EXPECT_TRUE(joinsCountToNoun("21-Elemente", 21));
    // The 3 is followed by a blank, and only the 5 stands before a hyphen and a letter.
    EXPECT_TRUE(joinsCountToNoun("Duplikatgruppe 3 · 5-Kopien", 5));
    EXPECT_FALSE(joinsCountToNoun("21 Elemente", 21));
    // A near miss: the 21 is the end of 121.
    EXPECT_FALSE(joinsCountToNoun("121-Elemente", 21));
    // Another near miss: the hyphen belongs to the 1, while the count asked for is the 5 at the
    // end.
    EXPECT_FALSE(joinsCountToNoun("1-Minuten-Mittel 5", 5));
}

// Counted nouns in the form their number takes, language by language (CLDR's rules: French
// counts 0 and 1 as one, English, Spanish and German only 1; Japanese and Chinese have one form).
TEST(TableLanguageCoverage, CountsAgreeWithTheirNumber)
{
    using L = AppLanguage;
    struct Case {
        L language;
        std::size_t text;  // index into countedTexts()
        std::int64_t count;
        std::string expected;
    };
    // A row renders the entry at its index with its count and compares the whole text. For entry 0
    // and count 0, French expects "0 élément" and Spanish "0 elementos". Comparing everything also
    // checks the adjectives and verbs that follow the noun, and the rows for entry 20 fix the
    // decimal comma, where 1.5 reads "1,50".
    const Case cases[] = {
        {L::english, 0, 1, "1 item"},
        {L::english, 0, 2, "2 items"},
        {L::english, 1, 1, "1 more skipped item"},
        {L::english, 3, 1, "1 item scanned"},
        {L::english, 3, 0, "0 items scanned"},
        {L::english, 4, 1, "Duplicate group 3 · 1 copy"},
        {L::english, 5, 1, "1 extra copy · none currently selectable"},
        {L::english, 7, 1, "1 duplicate group · 1 file"},
        {L::english, 8, 1, "1 processor · 1 active"},
        {L::english, 9, 1, "Last changed about 1 day ago. Confirm whether the project is still active."},
        {L::english, 9, 21, "Last changed about 21 days ago. Confirm whether the project is still active."},
        {L::german, 0, 1, "1 Element"},
        {L::german, 0, 7, "7 Elemente"},
        {L::german, 1, 1, "1 weiteres übersprungenes Element"},
        {L::german, 3, 1, "1 Element gescannt"},
        {L::german, 4, 1, "Duplikatgruppe 3 · 1 Kopie"},
        {L::german, 4, 3, "Duplikatgruppe 3 · 3 Kopien"},
        {L::german, 7, 21, "21 Duplikatgruppen · 21 Dateien"},
        {L::german, 8, 10, "10 Prozessoren · 10 aktiv"},
        {L::german, 8, 1, "1 Prozessor · 1 aktiv"},
        {L::german, 9, 1, "Zuletzt vor etwa 1 Tag geändert. Prüfen Sie, ob das Projekt noch aktiv ist."},
        {L::french, 0, 0, "0 élément"},
        {L::french, 0, 1, "1 élément"},
        {L::french, 0, 2, "2 éléments"},
        {L::french, 6, 1, "0 sélectionnée / 1 sélectionnable · 1 copie supplémentaire"},
        {L::french, 6, 2, "0 sélectionnée / 2 sélectionnables · 2 copies supplémentaires"},
        {L::french, 7, 5, "5 groupes de doublons · 5 fichiers"},
        {L::french, 8, 1, "1 processeur · 1 actif"},
        {L::french, 9, 1, "Dernière modification il y a environ 1 jour. Vérifiez si le projet est toujours actif."},
        {L::spanish, 0, 1, "1 elemento"},
        {L::spanish, 0, 0, "0 elementos"},
        {L::spanish, 3, 1, "1 elemento analizado"},
        {L::spanish, 4, 1, "Grupo de duplicados 3 · 1 copia"},
        {L::spanish, 8, 2, "2 procesadores · 2 activos"},
        {L::spanish, 9, 21, "Última modificación hace unos 21 días. Confirme si el proyecto sigue activo."},
        {L::spanish, 9, 1, "Última modificación hace aproximadamente 1 día. Confirme si el proyecto sigue activo."},
        {L::spanish, 14, 1, "1 elemento oculto"},
        {L::spanish, 14, 2, "2 elementos ocultos"},
        {L::japanese, 0, 1, "1 件"},
        {L::japanese, 0, 1234, "1234 件"},
        {L::simplifiedChinese, 4, 2, "重复组 3 · 2 个副本"},
        {L::english, 10, 1,
         "1 item was held back from older-file review because it was recently modified, or skipped because "
         "access/attributes could not be read. Recent holdbacks are not permission errors and may appear after they "
         "age, then you scan again."},
        {L::german, 10, 1,
         "1 Element wurde von der Prüfung älterer Dateien zurückgehalten, weil es kürzlich geändert wurde, oder "
         "übersprungen, weil Zugriff oder Attribute nicht gelesen werden konnten. Zurückgehaltene neue Elemente sind "
         "keine Berechtigungsfehler und können erscheinen, sobald sie älter sind und Sie erneut scannen."},
        // The cleanup list's selected line, the hidden-items summary and the Restore Center.
        {L::spanish, 15, 1, "1 seleccionado · 2 GB · incluye 1 elemento oculto"},
        {L::french, 15, 1, "1 sélectionné · 2 GB · inclut 1 élément masqué"},
        {L::french, 15, 2, "2 sélectionnés · 2 GB · inclut 2 éléments masqués"},
        {L::english, 14, 1, "1 hidden item"},
        {L::spanish, 14, 5, "5 elementos ocultos"},
        {L::french, 14, 0, "0 élément masqué"},
        {L::french, 14, 1, "1 élément masqué"},
        {L::german, 14, 1, "1 Element ausgeblendet"},
        {L::english, 16, 1, "Try Restoring 1 Selected Item"},
        {L::spanish, 16, 1, "Intente restaurar 1 elemento seleccionado"},
        {L::french, 16, 2, "Essayez de restaurer 2 éléments sélectionnés"},
        {L::german, 16, 1, "Wiederherstellung versuchen (1 Element ausgewählt)"},
        {L::japanese, 16, 2, "選択された 2 件の項目の復元を試行"},
        {L::french, 17, 1,
         "1 sur 1 élément admissible sélectionné. Les tentatives de restauration essaient de remettre les éléments "
         "vérifiés de leur emplacement enregistré dans la Corbeille à leur chemin d’origine lorsque c’est possible."},
        {L::simplifiedChinese, 17, 2,
         "已选择 2 个符合条件的项目中的 2 个。恢复尝试会尽可能将已检查的项目从记录的回收站位置移回原始路径。"},
        {L::english, 18, 1,
         "1 recently cleaned · 1 recorded Trash move · 1 eligible to try restore · Recorded Trash size 2 GB · Eligible "
         "recorded size 1 GB"},
        {L::german, 18, 1,
         "1 Element kürzlich bereinigt · 1 aufgezeichnete Verschiebung in den Papierkorb · 1 für einen "
         "Wiederherstellungsversuch infrage kommend · Aufgezeichnete Größe im Papierkorb 2 GB · Infrage kommende "
         "aufgezeichnete Größe 1 GB"},
        {L::spanish, 18, 1,
         "1 elemento limpiado recientemente · 1 movimiento a la Papelera registrado · aptos para intentar restaurar: 1 · "
         "Tamaño registrado en la Papelera: 2 GB · Tamaño registrado apto: 1 GB"},
        {L::french, 18, 0,
         "0 nettoyé récemment · 0 déplacement vers la Corbeille enregistré · 0 restaurable · Taille enregistrée dans la "
         "Corbeille 2 GB · Taille enregistrée restaurable 1 GB"},
        {L::spanish, 19, 1, "1 procesado, 1 con error"},
        {L::french, 19, 1, "1 traité, 1 en échec"},
        {L::spanish, 20, 1, "Media de un minuto 1,50 · 1 núcleo activo"},
        {L::french, 20, 1, "Moyenne sur une minute 1,50 · 1 cœur actif"},
        {L::german, 20, 1, "Einminutenmittel 1,50 · 1 aktiver Kern"},
        {L::german, 20, 4, "Einminutenmittel 1,50 · 4 aktive Kerne"},
        {L::english, 11, 1,
         "1 skipped item looks permission-related. Readable folders were scanned; these could not be read with your "
         "account's permissions. Use the sample paths as evidence and change the permissions yourself if you need them "
         "scanned, then scan again."},
        {L::spanish, 21, 1,
         "Esto moverá 1 copia extra duplicada seleccionada (2 GB) a la Papelera. Las copias conservadas permanecen sin "
         "seleccionar; continúe solo después de revisar las rutas."},
        {L::german, 21, 1,
         "Dadurch wird 1 ausgewählte zusätzliche Duplikatkopie (2 GB) in den Papierkorb verschoben. Zu behaltende Kopien "
         "bleiben nicht ausgewählt; fahren Sie erst nach der Pfadprüfung fort."},
        {L::english, 22, 1, "Found 1 hash-matched group. Confirm the keeper before selecting extras."},
        {L::french, 22, 1,
         "1 groupe au hash identique a été trouvé. Confirmez le fichier conservé avant de sélectionner les copies "
         "supplémentaires."},
        {L::german, 23, 1, "1 Download-Element nach Größe überprüfen."},
        {L::spanish, 23, 1, "Revise 1 candidato de Descargas por tamaño."},
        {L::french, 23, 1, "Examiner 1 élément du dossier Téléchargements par taille."},
        {L::french, 2, 1, "trouvé dans 1 élément"},
        {L::german, 2, 1, "in 1 Element gefunden"},
    };
    const std::vector<CountedText> texts = countedTexts();
    for (const Case& c : cases) {
        // An index beyond the list makes at() throw, so a wrong row stops the test instead of
        // reading past the end.
        EXPECT_EQ(texts.at(c.text).render(c.language, c.count), c.expected)
            << rawValue(c.language) << " " << texts.at(c.text).noun << " " << c.count;
    }
}

// The long permission and Trash sentences agree from their first words on; their openings show it.
TEST(TableLanguageCoverage, LongCountedSentencesOpenInTheFormOfTheirNumber)
{
    using L = AppLanguage;
    // Like the cases above, but with only the first words expected, so the rest of a long sentence
    // can be reworded without touching these rows.
    struct Case {
        L language;
        std::size_t text;  // index into countedTexts()
        std::int64_t count;
        std::string opening;
    };
    // Where a language has rows for 1 and for a larger count, they show that more than the noun
    // has to change: "1 übersprungenes Element scheint" becomes "2 übersprungene Elemente
    // scheinen", with a new adjective ending and verb.
    const Case cases[] = {
        {L::german, 11, 1, "1 übersprungenes Element scheint mit Berechtigungen zusammenzuhängen."},
        {L::german, 11, 2, "2 übersprungene Elemente scheinen mit Berechtigungen zusammenzuhängen."},
        {L::spanish, 11, 1, "1 elemento omitido parece estar relacionado con permisos."},
        {L::french, 11, 1, "1 élément ignoré semble lié aux autorisations."},
        {L::french, 11, 5, "5 éléments ignorés semblent liés aux autorisations."},
        {L::german, 12, 1, "Die letzten Scans haben 1 übersprungenes Element mit Bezug zu Berechtigungen gefunden."},
        {L::spanish, 12, 1, "Los últimos análisis encontraron 1 elemento omitido relacionado con permisos."},
        {L::french, 12, 21, "Les dernières analyses ont trouvé 21 éléments ignorés liés aux autorisations."},
        {L::german, 13, 1, "1 von 1 angeforderten Element in den Papierkorb verschoben,"},
        {L::german, 13, 5, "5 von 5 angeforderten Elementen in den Papierkorb verschoben,"},
        {L::spanish, 13, 1, "1 de 1 elemento solicitado movido a la Papelera,"},
        {L::french, 13, 2, "2 sur 2 éléments demandés placés dans la Corbeille,"},
    };
    const std::vector<CountedText> texts = countedTexts();
    for (const Case& c : cases) {
        const std::string result = texts.at(c.text).render(c.language, c.count);
        // Both lengths are in bytes, so accented letters do not shift the cut. A result shorter
        // than the opening is taken whole and fails the comparison.
        EXPECT_EQ(result.substr(0, c.opening.size()), c.opening) << rawValue(c.language) << " " << c.count;
    }
}

}  // namespace
