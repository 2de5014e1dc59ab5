#pragma once

#include "CleanerCore/Audit/DiscardedJSONBudget.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

// What is left of a JSON value that was read only to be passed over.
enum class DiscardedJSONValue { discarded };

// Walks `value`, which lies at `depth`, and keeps nothing. Every non-null value on the way uses
// up one value of `budget` (when there is one); nulls are passed over for free. Throws
// DataCorruptedError when the budget stops the walk or a value is of no JSON kind a reader
// accepts. `codingPath` leads to `value` and is restored before returning.
DiscardedJSONValue discardJSONValue(const nlohmann::json& value, std::int64_t depth, DiscardedJSONBudget* budget,
                                    CodingPath& codingPath);

}  // namespace CleanerCore
