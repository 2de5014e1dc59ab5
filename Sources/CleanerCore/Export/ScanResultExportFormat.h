#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// The file format of every export: the history, cleanup scans and insight reports.
enum class ScanResultExportFormat { json, csv };

template <>
struct RawValues<ScanResultExportFormat> {
    static constexpr std::array<std::string_view, 2> names{"json", "csv"};
};

inline std::optional<ScanResultExportFormat> scanResultExportFormatFromRawValue(std::string_view text)
{
    return fromRawValue<ScanResultExportFormat>(text);
}

// The extension of an export file name, which is the format's raw value.
constexpr std::string_view fileExtension(ScanResultExportFormat format)
{
    return rawValue(format);
}

}  // namespace CleanerCore
