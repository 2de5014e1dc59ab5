/*
 * Covers reading localized tables, looking texts up in them and filling in arguments. Parsing is
 * checked on texts in memory, and resolution on small tables handed over by a provider. The
 * loading tests use a scratch folder or the Resources folder found through REDOZU_SOURCE_DIR. A
 * text that cannot be parsed gives no value from the parser but an empty table from the loader,
 * and resolution treats an empty table as a reason to turn to English and last to a marker around
 * the key.
 */
#include "ZireviDU/Core/Localization/RedozuLocalizationResources.h"
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"
#include "ZireviDU/Core/Localization/StringsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ZireviDU;
namespace Resources = RedozuLocalizationResources;

namespace {

// Without REDOZU_SOURCE_DIR the path is relative, so the tables are found only when the tests run
// from the source folder.
std::filesystem::path sourceResources()
{
    const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR");
    return std::filesystem::path(sourceDir ? sourceDir : ".") / "Resources";
}

// The provider refers to the given map, so the map must outlive it. The written-out return type
// matters: without it the lambda would return a table by value instead of a reference into the
// map.
Resources::EntriesProvider providerOf(const std::map<AppLanguage, StringsFile::Table>& tables)
{
    return [&tables](AppLanguage language) -> const StringsFile::Table& {
        static const StringsFile::Table empty;
        auto found = tables.find(language);
        return found == tables.end() ? empty : found->second;
    };
}

}  // namespace

