/*
 * Checks how cleanup candidates are matched with running applications. Small builders make
 * applications and candidates, the enricher receives both lists, and the tests read the context
 * attached to each returned candidate. Matching goes by bundle identifier; when several
 * applications share one, a ranking picks the application whose name and identifier are recorded.
 * Candidates that have no context or no usable identifier must come through without a match.
 */
#include "CleanerCore/Model/AppCacheContextEnricher.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using Platform::FileURL;

namespace {

using App = AppCacheRunningApplicationIdentity;

// The parameter order differs from that of make, which takes the frontmost flag before the
// terminated and visible ones. The defaults describe a live, visible, named background
// application, so a case spells out little beyond what it varies.
App app(const char* bundleIdentifier, std::int32_t pid, bool terminated = false, bool visible = true,
        std::optional<std::string> name = "Editor", bool frontmost = false)
{
    return App::make(name, bundleIdentifier, pid, frontmost, terminated, visible);
}

CleanupCandidate candidate(const std::string& name, std::optional<AppCacheContext> context)
{
    return CleanupCandidate::make(FileURL::fileURLWithPath("/c/" + name), std::nullopt,
                                  CleanupCategory::appContainerCaches, 10, std::nullopt, std::nullopt, true,
                                  CleanupSafety::safe, false, context);
}

// The seed has a capital "E" while most applications below use "alpha.beta.editor", so those
// matches also depend on ignoring case.
CleanupCandidate editorCache()
{
    return candidate("editor", AppCacheContext::seed(AppCacheContainerKind::appContainer, "alpha.beta.Editor"));
}

// The context the editor cache gets among these running applications.
AppCacheContext enrichedEditor(const std::vector<App>& running)
{
    // Returns a copy, because the enriched list is a temporary that ends with this statement. The
    // dereference relies on the seed having given the candidate a context.
    return *AppCacheContextEnricher::enrich({editorCache()}, running).front().appCacheContext;
}

}  // namespace

TEST(AppCacheContextEnricherTests, MatchesIgnoringCaseAndKeepsApplicationLetterCase)
{
    // The unrelated application comes first, so taking the first entry blindly would fail. The
    // second matches after its surrounding blanks and newline are trimmed, and its capitals
    // survive in the recorded identifier.
    const auto context = enrichedEditor({app("com.other.app", 1), app("  ALPHA.BETA.EDITOR\n", 2)});
    EXPECT_EQ(context.runningState, AppCacheRunningState::running);
    EXPECT_EQ(context.identitySource, AppCacheIdentitySource::runningAppExactMatch);
    EXPECT_EQ(context.matchedRunningBundleIdentifier, "ALPHA.BETA.EDITOR");
    EXPECT_EQ(enrichedEditor({}).runningState, AppCacheRunningState::notRunning);
}

TEST(AppCacheContextEnricherTests, ChoosesTheBestApplicationPerIdentifier)
{
    struct Case {
        const char* what;
        std::vector<App> running;
        const char* expectedName;
    };
    // In the first four rows the loser is listed first and has the lower process identifier, so
    // neither position nor that last tie-break can explain the result. For example, "Gone" is
    // frontmost with identifier 1 and still loses to "Live" with 2.
    const Case cases[] = {
        {"running beats terminated even when frontmost",
         {app("alpha.beta.editor", 1, true, true, "Gone", true), app("alpha.beta.editor", 2, false, true, "Live")},
         "Live"},
        {"visible beats hidden",
         {app("alpha.beta.editor", 1, false, false, "Agent"), app("alpha.beta.editor", 2, false, true, "Shown")},
         "Shown"},
        {"named beats unnamed", {app("alpha.beta.editor", 1, false, true, std::nullopt), app("alpha.beta.editor", 2)},
         "Editor"},
        {"frontmost beats background",
         {app("alpha.beta.editor", 1, false, true, "Back"), app("alpha.beta.editor", 2, false, true, "Front", true)},
         "Front"},
        {"lower process identifier wins",
         {app("alpha.beta.editor", 9, false, true, "Nine"), app("alpha.beta.editor", 3, false, true, "Three")},
         "Three"},
        {"fully equal keeps the first",
         {app("alpha.beta.editor", 5, false, true, "First"), app("alpha.beta.editor", 5, false, true, "Second")},
         "First"},
        {"a terminated application alone still counts", {app("alpha.beta.editor", 4, true, true, "Gone")}, "Gone"},
    };
    for (const auto& c : cases) {
        const auto context = enrichedEditor(c.running);
        // The state reports that a match was found, so it is running even in the row whose sole
        // application is terminated.
        EXPECT_EQ(context.runningState, AppCacheRunningState::running) << c.what;
        EXPECT_EQ(context.matchedRunningDisplayName, c.expectedName) << c.what;
    }
}

TEST(AppCacheContextEnricherTests, KeepsOrderAndCandidatesWithoutContext)
{
    const auto plain = candidate("plain", std::nullopt);
    const std::vector<CleanupCandidate> onlyPlain{plain, candidate("other", std::nullopt)};
    // Compares whole candidates, so any field touched on a candidate without context would show.
    EXPECT_EQ(AppCacheContextEnricher::enrich(onlyPlain, {app("alpha.beta.editor", 1)}), onlyPlain);

    // "TEAM.x" yields no possible bundle identifier, so its state stays unknown rather than
    // notRunning although applications were supplied.
    const auto group = candidate("group", AppCacheContext::seed(AppCacheContainerKind::groupContainer, "TEAM.x"));
    const auto result = AppCacheContextEnricher::enrich({editorCache(), plain, group}, {app("alpha.beta.editor", 1)});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].url.path(), "/c/editor");
    EXPECT_EQ(result[0].appCacheContext->runningState, AppCacheRunningState::running);
    EXPECT_EQ(result[1], plain);
    EXPECT_EQ(result[2].appCacheContext->runningState, AppCacheRunningState::unknown);
    // The identifier must survive enrichment, so that a candidate can still be recognised by it
    // afterwards.
    EXPECT_EQ(result[2].id, group.id);
    EXPECT_EQ(result[0].sizeBytes, 10);
}
