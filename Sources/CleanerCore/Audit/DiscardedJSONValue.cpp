/*
 * Walks a JSON value recursively without keeping any of it, charging the budget for a value before
 * descending into it, so a limit stops the walk on the way down. The coding path follows the
 * recursion through a scope guard, and an error carries its own copy of the path as it stood at
 * the offending value.
 */
#include "CleanerCore/Audit/DiscardedJSONValue.h"

#include <cmath>

namespace CleanerCore {
namespace {

// Pushes a key for the length of one nested step.
class CodingPathStep {
public:
    CodingPathStep(CodingPath& path, DynamicCodingKey key) : path_(path) { path_.push_back(std::move(key)); }
    // Runs on a throw as well, so the caller's path is restored even when the walk is stopped.
    ~CodingPathStep() { path_.pop_back(); }
    CodingPathStep(const CodingPathStep&) = delete;
    CodingPathStep& operator=(const CodingPathStep&) = delete;

private:
    CodingPath& path_;
};

bool isAcceptedSingleValue(const nlohmann::json& value)
{
    // A number too large for a double (read as an infinity) is not one a reader accepts.
    if (value.is_number_float())
        return std::isfinite(value.get<double>());
    // Fractional numbers were settled above, so is_number() decides only for whole ones here.
    return value.is_boolean() || value.is_number() || value.is_string();
}

}  // namespace

DiscardedJSONValue discardJSONValue(const nlohmann::json& value, std::int64_t depth, DiscardedJSONBudget* budget,
                                    CodingPath& codingPath)
{
    if (budget != nullptr)
        budget->consume(depth, codingPath);
    if (value.is_array()) {
        std::int64_t index = 0;
        for (const auto& element : value) {
            if (!element.is_null()) {
                CodingPathStep step(codingPath, DynamicCodingKey::index(index));
                discardJSONValue(element, depth + 1, budget, codingPath);
            }
            // Nulls advance the index too, so in [null, x] an error in x is reported at index 1.
            ++index;
        }
    } else if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            if (member.is_null())
                continue;
            CodingPathStep step(codingPath, DynamicCodingKey::named(name));
            discardJSONValue(member, depth + 1, budget, codingPath);
        }
    } else if (!value.is_null() && !isAcceptedSingleValue(value)) {
        throw DataCorruptedError(codingPath, "Unsupported JSON value");
    }
    return DiscardedJSONValue::discarded;
}

}  // namespace CleanerCore
