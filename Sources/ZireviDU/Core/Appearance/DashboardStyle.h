#pragma once

#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <cstdint>
#include <string>
#include <string_view>

// The colours and value texts the dashboard's screens share. The palette is the one the window
// draws with (its stored appearance resolved against the desktop's scheme).
namespace ZireviDU::DashboardStyle {

RedozuColor categoryColor(CleanerCore::CleanupCategory category, const RedozuDesign::Palette& palette);
RedozuColor safetyColor(CleanerCore::CleanupSafety safety, const RedozuDesign::Palette& palette);
// "Critical" and "Serious" are `review`, "Fair" `caution`, anything else (exact text) `safe`.
RedozuColor thermalColor(std::string_view thermalState, const RedozuDesign::Palette& palette);

// "5h", or "3d 5h" from one day on; minutes are not shown. An uptime that is negative, not a
// number or beyond what 64-bit seconds hold (a damaged reading) shows as "0h". Other languages
// write the same hours and days with their own short units ("3일 5시간", "3 j et 5 h").
std::string uptimeString(double seconds, AppLanguage language = AppLanguage::english);

// The shared size text in the language's locale, the count capped at the largest signed 64-bit
// value.
std::string byteText(std::uint64_t byteCount, AppLanguage language);

// a + b, held at the largest value instead of wrapping; negative parts count as 0. Sums of sizes
// read from files go through this, so a damaged size cannot wrap a total into a small number.
std::int64_t saturatingByteSum(std::int64_t a, std::int64_t b);

}  // namespace ZireviDU::DashboardStyle
