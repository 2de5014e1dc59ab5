#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CleanerCore {

// One step of the path to a value inside a decoded document: a member name, or an array index
// (kept as its decimal text and as the number).
struct DynamicCodingKey {
    std::string stringValue;
    std::optional<std::int64_t> intValue;

    static DynamicCodingKey named(std::string name) { return {std::move(name), std::nullopt}; }
    static DynamicCodingKey index(std::int64_t value) { return {std::to_string(value), value}; }

    friend bool operator==(const DynamicCodingKey&, const DynamicCodingKey&) = default;
};

using CodingPath = std::vector<DynamicCodingKey>;

}  // namespace CleanerCore
