#pragma once

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Copy/StoredValueFault.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the screens say of damage found in the stored history, its clean records and the stored
// metric history, in the catalogue's language.
namespace ZireviDU::StoredDataFaultCopy {

// Above the names of the records of unfinished cleans kept aside for their damaged lines.
std::string setAsideJournalNotice(const RedozuCopy& copy);
// A record was cut short: up to `count` more items of its clean may be in the Trash, unlisted.
std::string cutJournalNote(const RedozuCopy& copy, std::int64_t count);
// How many lines of those records could not be read (they count among the unlisted moved items).
std::string unreadableJournalLinesNote(const RedozuCopy& copy, std::int64_t count);
// Above the Trash places of the moves of those records whose paths do not match the disk.
std::string mismatchedJournalMovesNote(const RedozuCopy& copy, std::int64_t count);
// Above the names of items where such a record belongs that were not read and are left as they are.
std::string untouchedJournalNotice(const RedozuCopy& copy);
// A clean moved more items than its history entry names (`listed` of `moved`).
std::string unlistedMovedItemsNote(const RedozuCopy& copy, std::int64_t listed, std::int64_t moved);
// What was lost when the stored snooze list was set aside, why, and where its copy is kept.
std::string snoozeListSetAsideNotice(const RedozuCopy& copy, const StoredValueFault& fault);
// The same for the stored metric history.
std::string systemMetricHistorySetAsideNotice(const RedozuCopy& copy, const StoredValueFault& fault);
// Why a stored value could not be used, as a sentence of its own in the catalogue's language
// (never the parser's English words).
std::string storedValueDamageSentence(const RedozuCopy& copy, StoredValueDamage damage);
// Where the copy of a set-aside stored value is kept: the backup key, and the settings file; or
// the file of its own that holds a large one.
std::string storedValueCopySentence(const RedozuCopy& copy, const StoredValueFault& fault);
// Why, then where: the two sentences above.
std::string storedValueWhyAndWhere(const RedozuCopy& copy, const StoredValueFault& fault);

}  // namespace ZireviDU::StoredDataFaultCopy
