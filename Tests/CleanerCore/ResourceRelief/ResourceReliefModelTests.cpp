/*
 * Checks the value types behind resource relief: candidate identifiers, usage metrics,
 * eligibility, capability and action results. As with other models that have a make(), the factory
 * cleans its input while direct construction and decoding keep what they are given. JSON leaves
 * out optional values that are unset, and required keys or unknown raw values raise
 * Platform::Json::DecodingError. The last test joins the parts in one candidate and reuses its
 * identifier in an action result.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefActionResult.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCapability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CleanerCore;
using nlohmann::json;

TEST(ResourceReliefModelTests, CandidateIdentityKeepsOnlyIdentifierCharacters)
{
    struct Case {
        std::int32_t processIdentifier;
        std::optional<std::string> bundleIdentifier;
        const char* expected;
    };
    const Case cases[] = {
        {412, " \tAcme.Editor-2_X \n", "acme.editor-2_x:412"},
        {9, "Acme Tool!", "acmetool:9"},
        {9, "Bäcker.Äpp", "bäcker.äpp:9"},
        {9, "Ba\xCC\x88" "cker", "ba\xCC\x88" "cker:9"},  // a decomposed ä keeps its accent
        {9, "日本.アプリ", "日本.アプリ:9"},
        {77, std::nullopt, "pid:77"},
        {77, "???", "pid:77"},
        {77, "   ", "pid:77"},
        {-1, std::nullopt, "pid:-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceReliefCandidateID::make(c.processIdentifier, c.bundleIdentifier).rawValue, c.expected)
            << c.expected;

    // Set directly, the text keeps its blanks and capitals, and JSON carries it as a plain string,
    // not an object. Cleaning it on decoding would break equality with the identifier that was
    // stored.
    const ResourceReliefCandidateID raw{" Mixed Case:1 "};
    EXPECT_EQ(raw.description(), " Mixed Case:1 ");
    EXPECT_EQ(json(raw), " Mixed Case:1 ");
    EXPECT_EQ(json(" Mixed Case:1 ").get<ResourceReliefCandidateID>(), raw);
}

TEST(ResourceReliefModelTests, UsageFractionsAreClampedOrDroppedButBytesKept)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::optional<double> given;
        std::optional<double> stored;
    };
    // Finite values are clamped to 0...1, so 1.7 becomes 1.0 and -0.2 becomes 0.0. NaN and both
    // infinities are dropped instead: positive infinity does not turn into 1.0. A stored NaN would
    // also make metrics unequal to themselves.
    const Case cases[] = {{1.7, 1.0}, {-0.2, 0.0}, {0.25, 0.25}, {std::nan(""), std::nullopt},
                          {infinity, std::nullopt}, {-infinity, std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        // The same value goes in as CPU and memory fraction, so both must follow one rule. The
        // byte count exceeds 32 bits and must survive even when the fractions are dropped.
        const auto metrics = ResourceReliefUsageMetrics::make(c.given, 123456789012u, c.given);
        EXPECT_EQ(metrics.cpuFractionOfTotalCapacity, c.stored);
        EXPECT_EQ(metrics.memoryFractionOfPhysicalMemory, c.stored);
        EXPECT_EQ(metrics.residentMemoryBytes, 123456789012u);
    }
    // Decoding stores what it finds, without clamping.
    const auto decoded = json::parse(R"({"cpuFractionOfTotalCapacity": 1.7, "extra": 1})").get<ResourceReliefUsageMetrics>();
    EXPECT_EQ(decoded.cpuFractionOfTotalCapacity, 1.7);
    // No key is required: an empty object decodes to empty metrics, and these encode back to an
    // empty object.
    EXPECT_EQ(json::object().get<ResourceReliefUsageMetrics>(), ResourceReliefUsageMetrics::empty);
    EXPECT_EQ(json(ResourceReliefUsageMetrics::empty), json::object());
}

TEST(ResourceReliefModelTests, EnumerationsAcceptExactlyTheirCaseNames)
{
    EXPECT_EQ(resourceReliefProtectionReasonFromRawValue("notUserVisible"), ResourceReliefProtectionReason::notUserVisible);
    EXPECT_FALSE(resourceReliefProtectionReasonFromRawValue("CurrentApplication"));
    // protected is a C++ keyword, so the enumerator needs the underscore; the raw value does not
    // have it, and the spelling with it is rejected.
    EXPECT_EQ(resourceReliefActionStatusFromRawValue("protected"), ResourceReliefActionStatus::protected_);
    EXPECT_EQ(rawValue(ResourceReliefActionStatus::protected_), "protected");
    EXPECT_FALSE(resourceReliefActionStatusFromRawValue("protected_"));
    EXPECT_EQ(resourceReliefCapabilityReasonFromRawValue("appSandbox"), ResourceReliefCapability::Reason::appSandbox);
    EXPECT_FALSE(resourceReliefCapabilityReasonFromRawValue("sandbox"));
}

TEST(ResourceReliefModelTests, EligibilityAndCapabilityCoding)
{
    // The reason key appears only when there is a reason. When reading, null counts as absent.
    EXPECT_EQ(json(ResourceReliefEligibility::actionable), json::parse(R"({"isActionable": true})"));
    const auto unavailable = ResourceReliefEligibility::unavailable(ResourceReliefProtectionReason::sandboxUnavailable);
    EXPECT_EQ(json(unavailable), json::parse(R"({"isActionable": false, "reason": "sandboxUnavailable"})"));
    EXPECT_EQ(json(unavailable).get<ResourceReliefEligibility>(), unavailable);
    EXPECT_EQ(json::parse(R"({"isActionable": true, "reason": null})").get<ResourceReliefEligibility>(),
              ResourceReliefEligibility::actionable);
    // An unrecognised reason throws; it is not quietly dropped, which would leave an item
    // unavailable without saying why.
    EXPECT_THROW(json::parse(R"({"isActionable": false, "reason": "Protected"})").get<ResourceReliefEligibility>(),
                 Platform::Json::DecodingError);

    // Unlike an actionable eligibility, a capability writes its reason in the supported state as
    // well as in the others, and the flag is required when decoding.
    EXPECT_EQ(json(ResourceReliefCapability::appSandbox),
              json::parse(R"({"canRequestQuitOtherApplications": false, "reason": "appSandbox"})"));
    for (const auto& capability :
         {ResourceReliefCapability::supported, ResourceReliefCapability::appSandbox, ResourceReliefCapability::unknown})
        EXPECT_EQ(json(capability).get<ResourceReliefCapability>(), capability);
    EXPECT_THROW(json::parse(R"({"reason": "supported"})").get<ResourceReliefCapability>(), Platform::Json::DecodingError);
}

TEST(ResourceReliefModelTests, CandidateAndResultRoundTripWithOptionalKeysLeftOut)
{
    // The identifier is made from a bundle identifier while the bundleIdentifier field stays
    // empty. The fields are independent, and encoding must not fill one from the other.
    ResourceReliefCandidate candidate{
        .id = ResourceReliefCandidateID::make(42, "com.acme.app"),
        .displayName = "Acme",
        .bundleIdentifier = std::nullopt,
        .processIdentifier = 42,
        .isFrontmost = true,
        .launchDate = std::nullopt,
        .usage = ResourceReliefUsageMetrics::make(0.5, 2048, std::nullopt),
        .eligibility = ResourceReliefEligibility::actionable,
    };
    auto encoded = json(candidate);
    EXPECT_FALSE(encoded.contains("bundleIdentifier"));
    EXPECT_FALSE(encoded.contains("launchDate"));
    EXPECT_EQ(encoded["id"], "com.acme.app:42");
    EXPECT_EQ(encoded.get<ResourceReliefCandidate>(), candidate);
    // The second pass sets the optional fields, so both the short and the complete JSON form are
    // covered.
    candidate.bundleIdentifier = "com.acme.app";
    candidate.launchDate = Platform::Date{12.5};
    encoded = json(candidate);
    EXPECT_EQ(encoded["launchDate"], 12.5);
    EXPECT_EQ(encoded.get<ResourceReliefCandidate>(), candidate);
    // The optional keys are not in this list; the usage metrics, whose own contents are optional,
    // must still be present as an object.
    for (const auto* key : {"id", "displayName", "processIdentifier", "isFrontmost", "usage", "eligibility"}) {
        auto missing = encoded;
        missing.erase(key);
        EXPECT_THROW(missing.get<ResourceReliefCandidate>(), Platform::Json::DecodingError) << key;
    }

    // The result holds the candidate's identifier and name as values of its own, next to a
    // separate UUID that names the result itself.
    const ResourceReliefActionResult result{UUID::make(), candidate.id, "Acme", ResourceReliefActionStatus::staleCandidate,
                                            Platform::Date{99}};
    const auto resultJson = json(result);
    EXPECT_EQ(resultJson["id"], result.id.uuidString());
    EXPECT_EQ(resultJson["status"], "staleCandidate");
    EXPECT_EQ(resultJson.get<ResourceReliefActionResult>(), result);
    // A second call must give a different UUID, so two results for the same candidate can be told
    // apart.
    EXPECT_NE(UUID::make(), result.id);
    auto badID = resultJson;
    // Malformed UUID text has to fail, not be replaced by a newly made identifier.
    badID["id"] = "not-a-uuid";
    EXPECT_THROW(badID.get<ResourceReliefActionResult>(), Platform::Json::DecodingError);
}
