#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/StringsFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZireviDU {

struct RedozuLocalizationResolution {
    std::string value;
    std::optional<AppLanguage> resolvedLanguage;  // the language whose table gave `value`
    bool usedFallback = false;  // a non-English language's own table had no text for the key
    bool isMissing = false;     // no table had one; `value` is the marker "‼️key‼️"

    friend bool operator==(const RedozuLocalizationResolution&, const RedozuLocalizationResolution&) = default;
};

// The per-language string tables (<resource root>/<code>.lproj/Localizable.strings), read once on
// first use and kept for the life of the process. A missing or unreadable file, or one that is
// not a dictionary of texts, is an empty table.
namespace RedozuLocalizationResources {

using EntriesProvider = std::function<const StringsFile::Table&(AppLanguage)>;

// The key's text in the language; an empty or missing text falls back to English, then to the
// marker. `assertOnMissing` is accepted for callers that want to flag the case; it does not
// change the result.
RedozuLocalizationResolution resolve(std::string_view rawKey, AppLanguage language, bool assertOnMissing,
                                     const EntriesProvider& entriesProvider);
// The same over the tables shipped with the program.
RedozuLocalizationResolution resolve(std::string_view rawKey, AppLanguage language);

// One language's table as read from a resource root.
StringsFile::Table loadEntries(const std::filesystem::path& resourceRoot, AppLanguage language);

// Where the string tables are read from: $REDOZU_RESOURCE_DIR when set, else a "Resources" folder
// beside the program or in ../share/redozu, else the source tree's Resources folder.
std::filesystem::path resourceRoot();

}  // namespace RedozuLocalizationResources

}  // namespace ZireviDU
