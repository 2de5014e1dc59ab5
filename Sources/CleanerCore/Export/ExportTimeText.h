#pragma once

#include "Platform/Foundation/Date.h"

#include <string>

// The two forms in which exports write time points. Both are always in UTC, whatever the
// user's time zone, calendar or locale, and both truncate (a clock reading of 12.9995 s shows
// 12.999 and 12): a time is never written later than it happened.
namespace CleanerCore::ExportTimeText {

// "yyyyMMdd-HHmmss", the stamp inside export file names.
std::string filenameTimestamp(Platform::Date date);
// ISO 8601 with milliseconds: "2024-05-06T07:08:09.123Z".
std::string iso8601(Platform::Date date);

}  // namespace CleanerCore::ExportTimeText
