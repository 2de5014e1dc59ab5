#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

#include "CleanerCore/Foundation/UUID.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/SystemPreferredLanguages.h"

#include <array>
#include <charconv>

namespace ZireviDU::StoredPreferenceData {
namespace {

// Long enough for a key name and a short excerpt; a megabyte of junk must not become a message.
constexpr std::size_t maximumDescriptionBytes = 240;

// Cuts at a character boundary so the text stays valid UTF-8.
std::string shortened(std::string text)
{
    if (text.size() <= maximumDescriptionBytes)
        return text;
    std::size_t end = maximumDescriptionBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text + "…";
}

}  // namespace

std::string backupKey(std::string_view key)
{
    return std::string(key) + ".malformedBackup";
}

std::string uniqueBackupKey(std::string_view key)
{
    const auto seconds = static_cast<long long>(Platform::Date::now().unixSeconds());
    // Written without the process locale: a key must read the same whatever the person's settings.
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), seconds).ptr;
    return backupKey(key) + "." + std::string(digits.data(), written) + "-" + CleanerCore::UUID::make().uuidString();
}

std::optional<std::string> keepBackup(Platform::Preferences& defaults, const std::string& backupKey,
                                      const std::string& bytes)
{
    if (bytes.size() > largestBackupInSettings) {
        if (auto file = defaults.keepInFileBeside(backupKey, bytes))
            return file;
    }
    defaults.setData(backupKey, bytes);
    return std::nullopt;
}

Platform::PreferencesSaveResult save(Platform::Preferences& defaults, std::string_view key, std::string bytes)
{
    const auto previous = defaults.anyValue(key);
    defaults.setData(key, std::move(bytes));
    auto result = defaults.synchronize();
    if (!result) {
        if (!previous)
            defaults.remove(key);
        else if (previous->isData)
            defaults.setData(key, previous->bytes);
        else
            defaults.setString(key, previous->bytes);
    }
    return result;
}

std::string describe(const std::exception& error)
{
    std::string text = error.what();
    // The JSON library prefixes its messages with an internal id ("[json.exception.parse_error.101] ").
    if (text.starts_with("[json.exception.")) {
        if (const auto end = text.find("] "); end != std::string::npos)
            text.erase(0, end + 2);
    }
    return shortened(std::move(text));
}

RedozuCopy copy(const Platform::Preferences& defaults)
{
    return RedozuCopy(persistedAppLanguage(defaults, systemPreferredLanguages()));
}

}  // namespace ZireviDU::StoredPreferenceData
