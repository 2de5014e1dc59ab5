/*
 * Checks how one redaction context turns report values into placeholders such as <path:sample-1>,
 * and when it leaves them alone. A context remembers the values it has seen, so the expectations
 * in a test build on each other and depend on the order of the calls. Labels are cleaned before
 * use, and free text is replaced only when it appears to contain a path. A context made for full
 * export passes values through unchanged.
 */
#include "CleanerCore/Export/ReportExportRedactionContext.h"

#include <gtest/gtest.h>

#include <string>

using CleanerCore::ReportExportRedactionContext;

TEST(ReportExportRedactionContextTests, NumbersEachKindInOrderOfFirstSighting)
{
    ReportExportRedactionContext context;
    EXPECT_EQ(context.path("/a/one", "sample"), "<path:sample-1>");
    // The number counts values of one kind, not of one label: this is the second path, so it gets
    // 2 although its label is new.
    EXPECT_EQ(context.path("/a/two", "cleaned-trash"), "<path:cleaned-trash-2>");
    EXPECT_EQ(context.path("/a/one", "other"), "<path:sample-1>");  // first label and number stay
    EXPECT_EQ(context.name("one", "name"), "<name:name-1>");        // its own series
    EXPECT_EQ(context.identifier("", "id"), "");                    // empty uses no number
    EXPECT_EQ(context.identifier("X", "id"), "<id:id-1>");
    EXPECT_EQ(context.path("", "sample"), "");
    // Nothing in "!!" can be used in a label, so "item" stands in. The number is 3 because neither
    // the repeated path nor the empty one used one up.
    EXPECT_EQ(context.path("/a/three", "!!"), "<path:item-3>");
    // Canonically equivalent spellings are one value.
    EXPECT_EQ(context.name("caf\u00e9", "n"), "<name:n-2>");
    // An e followed by the combining accent U+0301 matches the single character U+00E9 seen
    // before, so the first label "n" wins over "x".
    EXPECT_EQ(context.name("cafe\u0301", "x"), "<name:n-2>");
}

TEST(ReportExportRedactionContextTests, SanitizesLabels)
{
    struct Case {
        const char* label;
        const char* sanitized;
    };
    // Letters are lowercased, also outside ASCII, and other runs become a hyphen that is dropped
    // at the ends: "Cleaned Item!" gives "cleaned-item". A label with nothing left becomes "item".
    const Case cases[] = {
        {"cleaned-original", "cleaned-original"}, {"largeFiles-detail", "largefiles-detail"},
        {"Cleaned Item!", "cleaned-item"},         {"", "item"},
        {"--!!--", "item"},                        {"\u00c9T\u00c9 2", "\u00e9t\u00e9-2"},
        {"audit-failure-reason", "audit-failure-reason"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportExportRedactionContext::sanitizedLabel(c.label), c.sanitized) << c.label;
}

TEST(ReportExportRedactionContextTests, RecognisesTextsThatBearPaths)
{
    struct Case {
        const char* text;
        bool bearsPath;
    };
    // A slash or tilde counts only where a word starts and more of a path follows. A colon may
    // come before it, as in "key:/var", yet the double slash of a web address does not count,
    // while a file URL does in either case of letters.
    const Case cases[] = {
        {"Permission denied", false},
        {"Could not move /Users/a/x", true},
        {"see FILE:///x", true},
        {"~", false},
        {"ends with ~/", false},
        {"ends with ~user/", true},
        {"in ~/Library", true},
        {"and/or", false},            // slash after a letter
        {"a / b", false},             // slash followed by a space
        {"/", false},
        {"https://example.com/a", false},
        {"(/tmp)", true},
        {"x=/etc", true},
        {"key:/var", true},
        {"\u201c/quoted\u201d", true},
        {"tab\t/x", true},
        {"word~/x", false},           // tilde inside a word
        // Any white space or control character ends a word, so a path after it is found.
        {"error\t/home/bob/secret.txt", true},
        {"error\x1f/home/bob", true},
        {"error\x7f~/secret", true},
        {"nbsp\u00a0/home/bob", true},
        {"ideographic\u3000/x", true},
        {"next\u0085/x", true},
        {"zero\u200b/x", false},         // a zero-width space is neither white space nor a control
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportExportRedactionContext::bearsPath(c.text), c.bearsPath) << c.text;
}

TEST(ReportExportRedactionContextTests, ReplacesPathBearingTextsWhole)
{
    ReportExportRedactionContext context;
    // Text without a path is returned as it is and takes no number, so the next text replaced is
    // number 1.
    EXPECT_EQ(context.freeText("Permission denied", "failure-reason"), "Permission denied");
    EXPECT_EQ(context.freeText("Could not move /a/b: busy", "failure-reason"), "<text:failure-reason-1>");
    EXPECT_EQ(context.freeText("file:///X", "failure-reason"), "<text:failure-reason-2>");
    // The same text again keeps its first placeholder, whatever label comes with it.
    EXPECT_EQ(context.freeText("Could not move /a/b: busy", "other"), "<text:failure-reason-1>");
    EXPECT_EQ(context.freeText("", "failure-reason"), "");
}

TEST(ReportExportRedactionContextTests, FullExportContextKeepsEveryValue)
{
    auto context = ReportExportRedactionContext::forPrivacyMode(CleanerCore::ReportExportPrivacyMode::full);
    EXPECT_EQ(context.path("/a/b", "sample"), "/a/b");
    EXPECT_EQ(context.name("n", "name"), "n");
    EXPECT_EQ(context.identifier("id", "id"), "id");
    EXPECT_EQ(context.freeText("Could not move /a/b", "failure-reason"), "Could not move /a/b");
    // After four calls the context still equals a fresh one, so full mode records nothing that the
    // comparison sees.
    EXPECT_EQ(context, ReportExportRedactionContext::forPrivacyMode(CleanerCore::ReportExportPrivacyMode::full));

    auto redacted = ReportExportRedactionContext::forPrivacyMode(CleanerCore::ReportExportPrivacyMode::redacted);
    EXPECT_EQ(redacted.path("/a/b", "sample"), "<path:sample-1>");
}

// Thousands of values make the table grow many times; every value keeps its first number and label,
// and values that differ only late in the text (or share a prefix) stay apart.
TEST(ReportExportRedactionContextTests, KeepsPlaceholdersAcrossManyValues)
{
    ReportExportRedactionContext context;
    constexpr int count = 5000;
    // The values share a long prefix and differ only in the digits at the end.
    const auto value = [](int index) { return "/home/bench/Projects/file-" + std::to_string(index); };
    for (int index = 1; index <= count; ++index)
        ASSERT_EQ(context.path(value(index), index % 2 ? "odd" : "even"),
                  std::string("<path:") + (index % 2 ? "odd" : "even") + "-" + std::to_string(index) + ">");
    // Looking the values up backwards with a new label shows that growth neither lost nor
    // renumbered an entry: value 3 must still be <path:odd-3>.
    for (int index = count; index >= 1; --index)
        ASSERT_EQ(context.path(value(index), "later"),
                  std::string("<path:") + (index % 2 ? "odd" : "even") + "-" + std::to_string(index) + ">");
    // This gives "file-10000", which extends the known "file-1" and "file-1000" but was not seen
    // itself, so it takes the next number, 5001.
    EXPECT_EQ(context.path(value(1) + "0000", "new"), "<path:new-" + std::to_string(count + 1) + ">");
}
