// The audit log file: the depth-checked parse, the strict decode of the whole array and the lossy
// decode that salvages entries; whatever decodes must encode and decode again.
#include "CleanerCore/Audit/AuditLogCoding.h"
#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/DiscardedJSONBudget.h"
#include "CleanerCore/Audit/LossyCleanupAuditEntryList.h"
#include "FuzzInput.h"

using namespace CleanerCore;

namespace {

void reencodes(const std::vector<CleanupAuditEntry>& entries)
{
    try {
        const nlohmann::json json = entries;
        const auto text = Platform::Json::dump(json);
        const auto again = AuditLogCoding::parseDocument(text);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(AuditLogCoding::decoded<std::vector<CleanupAuditEntry>>(*again).has_value());
    } catch (const Platform::Json::EncodingError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto document = AuditLogCoding::parseDocument(Fuzz::text(data, size));
    if (!document)
        return 0;
    if (document->is_array())
        if (const auto strict = AuditLogCoding::decoded<std::vector<CleanupAuditEntry>>(*document))
            reencodes(*strict);
    try {
        DiscardedJSONBudget budget;
        reencodes(LossyCleanupAuditEntryList::decode(*document, &budget).entries);
    } catch (const Platform::Json::DecodingError&) {
    }
    return 0;
}
