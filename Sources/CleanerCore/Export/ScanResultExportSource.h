#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// Which kind of scan an export holds; its raw value is the export's "kind" and part of the file name.
enum class ScanResultExportSource { cleanup, macInsights };

template <>
struct RawValues<ScanResultExportSource> {
    static constexpr std::array<std::string_view, 2> names{"cleanup", "macInsights"};
};

inline std::optional<ScanResultExportSource> scanResultExportSourceFromRawValue(std::string_view text)
{
    return fromRawValue<ScanResultExportSource>(text);
}

}  // namespace CleanerCore
