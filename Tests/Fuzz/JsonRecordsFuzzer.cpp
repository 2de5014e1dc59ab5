// The JSON records the core stores and exchanges: each decodes or fails cleanly, and what
// decodes encodes and decodes again.
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/RestoreResult.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/ScanReport.h"
#include "CleanerCore/ResourceRelief/ResourceReliefActionResult.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "FuzzInput.h"

#include <optional>

using namespace CleanerCore;

namespace {

// Bad input may end in the two exception types caught around the first decode and in no others;
// anything else leaves the function and stops the run.
template <typename T>
void decodes(const nlohmann::json& json)
{
    std::optional<T> value;
    try {
        value = json.get<T>();
    } catch (const Platform::Json::DecodingError&) {
        return;
    } catch (const nlohmann::json::exception&) {
        return;
    }
    // Only a failure to encode is excused here. A decoding exception from the second get is not
    // caught, so a record whose own output cannot be read back ends the run.
    try {
        const nlohmann::json encoded = *value;
        const auto again = Platform::Json::parse(Platform::Json::dump(encoded));
        FUZZ_CHECK(again.has_value());
        again->get<T>();
    } catch (const Platform::Json::EncodingError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto json = Platform::Json::parse(Fuzz::text(data, size));
    if (!json)
        return 0;
    // The same document is tried as every record type. A type that rejects it returns from its own
    // call, so the remaining types still get their turn.
    decodes<CleanupCandidate>(*json);
    decodes<ScanReport>(*json);
    decodes<ScanLocation>(*json);
    decodes<CleanResult>(*json);
    decodes<RestoreResult>(*json);
    decodes<MacStorageInsightReport>(*json);
    decodes<ResourceReliefCandidate>(*json);
    decodes<ResourceReliefActionResult>(*json);
    return 0;
}
