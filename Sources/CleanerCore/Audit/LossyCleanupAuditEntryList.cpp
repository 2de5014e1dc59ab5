/*
 * Sorts the elements of an audit array into those that decode, which are kept in order, and the
 * rest, whose non-null members are walked under the caller's budget.
 */
#include "CleanerCore/Audit/LossyCleanupAuditEntryList.h"

#include "CleanerCore/Audit/AuditLogCoding.h"
#include "CleanerCore/Audit/DiscardedJSONValue.h"

namespace CleanerCore {

LossyCleanupAuditEntryList LossyCleanupAuditEntryList::decode(const nlohmann::json& document,
                                                              DiscardedJSONBudget* budget)
{
    if (!document.is_array())
        throw Platform::Json::DecodingError("Expected an array of audit entries");
    LossyCleanupAuditEntryList list;
    CodingPath codingPath;
    std::int64_t index = 0;
    for (const auto& element : document) {
        if (auto entry = AuditLogCoding::decoded<CleanupAuditEntry>(element)) {
            list.entries.push_back(std::move(*entry));
        } else if (!element.is_null()) {
            // Replaces the path of any earlier damaged element.
            codingPath.assign({DynamicCodingKey::index(index)});
            // The depth is 1 because the array itself already encloses the element.
            discardJSONValue(element, 1, budget, codingPath);
        }
        ++index;
    }
    return list;
}

}  // namespace CleanerCore
