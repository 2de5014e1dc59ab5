#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// Whether an export writes every value as it is or replaces paths, names, identifiers and
// path-bearing texts by numbered placeholders so that the file can be shared.
enum class ReportExportPrivacyMode { full, redacted };

template <>
struct RawValues<ReportExportPrivacyMode> {
    static constexpr std::array<std::string_view, 2> names{"full", "redacted"};
};

inline std::optional<ReportExportPrivacyMode> reportExportPrivacyModeFromRawValue(std::string_view text)
{
    return fromRawValue<ReportExportPrivacyMode>(text);
}

}  // namespace CleanerCore
