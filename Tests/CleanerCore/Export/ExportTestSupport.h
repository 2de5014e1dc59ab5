/*
 * Shared helpers for the export tests: short names for formats and privacy modes, a temporary time
 * zone, access to golden files, and small tools for examining JSON keys and text lines. Everything
 * is inline, so several test files can include it.
 */
#pragma once

#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "Support/GoldenFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ExportTestSupport {

inline constexpr auto csv = CleanerCore::ScanResultExportFormat::csv;
inline constexpr auto json = CleanerCore::ScanResultExportFormat::json;
inline constexpr auto full = CleanerCore::ReportExportPrivacyMode::full;
inline constexpr auto redacted = CleanerCore::ReportExportPrivacyMode::redacted;

// Runs the enclosed code with another TZ, restoring the previous setting afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The value is copied at once, because the pointer from getenv may become invalid when
        // setenv runs. tzset then makes the C library take up the new zone.
        if (const char* previous = std::getenv("TZ"))
            previous_ = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all. The destructor then unsets it, since an empty TZ means
    // something different from a missing one.
    std::optional<std::string> previous_;
};

inline std::filesystem::path goldenFolder()
{
    return TestSupport::sourceFolder("Tests/CleanerCore/Export/Golden",
                                     std::filesystem::path(__FILE__).parent_path() / "Golden");
}

inline std::string readFile(const std::filesystem::path& path)
{
    return TestSupport::readFileBytes(path);
}

inline std::string golden(const std::string& name, const std::string& actual)
{
    return TestSupport::golden(goldenFolder(), name, actual);
}

inline std::vector<std::string> keysOf(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Every object of the document, at every depth, lists its members in ascending key order.
inline bool hasSortedKeysEverywhere(const nlohmann::ordered_json& value)
{
    if (value.is_object()) {
        const auto keys = keysOf(value);
        if (!std::is_sorted(keys.begin(), keys.end()))
            return false;
    }
    // Covers arrays as well as objects, so objects nested inside lists are reached too. Iterating
    // over an object yields its values.
    if (value.is_structured())
        for (const auto& element : value)
            if (!hasSortedKeysEverywhere(element))
                return false;
    return true;
}

// A final line feed adds no empty line: "a\nb\n" gives two lines, while an empty line in the
// middle is kept. Without a final line feed, substr cuts the oversized length at the end of the
// text. Quoted CSV cells that contain line breaks would be split as well.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        result.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

}  // namespace ExportTestSupport
