#pragma once

#include "CleanerCore/Audit/DynamicCodingKey.h"

#include "Platform/Foundation/Json.h"

#include <cstdint>
#include <string>

namespace CleanerCore {

// A decoding error for data that is well-formed JSON but cannot be used; `what()` is the
// description, and the coding path says where in the document it was found.
struct DataCorruptedError : Platform::Json::DecodingError {
    DataCorruptedError(CodingPath path, const std::string& description)
        : Platform::Json::DecodingError(description), codingPath(std::move(path))
    {
    }
    CodingPath codingPath;
};

// Bounds the walk over damaged audit elements that are being passed over, so that a broken or
// hostile file can neither make a decode run long nor nest it deep. One budget serves every
// damaged element of one decode.
struct DiscardedJSONBudget {
    static constexpr std::int64_t defaultValueBudget = 10000;
    static constexpr std::int64_t defaultMaximumDepth = 64;

    std::int64_t remainingValues = defaultValueBudget;
    std::int64_t maximumDepth = defaultMaximumDepth;

    // Uses up one value at `depth` (the number of containers around it), or throws
    // DataCorruptedError when the value lies too deep or the budget is spent.
    void consume(std::int64_t depth, const CodingPath& codingPath);
};

}  // namespace CleanerCore
