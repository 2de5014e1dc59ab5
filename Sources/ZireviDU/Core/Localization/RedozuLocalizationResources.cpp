/*
 * Looks up interface texts in string tables read from disk. The two-argument resolve goes through
 * cachedEntries, which on first use finds the root once and loads a table for each language. It
 * then shares the fallback logic of the four-argument resolve, which works over whatever tables
 * its provider returns. Load failures become empty tables, so they show up as fallbacks or markers
 * and not as errors.
 */
#include "ZireviDU/Core/Localization/RedozuLocalizationResources.h"

#include "Platform/FileSystem/FileSystem.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace ZireviDU::RedozuLocalizationResources {

namespace {

std::optional<std::string> nonEmptyText(const StringsFile::Table& table, std::string_view key)
{
    auto found = table.find(key);
    if (found == table.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second;
}

// The error_code overload makes an absent or unreadable folder answer false instead of throwing.
bool holdsStringTables(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder / "en.lproj", error);
}

const std::array<StringsFile::Table, 8>& cachedEntries()
{
    // A local static is initialised once, even with several threads calling, so later changes to
    // the files or to the environment variable have no effect. Slots are indexed by the language's
    // number, which must stay below 8.
    static const std::array<StringsFile::Table, 8> entries = [] {
        std::array<StringsFile::Table, 8> tables;
        const std::filesystem::path root = resourceRoot();
        for (AppLanguage language : allAppLanguages()) {
            tables[static_cast<std::size_t>(language)] = loadEntries(root, language);
        }
        return tables;
    }();
    return entries;
}

}  // namespace

RedozuLocalizationResolution resolve(std::string_view rawKey, AppLanguage language, bool /*assertOnMissing*/,
                                     const EntriesProvider& entriesProvider)
{
    if (auto text = nonEmptyText(entriesProvider(language), rawKey)) {
        return {std::move(*text), language, false, false};
    }
    const bool fallsBack = language != AppLanguage::english;
    if (fallsBack) {
        if (auto text = nonEmptyText(entriesProvider(AppLanguage::english), rawKey)) {
            return {std::move(*text), AppLanguage::english, true, false};
        }
    }
    // With no text in French or English this gives usedFallback and isMissing both true; when
    // English itself was asked for, usedFallback is false.
    return {"‼️" + std::string(rawKey) + "‼️", std::nullopt, fallsBack, true};
}

RedozuLocalizationResolution resolve(std::string_view rawKey, AppLanguage language)
{
    // The explicit reference return type matters: a deduced one would copy the table and leave the
    // provider's caller with a reference to a temporary.
    return resolve(rawKey, language, false, [](AppLanguage requested) -> const StringsFile::Table& {
        return cachedEntries()[static_cast<std::size_t>(requested)];
    });
}

StringsFile::Table loadEntries(const std::filesystem::path& resourceRoot, AppLanguage language)
{
    const std::filesystem::path file =
        resourceRoot / (std::string(resourceLanguageCode(language)) + ".lproj") / "Localizable.strings";
    // Read only a regular file, never through a link and never blocking: a FIFO, socket, device
    // or folder in a table's place is an empty table and a line on standard error. A file one
    // byte over the bound is too large to be a table.
    const auto read = Platform::systemFileSystem().readFile(file.string(), StringsFile::maximumByteCount);
    if (!read) {
        // A file that does not exist is passed over silently; other read errors are reported, and
        // both give an empty table.
        if (read.error().code != ENOENT) {
            const std::string message =
                "Redozu: the string table " + file.string() + " cannot be read: " + read.error().description() + "\n";
            std::fputs(message.c_str(), stderr);
        }
        return {};
    }
    const std::string& bytes = *read;
    return StringsFile::parse(bytes).value_or(StringsFile::Table{});
}

std::filesystem::path resourceRoot()
{
    // A configured folder is returned without looking for tables in it, and a variable set to an
    // empty text counts as unset.
    if (const char* configured = std::getenv("REDOZU_RESOURCE_DIR"); configured && *configured) {
        return configured;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const std::filesystem::path& candidate :
             {program.parent_path() / "Resources", program.parent_path() / ".." / "share" / "redozu"}) {
            if (holdsStringTables(candidate)) {
                return candidate;
            }
        }
    }
#ifdef REDOZU_DEFAULT_RESOURCE_DIR
    return REDOZU_DEFAULT_RESOURCE_DIR;
#else
    return "Resources";
#endif
}

}  // namespace ZireviDU::RedozuLocalizationResources