TEST(StringsFile, ParsesTheStringsFileForm)
{
    // One input holds every accepted form, among them a byte order mark, both comment styles, an
    // unquoted key and a key without a value, which stands for itself. \U00e9 gives é, and octal
    // \101 is 65, the letter A. The key "a" occurs twice and the later text replaces the earlier.
    const auto table = StringsFile::parse(
        "\xEF\xBB\xBF/* header */\n// line comment\n"
        "\"a\" = \"x \\\"quoted\\\" \\\\ \\n end\";\n"
        "unquoted.key = \"caf\\U00e9 \\101\";\n"
        "\"same\";\n"
        "\"a\" = \"later wins\";\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("a"), "later wins");
    EXPECT_EQ(table->at("unquoted.key"), "café A");
    EXPECT_EQ(table->at("same"), "same");

    EXPECT_EQ(StringsFile::parse("{ \"k\" = \"v\"; }"), (StringsFile::Table{{"k", "v"}}));
    EXPECT_EQ(StringsFile::parse(""), StringsFile::Table{});
    // UTF-16 little-endian: a two-byte mark and eight characters of two bytes make 18. The length
    // is passed because the first zero byte would otherwise end the text.
    EXPECT_EQ(StringsFile::parse(std::string("\xFF\xFE\"\0k\0\"\0=\0\"\0\xE9\0\"\0;\0", 18)), (StringsFile::Table{{"k", "é"}}));
}

TEST(StringsFile, AnythingButADictionaryOfTextsIsRejected)
{
    // These fail for a root that is no dictionary, a value that is no text, a missing semicolon,
    // an unclosed quote or comment, or leftover text. In the last one C3 opens a two-byte UTF-8
    // character, but 28 is no continuation byte.
    for (const char* bytes : {
             "\"just a text\"",
             "( \"a\", \"b\" )",
             "{ \"k\" = ( \"a\" ); }",
             "\"k\" = { \"x\" = \"y\"; };",
             "\"k\" = \"v\"",
             "\"k\" = \"unterminated;",
             "/* open comment",
             "\"k\" = \"v\"; trailing",
             "\"k\" = \"\xC3\x28\";",
         }) {
        EXPECT_EQ(StringsFile::parse(bytes), std::nullopt) << bytes;
    }
}

TEST(StringsFile, NestingAndSizeAreBounded)
{
    const auto nested = [](int depth) {
        return "\"k\" = \"v\"; \"deep\" = " + std::string(static_cast<std::size_t>(depth), '(') +
               std::string(static_cast<std::size_t>(depth), ')') + ";";
    };
    // Within the bound a value that is not a text makes the root unusable, as before; far past it
    // the reader neither recurses nor crashes.
    EXPECT_EQ(StringsFile::parse(nested(StringsFile::maximumNesting)), std::nullopt);
    EXPECT_EQ(StringsFile::parse(nested(50'000)), std::nullopt);
    EXPECT_EQ(StringsFile::parse("\"k\" = " + std::string(200'000, '{')), std::nullopt);
    EXPECT_EQ(StringsFile::parse("\"k\" = { \"a\" = ( ( \"b\" ) ); }; \"x\" = \"y\";"), std::nullopt);

    std::string large = "\"k\" = \"v\";";
    // Trailing blanks are legal, so the padding reaches the largest size allowed without changing
    // the table. One byte more is refused, so the bound is inclusive.
    large.resize(StringsFile::maximumByteCount, ' ');
    EXPECT_EQ(StringsFile::parse(large), (StringsFile::Table{{"k", "v"}}));
    large.push_back(' ');
    EXPECT_EQ(StringsFile::parse(large), std::nullopt);
}

TEST(LocalizationResources, ResolutionFallsBackToEnglishThenToTheMarker)
{
    const std::map<AppLanguage, StringsFile::Table> tables{
        {AppLanguage::english, {{"language.title", "Language"}, {"only.english", "English text"}}},
        {AppLanguage::korean, {{"language.title", "언어"}, {"only.english", ""}}},
    };
    const auto provider = providerOf(tables);
    using Resolution = RedozuLocalizationResolution;
    // The expected values are the text, the language it came from, whether the search went past
    // the requested language, and whether only the marker was left. Korean's empty "only.english"
    // counts as untranslated. A key missing in English has nothing further to fall back to, so its
    // third value is false.
    EXPECT_EQ(Resources::resolve("language.title", AppLanguage::korean, false, provider),
              (Resolution{"언어", AppLanguage::korean, false, false}));
    EXPECT_EQ(Resources::resolve("only.english", AppLanguage::korean, false, provider),
              (Resolution{"English text", AppLanguage::english, true, false}));
    // German has no table at all: every key comes from English.
    EXPECT_EQ(Resources::resolve("language.title", AppLanguage::german, true, provider),
              (Resolution{"Language", AppLanguage::english, true, false}));
    EXPECT_EQ(Resources::resolve("home.access.granted.status", AppLanguage::german, false, provider),
              (Resolution{"‼️home.access.granted.status‼️", std::nullopt, true, true}));
    EXPECT_EQ(Resources::resolve("nowhere", AppLanguage::english, true, provider),
              (Resolution{"‼️nowhere‼️", std::nullopt, false, true}));
}

TEST(LocalizationResources, FrenchKeyedTextsWriteTheTypographicApostrophe)
{
    const char* root = std::getenv("REDOZU_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const StringsFile::Table french = Resources::loadEntries(std::filesystem::path(root) / "Resources", AppLanguage::french);
    // A table that fails to load is empty, and the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(french.empty());
    for (const auto& [key, text] : french) {
        EXPECT_EQ(text.find('\''), std::string::npos) << key << ": " << text;
    }
}

TEST(LocalizationResources, MissingOrDamagedFilesAreEmptyTables)
{
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "redozu-strings";
    // Leftovers of an earlier run would make mkfifo and create_symlink fail, since neither
    // replaces an existing entry.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "fr.lproj");
    std::filesystem::create_directories(root / "de.lproj");
    std::ofstream(root / "fr.lproj" / "Localizable.strings") << "( \"not\", \"a dictionary\" )";
    std::ofstream(root / "de.lproj" / "Localizable.strings") << "\"language.title\" = \"Sprache\";";
    std::filesystem::create_directories(root / "es.lproj");
    std::ofstream(root / "es.lproj" / "Localizable.strings")
        << "\"k\" = " << std::string(50'000, '(') << std::string(50'000, ')') << ";";
    EXPECT_TRUE(Resources::loadEntries(root, AppLanguage::spanish).empty());
    EXPECT_TRUE(Resources::loadEntries(root, AppLanguage::french).empty());
    // Must come before ja.lproj is made below, because here the folder itself is missing.
    EXPECT_TRUE(Resources::loadEntries(root, AppLanguage::japanese).empty());
    EXPECT_EQ(Resources::loadEntries(root, AppLanguage::german), (StringsFile::Table{{"language.title", "Sprache"}}));

    // Only a regular file is read: a FIFO (which would block a plain read), a folder, a socket or
    // a link (to a good table, even) in a table's place is an empty table, read without waiting.
    for (const char* code : {"ja", "zh-Hans", "zh-Hant", "ko"}) {
        std::filesystem::create_directories(root / (std::string(code) + ".lproj"));
    }
    ASSERT_EQ(::mkfifo((root / "ja.lproj" / "Localizable.strings").c_str(), 0600), 0);
    std::filesystem::create_directories(root / "zh-Hans.lproj" / "Localizable.strings");
    // The target is the German table that has just loaded, so an empty result comes from the link
    // and not from its content.
    std::filesystem::create_symlink(root / "de.lproj" / "Localizable.strings",
                                    root / "zh-Hant.lproj" / "Localizable.strings");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (root / "ko.lproj" / "Localizable.strings").string();
    // sun_path is a fixed array. The strict comparison keeps a byte for the closing zero, which
    // the zeroed address supplies, and a long temporary folder stops the test before the copy
    // could overrun it.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (AppLanguage language : {AppLanguage::japanese, AppLanguage::simplifiedChinese,
                                 AppLanguage::traditionalChinese, AppLanguage::korean}) {
        EXPECT_TRUE(Resources::loadEntries(root, language).empty()) << rawValue(language);
    }
    ::close(listener);
    std::filesystem::remove_all(root);
}

TEST(LocalizationResources, ShippedTablesHoldEveryKeyInEveryLanguage)
{
    for (AppLanguage language : allAppLanguages()) {
        const StringsFile::Table table = Resources::loadEntries(sourceResources(), language);
        for (RedozuI18nKey key : allRedozuI18nKeys()) {
            auto found = table.find(rawValue(key));
            ASSERT_NE(found, table.end()) << rawValue(language) << ": " << rawValue(key);
            EXPECT_FALSE(found->second.empty());
            // Compares two conditions, so it fails both when this key lacks %@ and when another
            // key has one.
            EXPECT_EQ(found->second.find("%@") != std::string::npos, key == RedozuI18nKey::homeAccessGrantedStatus);
        }
    }
}

TEST(LocalizationResources, LocalizerFormatsTextArguments)
{
    EXPECT_EQ(RedozuLocalizer{AppLanguage::german}.string(RedozuI18nKey::languageTitle), "Sprache");
    const RedozuLocalizer english{AppLanguage::english};
    const std::string unfilled = english.string(RedozuI18nKey::homeAccessGrantedStatus);
    EXPECT_NE(unfilled.find("%@"), std::string::npos);
    // The argument holds placeholders of its own, which must come out as plain text: what has been
    // filled in is not scanned again.
    EXPECT_EQ(english.string(RedozuI18nKey::homeAccessGrantedStatus, {"/home/a %@ %1$@ 100%"}),
              formatLocalizedString(unfilled, {"/home/a %@ %1$@ 100%"}));
    EXPECT_NE(english.string(RedozuI18nKey::homeAccessGrantedStatus, {"/home/a %@"}).find("/home/a %@"), std::string::npos);

    // The first two %@ take a and b in turn, the numbered ones pick by position, and %% becomes
    // one percent sign. %d is no text placeholder, %3$@ asks for a third argument and the last %@
    // finds none left, so these three stay as written.
    EXPECT_EQ(formatLocalizedString("%@ and %@ · %2$@ %1$@ · 100%% · %d · %3$@ · %@", {"a", "b"}),
              "a and b · b a · 100% · %d · %3$@ · %@");
    EXPECT_EQ(formatLocalizedString("‼️home.access.granted.status‼️", {"/x"}), "‼️home.access.granted.status‼️");
}

TEST(RedozuI18nKey, KeyTexts)
{
    EXPECT_EQ(allRedozuI18nKeys().size(), 7u);
    for (RedozuI18nKey key : allRedozuI18nKeys()) {
        EXPECT_EQ(redozuI18nKeyFromRawValue(rawValue(key)), key);
    }
    EXPECT_EQ(rawValue(RedozuI18nKey::macOnboardingSafetyBody), "mac.onboarding.safety.body");
    EXPECT_EQ(redozuI18nKeyFromRawValue("Language.Title"), std::nullopt);
}
