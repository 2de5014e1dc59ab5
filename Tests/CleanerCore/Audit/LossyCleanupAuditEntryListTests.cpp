/*
 * Feeds audit documents with damaged elements to the lossy list decoder and checks what survives,
 * what the skipped values cost and when decoding gives up. Elements that do not decode as entries
 * are discarded, and their values are charged to one budget shared by the whole list. The helpers
 * build oversized or deeply nested elements, and a wrapper turns a decoding error into text so
 * that results and failures can be compared in tables.
 */
#include "AuditFixtures.h"

#include "CleanerCore/Audit/DiscardedJSONValue.h"
#include "CleanerCore/Audit/LossyCleanupAuditEntryList.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using namespace AuditFixtures;

namespace {

nlohmann::json numbers(std::size_t count)
{
    return nlohmann::json(std::vector<int>(count, 7));
}

// `levels` arrays nested in one another around a number: [[[...[1]...]]]
nlohmann::json nestedArrays(int levels)
{
    // Wrapping from the inside out, so the number ends up `levels` steps below the returned value.
    nlohmann::json value = 1;
    for (int level = 0; level < levels; ++level)
        value = nlohmann::json::array({std::move(value)});
    return value;
}

struct Outcome {
    std::size_t entries = 0;
    std::int64_t remainingValues = 0;
    std::string error;
};

Outcome decode(const nlohmann::json& document)
{
    DiscardedJSONBudget budget;
    Outcome outcome;
    try {
        outcome.entries = LossyCleanupAuditEntryList::decode(document, &budget).entries.size();
    } catch (const Platform::Json::DecodingError& error) {
        outcome.error = error.what();
    }
    // Read after the catch, so the budget spent is known for a failed decode too.
    outcome.remainingValues = budget.remainingValues;
    return outcome;
}

}  // namespace

TEST(LossyCleanupAuditEntryListTests, PassesOverDamagedElementsWithinTheBudget)
{
    const nlohmann::json a = entryAt(2), b = entryAt(1);
    struct Case {
        const char* name;
        nlohmann::json document;
        std::size_t entries;
        std::int64_t used;
    };
    // Containers and scalars cost 1 each and null costs nothing. The five-value element is an
    // object, an array, 1, 2 and an inner object, with the null free; 9999 numbers plus their
    // array make 10,000.
    const Case cases[] = {
        {"a number between entries", {a, 42, b}, 2, 1},
        {"a null between entries", {a, nullptr, b}, 2, 0},
        {"the five-value element", {a, {{"x", {1, 2, {{"y", nullptr}}}}}}, 1, 5},
        {"63 nested arrays", {a, nestedArrays(63)}, 1, 64},
        {"10,000 values in one element", {a, numbers(9999)}, 1, 10000},
        {"10,000 values over two elements", {a, numbers(4999), numbers(4999)}, 1, 10000},
        {"no element decodes", {1, "x", true}, 0, 3},
        {"empty array", nlohmann::json::array(), 0, 0},
    };
    for (const auto& c : cases) {
        const auto outcome = decode(c.document);
        EXPECT_EQ(outcome.error, "") << c.name;
        EXPECT_EQ(outcome.entries, c.entries) << c.name;
        EXPECT_EQ(DiscardedJSONBudget::defaultValueBudget - outcome.remainingValues, c.used) << c.name;
    }
}

TEST(LossyCleanupAuditEntryListTests, FailsWholeWhenABoundIsHit)
{
    const nlohmann::json a = entryAt(2);
    struct Case {
        const char* name;
        nlohmann::json document;
        const char* error;
    };
    // Each bound is passed by one compared with the table above: 64 arrays instead of 63, and
    // 10,001 values instead of 10,000, where 4999 and 5000 numbers plus two arrays show that the
    // budget spans elements.
    const Case cases[] = {
        {"64 nested arrays", {a, nestedArrays(64)}, "Discarded audit JSON exceeded maximum nesting depth"},
        {"10,001 values in one element", {a, numbers(10000)}, "Discarded audit JSON exceeded maximum value budget"},
        {"10,001 values over two elements", {a, numbers(4999), numbers(5000)},
         "Discarded audit JSON exceeded maximum value budget"},
        {"a top-level object", {{"entries", {a}}}, "Expected an array of audit entries"},
        {"a top-level number", 42, "Expected an array of audit entries"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(c.document).error, c.error) << c.name;
}

TEST(LossyCleanupAuditEntryListTests, DepthErrorNamesWhereItStopped)
{
    DiscardedJSONBudget budget;
    try {
        LossyCleanupAuditEntryList::decode({nullptr, nestedArrays(64)}, &budget);
        FAIL() << "expected a depth error";
    } catch (const DataCorruptedError& error) {
        ASSERT_EQ(error.codingPath.size(), 65u);  // the element, then 64 steps down to the number
        EXPECT_EQ(error.codingPath.front(), DynamicCodingKey::index(1));
        EXPECT_EQ(error.codingPath.back().stringValue, "0");
        // The 64 arrays were charged, but the number was not: depth is checked before a value is
        // counted. The leading null was free.
        EXPECT_EQ(budget.remainingValues, DiscardedJSONBudget::defaultValueBudget - 64);
    }
}

TEST(LossyCleanupAuditEntryListTests, WithoutABudgetNothingIsCounted)
{
    CodingPath path;
    // With no budget the depth bound is off as well, since 100 levels pass. The path must come
    // back empty because each step down is undone on the way up.
    EXPECT_EQ(discardJSONValue(nestedArrays(100), 1, nullptr, path), DiscardedJSONValue::discarded);
    EXPECT_TRUE(path.empty());
}
